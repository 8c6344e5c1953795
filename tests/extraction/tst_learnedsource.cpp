// Sources learned from a user's choice: where on a page a chosen value
// stands, and reading that place first on the shop's next page.

#include "extraction/LearnedSource.h"
#include "extraction/PageDecoder.h"
#include "extraction/ProductMerge.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QFile>
#include <QtTest>

using namespace extraction;

namespace {

// Follows a learned source through its life. locateValue() searches a parsed page for the value a
// user chose and returns a LearnedSource, a path into structured data or to an element;
// readLearnedSource() applies that path to another page of the same shop. Further tests hand such
// sources to the whole extractor, check that the values they give survive a merge, and reject
// malformed stored records. The last test does the full round on saved pages and is skipped when
// these are not there.
QString pageOf(const QString &head, const QString &body)
{
    // Passing both texts in one call substitutes them in a single pass, so a %2 that happens to
    // occur in the head is not replaced by the body.
    return QStringLiteral("<html><head>%1</head><body>%2</body></html>").arg(head, body);
}

// Folds kind, path and attribute into one text so that a data row can state the whole expected
// source in a single column. The attribute part appears only when one is set.
QString describe(const LearnedSource &source)
{
    return (source.kind == LearnedSource::Kind::StructuredData ? u"structured "_qs : u"element "_qs)
        + source.path + (source.attribute.isEmpty() ? QString() : u" @"_qs + source.attribute);
}

QString corpusDir()
{
    // The environment variable takes precedence; the compiled-in directory serves only when it is
    // not set.
    return qEnvironmentVariable("MARBLEWEFT_CORPUS_DIR", QStringLiteral(MARBLEWEFT_CORPUS_DIR));
}

// A page that cannot be opened gives nullopt, which lets the caller skip the test instead of
// failing it.
std::optional<QString> readCorpusPage(const QString &name)
{
    QFile file(corpusDir() + u"/pages/"_qs + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodePage(file.readAll(), {});
}

} // namespace

class TestLearnedSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Found on one page of a shop, read on another page of the same template.
    void locatesOnOnePageAndReadsTheNext_data()
    {
        // Each row gives a page, the field and the value chosen on it, the source this should
        // yield, then a second page and the text that source must read there.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("read");

        // The second offer's price has no quotes, so it is a JSON number while the first is a
        // string; both forms must be searchable.
        const QString offers = QStringLiteral(
            "<script type=\"application/ld+json\">{\"@context\": \"https://schema.org\", "
            "\"@type\": \"Product\", \"name\": \"%1\", \"offers\": [{\"@type\": \"Offer\", "
            "\"price\": \"%2\"}, {\"@type\": \"Offer\", \"price\": %3}]}</script>");
        // Prices are matched by amount, not by spelling: 24.50 EUR finds the number 24.5. The 1 in
        // the path is the zero-based index of the second offer.
        QTest::newRow("the second offer's price in JSON-LD")
            << pageOf(offers.arg(u"Lamp", u"30.00", u"24.5"), QString()) << "price"
            << "24.50 EUR"
            << "structured Product/offers/1/price"
            << pageOf(offers.arg(u"Desk", u"99", u"79"), QString()) << "79";
        // The chosen lumo finds Lumo, so case is ignored, and the tag is addressed by its property
        // rather than by its position.
        QTest::newRow("a meta tag's content")
            << pageOf(u"<meta property=\"product:brand\" content=\"Lumo\">"_qs, u"<h1>Lamp</h1>"_qs)
            << "brand"
            << "lumo"
            << "element meta[property=\"product:brand\"] @content"
            << pageOf(u"<meta property=\"product:brand\" content=\"Nordwol\">"_qs, QString())
            << "Nordwol";
        // The id changes with each product, so a path through product-11 would miss product-12.
        // The expected path uses classes instead and also leaves out old-1, which carries a
        // number.
        const QString box = QStringLiteral(
            "<div id=\"product-%1\" class=\"buy-box\"><span class=\"now\">&pound;%2</span>"
            "<span class=\"was old-1\">&pound;%3</span></div>");
        // The second page puts a paragraph before the box, so a path that counted positions would
        // miss it. The value is read as shown there, currency sign included.
        QTest::newRow("the struck-through price of the buy box")
            << pageOf(QString(), box.arg(u"11", u"12.00", u"15.00")) << "price"
            << "15"
            << "element body > div.buy-box > span.was"
            << pageOf(QString(), u"<p>Related</p>"_qs + box.arg(u"12", u"8.00", u"9.50"))
            << "£9.50";
        // The source has no tbody, but an HTML parser inserts one, so the path has to name it. The
        // numbered class t13 is left out of the path.
        const QString table = QStringLiteral(
            "<table><tr><td class=\"t13\"><del>$%1</del></td></tr>"
            "<tr><td class=\"t13\"><b>7</b> <span>%2</span><span> NT</span></td></tr></table>");
        // On the second page the path matches two spans, the amount and the NT after it. The first
        // match is the one read.
        QTest::newRow("a price split over elements in a table")
            << pageOf(QString(), table.arg(u"420", u"294")) << "price"
            << "294"
            << "element body > table > tbody > tr > td > span"
            << pageOf(QString(), table.arg(u"3200", u"2320")) << "2320";
        // The visible text carries the label Ref., whereas the content attribute equals the chosen
        // value exactly, so the attribute becomes part of the source.
        QTest::newRow("a value stated for machines in an element")
            << pageOf(
                   QString(),
                   u"<div class=\"p\"><span itemprop=\"sku\" content=\"AB-1\">Ref. AB-1</span></div>"_qs)
            << "sku"
            << "AB-1"
            << "element body > div.p > span @content"
            << pageOf(
                   QString(),
                   u"<div class=\"p\"><span itemprop=\"sku\" content=\"CD-2\">Ref. CD-2</span></div>"_qs)
            << "CD-2";
        // The main, h1 and span elements all show the same text, and the innermost is taken. The
        // path starts at the element with an id and needs nothing above it.
        QTest::newRow("the deepest element that shows a name, white space and case aside")
            << pageOf(
                   QString(),
                   u"<main id=\"main\"><h1 class=\"title\"><span class=\"t\">Oak  table</span></h1></main>"_qs)
            << "name"
            << "OAK TABLE"
            << "element main#main > h1.title > span.t"
            << pageOf(
                   QString(),
                   u"<main id=\"main\"><h1 class=\"title\"><span class=\"t\">Pine chair</span></h1></main>"_qs)
            << "Pine chair";
    }

