// The variants a product page lists, one small page per way shops list them.

#include "extraction/UrlProductExtractor.h"
#include "extraction/VariantReaders.h"
#include "extraction/html/Html.h"

#include <QtTest>

using namespace extraction;

namespace {

// Reads the bytes as UTF-8, so that JSON and HTML can be written as plain or raw literals.
QString raw(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString pageOf(const QString &body)
{
    return u"<html><head></head><body>"_qs + body + u"</body></html>"_qs;
}

// Puts the JSON in without escaping: HTML does not decode entities inside a script, so the quotes
// must stay as they are. The JSON must not contain a closing script tag.
QString jsonLd(const QString &json)
{
    return u"<script type=\"application/ld+json\">"_qs + json + u"</script>"_qs;
}

// The page goes in twice, parsed and as text, and both must come from the same string. Only the
// readers run here, so steps the extractor adds later do not show: /blue.jpg stays relative in
// this result and is absolute in productKeepsWhatVariantsHaveOfTheirOwn.
PageVariants variantsOf(const QString &body)
{
    const QString text = pageOf(body);
    const auto document = html::Document::parse(text);
    return readPageVariants(*document, text);
}

using Options = QList<std::pair<QString, QString>>;

// Gives one line such as "Size: S, M; Colour: Red". The order of names and values is kept, so a
// comparison checks the order too. An empty list gives an empty string.
QString describe(const QList<ExtractedAttribute> &attributes)
{
    QStringList parts;
    for (const ExtractedAttribute &attribute : attributes)
        parts.append(attribute.name + u": "_qs + attribute.values.join(u", "_qs));
    return parts.join(u"; "_qs);
}

// Writes the options first and then the fields that are set, in a fixed order, such as "Size=S
// price=10 sku=1". A field that is missing or read by mistake therefore changes the text.
QString describe(const ExtractedVariant &variant)
{
    QStringList parts;
    for (const auto &[name, value] : variant.options)
        parts.append(name + u'=' + value);
    // Tests for presence, not for content: a field set to an empty string would still print
    // "barcode=". This is how the Shopify rows prove that a barcode of "" is read as none.
    const auto add = [&parts](const char *label, const std::optional<QString> &value) {
        if (value)
            parts.append(QString::fromLatin1(label) + u'=' + *value);
    };
    add("price", variant.price);
    add("list", variant.listPrice);
    add("sku", variant.sku);
    add("barcode", variant.barcode);
    add("image", variant.imageUrl);
    return parts.join(u' ');
}

// One line per variant in page order, so a failed comparison names the index of the first that
// differs.
QStringList describe(const QList<ExtractedVariant> &variants)
{
    QStringList lines;
    for (const ExtractedVariant &variant : variants)
        lines.append(describe(variant));
    return lines;
}

// Mixes the forms a group may use: a size as text and as an object with a name, a picture as text
// and as a list, and one variant with no picture. "\/" is a JSON escape for a plain slash, so the
// addresses must come out without backslashes.
const char *productGroup = R"({"@context": "https:\/\/schema.org", "@type": "ProductGroup",
  "name": "Tee", "variesBy": ["https:\/\/schema.org/size", "https:\/\/schema.org/color"],
  "hasVariant": [
    {"@type": "Product", "sku": "TEE-S-RED", "size": "S", "color": "Red", "gtin13": "4000000000017",
     "image": "https:\/\/shop.example/red.jpg",
     "offers": {"@type": "Offer", "price": "19.99", "priceCurrency": "EUR"}},
    {"@type": "Product", "sku": "TEE-M-RED", "size": {"@type": "SizeSpecification", "name": "M"},
     "color": "Red", "offers": {"@type": "Offer", "price": "19.99", "priceCurrency": "EUR"}},
    {"@type": "Product", "sku": "TEE-XL-BLUE", "size": "XL", "color": "Blue",
     "image": ["/blue.jpg"], "offers": {"@type": "Offer", "price": "22.00", "priceCurrency": "EUR"}}
  ]})";

// Two offers keep their size inside itemOffered and the third has it on the offer itself; both
// places have to be read for the sizes to come out as 38, 39, 40.
const char *offersBySize = R"({"@type": "Product", "name": "Boot", "offers": [
    {"@type": "Offer", "price": "69.95", "sku": "B-38", "itemOffered": {"size": "38"}},
    {"@type": "Offer", "price": "69.95", "sku": "B-39", "itemOffered": {"size": "39"}},
    {"@type": "Offer", "price": "59.95", "sku": "B-40", "size": "40"}]})";

