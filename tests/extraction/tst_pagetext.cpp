// The readers read a UTF-8 page from its bytes exactly as from its decoded
// text: the scans of the bytes find what the scans of the text find.

#include "extraction/PageDecoder.h"
#include "extraction/PageSignals.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QDir>
#include <QStringEncoder>
#include <QtTest>

using namespace extraction;

namespace {

QString repeated(QStringView piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

QByteArray productBlock(const QString &name)
{
    return ("<script type=\"application/ld+json\">{\"@type\":\"Product\",\"name\":\"" + name
            + "\",\"offers\":{\"price\":\"12.50\",\"priceCurrency\":\"EUR\"}}</script>")
        .toUtf8();
}

} // namespace

class TestPageText : public QObject
{
    Q_OBJECT

private:
    // Every reader that scans the page, and the whole reading, from the
    // bytes and from the text.
    static void compareReadings(const QByteArray &page, const QString &url)
    {
        QVERIFY(isUtf8Page(page, {}));
        const QString text = decodeUtf8Page(page);
        const PageText fromBytes = PageText::fromUtf8(page);
        const PageText fromText(text);
        QCOMPARE(fromBytes.text(), QStringView(text));

        QCOMPARE(extractJsonLd(fromBytes), extractJsonLd(fromText));
        const auto document = html::Document::parseUtf8(page);
        const PageLabels bytesLabels = readPageLabels(*document, fromBytes);
        const PageLabels textLabels = readPageLabels(*document, fromText);
        QCOMPARE(bytesLabels.brand, textLabels.brand);
        QCOMPARE(bytesLabels.reference, textLabels.reference);
        QCOMPARE(UrlProductExtractor::extractFromDocument(*document, fromBytes, url),
                 UrlProductExtractor::extractFromDocument(*document, fromText, url));
        QCOMPARE(UrlProductExtractor::extractFromBody(page, {}, url),
                 UrlProductExtractor::extractFromPage(text, url));
    }

private Q_SLOTS:
    void bytesReadAsText_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("brand"); // what the labels give, empty for none

        const QByteArray head = "<html><body><h1>Fauteuil élégant</h1>";
        QTest::newRow("JSON-LD in upper-case tags")
            << head + productBlock(u"Fauteuil élégant"_qs).toUpper().replace("PRODUCT", "Product")
            << QString();
        // "ſ" folds to "s": the text's case-insensitive search finds
        // "<ſcript", which a byte search must not miss.
        QTest::newRow("long s in a script tag") << head
                + productBlock(u"Fauteuil"_qs)
                      .replace("<script",
                               "<\xC5\xBF"
                               "cript") << QString();
        // The block's JSON stands between white space of several widths,
        // which is taken off before it is read.
        QTest::newRow("JSON-LD between wide spaces") << head
                + productBlock(u"Fauteuil"_qs)
                      .replace("json\">", u"json\">\u00A0\u3000\n"_qs.toUtf8())
                      .replace("}}</script>", u"}}\u2028\u00A0</script>"_qs.toUtf8())
                                                     << QString();
        QTest::newRow("byte-order mark")
            << "\xEF\xBB\xBF" + head + productBlock(u"Łóżko"_qs) << QString();
        // The variants a shop's script assigns, behind a script of another
        // kind and in a tag of upper-case letters.
        QTest::newRow("script variants") << head
                + u"<script type=\"application/json\">{\"option1\":1}</script>"
                  u"<SCRIPT>window.product = {\"title\": \"Tasse\", \"options\": [\"Größe\"], "
                  u"\"variants\": [{\"id\": 1, \"option1\": \"Klein\", \"price\": 1200}, "
                  u"{\"id\": 2, \"option1\": \"Groß\", \"price\": 1450}]};</SCRIPT>"_qs.toUtf8()
                                         << QString();
        QTest::newRow("label after a no-break space")
            << head + u"<td>\u00A0Marke: Dübener</td>"_qs.toUtf8() << u"Dübener"_qs;
        QTest::newRow("label after a long gap of wide spaces")
            << head + (u"<td>"_qs + repeated(u"\u3000", 70) + u"Brand: Ōhashi</td>"_qs).toUtf8()
            << u"Ōhashi"_qs;
        QTest::newRow("label word of other letters")
            << head + u"<td>Производитель: Сибирь</td>"_qs.toUtf8() << u"Сибирь"_qs;
        QTest::newRow("label value of three-byte characters up to its window") << head
                + (u"<td>Brand: "_qs + repeated(u"商", 118) + u"</td><td>品番: 12345</td>"_qs)
                      .toUtf8() << QString();
        QTest::newRow("label word at the page's end") << head + "<b>Brand" << QString();
        QTest::newRow("label cut by the page's end") << head + "<b>Brand: Acme" << QString();
    }