    void locatesOnOnePageAndReadsTheNext()
    {
        QFETCH(QString, first);
        QFETCH(QString, field);
        QFETCH(QString, chosen);
        QFETCH(QString, source);
        QFETCH(QString, second);
        QFETCH(QString, read);
        const auto firstDocument = html::Document::parse(first);
        const std::optional<LearnedSource> found
            = locateValue(*firstDocument, first, u"https://www.Shop.example/p/1"_qs, field, chosen);
        QVERIFY(found);
        QCOMPARE(describe(*found), source);
        QCOMPARE(found->host, u"shop.example"_qs);
        QCOMPARE(found->field, field);
        // Sources are meant to be stored, so nothing may be lost on the way to JSON and back.
        QCOMPARE(LearnedSource::fromJson(found->toJson()), found);
        const auto secondDocument = html::Document::parse(second);
        QCOMPARE(readLearnedSource(*secondDocument, second, *found), read);
    }

    void locatesNothingThePageDoesNotHold()
    {
        // The page holds 30 as a price and Lamp as a name, so each lookup on it fails for its own
        // reason and not because the page is bare.
        const QString page
            = pageOf(u"<script type=\"application/ld+json\">{\"@type\": \"Product\", \"name\": "
                     "\"Lamp\", \"offers\": {\"price\": \"30\"}}</script>"_qs,
                     u"<p>A lamp for 30 euros and more text around it</p><script>var x = "
                     "\"Shade\";</script>"_qs);
        const auto document = html::Document::parse(page);
        const QString url = u"https://shop.example/p"_qs;
        QVERIFY(!locateValue(*document, page, url, u"price"_qs, u"31"_qs));
        // The number 24 is on this page twice, as a review count in the structured data and in the
        // text "24 reviews". Neither may be learned as the place of a price.
        const QString counts
            = pageOf(u"<script type=\"application/ld+json\">{\"@type\": \"Product\", "
                     "\"aggregateRating\": {\"reviewCount\": 24}, \"offers\": {\"price\": "
                     "\"30\"}}</script>"_qs,
                     u"<span class=\"reviews\">24 reviews</span>"_qs);
        const auto countsDocument = html::Document::parse(counts);
        QVERIFY(!locateValue(*countsDocument, counts, url, u"price"_qs, u"24"_qs));
        QVERIFY(!locateValue(*document, page, url, u"name"_qs, u"Shade"_qs)); // only in a script
        // Lamp is on the page, but description is not a field that can be learned; fromJson()
        // refuses it as well.
        QVERIFY(!locateValue(*document, page, url, u"description"_qs, u"Lamp"_qs));
        // A blank choice must not match, or it could settle on some empty element.
        QVERIFY(!locateValue(*document, page, url, u"name"_qs, u"  "_qs));
    }

