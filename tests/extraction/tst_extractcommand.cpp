// The command-line extractor as a user runs it: one JSON line per input,
// the documented members, timing members with --repeat, and the exit status.

#include "FakeHttpServer.h"
#include "ToolRun.h"

#include <QTemporaryDir>
#include <QtTest>
#include <nlohmann/json.hpp>

namespace {

// Drives the extractor tool from the outside and judges it by what a caller can observe. Each test
// writes its pages into a shared temporary directory or serves them from a local fake server,
// hands the paths and addresses to run(), and then checks the exit status, the parsed output lines
// and the error text of the returned ToolRun. The page below feeds the tests that need a
// recognisable product; its price uses a point for groups and a comma for decimals.
const QByteArray productPage
    = "<html><head><meta charset=\"utf-8\"><meta property=\"og:title\" content=\"Lampe \xC3\xA0 "
      "poser\">"
      "<meta property=\"og:price:amount\" content=\"1.234,56\"></head>"
      "<body><div class=\"product-gallery\"><img src=\"/img/lampe.jpg\"></div></body></html>";

} // namespace

class TestExtractCommand : public QObject
{
    Q_OBJECT

private:
    ToolRun run(const QStringList &arguments)
    {
        return runTool(QStringLiteral(MARBLEWEFT_EXTRACT_TOOL), arguments,
                       std::chrono::milliseconds(30000));
    }

    // Shared by all tests of this object, so each one writes under its own file name. The name
    // missing.html must stay unwritten, because unreadableInputsFail relies on its absence.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void filesAndAddresses()
    {
        const QString file = m_dir.filePath(QStringLiteral("page.html"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(productPage);
        // Closing flushes the buffered bytes. Without it the tool could open a file that is still
        // empty, since this QFile lives until the test ends.
        out.close();
        FakeHttpServer server;
        server.route("GET", "/p", FakeResponse::html(productPage));
        const QString address = server.url(QStringLiteral("/p")).toString();

        // The base address stands in for the file's missing origin only; the second input keeps
        // the address it was fetched from, as the last check shows.
        const ToolRun result = run({ QStringLiteral("--base-url"),
                                     QStringLiteral("https://shop.test/a/"), file, address });
        QCOMPARE(result.status, 0);
        QCOMPARE(result.lines.size(), 2);
        const nlohmann::json &fromFile = result.lines[0];
        std::vector<std::string> keys;
        for (const auto &[key, value] : fromFile.items())
            keys.push_back(key);
        // Sorting makes the check independent of member order. The comparison is exact, so an
        // added member fails it as surely as a lost one.
        std::sort(keys.begin(), keys.end());
        const std::vector<std::string> expected
            = { "brand",     "category",       "cleanPrice",   "currency", "description",
                "imageUrls", "name",           "numericPrice", "price",    "rawData",
                "sku",       "specifications", "url" };
        QVERIFY(keys == expected);
        QCOMPARE(fromFile["name"], "Lampe à poser");
        // The last mark counts as the decimal one: 1.234,56 loses its point and its comma becomes
        // a point, giving 1234.56.
        QCOMPARE(fromFile["cleanPrice"], "1234.56");
        QCOMPARE(fromFile["numericPrice"].get<double>(), 1234.56);
        // The page states no sku, yet the member is written with null rather than left out, so
        // consumers can rely on the full set of names.
        QCOMPARE(fromFile["sku"], nullptr);
        QCOMPARE(fromFile["url"], "https://shop.test/a/");
        QCOMPARE(fromFile["imageUrls"][0], "https://shop.test/img/lampe.jpg");
        QCOMPARE(result.lines[1]["url"], address.toStdString());
    }

    // A category page's products, one JSON line each with the name and
    // price the listing shows; a product page lists none.
    void listingPrintsTheProductsOfAPage()
    {
        // Each card's values derive from its id: for id 2 the link is /p/2, the name Lamp 2 and
        // the price "2" + "9.00 EUR", or 29.00 EUR.
        QByteArray listing = "<html><body><ul>";
        for (const char *id : { "1", "2", "3", "4" })
            listing += QByteArray("<li class='card'><a href='/p/") + id + "'><img src='/" + id
                + ".jpg'></a><a href='/p/" + id + "'>Lamp " + id + "</a> <b>" + id
                + "9.00 EUR</b></li>";
        listing += "</ul><a rel='next' href='?page=2'>Next</a></body></html>";
        const QString listingFile = m_dir.filePath(QStringLiteral("listing.html"));
        const QString productFile = m_dir.filePath(QStringLiteral("product.html"));
        for (const auto &[path, content] : { std::pair { listingFile, listing },
                                             std::pair { productFile, QByteArray(productPage) } }) {
            // Declared inside the loop so that its destructor closes and flushes the file before
            // the tool starts.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const ToolRun result
            = run({ QStringLiteral("--listing"), QStringLiteral("--base-url"),
                    QStringLiteral("https://shop.test/c/lamps"), listingFile, productFile });
        QCOMPARE(result.status, 0);
        // All four lines come from the listing; the product page adds none and does not turn the
        // status into a failure.
        QCOMPARE(result.lines.size(), 4);
        QCOMPARE(result.lines[1]["url"], "https://shop.test/p/2");
        QCOMPARE(result.lines[1]["name"], "Lamp 2");
        QCOMPARE(result.lines[1]["price"], "29.00 EUR");
        // The next page is reported apart from the JSON lines, which hold products only. A
        // reference made of a query alone keeps the base path /c/lamps.
        QVERIFY(result.errors.contains("next page: https://shop.test/c/lamps?page=2"));
    }

    void repeatAddsMedians()
    {
        const QString file = m_dir.filePath(QStringLiteral("repeat.html"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(productPage);
        out.close();
        const ToolRun result = run({ QStringLiteral("--repeat"), QStringLiteral("3"), file });
        QCOMPARE(result.status, 0);
        QCOMPARE(result.lines.size(), 1);
        // Timings vary from run to run, so only their type is checked. Three repeats still give
        // one line for the input.
        QVERIFY(result.lines[0]["extractMs"].is_number());
        QVERIFY(result.lines[0]["parseMs"].is_number());
    }

    void nothingFoundIsNull()
    {
        const QString file = m_dir.filePath(QStringLiteral("empty.html"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("<p>nothing to see</p>");
        out.close();
        const ToolRun result = run({ file });
        QCOMPARE(result.status, 0);
        QCOMPARE(result.lines.size(), 1);
        // A page that was read but holds no product still gets its line, a null, and counts as
        // success.
        QVERIFY(result.lines[0].is_null());
    }

    void unreadableInputsFail()
    {
        FakeHttpServer server;
        server.route("GET", "/gone", FakeResponse::html("", 404));
        const ToolRun result = run({ m_dir.filePath(QStringLiteral("missing.html")),
                                     server.url(QStringLiteral("/gone")).toString() });
        QVERIFY(result.status != 0);
        // Unlike a page without a product, an input that cannot be read leaves no null line
        // behind; it shows only in the errors and the status.
        QVERIFY(result.lines.isEmpty());
        QCOMPARE(result.errors.count('\n'), 2); // one line per unreadable input
    }
};

QTEST_GUILESS_MAIN(TestExtractCommand)
#include "tst_extractcommand.moc"
