// Pages shaped to break the readers: long runs of numbers before a price,
// nested tables and items, wide and duplicated JSON-LD objects. Each must
// give the same product a plain page gives (their speed is measured by the
// extraction benchmark's crafted pages).

#include "extraction/PageHeuristics.h"
#include "extraction/ProductMerge.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QRegularExpression>
#include <QtTest>

using namespace extraction;

namespace {

std::unique_ptr<html::Document> page(const QString &body)
{
    return html::Document::parse(u"<html><head></head><body>"_qs + body + u"</body></html>"_qs);
}

QStringList pairs(const std::optional<Specifications> &specs)
{
    QStringList list;
    if (specs) {
        for (const auto &[name, value] : specs->entries())
            list << name + u'=' + value;
    }
    return list;
}

QString jsonLd(const QString &json)
{
    return u"<script type=\"application/ld+json\">"_qs + json + u"</script>"_qs;
}

} // namespace

class TestCraftedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The scan finds what the price pattern finds, leftmost first.
    void priceScanAgreesWithThePattern_data()
    {
        QTest::addColumn<QString>("text");
        const char *const texts[] = { "À partir de 1 299,00 € TTC",
                                      "Preis: 49,90 EUR inkl. MwSt",
                                      "only £ 7.50 today",
                                      "19.99",
                                      "1.234,56 eur",
                                      "1 234,56 EUR",
                                      "12 34 €",
                                      "1. €",
                                      "5 , 3 €",
                                      "ids 1,2,3; then 4 €",
                                      "$12 or 13$",
                                      "12,5 CHFx",
                                      "12 EUR",
                                      "€ and 3",
                                      "7\u00A0299,00\u00A0€",
                                      "12,34.56,7 usd",
                                      "no price at all",
                                      "€",
                                      "9€9€" };
        for (const char *text : texts)
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void priceScanAgreesWithThePattern()
    {
        QFETCH(QString, text);
        static const QRegularExpression pattern(
            QStringLiteral("[€$£¥]\\s*[0-9]+(?:[\\s.,][0-9]+)*|[0-9]+(?:[\\s.,][0-9]+)*\\s*[€$£¥]"
                           "|[0-9]+(?:[.,][0-9]+)+\\s*(EUR|USD|GBP|CHF)"),
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::UseUnicodePropertiesOption);
        const QRegularExpressionMatch match = pattern.match(text);
        const std::optional<QStringView> found = findPriceText(text);
        QCOMPARE(found.has_value(), match.hasMatch());
        if (found)
            QCOMPARE(found->toString(), match.captured(0));
    }

    // A script array of numbers before the price is one long run of digits
    // and commas; the price after it must still be found.
    void priceAfterALongRunOfNumbers()
    {
        QString numbers;
        for (int i = 0; i < 30000; ++i)
            numbers += QString::number(i) + u',';
        const auto product = extractFromCssSelectors(
            *page(u"<main><h1>Long chair</h1><script>var ids=["_qs + numbers
                  + u"0];</script><p>Prix : 49,90 €</p></main>"_qs));
        QVERIFY(product);
        QCOMPARE(product->price, std::optional<QString>(u"49,90"_qs));
    }

    // Rows of nested tables are read once each; a row whose cell holds a
    // whole table is layout, not a specification.
    void nestedSpecificationTables()
    {
        QString markup = u"<div class=\"specifications\">"_qs;
        for (int i = 0; i < 300; ++i)
            markup += u"<table><tr><td>Level "_qs + QString::number(i) + u"</td><td>"_qs;
        markup
            += u"<table><tr><th>Width</th><td>40 cm</td></tr><tr><th>Colour</th><td>Red</td></tr></table>"_qs;
        for (int i = 0; i < 300; ++i)
            markup += u"</td></tr></table>"_qs;
        markup += u"</div>"_qs;
        QCOMPARE(pairs(extractSpecificationsFromHtml(*page(markup))),
                 (QStringList { u"Width=40 cm"_qs, u"Colour=Red"_qs }));
    }

    // The first two cells in document order, wherever they sit in the row.
    void firstTwoCellsOfARow()
    {
        const auto specs = extractSpecificationsFromHtml(
            *page(u"<div class=\"product-specifications\"><table>"
                  u"<tr><td>Depth</td><td>20 cm</td><td>ignored</td></tr>"
                  u"<tr><td>Alone</td></tr></table></div>"_qs));
        QCOMPARE(pairs(specs), QStringList { u"Depth=20 cm"_qs });
    }

    // Labelled items nested in one another are read through the outermost.
    void nestedLabelledItems()
    {
        QString markup;
        for (int i = 0; i < 300; ++i)
            markup += u"<div class=\"spec-item\"><b>Label "_qs + QString::number(i)
                + u"</b><span class=\"value\">Value "_qs + QString::number(i) + u"</span>"_qs;
        for (int i = 0; i < 300; ++i)
            markup += u"</div>"_qs;
        markup += u"<div class=\"feature-item\"><strong>Weight</strong><p>2 kg</p></div>"_qs;
        QCOMPARE(pairs(extractSpecificationsFromHtml(*page(markup))),
                 (QStringList { u"Label 0=Value 0"_qs, u"Weight=2 kg"_qs }));
    }

    // Thousands of rows with distinct names, and one name given again: the
    // later value wins, the first position stays.
    void manyRowsKeepTheirOrder()
    {
        Specifications specs;
        for (int i = 0; i < 5000; ++i)
            specs.set(u"Name "_qs + QString::number(i), u"v"_qs);
        specs.set(u"Name 7"_qs, u"late"_qs);
        QCOMPARE(specs.size(), 5000);
        QCOMPARE(specs.entries()[7], (Specifications::Entry { u"Name 7"_qs, u"late"_qs }));
        QCOMPARE(specs.value(u"Name 7"_qs), std::optional<QString>(u"late"_qs));
        QCOMPARE(specs.value(u"Name 5000"_qs), std::nullopt);
    }

    // Objects of any width are read; a name given twice keeps its first
    // place and its last value; nesting beyond any real product is refused.
    void jsonLdObjectsOfAnyWidth()
    {
        QString members;
        for (int i = 0; i < 2000; ++i)
            members += u",\"m"_qs + QString::number(i) + u"\":"_qs + QString::number(i);
        const auto wide = extractJsonLd(
            jsonLd(u"{\"@type\":\"Product\",\"name\":\"first\""_qs + members
                   + u",\"name\":\"Wide chair\",\"offers\":{\"price\":\"49.90\"}}"_qs));
        QVERIFY(wide);
        QCOMPARE(wide->name, std::optional<QString>(u"Wide chair"_qs));
        QCOMPARE(wide->price, std::optional<QString>(u"49.90"_qs));
        QCOMPARE(wide->rawData.size(), size_t(2000 + 3));
        QCOMPARE(wide->rawData.begin().key(), std::string("@type"));
        QCOMPARE((std::next(wide->rawData.begin())).key(), std::string("name"));
        QCOMPARE(wide->rawData["m1999"], nlohmann::ordered_json(1999));

        const QString deep = QString(200, u'[') + QString(200, u']');
        QVERIFY(!extractJsonLd(
            jsonLd(u"{\"@type\":\"Product\",\"name\":\"Deep\",\"x\":"_qs + deep + u"}"_qs)));
        QVERIFY(extractJsonLd(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Fine\",\"x\":"_qs
                                     + QString(100, u'[') + QString(100, u']') + u"}"_qs)));
        QVERIFY(!extractJsonLd(jsonLd(u"{\"@type\":\"Product\",\"name\":\"Broken\","_qs)));
    }

    // Script blocks as the block pattern finds them, and a block as large
    // as the largest page, which the pattern engine gave up on.
    void jsonLdBlocksOfAnySize()
    {
        const QString page
            = u"<SCRIPT type='application/ld+json'> {\"a\":1} </script><script>x</script>"
              u"<script id=x type=\"application/ld+json\" defer>[]</ScRiPt><script "
              u"type=\"text/json\">"
              u"{}</script><script type=\"application/ld+json\">unclosed"_qs;
        QCOMPARE(jsonLdBlocks(page), (QList<QStringView> { u" {\"a\":1} ", u"[]" }));

        const QString description(19 * 1024 * 1024, u'a');
        const auto large = extractJsonLd(
            jsonLd(u"{\"@type\":\"Product\",\"name\":\"Large chair\",\"description\":\""_qs
                   + description + u"\"}"_qs));
        QVERIFY(large);
        QCOMPARE(large->name, std::optional<QString>(u"Large chair"_qs));
    }

    // Merging hands the raw record on: secondary's members, then primary's,
    // primary winning a name both have in its first position.
    void mergeMovesRawData()
    {
        ExtractedProduct primary;
        primary.name = u"P"_qs;
        primary.rawData = { { "b", 2 }, { "c", 3 } };
        ExtractedProduct secondary;
        secondary.name = u"S"_qs;
        secondary.rawData = { { "a", 1 }, { "b", 20 } };
        const auto merged = mergeProducts(primary, secondary);
        QCOMPARE(merged->rawData.dump(), std::string(R"({"a":1,"b":2,"c":3})"));

        ExtractedProduct large;
        large.name = u"L"_qs;
        large.rawData = { { "description", std::string(1000, 'a') } };
        const void *storage = large.rawData["description"].get_ref<const std::string &>().data();
        const auto moved = mergeProducts(ExtractedProduct {}, std::move(large));
        QCOMPARE(moved->rawData["description"].get_ref<const std::string &>().data(), storage);
    }

    // Pictures of both records, primary's first, each once.
    void mergeManyPictures()
    {
        ExtractedProduct primary;
        ExtractedProduct secondary;
        for (int i = 0; i < 3000; ++i)
            secondary.imageUrls << u"https://cdn.test/p/"_qs + QString::number(i) + u".jpg"_qs;
        primary.imageUrls
            = { u"https://cdn.test/p/7.jpg"_qs, u"https://cdn.test/main-300x300.jpg"_qs };
        secondary.imageUrls << u"https://cdn.test/main.jpg"_qs;
        const auto merged = mergeProducts(primary, secondary);
        QCOMPARE(merged->imageUrls.size(), 3001);
        QCOMPARE(merged->imageUrls[0], u"https://cdn.test/p/7.jpg"_qs);
        QCOMPARE(merged->imageUrls[1], u"https://cdn.test/main.jpg"_qs);
        QCOMPARE(merged->imageUrls[2], u"https://cdn.test/p/0.jpg"_qs);
    }
};

QTEST_GUILESS_MAIN(TestCraftedPages)
#include "tst_craftedpages.moc"
