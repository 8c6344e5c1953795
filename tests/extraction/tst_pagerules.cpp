// The rules that check the readers' product against the rest of the page,
// one table per kind of page they serve: the reference in the address, in
// a labelled text, in the buy box or as a GTIN; the name the heading, title
// and Open Graph title agree on; the price paid now beside a struck list
// price or a related product's; the currency of the shop's country; the
// brand of a specification row.

#include "extraction/PageSignals.h"
#include "extraction/PriceText.h"
#include "extraction/UrlProductExtractor.h"

#include <QtTest>

namespace {

// Wraps head and body markup into a page. Passing `{}` leaves a part empty, which is how the rows
// take a source of information away from the reader.
QString page(const QString &head, const QString &body)
{
    return u"<html><head>"_qs + head + u"</head><body>"_qs + body + u"</body></html>"_qs;
}

// Wraps a record as structured data. It may stand in the head or the body; the rows use both
// places.
QString jsonLd(const QString &json)
{
    return u"<script type=\"application/ld+json\">"_qs + json + u"</script>"_qs;
}

// The text that marks a missing value in the tables, so that a plain QString column can say
// "nothing expected" and a failure message stays readable.
QString none()
{
    return QStringLiteral("(none)");
}

QString valueOr(const std::optional<QString> &value)
{
    return value.value_or(none());
}

// Reads a page as the tests need it. When the extractor returns no product, a default-constructed
// one is used, so rows that expect `none()` need no separate path for a page that yields nothing.
ExtractedProduct read(const QString &html, const QString &url)
{
    const std::optional<ExtractedProduct> product = UrlProductExtractor::extractFromPage(html, url);
    return product.value_or(ExtractedProduct());
}

// The least a product page needs, a name and a price. It holds no reference, so whatever a row
// finds as sku comes from the address or from the markup the row adds.
const QString heading = u"<h1>Oak side table</h1><span class=\"price\">£ 49.00</span>"_qs;

} // namespace

