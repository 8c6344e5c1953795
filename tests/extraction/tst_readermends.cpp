// The whole pipeline on small hand-made pages of the kinds real shops get
// wrong: the price of something else taken for the product's, a currency
// left out although the page shows it, a brand with its label or one that
// is no brand at all; words run together; pictures of other products, of
// the shop's own chrome, and one picture in several sizes.

#include "extraction/BrandText.h"
#include "extraction/CurrencyText.h"
#include "extraction/UrlProductExtractor.h"

#include <QtTest>

namespace {

// The heading is fixed, so rows differ in what they add around it, and the JSON-LD and microdata
// rows repeat the same product name. Both arguments go in as raw HTML with nothing escaped, and
// the body text comes after the heading.
QString page(const QString &head, const QString &body)
{
    return u"<html><head>"_qs + head + u"</head><body><h1>Oak side table</h1>"_qs + body
        + u"</body></html>"_qs;
}

// The JSON goes in verbatim, so a caller must pass a complete, valid object. The backslashes in
// the rows belong to the C++ literals and do not reach the page.
QString jsonLd(const QString &json)
{
    return u"<script type=\"application/ld+json\">"_qs + json + u"</script>"_qs;
}

// Stands for an empty optional on both sides of a comparison. Because the text is not empty, an
// optional that holds an empty string still fails against a row expecting no value.
QString none()
{
    return QStringLiteral("(none)");
}

} // namespace

