// The readers over small hand-made pages: each reader's rules and the
// precedence between them.

#include "extraction/PageHeuristics.h"
#include "extraction/SiteSelectorReader.h"
#include "extraction/SiteSelectorRegistry.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QtTest>

using namespace extraction;

namespace {

// Wraps a fragment in a full page and parses it; the caller owns the document. Several tests pass
// *page(...) as a temporary, so the tree is gone at the end of that statement and a product kept
// beyond it must own its strings.
std::unique_ptr<html::Document> page(const QString &body)
{
    return html::Document::parse(u"<html><head></head><body>"_qs + body + u"</body></html>"_qs);
}

// Puts the text into the block unescaped, so a literal that held a closing script tag would end
// the block early. The result is plain markup: calls can be joined with + to give a page several
// blocks, as the tests of block order do.
QString jsonLd(const char *json)
{
    return u"<script type=\"application/ld+json\">"_qs + QString::fromUtf8(json) + u"</script>"_qs;
}

// The prefix has 22 characters, so the address is 2122 long. shopPriceAndImages expects it to be
// kept as a picture, while the few characters of its short "data:" placeholder give way to
// data-src.
QString longDataImage()
{
    return u"data:image/png;base64,"_qs + QString(2100, u'A');
}

// The list is positional: the fourth place, where shopSku passes its sku selector, is left unset
// here, and the brand goes fifth. A selector put one place off would still compile, since the
// neighbouring places take text too.
SiteSelectors shop(const QString &name, const QString &price, const QString &images,
                   std::optional<QString> brand = std::nullopt)
{
    return SiteSelectors({ name, price, images, std::nullopt, brand, std::nullopt, false });
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot named before that suffix. No member holds state, so the tests do not depend on
// their order. A failed QVERIFY or QCOMPARE returns from the slot at once, which is what makes a
// check of an optional protect the dereferences after it.
class TestProductReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // --- microdata -------------------------------------------------------
    void microdataReadsTheProductScope()
    {
        // The scope sets several traps: two elements carry itemprop "name", the price has both a
        // content value and a visible text, the brand holds words beside its nested name, and the
        // image has a placeholder in src. The inner name must become the brand and leave the
        // product's own name alone.
        const auto document = page(QString::fromUtf8(
            " "
            "            <div itemscope itemtype=\"https://schema.org/Product\"> "
            "              <h1 itemprop=\"name\"> Chaise   longue </h1> "
            "              <span itemprop=\"productID\">P-1</span> "
            "              <span itemprop=\"price\" content=\"12.00\">12,00 €</span> "
            "              <meta itemprop=\"priceCurrency\" content=\"EUR\"> "
            "              <div itemprop=\"brand\"><span itemprop=\"name\">Acme</span> "
            "Furniture</div> "
            "              <img itemprop=\"image\" src=\"data:image/gif;base64,R0lGOD\" "
            "data-src=\"/img/chaise.jpg\"> "
            "            </div>"));
        const auto product = extractMicrodata(*document);
        QVERIFY(product);
        QCOMPARE(product->name, std::optional<QString>(u"Chaise longue"_qs));
        QCOMPARE(product->sku, std::optional<QString>(u"P-1"_qs));
        QCOMPARE(product->price, std::optional<QString>(u"12,00 €"_qs)); // visible text wins
        QCOMPARE(product->currency, std::optional<QString>(u"EUR"_qs));
        QCOMPARE(product->brand, std::optional<QString>(u"Acme"_qs));
        QCOMPARE(product->imageUrls, QStringList { u"/img/chaise.jpg"_qs });
        // The scope states no properties, and the field must then be unset, not an empty list.
        QVERIFY(!product->specifications);
    }

    void microdataWithoutKeyFieldsGivesNothing()
    {
        // A description and a brand do not make a product, even inside a product scope.
        const auto document
            = page(QString::fromUtf8("<div itemtype=\"http://schema.org/Product\"> "
                                     "            <p itemprop=\"description\">Only words "
                                     "here.</p><span itemprop=\"brand\">Acme</span></div>"));
        QVERIFY(!extractMicrodata(*document));
        // An itemprop counts only inside an element whose itemtype is a product; this heading has
        // no such ancestor.
        QVERIFY(!extractMicrodata(*page(u"<h1 itemprop=\"name\">Outside any product</h1>"_qs)));
    }

    // --- JSON-LD ---------------------------------------------------------
    void jsonLdFindsTheProduct_data()
    {
        // An empty name in a row stands for two outcomes, no product at all or a product without a
        // name, because the test folds both into an empty string.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("name");
        QTest::newRow("graph with breadcrumb and web page")
            << jsonLd("{\"@graph\":[ "
                      "            "
                      "{\"@type\":\"BreadcrumbList\",\"name\":\"Crumbs\"},{\"@type\":\"WebPage\","
                      "\"name\":\"Page\"}, "
                      "            {\"@type\":\"Product\",\"name\":\"Lamp\"}]}")
            << u"Lamp"_qs;
        QTest::newRow("type list")
            << jsonLd("{\"@type\":[\"Thing\",\"Product\"],\"name\":\"Lamp\"}") << u"Lamp"_qs;
        // The type must be exactly "Product". This row and the next pin that neither letter case
        // nor a full schema.org address is forgiven here, unlike the microdata reader, which takes
        // the address form.
        QTest::newRow("lower-case type is no product")
            << jsonLd("{\"@type\":\"product\",\"name\":\"Lamp\"}") << QString();
        QTest::newRow("schema.org address is no product")
            << jsonLd("{\"@type\":\"http://schema.org/Product\",\"name\":\"Lamp\"}") << QString();
        // A product with nothing but a brand counts as empty, so the search goes on to the next
        // block and finds "Desk".
        QTest::newRow("empty product then full product")
            << jsonLd("{\"@type\":\"Product\",\"brand\":\"Acme\"}")
                + jsonLd("{\"@type\":\"Product\",\"name\":\"Desk\"}")
            << u"Desk"_qs;
        // The unreadable first block does not stop the search. In the list, the product with only
        // a sku already counts as having data, so it is chosen and its missing name gives the
        // empty result; "Later" is never reached.
        QTest::newRow("broken block skipped, first product with data in a list wins")
            << jsonLd("{not json")
                + jsonLd("[{\"@type\":\"Product\",\"sku\":\"S\"}, "
                         "            {\"@type\":\"Product\",\"name\":\"Later\"}]")
            << QString();
        QTest::newRow("single quotes, upper-case tag")
            << u"<SCRIPT type='application/ld+json'>{\"@type\":\"Product\",\"name\":\"Q\"}</SCRIPT>"_qs
            << u"Q"_qs;
        // 5000 nested lists must give no product and must not exhaust the stack. The joined
        // std::string is a temporary, which is fine because jsonLd copies the characters before
        // the statement ends.
        QTest::newRow("deep nesting is refused")
            << jsonLd((std::string(5000, '[') + std::string(5000, ']')).c_str()) << QString();
    }
    void jsonLdFindsTheProduct()
    {
        QFETCH(QString, html);
        QFETCH(QString, name);
        const auto product = extractJsonLd(html);
        QCOMPARE(product ? product->name.value_or(QString()) : QString(), name);
    }

    void jsonLdReadsOffersImagesAndProperties()
    {
        // One object gathers the shapes a field may take: a number as productID, a list as
        // category, an object as brand, two offers, and images given as object, plain text, empty
        // address and number.
        const auto product = extractJsonLd(jsonLd(
            "{\"@context\":\"https://schema.org\",\"@type\":\"Product\", "
            "            \"name\":\" Desk \",\"productID\":42,\"category\":[\"Office\",\"Desks\"], "
            "            \"brand\":{\"@type\":\"Brand\",\"name\":\"Acme\"}, "
            "            "
            "\"offers\":[{\"price\":19.9,\"priceCurrency\":\"EUR\"},{\"price\":\"25\","
            "\"priceCurrency\":\"USD\"}], "
            "            "
            "\"image\":[{\"contentUrl\":\"https://cdn.test/a.jpg\"},\"https://cdn.test/"
            "b.jpg\",{\"url\":\"\"},7], "
            "            "
            "\"additionalProperty\":[{\"name\":\"Width\",\"value\":120},{\"name\":\"Colour\","
            "\"value\":\"Oak\"}, "
            "                                  {\"name\":\"Width\",\"value\":\"140 "
            "cm\"},{\"name\":\"Empty\",\"value\":\"\"}]}"));
        QVERIFY(product);
        QCOMPARE(product->name, std::optional<QString>(u"Desk"_qs));
        // The number 42 is turned into text; productID serves as the sku when that is what the
        // object gives.
        QCOMPARE(product->sku, std::optional<QString>(u"42"_qs));
        // Price and currency come from the first offer, as a pair: 19.9 with EUR, not 25 with USD.
        QCOMPARE(product->price, std::optional<QString>(u"19.9"_qs));
        QCOMPARE(product->currency, std::optional<QString>(u"EUR"_qs));
        QCOMPARE(product->brand, std::optional<QString>(u"Acme"_qs));
        // A list of categories is kept as compact JSON text instead of being joined or cut to its
        // first entry.
        QCOMPARE(product->category, std::optional<QString>(u"[\"Office\",\"Desks\"]"_qs));
        QCOMPARE(product->imageUrls,
                 (QStringList { u"https://cdn.test/a.jpg"_qs, u"https://cdn.test/b.jpg"_qs }));
        // Four properties leave two entries: the second "Width" replaces the value 120 with "140
        // cm" but keeps the first place, and the property with an empty value is dropped.
        QCOMPARE(product->specifications->size(), 2);
        QCOMPARE(product->specifications->entries().front(),
                 std::make_pair(u"Width"_qs, u"140 cm"_qs));
        // The source object as it stands, members in document order.
        QCOMPARE(product->rawData.begin().key(), "@context");
        // The second offer, which no field above took, is still in the raw data, its price as text
        // just as the page wrote it.
        QCOMPARE(product->rawData["offers"][1]["price"], "25");
    }

    // A name given twice keeps its first place and its last value, in an
    // object of a few members as in one wide enough to be looked up by hash.
    void jsonLdNameGivenTwice_data()
    {
        // There must be at least two fillers: m1 has to exist already for its second appearance to
        // be a repeat, or the member count checked below would be off by one.
        QTest::addColumn<int>("fillers");
        QTest::newRow("few members") << 2;
        QTest::newRow("wide object") << 300;
    }

    void jsonLdNameGivenTwice()
    {
        QFETCH(int, fillers);
        QByteArray json = "{\"@type\":\"Product\",\"name\":\"First\"";
        for (int i = 0; i < fillers; ++i)
            json += ",\"m" + QByteArray::number(i) + "\":" + QByteArray::number(i);
        json += ",\"name\":\"Last\",\"m1\":\"again\",\"sku\":\"S-1\"}";
        const std::optional<nlohmann::ordered_json> value
            = parseJsonLdBlock(QString::fromUtf8(json));
        QVERIFY(value);
        // The 3 are @type, name and sku. With 2 fillers the text lists seven members, of which the
        // second "name" and the second "m1" fold into the first ones, leaving five.
        QCOMPARE(value->size(), std::size_t(fillers + 3));
        auto it = value->begin();
        QCOMPARE((it++).key(), "@type");
        QCOMPARE(it.key(), "name");
        QCOMPARE(it.value(), "Last");
        QCOMPARE((*value)["m1"], "again");
        QCOMPARE((*value)["m0"], 0);
        // The repeats were written after the fillers, so sku being last, with name still second,
        // shows that neither repeat was moved or appended.
        QCOMPARE(std::prev(value->end()).key(), "sku");
        const auto product = extractJsonLd(jsonLd(json.constData()));
        QCOMPARE(product->name, std::optional<QString>(u"Last"_qs));
        QCOMPARE(product->sku, std::optional<QString>(u"S-1"_qs));
    }

    void jsonLdPriceWithoutOffers()
    {
        // Without offers, the price on the product itself is used.
        const auto product = extractJsonLd(
            jsonLd("{\"@type\":\"Product\",\"price\":\"9.99\",\"brand\":\" Acme \"}"));
        QCOMPARE(product->price, std::optional<QString>(u"9.99"_qs));
        QCOMPARE(product->brand,
                 std::optional<QString>(u"Acme"_qs)); // spaces around a brand text go
        // An empty offers list must be handled without reading a first offer; the name still makes
        // this a product, only without a price.
        const auto emptyOffers
            = extractJsonLd(jsonLd("{\"@type\":\"Product\",\"name\":\"N\",\"offers\":[]}"));
        QVERIFY(!emptyOffers->price);
    }

    // --- Open Graph ------------------------------------------------------
    void openGraph()
    {
        // A single image is enough for a product here, and so is the plain description meta tag in
        // the next case.
        const auto imageOnly = extractOpenGraph(*html::Document::parse(
            u"<head><meta property=\"og:image\" content=\"https://cdn.test/og.jpg\"></head>"_qs));
        QVERIFY(imageOnly);
        QCOMPARE(imageOnly->imageUrls, QStringList { u"https://cdn.test/og.jpg"_qs });
        QVERIFY(!imageOnly->name && !imageOnly->price && !imageOnly->description);

        const auto descriptionOnly = extractOpenGraph(*html::Document::parse(
            u"<head><meta name=\"description\" content=\" A fine lamp \"></head>"_qs));
        // The description keeps its outer spaces; this reader does not trim it, unlike the JSON-LD
        // reader with its name and brand.
        QCOMPARE(descriptionOnly->description, std::optional<QString>(u" A fine lamp "_qs));

        // The title given by "name" stands first in the page, yet the one given by "property"
        // wins, so the kind of attribute counts before document order. The other fields mix the
        // "product:" and "og:" prefixes to show that both are accepted.
        const auto full = extractOpenGraph(*html::Document::parse(QString::fromUtf8(
            "<head> "
            "            <meta name=\"og:title\" content=\"By name\"><meta property=\"og:title\" "
            "content=\"By property\"> "
            "            <meta property=\"product:price:amount\" content=\"10\"><meta "
            "property=\"og:price:currency\" content=\"EUR\"> "
            "            <meta property=\"product:sku\" content=\"S1\"><meta property=\"og:brand\" "
            "content=\"Acme\"></head>")));
        QCOMPARE(full->name, std::optional<QString>(u"By property"_qs));
        QCOMPARE(full->price, std::optional<QString>(u"10"_qs));
        QCOMPARE(full->currency, std::optional<QString>(u"EUR"_qs));
        QCOMPARE(full->sku, std::optional<QString>(u"S1"_qs));
        QCOMPARE(full->brand, std::optional<QString>(u"Acme"_qs));

        // A brand by itself is not enough for this reader to return a product.
        QVERIFY(!extractOpenGraph(*html::Document::parse(
            u"<head><meta property=\"og:brand\" content=\"Acme\"></head>"_qs)));
    }

    // --- page heuristics -------------------------------------------------
    void heuristicName()
    {
        // Four characters pass as a name and three do not. With nothing else on the page, the
        // refused name leaves no product at all, which is why the other heuristic tests use a
        // longer heading.
        QCOMPARE(extractFromCssSelectors(*page(u"<h1>Lamp</h1>"_qs))->name,
                 std::optional<QString>(u"Lamp"_qs));
        QVERIFY(!extractFromCssSelectors(*page(u"<h1>Lam</h1>"_qs)));
    }

    void heuristicPrice_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("price");
        // The words before and after the amount go, but the space between thousands and the
        // decimal comma stay: the price is text as the page shows it, not a normalised number.
        QTest::newRow("french label and tax")
            << u"<div class=\"price\">À partir de 1 299,00 € TTC</div>"_qs << u"1 299,00"_qs;
        QTest::newRow("german label and tax")
            << u"<span class=\"price\">Preis: 49,90 EUR inkl. MwSt</span>"_qs << u"49,90"_qs;
        // The content attribute is taken as it stands and goes before the visible "19,99 €".
        QTest::newRow("itemprop content unchanged")
            << u"<span itemprop=\"price\" content=\"19.99\">19,99 €</span>"_qs << u"19.99"_qs;
        // The meta amount stands without a currency and is not used; the amount beside the pound
        // sign in the page text is found instead.
        QTest::newRow("bare meta amount passed over, page text used")
            << u"<meta property=\"product:price:amount\" content=\"19.99\"><main>Only £ 7.50 today</main>"_qs
            << u"7.50"_qs;
        // The number in the paragraph has no currency sign and sits in no price element, so it
        // must not be mistaken for a price.
        QTest::newRow("no price anywhere") << u"<h1>Lamp shade</h1><p>19.99</p>"_qs << QString();
    }
    void heuristicPrice()
    {
        QFETCH(QString, html);
        QFETCH(QString, price);
        // The added heading guarantees a name, so a product exists even in the row without a price
        // and the dereference below is valid.
        const auto product = extractFromCssSelectors(*page(html + u"<h1>Lamp shade</h1>"_qs));
        QCOMPARE(product->price.value_or(QString()), price);
    }