// Options are matched by position: option1 belongs to "Size", the first entry of options, and
// option2 to "Colour". Prices are whole numbers of cents. The nulls and the empty barcode stand
// for values that are not there.
const char *shopifyJson = R"({"id": 1, "title": "Mug", "options": ["Size", "Colour"],
  "variants": [
    {"id": 11, "option1": "Small", "option2": "White", "option3": null, "sku": "MUG-S-W",
     "price": 1200, "compare_at_price": 1500, "barcode": "123", "featured_image": null},
    {"id": 12, "option1": "Large", "option2": "White", "option3": null, "sku": "MUG-L-W",
     "price": 1450, "compare_at_price": null, "barcode": "",
     "featured_image": {"src": "\/\/cdn.shop.example/large.jpg"}}]})";

// The size is a short key here, "large", whose readable form stands in the form's select. In the
// second variation the regular price equals the price, so there is no reduction to report.
const char *wooVariations
    = R"([{"attributes": {"attribute_pa_size": "large", "attribute_colour": "Blue"},
  "display_price": 25, "display_regular_price": 30, "sku": "W-L-B", "image": {"src": "/l.jpg"}},
 {"attributes": {"attribute_pa_size": "small", "attribute_colour": "Blue"},
  "display_price": 20, "display_regular_price": 20, "sku": "W-S-B", "image": {"src": "/s.jpg"}}])";