    void bytesReadAsText()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, brand);
        compareReadings(page, u"https://shop.example/p/1"_qs);
        const auto document = html::Document::parseUtf8(page);
        const PageLabels labels = readPageLabels(*document, PageText::fromUtf8(page));
        QCOMPARE(labels.brand.value_or(QString()), brand);
        if (page.contains("window.product"))
            QCOMPARE(UrlProductExtractor::extractFromBody(page, {}, u"https://shop.example/p/1"_qs)
                         ->variants.size(),
                     2);
        // Each block the pages hold is found and read.
        if (page.contains("ld+json"))
            QVERIFY(extractJsonLd(PageText::fromUtf8(page)));
    }

    // A page in another encoding is read in UTF-8 as well: as its decoded
    // text reads, also where UTF-8 cannot carry the text as it is.
    void otherEncodingsReadAsText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        const QString page = u"<html><body><h1>Kreslo Žltá ruža</h1>"
                             u"<td>Výrobca: Dřevotvar</td><script type=\"application/ld+json\">"
                             u"{\"@type\":\"Product\",\"name\":\"Kreslo Žltá ruža\","
                             u"\"offers\":{\"price\":\"129\",\"priceCurrency\":\"EUR\"}}"
                             u"</script>"_qs;
        QStringEncoder windows1250("windows-1250");
        QTest::newRow("windows-1250") << QByteArray(windows1250.encode(page))
                                      << QByteArray("text/html; charset=windows-1250");
        QString lone = page;
        lone.insert(lone.indexOf(u"</h1>"), QChar(0xD800));
        QTest::newRow("UTF-16 with a lone surrogate")
            << QByteArray(reinterpret_cast<const char *>(lone.utf16()), lone.size() * 2)
            << QByteArray("text/html; charset=utf-16le");
        QTest::newRow("UTF-16 opening with a second byte-order mark")
            << QByteArray(reinterpret_cast<const char *>((QChar(0xFEFF) + page).utf16()),
                          (page.size() + 1) * 2)
            << QByteArray("text/html; charset=utf-16le");
    }

    void otherEncodingsReadAsText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        const QString url = u"https://shop.example/p/1"_qs;
        const std::optional<QString> text = decodePage(body, contentType);
        QVERIFY(text);
        const auto product = UrlProductExtractor::extractFromBody(body, contentType, url);
        QVERIFY(product);
        QCOMPARE(product, UrlProductExtractor::extractFromPage(*text, url));
    }

    // The state object a script keeps is found by the product's name and
    // bounded in characters, not bytes: one of three-byte characters that
    // is wider than the bound in bytes is still read.
    void scriptStateWidthInCharacters_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("read");
        QTest::newRow("within the bound in characters") << 900 << true;
        QTest::newRow("beyond it") << 2100 << false;
    }

    void scriptStateWidthInCharacters()
    {
        QFETCH(int, padding);
        QFETCH(bool, read);
        const QString name = u"Chaise longue «Été»"_qs;
        const QByteArray page = (u"<html><head><title>"_qs + name + u"</title></head><body><h1>"_qs
                                 + name + u"</h1><script>var s={\"note\":\""_qs
                                 + repeated(u"商", padding) + u"\",\"name\":\""_qs + name
                                 + u"\",\"price\":\"49.90\",\"sku\":\"CL-77\"};</script>"_qs)
                                    .toUtf8();
        compareReadings(page, u"https://shop.example/p/1"_qs);
        const auto product
            = UrlProductExtractor::extractFromBody(page, {}, u"https://shop.example/p/1"_qs);
        QVERIFY(product);
        QCOMPARE(product->sku.has_value(), read);
    }

    // The saved shop pages beside the tree, read both ways.
    void corpusPagesReadAlike()
    {
        const QDir pages(QStringLiteral(MARBLEWEFT_CORPUS_DIR "/pages"));
        const QStringList files = pages.entryList({ QStringLiteral("*.html") }, QDir::Files);
        if (files.isEmpty())
            QSKIP("no saved pages beside the tree");
        for (const QString &file : files) {
            QFile page(pages.filePath(file));
            QVERIFY(page.open(QIODevice::ReadOnly));
            const QByteArray bytes = page.readAll();
            if (!isUtf8Page(bytes, {}))
                continue;
            compareReadings(bytes, u"https://shop.example/"_qs + file);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(file));
        }
    }
};

QTEST_GUILESS_MAIN(TestPageText)
#include "tst_pagetext.moc"