    void heuristicSkuBrandCategory()
    {
        // The lengths are chosen around limits: a brand text of 50 characters is refused and one
        // of 49 is taken. The sku comes from the data-sku attribute and not from the 60 characters
        // of text in the same element.
        const auto product = extractFromCssSelectors(*page(
            u"<h1>Lamp shade</h1><div class=\"product-sku\" data-sku=\"SKU-9\">"_qs
            + QString(60, u'x')
            + u"</div><ul class=\"breadcrumb\"><li><a>Lighting</a></li><li><a>Accueil</a></li></ul>"
              u"<nav class=\"breadcrumb\"><a>Lamps</a></nav>"
              u"<div class=\"product-brand\">"_qs
            + QString(50, u'b') + u"</div><span class=\"brand-name\">"_qs + QString(49, u'c')
            + u"</span>"_qs));
        QCOMPARE(product->sku, std::optional<QString>(u"SKU-9"_qs));
        QCOMPARE(product->brand, std::optional<QString>(QString(49, u'c')));
        // The first list holds the category; "Accueil", French for the home page, is not taken,
        // and neither is "Lamps" from the second breadcrumb.
        QCOMPARE(product->category, std::optional<QString>(u"Lighting"_qs));
    }

    void heuristicImages()
    {
        // Addresses stay as the page writes them, so "/g/one.jpg" comes back relative; they are
        // made absolute in the fold, as earlierReadersWin shows. The link to banner.png must not
        // count as a product picture, though its neighbour does.
        const auto product = extractFromCssSelectors(*page(QString::fromUtf8(
            " "
            "            <div class=\"product-gallery\"><img data-src=\"/g/one.jpg\" "
            "src=\"/g/two.jpg\"></div> "
            "            <img srcset=\"a.jpg 1x, https://cdn.test/big.jpg 2x\"> "
            "            <a href=\"https://cdn.test/product-photo.png\">zoom</a><a "
            "href=\"https://cdn.test/banner.png\">ad</a>")));
        // One address per gallery element (its lazy-loaded picture before the
        // shown placeholder), the image area before the page-wide sweep.
        QCOMPARE(product->imageUrls,
                 (QStringList { u"/g/one.jpg"_qs, u"https://cdn.test/product-photo.png"_qs,
                                u"https://cdn.test/big.jpg"_qs }));
        // The widest candidate wins wherever it stands: 1200w in the middle beats 300w and 800w.
        QCOMPARE(largestSrcsetCandidate(u"https://cdn.test/s.jpg 300w, https://cdn.test/l.jpg "
                                        u"1200w, https://cdn.test/m.jpg 800w"_qs),
                 std::optional<QString>(u"https://cdn.test/l.jpg"_qs));
        // A candidate without a descriptor ranks below one marked 2x.
        QCOMPARE(largestSrcsetCandidate(u"https://cdn.test/a.jpg, https://cdn.test/b.jpg 2x"_qs),
                 std::optional<QString>(u"https://cdn.test/b.jpg"_qs));
        // A comma ends a candidate even inside an address, so "a,b.jpg" is cut to "a"; neither the
        // remainder nor the data picture is listed.
        QCOMPARE(parseSrcset(u"https://cdn.test/a,b.jpg 1x, data:image/png;base64,AAAA 2x"_qs),
                 QStringList { u"https://cdn.test/a"_qs });
    }