// Apart from two direct tests, the rules are tables: a `_data` slot fills the rows, and Qt Test
// runs the slot of the same name once for each row. Nearly all go through read(), so they check
// the outcome of the readers and the rules together, not a single reader.
class TestPageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheReference_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("barcode");

        // The address carries the item's number.
        QTest::newRow("marketplace item number")
            << page({}, heading) << u"https://www.market.example/itm/123808916008"_qs
            << u"123808916008"_qs << none();
        // The code ends at the next slash; `ref=x` is not part of it.
        QTest::newRow("catalogue code after /dp/")
            << page({}, heading) << u"https://shop.example/Oak-Table/dp/B01GOH7PKA/ref=x"_qs
            << u"B01GOH7PKA"_qs << none();
        // The slug holds two numbers, the year 2010 and the id behind `iid-`; the year must not be
        // taken.
        QTest::newRow("classified ad id at the end of the slug")
            << page({}, heading) << u"https://ads.example/item/suzuki-alto-2010-iid-1024643167"_qs
            << u"1024643167"_qs << none();
        // The underscore ends the number, so the title words behind it stay out.
        QTest::newRow("number before the title words")
            << page({}, heading) << u"https://auction.example/item/93133869_girard-pillows"_qs
            << u"93133869"_qs << none();
        // The path has a number as well, 36064, but the named `pid` parameter wins.
        QTest::newRow("product id in the query")
            << page({}, heading) << u"https://shop.example/store/36064?pid=262388"_qs
            << u"262388"_qs << none();
        // The code stands out from the lower-case words by its capitals mixed with digits, and the
        // `.html` ending is cut off.
        QTest::newRow("capital code among the slug's words")
            << page({}, heading) << u"https://shop.example/consola-retro-ultra-MKI6IKW1N4.html"_qs
            << u"MKI6IKW1N4"_qs << none();
        // Plain words must not be pressed into a reference.
        QTest::newRow("no number in the address")
            << page({}, heading) << u"https://shop.example/oak-side-table"_qs << none() << none();

        // A labelled text beside the product, which wins over the address.
        const QString address = u"https://shop.example/p/oak-table-555555"_qs;
        // The address used by the labelled rows ends in 555555, so a label that goes unread shows
        // up as that number instead of as a missing value. The hyphen belongs to the reference and
        // stays.
        QTest::newRow("Art.-Nr. in one text")
            << page({}, heading + u"<p>Art.-Nr.: 4711-0815</p>"_qs) << address << u"4711-0815"_qs
            << none();
        // Label and value are in separate elements and there is no colon between them.
        QTest::newRow("Artikelnummer in a definition list")
            << page({}, heading + u"<dl><dt>Artikelnummer</dt><dd>A-778</dd></dl>"_qs) << address
            << u"A-778"_qs << none();
        // The label is wrapped in a further tag inside its cell, and its value is in the
        // neighbouring cell.
        QTest::newRow("Product code in a table row")
            << page({},
                    heading
                        + u"<table><tr><td><b>Product code</b></td><td>64981901</td></tr>"
                          u"</table>"_qs)
            << address << u"64981901"_qs << none();
        // The colon ends the first span and the value is in the second, with a space between them.
        QTest::newRow("Kod produktu")
            << page({}, heading + u"<span>Kod produktu:</span> <span>445566</span>"_qs) << address
            << u"445566"_qs << none();
        QTest::newRow("Артикул") << page({}, heading + u"<div>Артикул: 73556</div>"_qs) << address
                                 << u"73556"_qs << none();
        // The space before the colon must be accepted, and the value ends at the next space:
        // `XX802`, without the word that follows.
        QTest::newRow("Réf. with a code and words")
            << page({}, heading + u"<p>Réf. : XX802 Déguisement</p>"_qs) << address << u"XX802"_qs
            << none();
        // The text begins with a label word, but more words follow it and no value. The 2024 at
        // its end must not be taken, so the address's 555555 remains.
        QTest::newRow("a label word in running text is no label")
            << page({}, heading + u"<p>Reference books for every shelf 2024</p>"_qs) << address
            << u"555555"_qs << none();

        // The buy box's data attribute.
        QTest::newRow("data-sku of the buy box")
            << page({}, heading + u"<form action=\"/cart\" data-sku=\"OT-449\"></form>"_qs)
            << u"https://shop.example/oak-side-table"_qs << u"OT-449"_qs << none();

        // Structured data: the shop's number over a GTIN, which becomes the barcode.
        QTest::newRow("GTIN as sku, the shop's number in the address")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"sku\":\"9789724084985\"}"_qs),
                    {})
            << u"https://books.example/codigo-anotado-1589482272.html"_qs << u"1589482272"_qs
            << u"9789724084985"_qs;
        // Here the sku is no GTIN, so both values keep their places; compare the row before, where
        // the sku itself moves to the barcode.
        QTest::newRow("gtin13 beside the sku")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"sku\":\"OT-1\",\"gtin13\":\"4006381333931\"}"_qs),
                    {})
            << u"https://shop.example/oak"_qs << u"OT-1"_qs << u"4006381333931"_qs;
        // The maker's part number fills the sku when the record has none and the address holds no
        // number.
        QTest::newRow("mpn when there is no sku")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"mpn\":\"OST-2020\"}"_qs),
                    {})
            << u"https://shop.example/oak"_qs << u"OST-2020"_qs << none();
        // Thirteen zeros satisfy the check-digit sum, since 0 is a multiple of 10, so they have to
        // be refused separately.
        QTest::newRow("placeholder GTIN of zeros is no barcode")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"sku\":\"OT-1\",\"gtin13\":\"0000000000000\"}"_qs),
                    {})
            << u"https://shop.example/oak"_qs << u"OT-1"_qs << none();

        // A colour or variant code in the product's place.
        QTest::newRow("variant suffix of the address's code")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"sku\":\"MKI6IKW1N4-1\"}"_qs),
                    {})
            << u"https://shop.example/consola-ultra-MKI6IKW1N4.html"_qs << u"MKI6IKW1N4"_qs
            << none();
        // The first part of the structured sku, 84518927, is the `v1` value of the query and so
        // names the chosen variant. The digits of the reference shown on the page, 1002710, also
        // end the `p11002710` of the path.
        QTest::newRow("variant chosen in the query, the shop's reference shown")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Oak side table\","
                           u"\"sku\":\"84518927-040-35\"}"_qs),
                    u"<span data-qa-qualifier=\"product-reference\">1002/710</span>"_qs)
            << u"https://shop.example/boots-p11002710.html?v1=84518927"_qs << u"1002/710"_qs
            << none();
        // Neither the address nor the visible markup holds a reference, so it can come only from
        // the object passed to `dataLayer.push`, three levels down and beside the same name as the
        // heading.
        QTest::newRow("sku in the page's script state")
            << page({},
                    u"<h1>Aspirador Robot S6 Pure</h1><script>dataLayer.push({\"ecommerce\":"
                    u"{\"detail\":{\"products\":[{\"name\":\"Aspirador Robot S6 Pure\","
                    u"\"price\":\"499.00\",\"sku\":\"1257009\",\"brand\":\"Roborock\"}]}}})"
                    u"</script>"_qs)
            << u"https://shop.example/products/aspirador"_qs << u"1257009"_qs << none();
        // The marked-up value is a code, a line break and a description; it is cut at the first
        // white space.
        QTest::newRow("code followed by its description")
            << page(u"<meta itemprop=\"x\">"_qs,
                    u"<div itemscope itemtype=\"http://schema.org/Product\"><h1 itemprop=\"name\">"
                    u"Housse</h1><span itemprop=\"productID\">TE502955-1293415\n Housse de "
                    u"canapé</span></div>"_qs)
            << u"https://shop.example/housse"_qs << u"TE502955-1293415"_qs << none();
    }

    void readsTheReference()
    {
        QFETCH(QString, html);
        QFETCH(QString, url);
        QFETCH(QString, sku);
        QFETCH(QString, barcode);
        // Both columns are checked on one reading, because a GTIN found in the sku's place has to
        // leave the one field and appear in the other.
        const ExtractedProduct product = read(html, url);
        QCOMPARE(valueOr(product.sku), sku);
        QCOMPARE(valueOr(product.barcode), barcode);
    }

    void readsTheName_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        // The titles of the rows that use this address do not name `shop.example`, so the host
        // gives no help in telling a shop's name from the product's.
        const QString shop = u"https://www.shop.example/p/1"_qs;
        // A price outside the heading gives each page a second sign of being a product page
        // without adding words to the name.
        const QString price = u"<span class=\"price\">£ 49.00</span>"_qs;

        // The heading's text begins with "Details about", hidden by a class. The title starts with
        // the bare name, which shows where the prefix ends.
        QTest::newRow("label prefix in the heading")
            << page(u"<title>1Pair Hip Pads Self-adhesive | Market</title>"_qs,
                    u"<h1><span class=\"hidden\">Details about </span>1Pair Hip Pads "
                    u"Self-adhesive</h1>"_qs
                        + price)
            << shop << u"1Pair Hip Pads Self-adhesive"_qs;
        // There is no title to compare with, so the label has to be recognised by its own words.
        QTest::newRow("Dettagli su without a title")
            << page({}, u"<h1>Dettagli su Lampada da tavolo</h1>"_qs + price) << shop
            << u"Lampada da tavolo"_qs;
        // The heading continues past the Open Graph title with a control's text, which is cut off.
        QTest::newRow("control text after the name")
            << page(u"<meta property=\"og:title\" content=\"Flat over-the-knee boots\">"_qs,
                    u"<h1 class=\"product-name\">Flat over-the-knee boots<span> Details</span>"
                    u"</h1>"_qs
                        + price)
            << shop << u"Flat over-the-knee boots"_qs;
        // Maker and rating are inside the h1 itself, so choosing the right element is not enough;
        // the Open Graph title tells where the name stops.
        QTest::newRow("heading block with rating and maker")
            << page(u"<meta property=\"og:title\" content=\"Penhook Wide Armchair\">"_qs,
                    u"<div class=\"product-title\"><h1>Penhook Wide Armchair See More by Wade "
                    u"Logan Rated 4.7 out of 5</h1></div>"_qs
                        + price)
            << shop << u"Penhook Wide Armchair"_qs;
        // The counterpart to the rows above: this heading also runs on past the Open Graph title,
        // but the extra words are a size and belong to the name.
        QTest::newRow("size after the name stays")
            << page(u"<meta property=\"og:title\" content=\"Moeckelby oak table\">"_qs,
                    u"<h1>Moeckelby oak table 235x100 cm</h1>"_qs + price)
            << shop << u"Moeckelby oak table 235x100 cm"_qs;
        // The first h1 is a breadcrumb. The second adds a price and a town to the name, while the
        // title adds a category and the seller, so the name is the beginning the two share.
        QTest::newRow("breadcrumb heading before the posting's")
            << page(u"<title>Indesit Washing Machine 6kg - appliances - by owner</title>"_qs,
                    u"<h1 class=\"breadcrumbs\">Manchester &gt; appliances</h1><h1>Indesit "
                    u"Washing Machine 6kg - <span class=\"price\">£50</span> (Salford)</h1>"_qs)
            << u"https://manchester.ads.example/app/7235216655.html"_qs
            << u"Indesit Washing Machine 6kg"_qs;
        // The first h1 has no text of its own, just a picture whose alternative text is the shop's
        // name; it must not count as the product's heading.
        QTest::newRow("logo heading before the product's")
            << page(u"<title>ANPIX Adapter M2 - AGEM Computers ESHOP</title>"_qs,
                    u"<h1><a href=\"/\"><img src=\"/logo.png\" alt=\"Agem\"></a></h1>"
                    u"<h1 class=\"heading\">ANPIX Adapter M2</h1>"_qs
                        + price)
            << u"https://www.agem.example/anpix-adapter"_qs << u"ANPIX Adapter M2"_qs;
        QTest::newRow("title without the site's name when nothing else names it")
            << page(u"<title>Deluxe-HD Mattress | Tempur</title>"_qs, price)
            << u"https://www.tempur.example/mattress"_qs << u"Deluxe-HD Mattress"_qs;
        // The heading equals the stated site name, so it is passed over and the name comes from
        // the title, again without its site part.
        QTest::newRow("site's name in the name's place")
            << page(u"<title>Garden Bench Teak | elkor.example</title>"
                    u"<meta property=\"og:site_name\" content=\"elkor.example\">"_qs,
                    u"<h1>elkor.example</h1>"_qs + price)
            << u"https://elkor.example/bench"_qs << u"Garden Bench Teak"_qs;
        // Both the label and the number behind it go; without a title or record the suffix must be
        // recognised in the heading alone.
        QTest::newRow("code suffix")
            << page({}, u"<h1>Чайник электрический Код: 73556</h1>"_qs + price) << shop
            << u"Чайник электрический"_qs;
        // The title lacks the last two words of the heading, which would speak for cutting them,
        // but the structured brand identifies them as part of the name.
        QTest::newRow("brand after the name stays")
            << page(u"<title>Legend 200ml edt - GetIT</title>"_qs,
                    u"<h1>Legend 200ml edt MONT BLANC</h1>"_qs + price
                        + jsonLd(u"{\"@type\":\"Product\",\"brand\":\"MONT BLANC\"}"_qs))
            << shop << u"Legend 200ml edt MONT BLANC"_qs;
        // The heading repeats the last breadcrumb. That must not make it count as navigation, nor
        // may the longer title replace it.
        QTest::newRow("last breadcrumb is the product itself")
            << page(u"<title>Bralne leče STICK-ON za očala - trgovina Vsezaoci.si</title>"_qs,
                    u"<ul class=\"breadcrumb\"><li><a>Home</a></li><li><a>Bralne leče "
                    u"STICK-ON</a></li></ul><h1>Bralne leče STICK-ON</h1>"_qs
                        + price)
            << u"https://www.vsezaoci.example/bralne-lece"_qs << u"Bralne leče STICK-ON"_qs;
        // Here the host does not match the title's last part; that part repeats the word the name
        // begins with. The leading `TEMPUR` has to survive when the end is dropped.
        QTest::newRow("brand's own shop's name after the title")
            << page(u"<title>TEMPUR Deluxe-HD Mattress | Tempur</title>"_qs, price) << shop
            << u"TEMPUR Deluxe-HD Mattress"_qs;
        // No space stands between the two spans, only a line break; joining the texts directly
        // would give `DJUNGELSKOGSoft toy`.
        QTest::newRow("words of two lines keep their space")
            << page({}, u"<h1><span>DJUNGELSKOG</span><br><span>Soft toy</span></h1>"_qs + price)
            << shop << u"DJUNGELSKOG Soft toy"_qs;
    }

    void readsTheName()
    {
        QFETCH(QString, html);
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(valueOr(read(html, url).name), name);
    }

    void readsThePricePaidNow_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("listPrice");

        // The struck 420 comes first, so taking the first amount would be wrong. It is not thrown
        // away either: it becomes the list price.
        QTest::newRow("struck list price first in the page's text")
            << page({},
                    u"<h1>Goose floss</h1><main>Suggested <del>$420</del> now $294 "
                    u"only</main>"_qs)
            << u"294"_qs << u"420"_qs;
        // The record's 150 equals the Open Graph standard amount, which shows it to be the list
        // price; the separate amount of 120 is what is paid. The expected texts have no decimals
        // because a clean price drops `.00`.
        QTest::newRow("list price in Open Graph, sale price in its amount")
            << page(u"<meta property=\"og:price:standard_amount\" content=\"150.00\">"
                    u"<meta property=\"product:price:amount\" content=\"120.00\">"_qs,
                    jsonLd(u"{\"@type\":\"Product\",\"name\":\"Keystick Sconce\","
                           u"\"offers\":{\"price\":\"150.00\",\"priceCurrency\":\"USD\"}}"_qs))
            << u"120"_qs << u"150"_qs;
        // Three amounts compete: 15.990 in a recommendation tile, a struck 509.990, and 24990 in
        // the structured data. The last is the price, and neither of the others may turn up as the
        // list price.
        QTest::newRow("related product's struck price inside the product scope")
            << page({},
                    u"<div itemscope itemtype=\"http://schema.org/Product\"><h1 itemprop=\"name\">"
                    u"Retro console</h1><div class=\"recommendations\"><div class=\"tile\">"
                    u"<span itemprop=\"price\">$15.990</span></div></div><span "
                    u"itemprop=\"price\"><s>$509.990</s></span></div>"_qs
                        + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Retro console\","
                                 u"\"offers\":{\"price\":\"24990\",\"priceCurrency\":\"CLP\"}}"_qs))
            << u"24990"_qs << none();
        // The description states the price; the page shows it only as bare
        // figures beside instalments.
        QTest::newRow("price labelled in the description")
            << page(u"<meta property=\"og:description\" content=\"直購價：$294。Goose floss\">"_qs,
                    u"<h1>Goose floss</h1><div class=\"price\">3 x <span>$<span>98</span>"
                    u"</span></div><span>294</span><span>元</span>"_qs)
            << u"294"_qs << none();
        // The description says 294, the page shows 98 and the record states 310; the record wins
        // over both.
        QTest::newRow("product markup's price over the description's")
            << page(u"<meta property=\"og:description\" content=\"Price: $294 only\">"_qs,
                    u"<h1>Goose floss</h1><div class=\"price\">$98</div>"_qs
                        + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Goose floss\","
                                 u"\"offers\":{\"price\":\"310\",\"priceCurrency\":\"USD\"}}"_qs))
            << u"310"_qs << none();
        // A buy box that offers nothing: the page's prices are other items'.
        QTest::newRow("out-of-stock notice in the buy box's place")
            << page({},
                    u"<h1 id=\"productTitle\">Trail lamp</h1><div id=\"outOfStock\">Currently "
                    u"unavailable.</div><div class=\"carousel\"><span class=\"price\">$29.99"
                    u"</span></div>"_qs)
            << none() << none();
        // The same element id as in the row before, but its inline style hides it, so the notice
        // does not apply and the shown price counts.
        QTest::newRow("hidden out-of-stock notice of an item on sale")
            << page({},
                    u"<h1>Trail lamp</h1><div id=\"outOfStock\" style=\"display: none\">Sold "
                    u"out</div><span class=\"price\">$29.99</span>"_qs)
            << u"29.99"_qs << none();
        // The link leads to other sellers and the box has no price of its own, so the 14,00 €
        // shown after it must not be taken for this item's.
        QTest::newRow("only a link to other sellers' offers")
            << page({},
                    u"<h1>Trail lamp</h1><a id=\"buybox-see-all-buying-choices\">See all buying "
                    u"options</a><div class=\"price\">14,00 €</div>"_qs)
            << none() << none();
        // An out-of-stock notice rules out amounts found in the page's text, not the price the
        // product's own record states. `39.00` is expected as the clean `39`.
        QTest::newRow("product markup's price stays when the buy box offers nothing")
            << page({},
                    u"<h1>Trail lamp</h1><div id=\"outOfStock\">Currently unavailable.</div>"_qs
                        + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Trail lamp\","
                                 u"\"offers\":{\"price\":\"39.00\",\"priceCurrency\":\"USD\"}}"_qs))
            << u"39"_qs << none();
    }

    // A marketplace's buy box prices the item; its carousels of related
    // items come earlier in the page.
    void readsTheBuyBoxPriceBeforeRelatedItems_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("url");
        QTest::addColumn<double>("price");
        // Both rows begin with this heading and a carousel price, so a reader that takes the first
        // price answers 10.00. The buy box's amount follows it.
        const QString related = u"<h1 id=\"productTitle\">Trail lamp</h1><div "
                                u"class=\"carousel\"><span class=\"a-price\"><span "
                                u"class=\"a-offscreen\">10,00 €</span></span></div>"_qs;
        // The comma is the decimal sign here and a point is in the next row; both must give 66.75.
        QTest::newRow("deal price")
            << page({}, related + u"<span id=\"priceblock_dealprice\">66,75 €</span>"_qs)
            << u"https://www.amazon.fr/dp/B000000001"_qs << 66.75;
        QTest::newRow("price inside the buy box")
            << page({}, related + u"<span id=\"price_inside_buybox\">$66.75</span>"_qs)
            << u"https://www.amazon.com/dp/B000000001"_qs << 66.75;
    }

    void readsTheBuyBoxPriceBeforeRelatedItems()
    {
        QFETCH(QString, html);
        QFETCH(QString, url);
        QFETCH(double, price);
        // Optionals are compared with `==`, without Qt's tolerance for doubles. That works because
        // 66.75 is exact in binary, and a new row needs an amount for which the parser gives the
        // very same double.
        QCOMPARE(read(html, url).numericPrice(), std::optional<double>(price));
    }

    void readsThePriceOfAScriptBuiltPage()
    {
        // The visible page has just the heading; price, currency and brand exist only in the
        // script's state object. A related item with a price of 39 is in the same object and must
        // not be mixed in.
        const QString html
            = page({},
                   u"<div id=\"app\"><h1>Oak side table</h1></div><script>window.__STATE__ = "
                   u"{\"product\":{\"id\":7,\"name\":\"Oak side table\",\"price\":129.5,"
                   u"\"currency\":\"EUR\",\"brand\":\"Woodwork\"},\"related\":[{\"name\":"
                   u"\"Pine shelf\",\"price\":39}]}</script>"_qs);
        // One reading serves the three checks, so price, currency and brand have to come from the
        // same object of the state.
        const ExtractedProduct product = read(html, u"https://shop.example/p/oak"_qs);
        QCOMPARE(product.numericPrice(), std::optional<double>(129.5));
        QCOMPARE(valueOr(product.currency), u"EUR"_qs);
        QCOMPARE(valueOr(product.brand), u"Woodwork"_qs);
    }

    void readsThePricePaidNow()
    {
        QFETCH(QString, html);
        QFETCH(QString, price);
        QFETCH(QString, listPrice);
        const ExtractedProduct product = read(html, u"https://shop.example/p/1"_qs);
        // The price is compared as cleaned text, so `120.00` in a page is `120` in the table.
        QCOMPARE(valueOr(product.cleanPrice()), price);
        // `listPrice` holds text from the page, such as an amount with its sign, so it is parsed
        // before comparing. An absent list price and one that cannot be parsed both end as
        // `(none)`.
        const std::optional<double> list
            = product.listPrice ? extraction::parseNumericPrice(*product.listPrice) : std::nullopt;
        // `QString::number` writes 420.0 as `420`. It keeps six significant digits, so a list
        // price of a million or more would be written with an exponent and would not match a plain
        // number in the table.
        QCOMPARE(list ? QString::number(*list) : none(), listPrice);
    }

    void readsTheCurrencyOfTheShopsCountry_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("currency");
        // A price with no sign in the text and no currency in the record, so the address is the
        // one thing that differs between the rows using this page.
        const QString plain = page({},
                                   u"<h1>Suzuki Alto VXR</h1><main>Price 1,250,000</main>"_qs
                                       + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Alto\","
                                                u"\"offers\":{\"price\":\"1250000\"}}"_qs));
        // The dollar sign is shared by several currencies, so the rows below pair this page with
        // different countries.
        const QString dollar = page({},
                                    u"<h1>Consola retro</h1><span class=\"price\">$24.990"
                                    u"</span>"_qs);

        // The country is the last label of the host, also when `com` stands before it.
        QTest::newRow("no sign on a .pk shop")
            << plain << u"https://www.ads.com.pk/item/1"_qs << u"PKR"_qs;
        QTest::newRow("no sign on a .kz shop") << plain << u"https://shop.kz/p/1"_qs << u"KZT"_qs;
        QTest::newRow("no sign on a .co.kr shop")
            << plain << u"https://shop.co.kr/p/1"_qs << u"KRW"_qs;
        QTest::newRow("no sign on a .ru shop") << plain << u"https://shop.ru/p/1"_qs << u"RUB"_qs;
        // The host ends in `.com`, so the country can be read only from its first label.
        QTest::newRow("no sign on a Saudi sub-domain")
            << plain << u"https://saudi.shop.example.com/p/1"_qs << u"SAR"_qs;
        // Neither host nor text names a country; the region part of `pl_PL` does.
        QTest::newRow("no sign, locale of the page")
            << page(u"<meta property=\"og:locale\" content=\"pl_PL\">"_qs,
                    u"<h1>Panel ścienny</h1>"_qs
                        + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Panel\","
                                 u"\"offers\":{\"price\":\"59.90\"}}"_qs))
            << u"https://www.shop.example.com/p/1"_qs << u"PLN"_qs;
        // The sign alone would suggest US dollars; the country's own currency, also written with
        // `$`, goes first.
        QTest::newRow("dollar on a Chilean shop")
            << dollar << u"https://www.shop.cl/p/1"_qs << u"CLP"_qs;
        QTest::newRow("dollar on an Argentinian shop")
            << dollar << u"https://www.shop.com.ar/p/1"_qs << u"ARS"_qs;
        // Written out in full because page() sets no `lang` attribute, and the region in `es-AR`
        // is the only hint at the country.
        QTest::newRow("dollar on a .com page in Argentinian Spanish")
            << u"<html lang=\"es-AR\"><head></head><body><h1>Consola retro</h1><span "
               u"class=\"price\">$24.990</span></body></html>"_qs
            << u"https://www.shop.example.com/p/1"_qs << u"ARS"_qs;
        // With neither a country domain nor a locale, the sign keeps its most common meaning.
        QTest::newRow("dollar on a .com page without a locale")
            << dollar << u"https://www.shop.example.com/p/1"_qs << u"USD"_qs;
        // A Canadian host with a price stated in pounds: the country fills a gap and must not
        // override the record.
        QTest::newRow("a stated currency stays")
            << page({},
                    u"<h1>Hip pads</h1>"_qs
                        + jsonLd(u"{\"@type\":\"Product\",\"name\":\"Hip pads\","
                                 u"\"offers\":{\"price\":\"7.50\",\"priceCurrency\":\"GBP\"}}"_qs))
            << u"https://www.market.ca/itm/1"_qs << u"GBP"_qs;
    }

    void readsTheCurrencyOfTheShopsCountry()
    {
        QFETCH(QString, html);
        QFETCH(QString, url);
        QFETCH(QString, currency);
        QCOMPARE(valueOr(read(html, url).currency), currency);
    }

    void readsTheBrand_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("brand");
        // Name and price without a brand, so the brand each row expects comes from what the row
        // adds.
        const QString name
            = u"<h1>Skin Food cream 75 ml</h1><span class=\"price\">9,95 €</span>"_qs;

        QTest::newRow("Marke row of a specification table")
            << page({}, name + u"<table><tr><th>Marke</th><td>WELEDA</td></tr></table>"_qs)
            << u"WELEDA"_qs;
        // The label has spaces around it and the value is the text of a link, so both are compared
        // without tags and padding.
        QTest::newRow("Kaubamärk row of a specification table")
            << page({},
                    name
                        + u"<table><tr><td> Kaubamärk </td><td><a href=\"/c/27?f=3y0b\" "
                          u"class=\"attribute-filter-link\">Bosch</a></td></tr></table>"_qs)
            << u"Bosch"_qs;
        // Label and value share one list item; the colon is inside the bold tag and the value
        // outside it.
        QTest::newRow("Brand: in a list item")
            << page({}, name + u"<ul><li><b>Brand:</b> Duracell</li></ul>"_qs) << u"Duracell"_qs;
        QTest::newRow("Marque in a definition list")
            << page({},
                    name
                        + u"<dl><dt>Marque</dt><dd><a href=\"/m/petsafe\">PetSafe</a></dd>"
                          u"</dl>"_qs)
            << u"PetSafe"_qs;
        // The two entities are invisible direction marks on either side of the colon. They must
        // neither hide the colon nor end up in the value.
        QTest::newRow("Бренд with direction marks around the colon")
            << page({}, name + u"<span>Бренд &rlm; : &lrm; </span><span>Natura Siberica</span>"_qs)
            << u"Natura Siberica"_qs;
        // The label is made of two words with a slash, and its value is nested inside the label's
        // own span.
        QTest::newRow("make / manufacturer of a classified ad")
            << page({}, name + u"<p><span>make / manufacturer: <b>Indesit</b></span></p>"_qs)
            << u"Indesit"_qs;
        // The value is written with an entity and has to be decoded, giving `B&S`.
        QTest::newRow("Marca in an entity-written value")
            << page({}, name + u"<div>Marca: B&amp;S</div>"_qs) << u"B&S"_qs;
        // The link text goes on after the label word without a colon or a separate value, so
        // "Outlet" is no brand.
        QTest::newRow("a link that only starts with the word")
            << page({}, name + u"<a href=\"/outlet\">Brand Outlet</a>"_qs) << none();
        // The page also links to another brand, which may belong to something else on the page;
        // the product's own record goes first.
        QTest::newRow("structured brand over a brand link")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Sconce\",\"brand\":{\"@type\":"
                           u"\"Brand\",\"name\":\"Rejuvenation\"}}"_qs),
                    name + u"<a href=\"/brand/pottery-barn\">Pottery Barn</a>"_qs)
            << u"Rejuvenation"_qs;
        // The brand is an array whose second entry is the object that carries the name, so the
        // reader has to go past the first entry.
        QTest::newRow("structured brand as an array")
            << page(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Sconce\",\"brand\":[\"\","
                           u"{\"name\":\"Artemide\"}]}"_qs),
                    name)
            << u"Artemide"_qs;
        // A Brand item of the product markup that names itself in a meta.
        const auto brandItem = [](const QString &heading, const QString &brand) {
            // The brand's name is in a `content` attribute, not in visible text. The product's
            // name and the brand's both use `itemprop="name"`, so the nested scope must keep them
            // apart.
            return page({},
                        u"<div itemscope itemtype=\"http://schema.org/Product\"><h1 "
                        u"itemprop=\"name\">"_qs
                            + heading
                            + u"</h1><span itemprop=\"price\">499.00</span><div "
                              u"itemprop=\"brand\" itemscope itemtype=\"http://schema.org/"
                              u"Brand\"><meta itemprop=\"name\" content=\""_qs
                            + brand + u"\"></div></div>"_qs);
        };
        QTest::newRow("Brand item named in a meta")
            << brandItem(u"IBIZA LED8-Mini"_qs, u"BST"_qs) << u"BST"_qs;
        // The maker's spelling in the name over the shop's title case.
        QTest::newRow("brand as the name spells it")
            << brandItem(u"KORG SV-2 73"_qs, u"Korg"_qs) << u"KORG"_qs;
        // `Arte` matches the first four letters of `ARTEMIDE` when case is ignored, but not the
        // whole word. Taking over the spelling here would give `ARTE`.
        QTest::newRow("a brand inside a longer word keeps its spelling")
            << brandItem(u"ARTEMIDE Tolomeo lamp"_qs, u"Arte"_qs) << u"Arte"_qs;
        // A brand's sub-line is the maker's.
        QTest::newRow("sub-line of a brand")
            << brandItem(u"TERREX ADILETTE SLIDES"_qs, u"adidas Performance"_qs) << u"adidas"_qs;
        // Dropping "Performance" from `adidas Performance` leaves a brand; here it would leave
        // nothing, so the word stays.
        QTest::newRow("a one-word brand that is a line word stays")
            << brandItem(u"Trail runner"_qs, u"Performance"_qs) << u"Performance"_qs;
        // A brand's own shop: the product's name begins with the site's name.
        QTest::newRow("brand's own shop named after the title")
            << page(u"<title>TEMPUR Deluxe-HD Mattress | Tempur</title>"_qs,
                    u"<h1>TEMPUR Deluxe-HD Mattress</h1><span class=\"price\">£ 899</span>"_qs)
            << u"TEMPUR"_qs;
        // Built like the Tempur page, except that the product's name does not begin with the
        // title's last part, so that part is just the shop.
        QTest::newRow("a reseller's name after the title is no brand")
            << page(u"<title>Robot mower Indego 400 - Krauta</title>"_qs,
                    u"<h1>Robot mower Indego 400</h1><span class=\"price\">899 €</span>"_qs)
            << none();
    }

    void readsTheBrand()
    {
        QFETCH(QString, html);
        QFETCH(QString, brand);
        // Every row is read under the same address, whose host names none of the expected brands,
        // so a brand found here comes from the markup.
        QCOMPARE(valueOr(read(html, u"https://shop.example/p/1"_qs).brand), brand);
    }

    void tellsGtinsByTheirCheckDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gtin");
        // Worked out with weights 1 and 3 in turn: the first twelve digits of 4006381333931 add up
        // to 89, and 1 more makes the multiple of ten, so the last digit must be 1.
        QTest::newRow("EAN-13") << u"4006381333931"_qs << true;
        QTest::newRow("ISBN-13") << u"9789724084985"_qs << true;
        // In twelve digits the weights start with 3, because they are counted from the right:
        // 03600029145 gives 58, and 2 completes 60.
        QTest::newRow("UPC-A") << u"036000291452"_qs << true;
        // Seven digits and a check digit, again starting with weight 3: the sum is 86, so the last
        // digit is 4.
        QTest::newRow("EAN-8") << u"96385074"_qs << true;
        // The valid EAN-13 from above with its last digit raised from 1 to 2.
        QTest::newRow("wrong check digit") << u"4006381333932"_qs << false;
        // Ten digits is no GTIN length, whatever the sum says. This is the shop's number from the
        // books row of readsTheReference, which must stay a sku.
        QTest::newRow("ten digits") << u"1589482272"_qs << false;
        // The length is right and the sum of 0 is a multiple of ten, so zeros need a rule of their
        // own.
        QTest::newRow("zeros") << u"00000000"_qs << false;
        // Thirteen characters, so the length fits and the letter has to be what rejects it.
        QTest::newRow("letters") << u"400638133393A"_qs << false;
    }

    void tellsGtinsByTheirCheckDigit()
    {
        QFETCH(QString, text);
        QFETCH(bool, gtin);
        QCOMPARE(extraction::isGtin(text), gtin);
    }

    // The labels are found in one pass over the markup text; a page made of
    // nothing but label beginnings must not take longer than its size.
    void readsLabelsOfAHostilePageAtOnce()
    {
        QString html = u"<html><body><h1>Oak side table</h1>"_qs;
        // Each round adds 42 characters with three label beginnings and no value for any of them,
        // about 840,000 characters in all. The spans are never closed, so they also nest ever
        // deeper. A search that ran from every label to the end of the page would grow with the
        // square of the size.
        for (int i = 0; i < 20000; ++i)
            html += u"<b>Brand Outlet</b><i>Ref</i><span>art.-nr"_qs;
        html += u"</body></html>"_qs;
        const ExtractedProduct product = read(html, u"https://shop.example/p/oak"_qs);
        // The heading before the flood must still be read, so giving up on the whole page is no
        // way to pass.
        QCOMPARE(valueOr(product.name), u"Oak side table"_qs);
        // "Brand" occurs 20,000 times, each time followed by "Outlet" as in the link row of
        // readsTheBrand, and none of them may count.
        QCOMPARE(valueOr(product.brand), none());
    }
};

QTEST_GUILESS_MAIN(TestPageRules)
#include "tst_pagerules.moc"