// The JSON is full of double quotes, and the first would end the attribute it is put in. The HTML
// parser undoes the escaping when it reads the value.
QString htmlAttribute(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// The table tests check the readers alone, by comparing the text describe() makes. The last two
// tests go further: one through the whole extraction, the other through the stored record and
// back.
class TestVariantReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds the inside of a page body, the attributes as one line and the variants as one
    // line each, both in the form describe() writes.
    void readsEachShape_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QStringList>("variants");

        // The spelling "color" becomes the name "Colour". The variant M has no picture and must
        // not borrow one from its neighbours.
        QTest::newRow("JSON-LD product group with variesBy")
            << jsonLd(QString::fromUtf8(productGroup)) << u"Size: S, M, XL; Colour: Red, Blue"_qs
            << QStringList {
                   u"Size=S Colour=Red price=19.99 sku=TEE-S-RED barcode=4000000000017 "
                   "image=https://shop.example/red.jpg"_qs,
                   u"Size=M Colour=Red price=19.99 sku=TEE-M-RED"_qs,
                   u"Size=XL Colour=Blue price=22.00 sku=TEE-XL-BLUE image=/blue.jpg"_qs,
               };
        // The group is the second node of a graph, so the reader has to search past the first.
        // With no variesBy, the option has to be found from what the variants themselves carry.
        QTest::newRow("JSON-LD group in a graph, variesBy left out")
            << jsonLd(raw(R"({"@graph": [{"@type": "BreadcrumbList"}, {"@type": "ProductGroup",
                 "hasVariant": [{"@type": "Product", "color": "Black", "sku": "1"},
                                {"@type": "Product", "color": "Grey", "sku": "2"}]}]})"))
            << u"Colour: Black, Grey"_qs
            << QStringList { u"Colour=Black sku=1"_qs, u"Colour=Grey sku=2"_qs };
        QTest::newRow("JSON-LD offers that differ by size")
            << jsonLd(QString::fromUtf8(offersBySize)) << u"Size: 38, 39, 40"_qs
            << QStringList { u"Size=38 price=69.95 sku=B-38"_qs, u"Size=39 price=69.95 sku=B-39"_qs,
                             u"Size=40 price=59.95 sku=B-40"_qs };
        // Cents become units: 1200 gives 12 and 1450 gives 14.50, so a whole amount is written
        // without decimals. A compare_at_price of 1500 gives list=15 and null gives no list price.
        QTest::newRow("Shopify product JSON, prices in cents")
            << (u"<script type=\"application/json\" id=\"ProductJson-main\">"_qs
                + QString::fromUtf8(shopifyJson) + u"</script>"_qs)
            << u"Size: Small, Large; Colour: White"_qs
            << QStringList {
                   u"Size=Small Colour=White price=12 list=15 sku=MUG-S-W barcode=123"_qs,
                   u"Size=Large Colour=White price=14.50 sku=MUG-L-W "
                   "image=//cdn.shop.example/large.jpg"_qs,
               };
        // The first object also has "variants" but no options, so stopping at the first match
        // would find nothing useful. More code with braces follows the product, so its end has to
        // be found by matching brackets and not by taking the last one in the script.
        QTest::newRow("Shopify product object a script assigns")
            << (u"<script>var meta = {\"product\": {\"variants\": [{\"id\": 1, \"name\": \"a\"}, "
                "{\"id\": 2}]}}; window.product = "_qs
                + QString::fromUtf8(shopifyJson) + u"; if (a == b) { x = {}; }</script>"_qs)
            << u"Size: Small, Large; Colour: White"_qs
            << QStringList {
                   u"Size=Small Colour=White price=12 list=15 sku=MUG-S-W barcode=123"_qs,
                   u"Size=Large Colour=White price=14.50 sku=MUG-L-W "
                   "image=//cdn.shop.example/large.jpg"_qs,
               };
        // "large" turns into "Large" and the name into "Size" through the select. The colour has
        // no select, so its name comes from attribute_colour and its value stays as written. A
        // regular price of 30 over 25 becomes list=30, while 20 over 20 gives none.
        QTest::newRow("WooCommerce variations form")
            << (u"<form class=\"variations_form\" data-product_variations=\""_qs
                + htmlAttribute(QString::fromUtf8(wooVariations))
                + u"\"><select name=\"attribute_pa_size\" data-attribute_label=\"Size\">"
                  "<option value=\"\">Choose</option><option value=\"large\">Large</option>"
                  "<option value=\"small\">Small</option></select></form>"_qs)
            << u"Size: Large, Small; Colour: Blue"_qs
            << QStringList { u"Size=Large Colour=Blue price=25 list=30 sku=W-L-B image=/l.jpg"_qs,
                             u"Size=Small Colour=Blue price=20 sku=W-S-B image=/s.jpg"_qs };
        // The price is kept as the page writes it, 9.00, unlike the cents above, which have to be
        // converted.
        QTest::newRow("microdata offers") << raw(
            "<div itemscope itemtype=\"https://schema.org/Product\"><h1 itemprop=\"name\">Cap</h1>"
            "<div itemprop=\"offers\" itemscope itemtype=\"https://schema.org/Offer\">"
            "<meta itemprop=\"color\" content=\"Green\"><span itemprop=\"price\">9.00</span>"
            "<meta itemprop=\"sku\" content=\"C-G\"></div>"
            "<div itemprop=\"offers\" itemscope itemtype=\"https://schema.org/Offer\">"
            "<meta itemprop=\"color\" content=\"Navy\"><span itemprop=\"price\">9.50</span>"
            "<meta itemprop=\"sku\" content=\"C-N\"></div></div>")
                                          << u"Colour: Green, Navy"_qs
                                          << QStringList { u"Colour=Green price=9.00 sku=C-G"_qs,
                                                           u"Colour=Navy price=9.50 sku=C-N"_qs };
        // The first of two equal choices wins: sku 1 stays, sku 2 is dropped, and S is listed
        // once. The variants carry no @type here and are still read.
        QTest::newRow("the same options twice are one variant")
            << jsonLd(raw(R"({"@type": "ProductGroup", "variesBy": "size", "hasVariant": [
                 {"size": "S", "sku": "1"}, {"size": "S", "sku": "2"}, {"size": "M", "sku": "3"}]})"))
            << u"Size: S, M"_qs << QStringList { u"Size=S sku=1"_qs, u"Size=M sku=3"_qs };
    }

    void readsEachShape()
    {
        QFETCH(QString, body);
        QFETCH(QString, attributes);
        QFETCH(QStringList, variants);
        const PageVariants read = variantsOf(body);
        QCOMPARE(describe(read.attributes), attributes);
        QCOMPARE(describe(read.variants), variants);
    }

    void readsNoneWhereNoneAreListed_data()
    {
        QTest::addColumn<QString>("body");
        // The offers differ in price and sku but in nothing a buyer could choose, so they are not
        // variants.
        QTest::newRow("offers without an option (one per seller)")
            << jsonLd(raw(R"({"@type": "Product", "offers": [{"price": "1", "sku": "A"},
                 {"price": "2", "sku": "B"}]})"));
        // "Default Title" is what Shopify fills in for a product without options, so it must not
        // appear as a choice.
        QTest::newRow("Shopify product sold as one item")
            << raw(R"(<script>window.product = {"options": ["Title"], "variants": [{"option1":
                 "Default Title", "price": 100}]};</script>)");
        // A single size leaves nothing to choose between.
        QTest::newRow("one variant only")
            << jsonLd(raw(R"({"@type": "ProductGroup", "variesBy": "size",
                 "hasVariant": [{"size": "S"}]})"));
        // The first script ends in the middle of a value and the second never closes its object.
        // Both must end in an empty result, without reading past the end of the text.
        QTest::newRow("broken JSON and an unclosed object")
            << (jsonLd(u"{\"@type\": \"ProductGroup\", \"hasVariant\": [{\"size\": "_qs)
                + u"<script>var p = {\"variants\": [\"option1\"</script>"_qs);
        // "false" is valid JSON but not a list, so parsing alone is not enough and the kind of
        // value has to be checked.
        QTest::newRow("WooCommerce form that loads its variations later")
            << u"<form data-product_variations=\"false\"></form>"_qs;
    }

    void readsNoneWhereNoneAreListed()
    {
        QFETCH(QString, body);
        const PageVariants read = variantsOf(body);
        // On failure the message lists the variants that were read by mistake.
        QVERIFY2(read.isEmpty(), qPrintable(describe(read.variants).join(u" | "_qs)));
        // An attribute such as "Size: S" must not be left behind when its variants are turned
        // down.
        QVERIFY(read.attributes.isEmpty());
    }

    void boundsTheVariantsOfOnePage()
    {
        QString items;
        // Each size is a different number, so merging equal options cannot lower the count. Only
        // the limit can, and the list goes 500 beyond it.
        for (int i = 0; i < maxPageVariants + 500; ++i)
            items += QStringLiteral("%1{\"size\": \"%2\"}").arg(i ? u"," : u"").arg(i);
        const PageVariants read = variantsOf(
            jsonLd(u"{\"@type\": \"ProductGroup\", \"variesBy\": \"size\", \"hasVariant\": ["_qs
                   + items + u"]}"_qs));
        // The list is cut at the limit and the page is not refused. The values of the attribute
        // have to stop at the same number.
        QCOMPARE(read.variants.size(), maxPageVariants);
        QCOMPARE(read.attributes.size(), 1);
        QCOMPARE(read.attributes.first().values.size(), maxPageVariants);
    }

    // Through the whole extraction: what a variant shares with the product
    // is left out, its picture address is made absolute.
    void productKeepsWhatVariantsHaveOfTheirOwn()
    {
        // The product's own price, 19.99, and its picture, red.jpg, are the same as those of the
        // variant TEE-S-RED in the group that follows.
        const QString text = pageOf(jsonLd(raw(R"({"@type": "Product", "name": "Tee", "sku": "TEE",
                 "offers": {"price": "19.99", "priceCurrency": "EUR"},
                 "image": "https:\/\/shop.example/red.jpg"})"))
                                    + jsonLd(QString::fromUtf8(productGroup)));
        const auto product
            = UrlProductExtractor::extractFromPage(text, u"https://shop.example/p/tee"_qs);
        QVERIFY(product);
        QCOMPARE(product->price, u"19.99"_qs);
        QCOMPARE(describe(product->attributes), u"Size: S, M, XL; Colour: Red, Blue"_qs);
        // S loses its price and picture, and M its price, as they equal the product's. XL differs
        // with 22.00 and keeps it, along with a picture resolved against the page address. The sku
        // stays throughout, as each differs from TEE.
        QCOMPARE(describe(product->variants),
                 (QStringList { u"Size=S Colour=Red sku=TEE-S-RED barcode=4000000000017"_qs,
                                u"Size=M Colour=Red sku=TEE-M-RED"_qs,
                                u"Size=XL Colour=Blue price=22.00 sku=TEE-XL-BLUE "
                                "image=https://shop.example/blue.jpg"_qs }));
    }

    void variantsSurviveTheRecordAndOnlyWhenRead()
    {
        ExtractedProduct product;
        product.name = u"Tee"_qs;
        // With nothing read, the keys must be left out altogether rather than written as empty
        // lists.
        QVERIFY(!product.toJson().contains("attributes"));
        QVERIFY(!product.toJson().contains("variants"));
        QVERIFY(!product.toJson().contains("learnedFields"));
        product.attributes = { { u"Size"_qs, { u"S"_qs, u"M"_qs } } };
        // The two variants fill opposite fields: this one has price and picture, the other sku,
        // barcode and list price. The round trip thus has to keep both the values and the gaps of
        // each.
        ExtractedVariant small;
        small.options = { { u"Size"_qs, u"S"_qs } };
        small.price = u"10"_qs;
        small.imageUrl = u"https://shop.example/s.jpg"_qs;
        ExtractedVariant medium;
        medium.options = { { u"Size"_qs, u"M"_qs } };
        medium.sku = u"M-1"_qs;
        // The leading zeros would be lost if the barcode were ever stored as a number.
        medium.barcode = u"0001"_qs;
        medium.listPrice = u"12"_qs;
        product.variants = { small, medium };
        product.learnedFields = { u"price"_qs };
        // Compares the whole product, so a field that toJson() writes and fromJson() forgets, or
        // the reverse, fails here.
        QCOMPARE(ExtractedProduct::fromJson(product.toJson()), product);
    }
};

// Pages are given as text and nothing is shown or fetched, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestVariantReaders)
#include "tst_variantreaders.moc"