    void heuristicSpecifications()
    {
        // Rows that must leave no entry are mixed in: a row with one cell, a term without a
        // definition, and an item whose label and value are the same.
        const auto specs = extractSpecificationsFromHtml(*page(QString::fromUtf8(
            " "
            "            <table "
            "class=\"woocommerce-product-attributes\"><tr><th>Colour</th><td>Red</td></tr></table> "
            "            <div "
            "class=\"specifications\"><table><tr><td>Lonely</td></tr><tr><th>Width</th><td>40 "
            "cm</td></tr> "
            "              <tr><td>Colour</td><td>Blue</td></tr></table> "
            "              <dl><dt>A</dt><dd>1</dd><dt>B</dt><dd>2</dd><dt>C</dt></dl></div> "
            "            <div class=\"spec-item\"><strong>Same</strong><p>Same</p></div> "
            "            <div class=\"product-attribute\"><b>Weight</b><span>2 kg</span></div>")));
        QVERIFY(specs);
        QStringList names;
        // Joining name and value lets one comparison check values and order together. "Colour" is
        // first although its value "Blue" comes from the later table: a repeat replaces the value
        // and keeps the place.
        for (const auto &entry : specs->entries())
            names << entry.first + u'=' + entry.second;
        QCOMPARE(names,
                 (QStringList { u"Colour=Blue"_qs, u"Width=40 cm"_qs, u"A=1"_qs, u"B=2"_qs,
                                u"Weight=2 kg"_qs }));
        QVERIFY(!extractSpecificationsFromHtml(*page(u"<p>nothing</p>"_qs)));
    }