// Qt Test runs the private slots and pairs each test with the slot of the same name plus _data,
// calling the test once per row. Renaming one of a pair without the other breaks that link.
class TestReaderMends : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row streams five values in the order the columns are added: html, url, price, currency,
    // brand. The last four are all strings, so swapping two of them compiles and shows up only as
    // a failed comparison.
    void readsWhatTheShopperSees_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("brand");
        // Shared by the rows in which the address should not matter. The shared dollar sign row
        // uses its own address, because there the host name decides the currency.
        const QString shop = u"https://shop.example/p/1"_qs;

        // Prices read from the wrong place.
        QTest::newRow("related product before the JSON-LD offer")
            << page(
                   {},
                   u"<div class=\"related\"><span class=\"price\">£ 39.00</span></div>"_qs
                       + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                                u"\"offers\":{\"price\":\"129.00\",\"priceCurrency\":\"GBP\"}}"_qs))
            << shop << u"129.00"_qs << u"GBP"_qs << none();
        // Both amounts are in euros, so the currency cannot tell them apart. Only the price shows
        // whether 50 from the delivery line or 89.90 from the meta was taken.
        QTest::newRow("shipping threshold before the product price meta")
            << page(u"<meta property=\"product:price:amount\" content=\"89.90\">"
                    u"<meta property=\"product:price:currency\" content=\"EUR\">"_qs,
                    u"<main><p>Free delivery from 50 €</p></main>"_qs)
            << shop << u"89.90"_qs << u"EUR"_qs << none();
        // The price sits one level deeper than usual and is a JSON number, not a string. It is
        // expected as "19.5", without padding to two decimals.
        QTest::newRow("offer price in a price specification") << page(
            {},
            jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side "
                   u"table\",\"offers\":{\"@type\":\"Offer\","
                   u"\"priceSpecification\":{\"price\":19.5,\"priceCurrency\":\"CHF\"}}}"_qs))
                                                              << shop << u"19.5"_qs << u"CHF"_qs
                                                              << none();
        // There is no plain price key here, so lowPrice must be read. It is a string in the JSON
        // and keeps its trailing zero: "502.20", not "502.2".
        QTest::newRow("aggregate offer gives its lowest price") << page(
            {},
            jsonLd(
                u"{\"@type\":\"Product\",\"name\":\"Oak side table\",\"offers\":{\"@type\":"
                u"\"AggregateOffer\",\"priceCurrency\":\"PLN\",\"lowPrice\":\"502.20\",\"highPrice\":\"558\"}}"_qs))
                                                                << shop << u"502.20"_qs << u"PLN"_qs
                                                                << none();
        // The first offer has a currency but no price. Price and currency must come from the same
        // offer, so the answer is 45 CAD; picking each value from the first place it occurs would
        // give 45 USD.
        QTest::newRow("first offer with a price, and its own currency")
            << page({},
                    jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side "
                           u"table\",\"offers\":[{\"priceCurrency\":"
                           u"\"USD\"},{\"price\":\"45\",\"priceCurrency\":\"CAD\"}]}"_qs))
            << shop << u"45"_qs << u"CAD"_qs << none();
        // The currency is dropped along with the zero price, so ILS must not be reported by
        // itself. The product must still be returned, since the test checks that before comparing.
        QTest::newRow("zero price is no price")
            << page({},
                    jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"offers\":{\"price\":0,\"priceCurrency\":\"ILS\"}}"_qs))
            << shop << none() << none() << none();
        // Neither amount has price markup and the basket stands first in the page. A search that
        // stopped at the first amount would return 0.00 instead of going on to 229.00.
        QTest::newRow("empty basket total passed over") << page(
            {},
            u"<main><div class=\"basket\">Basket: £0.00</div><p>Our price £229.00</p></main>"_qs)
                                                        << shop << u"229.00"_qs << u"GBP"_qs
                                                        << none();

        // Currency missing.
        QTest::newRow("sign in the price text")
            << page({},
                    u"<div itemscope itemtype=\"https://schema.org/Product\"><span "
                    u"itemprop=\"name\">Oak side "
                    u"table</span><span itemprop=\"price\">1 299,00 zł</span></div>"_qs)
            << shop << u"1 299,00 zł"_qs << u"PLN"_qs << none();
        // A price guessed from a class name is cut down to its number: "Now only £ 7.50" gives
        // "7.50", and the sign becomes GBP. The microdata rows differ, as they keep the sign or
        // code in the price.
        QTest::newRow("sign of a guessed price")
            << page({}, u"<span class=\"price\">Now only £ 7.50</span>"_qs) << shop << u"7.50"_qs
            << u"GBP"_qs << none();
        // The marked-up text is kept whole as the price, code included, and the same code is also
        // read out as the currency.
        QTest::newRow("code in a microdata price")
            << page({},
                    u"<div itemscope itemtype=\"https://schema.org/Product\"><span "
                    u"itemprop=\"name\">Oak side "
                    u"table</span><span itemprop=\"price\">CHF 49.00</span></div>"_qs)
            << shop << u"CHF 49.00"_qs << u"CHF"_qs << none();
        // Many countries use the dollar sign, and this page names no currency or language. The .ca
        // host is the one hint left, and it turns the sign into CAD.
        QTest::newRow("shared dollar sign read by the page's country")
            << page({}, u"<span class=\"price\">$ 54.90</span>"_qs)
            << u"https://shop.example.ca/p/1"_qs << u"54.90"_qs << u"CAD"_qs << none();
        // The page declares its currency, but as a sign rather than a code. The declared value
        // must be turned into EUR, not passed through as it stands.
        QTest::newRow("sign given as the currency")
            << page(u"<meta property=\"og:price:amount\" content=\"12.00\"><meta "
                    u"property=\"og:price:currency\" "
                    u"content=\"€\">"_qs,
                    {})
            << shop << u"12.00"_qs << u"EUR"_qs << none();
        // The microdata price of 120 wins over the meta price of 99.00 and carries no currency.
        // USD belongs to the 99.00, so the currency stays empty: none is better than one borrowed
        // from a different price.
        QTest::newRow("no currency from another offer's price")
            << page(u"<meta property=\"og:price:amount\" content=\"99.00\"><meta "
                    u"property=\"og:price:currency\" "
                    u"content=\"USD\">"_qs,
                    u"<div itemscope itemtype=\"https://schema.org/Product\"><span "
                    u"itemprop=\"name\">Oak side "
                    u"table</span><span itemprop=\"price\">120</span></div>"_qs)
            << shop << u"120"_qs << none() << none();

        // Brands with their labels or that are not brands.
        QTest::newRow("store link")
            << page({}, u"<div class=\"brand-name\">Visit the Acme Store</div>"_qs) << shop
            << none() << none() << u"Acme"_qs;
        // The label is separated by a space as well as the colon, so both must go: "Marque : Acme"
        // gives "Acme" with no space left in front.
        QTest::newRow("label before a colon")
            << page({}, u"<div class=\"product-brand\">Marque : Acme</div>"_qs) << shop << none()
            << none() << u"Acme"_qs;
        // The first brand element holds only a navigation link. Rejecting its text must not end
        // the search, because the real brand is in the link to /brand/acme that follows.
        QTest::newRow("navigation passed over for the next selector") << page(
            {},
            u"<div class=\"product-brand\"><a>Shop all brands</a></div><a href=\"/brand/acme\">Acme</a>"_qs)
                                                                      << shop << none() << none()
                                                                      << u"Acme"_qs;
        // The brand is an array holding an object, so two layers must be opened before the name is
        // reached.
        QTest::newRow("JSON-LD brand list")
            << page({},
                    jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side "
                           u"table\",\"brand\":[{\"@type\":\"Brand\","
                           u"\"name\":\"Acme\"}]}"_qs))
            << shop << none() << none() << u"Acme"_qs;
        // Joining all the text inside the price element would give 499€ twice and then 499. One
        // copy is expected, with its sign, while EUR is also declared in the meta.
        QTest::newRow("microdata price shown once per screen size")
            << page({},
                    u"<div itemscope itemtype=\"https://schema.org/Product\"><span "
                    u"itemprop=\"name\">Oak side table</span><span itemprop=\"price\">"
                    u"<div><div>499€</div><div>499€</div></div><span>499</span></span>"
                    u"<meta itemprop=\"priceCurrency\" content=\"EUR\"></div>"_qs)
            << shop << u"499€"_qs << u"EUR"_qs << none();
        // A meta element has no text of its own, so the brand has to come from its content
        // attribute.
        QTest::newRow("microdata brand in a meta")
            << page({},
                    u"<div itemscope itemtype=\"https://schema.org/Product\"><span "
                    u"itemprop=\"name\">Oak side "
                    u"table</span><meta itemprop=\"brand\" content=\"Acme\"></div>"_qs)
            << shop << none() << none() << u"Acme"_qs;
    }
    // QVERIFY leaves the function on failure, so the lines below it do not dereference an empty
    // result. Values are compared as exact text, so "19.5" and "19.50" differ, and the first
    // mismatch ends the row before later fields are checked.
    void readsWhatTheShopperSees()
    {
        QFETCH(QString, html);
        QFETCH(QString, url);
        QFETCH(QString, price);
        QFETCH(QString, currency);
        QFETCH(QString, brand);
        const auto product = UrlProductExtractor::extractFromPage(html, url);
        QVERIFY(product);
        QCOMPARE(product->price.value_or(none()), price);
        QCOMPARE(product->currency.value_or(none()), currency);
        QCOMPARE(product->brand.value_or(none()), brand);
    }

    void namesKeepWordsApart()
    {
        // The markup has no white space between the inner elements. Plain joining would give
        // "MÖCKELBYTable, oak235x100 cm"; a single space is expected at each element boundary.
        const auto product = UrlProductExtractor::extractFromPage(
            u"<html><body><h1 class=\"range-revamp-header-section\"><div>MÖCKELBY</div>"
            u"<div><span>Table, oak</span><span>235x100 cm</span></div></h1></body></html>"_qs,
            u"https://shop.example/p/1"_qs);
        QVERIFY(product);
        QCOMPARE(product->name.value_or(none()), u"MÖCKELBY Table, oak 235x100 cm"_qs);
    }

    // The product's own gallery: structured data first, then its image
    // area; each picture once, in its largest size; at most twelve.
    void picksTheProductsOwnPictures_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("pictures");
        // Pictures that do not belong to the product, put ahead of the product's own in the rows
        // that have any. They are given by srcset without a src, and the last row using them
        // expects them as the result.
        const QString relatedAndChrome
            = u"<img srcset=\"https://cdn.example/logo.png 1x, https://cdn.example/logo@2x.png "
              u"2x\">"
              u"<div class=\"related\"><img srcset=\"https://cdn.example/other-chair.jpg 300w\">"
              u"</div><footer><img srcset=\"https://cdn.example/footer-badge.png 80w\">"
              u"</footer>"_qs;

        QTest::newRow("json-ld gallery, not the page's other pictures")
            << page({},
                    relatedAndChrome
                        + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                                 u"\"image\":[\"https://cdn.example/table-1.jpg\","
                                 u"\"https://cdn.example/table-2.jpg\"]}"_qs))
            << QStringList { u"https://cdn.example/table-1.jpg"_qs,
                             u"https://cdn.example/table-2.jpg"_qs };
        // Finding a picture in the structured data does not end the search. The gallery adds
        // side.jpg after main.jpg, while the logo, related and footer pictures stay out.
        QTest::newRow("structured data first, then the image area")
            << page(u"<meta property=\"og:image\" content=\"https://cdn.example/main.jpg\">"_qs,
                    relatedAndChrome
                        + u"<div class=\"product-gallery\"><img src=\"https://cdn.example/"
                          u"side.jpg\"></div>"_qs)
            << QStringList { u"https://cdn.example/main.jpg"_qs,
                             u"https://cdn.example/side.jpg"_qs };
        // The src holds a placeholder and the real address is in data-src, so reading src first
        // would return /static/lazy.png.
        QTest::newRow("lazily loaded microdata picture, not its placeholder")
            << page(
                   {},
                   u"<div itemscope itemtype=\"https://schema.org/Product\"><span "
                   u"itemprop=\"name\">Oak side table</span><img itemprop=\"image\" "
                   u"src=\"/static/lazy.png\" data-src=\"https://cdn.example/table.jpg\"></div>"_qs)
            << QStringList { u"https://cdn.example/table.jpg"_qs };
        // The widest candidate, 1600w, stands between 400w and 800w, so taking the first or the
        // last one fails. The src must not appear as a second picture either.
        QTest::newRow("largest srcset candidate of a gallery picture")
            << page({},
                    u"<div class=\"product-image\"><img src=\"https://cdn.example/t.jpg?f=s\" "
                    u"srcset=\"https://cdn.example/t.jpg?f=xs 400w, https://cdn.example/t.jpg?f=xl "
                    u"1600w, https://cdn.example/t.jpg?f=m 800w\"></div>"_qs)
            << QStringList { u"https://cdn.example/t.jpg?f=xl"_qs };
        // The three lamp-5 addresses differ in size suffix, and one also in http against https,
        // yet count as one picture. The 1024x1024 version replaces the meta's grande one but keeps
        // its first place. For lamp-6, 1024x1024@2x beats 300x.
        QTest::newRow("shopify sizes and schemes: the largest once")
            << page(u"<meta property=\"og:image\" "
                    u"content=\"http://cdn.example/files/lamp-5_grande.jpg?v=1\">"_qs,
                    u"<div class=\"product-gallery\">"
                    u"<img src=\"https://cdn.example/files/lamp-5_large.jpg?v=1\">"
                    u"<img src=\"https://cdn.example/files/lamp-5_1024x1024.jpg?v=1\">"
                    u"<img src=\"https://cdn.example/files/lamp-6_1024x1024@2x.jpg?v=1\">"
                    u"<img src=\"https://cdn.example/files/lamp-6_300x.jpg?v=1\"></div>"_qs)
            << QStringList { u"https://cdn.example/files/lamp-5_1024x1024.jpg?v=1"_qs,
                             u"https://cdn.example/files/lamp-6_1024x1024@2x.jpg?v=1"_qs };
        // The three addresses share the stem 71ab and differ in the token between the dots. The
        // largest number, 1500, is in the middle, so position alone cannot give the right answer.
        QTest::newRow("amazon size tokens: the largest once")
            << page({},
                    u"<div class=\"product-image\">"
                    u"<img src=\"https://m.example/images/I/71ab._AC_SX300_.jpg\">"
                    u"<img src=\"https://m.example/images/I/71ab._AC_SL1500_.jpg\">"
                    u"<img src=\"https://m.example/images/I/71ab._SY88_.jpg\"></div>"_qs)
            << QStringList { u"https://m.example/images/I/71ab._AC_SL1500_.jpg"_qs };
        // With no product data or gallery to go by, the page's pictures are used in page order.
        // The logo comes out in its 2x version.
        QTest::newRow("no product markup: the page's pictures, largest candidates")
            << page({}, relatedAndChrome)
            << QStringList { u"https://cdn.example/logo@2x.png"_qs,
                             u"https://cdn.example/other-chair.jpg"_qs,
                             u"https://cdn.example/footer-badge.png"_qs };
        QString many;
        QStringList twelve;
        for (int i = 1; i <= 15; ++i) {
            const QString address = u"https://cdn.example/g%1.jpg"_qs.arg(i);
            many += u"\""_qs + address + u"\","_qs;
            // The JSON gets all fifteen addresses but the expected list stops at g12.jpg, so the
            // row checks both the limit and that the first twelve are kept in order.
            if (i <= 12)
                twelve.append(address);
        }
        // Removes the comma after the last address, which JSON does not allow before a closing
        // bracket.
        many.chop(1);
        QTest::newRow("at most twelve")
            << page({},
                    jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"image\":["_qs
                           + many + u"]}"_qs))
            << twelve;
    }
    // Comparing whole lists checks number, order and exact addresses together, so an extra picture
    // fails the row just as a missing one does.
    void picksTheProductsOwnPictures()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, pictures);
        const auto product
            = UrlProductExtractor::extractFromPage(html, u"https://shop.example/p/1"_qs);
        QVERIFY(product);
        QCOMPARE(product->imageUrls, pictures);
    }

    // Calls the brand text function directly, without a page around it, so a failure here points
    // to the text rules and not to the choice of element.
    void brandTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("brand");
        // Each pair is the input text and the expected brand, with an empty string for no brand.
        // The input also serves as the row's name, so keep the inputs distinct. Some contain
        // letters outside ASCII, hence the conversion from UTF-8 below.
        const char *const rows[][2] = {
            { "Acme", "Acme" },
            { "Visit the Acme Store", "Acme" },
            { "Visiter la boutique PetSafe", "PetSafe" },
            { "Visita la tienda de Cecotec", "Cecotec" },
            { "Brand: Acme", "Acme" },
            { "Marca: Acme", "Acme" },
            { "Výrobca: Garni", "Garni" },
            { "Ver mais artigos da Marca: Roborock", "Roborock" },
            { "See more from brand Acme", "Acme" },
            { "Shop all brands", "" },
            { "All Brands", "" },
            { "Brands", "" },
            { "Learn More About", "" },
            { "John Lewis & Partners", "John Lewis & Partners" },
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    void brandTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, brand);
        // An empty optional becomes an empty string here, which equals the "" of the rows without
        // a brand. Unlike the page tests, this one cannot tell a missing brand from an empty one.
        QCOMPARE(extraction::brandFromText(text).value_or(QString()), brand);
    }
};

// Supplies a main function with a core application and no GUI, so the test runs without a display.
// The moc include after it is needed because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestReaderMends)
#include "tst_readermends.moc"