    // A learned source is read first; one that gives nothing leaves the
    // readers' value; none of them runs anything of the page.
    void learnedSourcesComeFirstAndFallBack()
    {
        const QString page = pageOf(
            u"<script type=\"application/ld+json\">{\"@type\": \"Product\", \"name\": \"Lamp\", "
            "\"sku\": \"L-1\", \"brand\": \"Lumo\", \"offers\": {\"price\": \"30\", "
            "\"priceCurrency\": \"EUR\"}}</script>"_qs,
            u"<h1>Lamp</h1><p class=\"sale\">24,00 €</p>"_qs);
        // Kind and attribute keep their defaults, so these sources read an element's text; the
        // structured one below changes its kind afterwards.
        const auto element = [](const char *field, const char *path) {
            LearnedSource source;
            source.host = u"shop.example"_qs;
            source.field = QString::fromLatin1(field);
            source.path = QString::fromLatin1(path);
            return source;
        };
        LearnedSource structured = element("name", "Product/nothing/here");
        structured.kind = LearnedSource::Kind::StructuredData;
        // Only p.sale leads to a value. The second price source finds nothing and must not undo
        // the first; the others cover a selector without a match, one that cannot be evaluated,
        // and a structured path that ends nowhere.
        const QList<LearnedSource> learned {
            element("price", "p.sale"),       element("price", "p.other"),
            element("sku", "div:has(p)"), // our engine does not evaluate it: nothing
            element("brand", "span.missing"), structured,
        };
        const auto product = UrlProductExtractor::extractFromPage(
            page, {}, u"https://shop.example/p/1"_qs, learned);
        QVERIFY(product);
        // The structured data says 30, so this text can only have come from the learned element.
        QCOMPARE(product->price, u"24,00 €"_qs);
        QCOMPARE(product->cleanPrice(), u"24"_qs);
        QCOMPARE(product->name, u"Lamp"_qs);
        QCOMPARE(product->sku, u"L-1"_qs);
        QCOMPARE(product->brand, u"Lumo"_qs);
        // Fields whose learned source gave nothing are not listed, although the ordinary readers
        // filled them. The list tells where a value came from, not which sources were tried.
        QCOMPARE(product->learnedFields, QStringList { u"price"_qs });
        QCOMPARE(product->toJson()["learnedFields"].dump(), std::string("[\"price\"]"));
    }