    // --- shop selectors ----------------------------------------------------
    void shopLookup_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::newRow("exact host") << u"https://www.amazon.fr/dp/B1"_qs << u"amazon.fr"_qs;
        QTest::newRow("country site falls back to first row")
            << u"https://www.amazon.co.uk/dp/B1"_qs << u"amazon.com"_qs;
        QTest::newRow("mobile sub-domain") << u"https://m.amazon.de/x"_qs << u"amazon.com"_qs;
        QTest::newRow("belgian ebay") << u"https://www.ebay.be/itm/1"_qs << u"ebay.com"_qs;
        QTest::newRow("french ebay") << u"https://www.ebay.fr/itm/1"_qs << u"ebay.fr"_qs;
        QTest::newRow("belgian decathlon")
            << u"https://www.decathlon.be/p"_qs << u"decathlon.fr"_qs;
        // The shop's word is looked for anywhere in the host, so "handmade" matches "made". Adding
        // a shop with a short name can therefore catch unrelated hosts.
        QTest::newRow("name word inside a host")
            << u"https://handmade.example/p"_qs << u"made.com"_qs;
        QTest::newRow("upper-case host") << u"HTTPS://WWW.IKEA.COM/gb/en/p/x"_qs << u"ikea.com"_qs;
        QTest::newRow("unknown shop") << u"https://shop.example/p"_qs << QString();
        QTest::newRow("not an address") << u"http://[::1"_qs << QString();
    }
    void shopLookup()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        // The entry is recognised by address, so lookup must return a pointer into the table
        // itself and not to a copy. For an unknown shop the pointer matches no entry and the key
        // stays empty.
        const SiteSelectors *found = SiteSelectorRegistry::lookup(url);
        QString foundKey;
        for (const auto &[entryKey, selectors] : SiteSelectorRegistry::entries()) {
            if (&selectors == found)
                foundKey = entryKey;
        }
        QCOMPARE(foundKey, key);
        QCOMPARE(SiteSelectorRegistry::getSelectorsForUrl(url).has_value(), !key.isEmpty());
    }

    void shopTableIsComplete()
    {
        // The count has to be changed along with the table whenever a shop is added or removed.
        QCOMPARE(SiteSelectorRegistry::entries().size(), size_t(37));
        for (const auto &[key, selectors] : SiteSelectorRegistry::entries()) {
            // Each selector list is held in pieces compiled one by one. A piece the engine cannot
            // compile would otherwise show only when a page of that shop is read, so each is
            // checked here and named with its shop on failure.
            for (const auto *pieces :
                 { &selectors.namePieces(), &selectors.pricePieces(), &selectors.imagePieces(),
                   &selectors.skuPieces(), &selectors.brandPieces() }) {
                for (const auto &piece : *pieces)
                    QVERIFY2(piece.compiled, qPrintable(key + u": "_qs + piece.text));
            }
        }
        QVERIFY(SiteSelectorRegistry::requiresJavaScript(u"https://www.walmart.com/ip/1"_qs));
        QVERIFY(!SiteSelectorRegistry::requiresJavaScript(u"https://www.ikea.com/p"_qs));
        // A text that is no address gives false rather than an error.
        QVERIFY(!SiteSelectorRegistry::requiresJavaScript(u"::"_qs));
    }

    void shopPriceAndImages()
    {
        // Both price pieces match the first page; the element of the first piece supplies the
        // price, from its content attribute with the spaces trimmed. Without that attribute the
        // visible text is used, less its currency sign.
        const SiteSelectors selectors
            = shop(u"h1"_qs, u".p, .q"_qs, u".gallery img, [data-image]"_qs);
        const auto withContent = extractWithSiteSelectors(
            *page(
                u"<span class=\"p\" content=\" 19.00 \">19</span><span class=\"q\">9,99 €</span>"_qs),
            selectors);
        QCOMPARE(withContent->price, std::optional<QString>(u"19.00"_qs));
        const auto withText
            = extractWithSiteSelectors(*page(u"<span class=\"p\">19,99 €</span>"_qs), selectors);
        QCOMPARE(withText->price, std::optional<QString>(u"19,99"_qs));

        // The 100x100 and 800x800 addresses are the same picture in two sizes, so they become one
        // entry with the larger address. The small one appears twice, once behind a placeholder
        // and once in data-image, and must not come back as an entry of its own.
        const auto images = extractWithSiteSelectors(
            *page(QString::fromUtf8(
                      "<div class=\"gallery\"> "
                      "            <img src=\"data:image/gif;base64,R0l\" "
                      "data-src=\"https://cdn.test/p-100x100.jpg\"> "
                      "            <img src=\"https://cdn.test/p-800x800.jpg\"><img src=\"")
                  + longDataImage()
                  + QString::fromUtf8(
                      "\"></div> "
                      "            <div data-image=\"https://cdn.test/p-100x100.jpg\"></div>")),
            selectors);
        QCOMPARE(images->imageUrls,
                 (QStringList { u"https://cdn.test/p-800x800.jpg"_qs, longDataImage() }));
    }

    void shopSku_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("sku");
        // The rows cover the places a sku may stand: the value of a field, the data attribute, the
        // text and the content attribute. Here the field wins over the other element's B99.
        QTest::newRow("hidden id field")
            << u"<input type=\"hidden\" id=\"ASIN\" value=\"B01\"><i data-asin=\"B99\"></i>"_qs
            << u"B01"_qs;
        // The attribute goes before the element's text, which here would give rating words and
        // script code as the sku.
        QTest::newRow("widget carrying the id")
            << u"<div data-asin=\"B02\">4.4 out of 5 stars <script>P.when('A')</script></div>"_qs
            << u"B02"_qs;
        QTest::newRow("text") << u"<span id=\"ASIN\"> B03 </span>"_qs << u"B03"_qs;
        QTest::newRow("content") << u"<meta id=\"ASIN\" content=\"B04\">"_qs << u"B04"_qs;
    }
    void shopSku()
    {
        QFETCH(QString, html);
        QFETCH(QString, sku);
        // No row's page matches the name, price or image selector, so the test also shows that a
        // sku alone is enough for a product.
        const SiteSelectors selectors({ u"h1"_qs, u".p"_qs, u".i"_qs, u"#ASIN, [data-asin]"_qs,
                                        std::nullopt, std::nullopt, true });
        QCOMPARE(extractWithSiteSelectors(*page(html), selectors)->sku,
                 std::optional<QString>(sku));
    }

    void shopFailures()
    {
        const SiteSelectors withBrand = shop(u"h1.none"_qs, u".none"_qs, u".none"_qs, u".brand"_qs);
        // The brand selector does match here, but a brand alone gives no product.
        QVERIFY(!extractWithSiteSelectors(*page(u"<p class=\"brand\">Acme</p>"_qs), withBrand));
        // A name selector the engine cannot evaluate fails the whole reading;
        // an image selector it cannot evaluate is only skipped.
        const auto document = page(u"<h1>Lamp</h1><img class=\"i\" src=\"/i.jpg\">"_qs);
        // The plain "h1" after the comma would match, yet the piece before it fails the reading.
        QVERIFY(!extractWithSiteSelectors(*document, shop(u"h1:hover, h1"_qs, u".p"_qs, u".i"_qs)));
        QCOMPARE(extractWithSiteSelectors(*document, shop(u"h1"_qs, u".p"_qs, u"img:hover, .i"_qs))
                     ->imageUrls,
                 QStringList { u"/i.jpg"_qs });
    }

    // --- the fold ----------------------------------------------------------
    void earlierReadersWin()
    {
        // The three sources overlap on purpose: all give a name and an image, but only JSON-LD
        // gives a description. The name comes from the microdata, while the images of all three
        // are collected in an order of their own, with JSON-LD first, so the two orders must not
        // be confused.
        const QString html
            = QString::fromUtf8(
                  "<html><head><meta property=\"og:title\" content=\"OG name\"> "
                  "            <meta property=\"og:image\" "
                  "content=\"https://cdn.test/og.jpg\"></head><body> "
                  "            <div itemscope itemtype=\"http://schema.org/Product\"><span "
                  "itemprop=\"name\">Micro name</span> "
                  "              <link itemprop=\"image\" href=\"/micro.jpg\"></div>")
            + jsonLd("{\"@type\":\"Product\",\"name\":\"LD name\",\"description\":\"LD words\", "
                     "                         \"image\":\"https://cdn.test/ld.jpg\"}")
            + u"</body></html>"_qs;
        const auto product
            = UrlProductExtractor::extractFromPage(html, u"https://shop.test/p/1"_qs);
        QVERIFY(product);
        QCOMPARE(product->name, std::optional<QString>(u"Micro name"_qs));
        QCOMPARE(product->description, std::optional<QString>(u"LD words"_qs));
        // Pictures in the order of the structured data: JSON-LD, microdata,
        // Open Graph.
        QCOMPARE(product->imageUrls,
                 (QStringList { u"https://cdn.test/ld.jpg"_qs, u"https://shop.test/micro.jpg"_qs,
                                u"https://cdn.test/og.jpg"_qs }));
        QCOMPARE(product->url, std::optional<QString>(u"https://shop.test/p/1"_qs));
        QVERIFY(!product->rawData.empty());
    }

    void openGraphAlone()
    {
        const auto product = UrlProductExtractor::extractFromPage(
            u"<head><meta property=\"og:title\" content=\"Shade\"><meta "
            u"property=\"og:price:amount\" "
            u"content=\"5\"></head>"_qs,
            u"https://shop.test/"_qs);
        QCOMPARE(product->name, std::optional<QString>(u"Shade"_qs));
        QCOMPARE(product->price, std::optional<QString>(u"5"_qs));
        // A page from which no reader gets anything yields no product, not an empty one.
        QVERIFY(
            !UrlProductExtractor::extractFromPage(u"<p>hello</p>"_qs, u"https://shop.test/"_qs));
    }

    void shopSelectorsComeFirst()
    {
        // The same page is read under two addresses. On the known shop its own selector gives the
        // name and JSON-LD fills in the missing sku; elsewhere that selector is not used, and the
        // heading still goes before the JSON-LD name.
        const QString html = u"<div id=\"productTitle\">Shop name</div><h1>Heuristic name</h1>"_qs
            + jsonLd("{\"@type\":\"Product\",\"name\":\"LD name\",\"sku\":\"LD-1\"}");
        const auto onShop
            = UrlProductExtractor::extractFromPage(html, u"https://www.amazon.com/dp/1"_qs);
        QCOMPARE(onShop->name, std::optional<QString>(u"Shop name"_qs));
        QCOMPARE(onShop->sku, std::optional<QString>(u"LD-1"_qs));
        const auto elsewhere
            = UrlProductExtractor::extractFromPage(html, u"https://shop.test/dp/1"_qs);
        QCOMPARE(elsewhere->name, std::optional<QString>(u"Heuristic name"_qs));
    }

    void corpusPagesExtract()
    {
        const QDir pages(QStringLiteral(MARBLEWEFT_SHARED_DIR "/corpus/pages"));
        if (!pages.exists())
            QSKIP("the shared page corpus is not beside the clone");
        // A file that cannot be opened reads as an empty page, so with the folder present but a
        // page missing the checks below fail instead of being skipped.
        const auto read = [&](const QString &name) {
            QFile file(pages.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return QString();
            return QString::fromUtf8(file.readAll());
        };
        const auto ikea = UrlProductExtractor::extractFromPage(
            read(u"061-ikea-com.html"_qs),
            u"https://www.ikea.com/gb/en/p/moeckelby-table-oak-00293772/"_qs);
        QVERIFY(ikea);
        QVERIFY(ikea->name && ikea->name->startsWith(u"MÖCKELBY"_qs));
        // The dotted form is the page's own; the address carries the same digits as 00293772.
        QCOMPARE(ikea->sku, std::optional<QString>(u"002.937.72"_qs));
        QVERIFY(!ikea->imageUrls.isEmpty());
        // After the fold no relative address may be left.
        for (const QString &image : std::as_const(ikea->imageUrls))
            QVERIFY2(image.startsWith(u"http"_qs) || image.startsWith(u"data:image/"_qs),
                     qPrintable(image));

        const auto amazon = UrlProductExtractor::extractFromPage(
            read(u"013-amazon-com.html"_qs), u"https://www.amazon.com/dp/B01GOH7PKA"_qs);
        QVERIFY(amazon && amazon->name && amazon->name->startsWith(u"Gothamite 36-inch"_qs));
        // Optionals are compared with plain ==, without the tolerance QCOMPARE has for bare
        // doubles, so the parsed price must be the very same double as the literal.
        QCOMPARE(amazon->numericPrice(), std::optional<double>(87.11));
    }
};

// Runs the tests on a QCoreApplication, without a display. The .moc include that follows is needed
// because the class with Q_OBJECT is defined in a source file, and it must come after the class.
QTEST_GUILESS_MAIN(TestProductReaders)
#include "tst_productreaders.moc"