    // The web view's reading wins over the plain one, but not over a value a
    // learned source gave the plain one.
    void aLearnedValueSurvivesTheMerge()
    {
        // Passed first to mergeProducts(), so it is the primary and would normally win every field
        // it has.
        ExtractedProduct rendered;
        rendered.name = u"Lamp"_qs;
        rendered.price = u"30"_qs;
        rendered.listPrice = u"35"_qs;
        ExtractedProduct plain;
        plain.name = u"Plain lamp"_qs;
        plain.price = u"24"_qs;
        plain.barcode = u"4000000000017"_qs;
        // This entry is what turns the rule around for the price: 24 replaces the primary's 30,
        // while the name, not listed here, still comes from the primary.
        plain.learnedFields = { u"price"_qs };
        const auto merged = mergeProducts(rendered, plain);
        QVERIFY(merged);
        QCOMPARE(merged->name, u"Lamp"_qs);
        QCOMPARE(merged->price, u"24"_qs);
        QCOMPARE(merged->listPrice, u"35"_qs);
        // The primary has no barcode, so the plain value fills the gap in the ordinary way.
        QCOMPARE(merged->barcode, u"4000000000017"_qs);
        // The mark is carried into the result, so the price can still be told apart as learned
        // after the merge.
        QCOMPARE(merged->learnedFields, QStringList { u"price"_qs });
    }

    void readsNoSourceFromBadRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::newRow("another field")
            << R"({"host": "a.b", "field": "description", "kind": "element", "path": "h1"})";
        QTest::newRow("another kind")
            << R"({"host": "a.b", "field": "name", "kind": "script", "path": "h1"})";
        QTest::newRow("no path")
            << R"({"host": "a.b", "field": "name", "kind": "element", "path": ""})";
        // A value of the wrong JSON type must lead to nullopt, not to an exception from the JSON
        // library.
        QTest::newRow("a number for a path")
            << R"({"host": "a.b", "field": "name", "kind": "element", "path": 1})";
        QTest::newRow("a list") << R"([1])";
    }

    void readsNoSourceFromBadRecords()
    {
        QFETCH(QString, record);
        // Every record is valid JSON, so parse() succeeds and the refusal has to come from
        // fromJson().
        QVERIFY(!LearnedSource::fromJson(nlohmann::ordered_json::parse(record.toStdString())));
    }

    // Two pages of one shop from the corpus: the price the buyer pays now,
    // chosen on the first, is read on the second.
    void aChoiceOnOneCorpusPageReadsTheNextRight()
    {
        const std::optional<QString> first = readCorpusPage(u"103-pcstore-com-tw.html"_qs);
        const std::optional<QString> second = readCorpusPage(u"104-pcstore-com-tw.html"_qs);
        // Either page missing skips the test, since the source is learned on one and applied to
        // the other.
        if (!first || !second)
            QSKIP("the page corpus is not beside this tree");
        const QString firstUrl = u"https://www.pcstore.com.tw/pchome24h/M67296549.htm"_qs;
        const QString secondUrl = u"https://www.pcstore.com.tw/powerbus/M14876706.htm"_qs;
        const auto document = html::Document::parse(*first);
        const std::optional<LearnedSource> learned
            = locateValue(*document, *first, firstUrl, u"price"_qs, u"294"_qs);
        QVERIFY(learned);
        // The two addresses differ in path but must reduce to one host, which ties the learned
        // source to the second page.
        QCOMPARE(learned->host, learnedHost(secondUrl));
        const auto product
            = UrlProductExtractor::extractFromPage(*second, {}, secondUrl, { *learned });
        QVERIFY(product);
        QCOMPARE(product->numericPrice(), 2320.0);
        // Shows that 2320 was read through the learned source; the amount alone could also have
        // come from the ordinary readers.
        QCOMPARE(product->learnedFields, QStringList { u"price"_qs });
    }
};

QTEST_GUILESS_MAIN(TestLearnedSource)
#include "tst_learnedsource.moc"
