// The extraction facade: when the web view runs, how results combine, and
// the progress it reports.

#include "FakeHttpServer.h"
#include "TestSupport.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/ScriptedPageExtractor.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Takes the web view's place in the service: it opens no page, notes each address it is asked for
// and returns whatever the test put into result.
class RecordingWebView : public ScriptedPageExtractor
{
public:
    // The address is taken by value because a coroutine may outlive the caller's argument.
    QCoro::Task<std::optional<ExtractedProduct>> extractFromUrl(QString url) override
    {
        calls.append(url);
        co_return result;
    }
    void cleanup() override { ++cleanups; }

    // Left unset, it stands for a web view that found nothing; a test that wants a rendered
    // product fills it before the call.
    std::optional<ExtractedProduct> result;
    QStringList calls;
    int cleanups = 0;
};

// The selectors fit the markup of the test pages, so a flagged and an unflagged shop differ only
// in requiresJavaScript.
SiteSelectors shop(bool requiresJavaScript)
{
    SiteSelectors::Lists lists;
    lists.nameSelectors = QStringLiteral("h1.title");
    lists.priceSelectors = QStringLiteral(".price");
    lists.imageSelectors = QStringLiteral(".gallery img");
    lists.requiresJavaScript = requiresJavaScript;
    return SiteSelectors(lists);
}

} // namespace

class TestProductExtractorService : public QObject
{
    Q_OBJECT

private:
    // Declared before the extractor, which is given its address: members are built in this order
    // and destroyed in reverse.
    HttpClient m_client;
    UrlProductExtractor m_extractor { &m_client, 2s };

private Q_SLOTS:
    // The web view is the costly last resort: it runs only when the shop is flagged and the plain
    // read gave neither a name nor a price. Either one alone is enough to spare it.
    void whenTheWebViewRuns_data()
    {
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("webView");
        const QByteArray empty = "<html><body><div id=app></div></body></html>";
        const QByteArray priceOnly = "<html><body><span class=price>19,99 €</span></body></html>";
        const QByteArray named = "<html><body><h1 class=title>Lamp</h1></body></html>";
        QTest::newRow("not flagged, empty page") << false << empty << false;
        QTest::newRow("flagged, price only") << true << priceOnly << false;
        QTest::newRow("flagged, name only") << true << named << false;
        QTest::newRow("flagged, nothing") << true << empty << true;
    }

    void whenTheWebViewRuns()
    {
        QFETCH(bool, flagged);
        QFETCH(QByteArray, page);
        QFETCH(bool, webView);
        FakeHttpServer server;
        server.route("GET", "/p", FakeResponse::html(page));
        auto view = std::make_shared<RecordingWebView>();
        // The look-up answers the same for every address, so the flag and the page decide the
        // outcome, not the server's changing port.
        ProductExtractorService service(&m_extractor, view,
                                        [flagged](const QString &) { return shop(flagged); });
        await(service.extractFromUrl(server.url("/p").toString()));
        // The count matters, not just whether it ran: a second call for the same address would
        // fail here too.
        QCOMPARE(view->calls.size(), webView ? 1 : 0);
    }

    // A copied address often carries spaces or a line break; the shop
    // look-up, the plain pipeline and the web view all get the trimmed one.
    void copiedAddressIsTrimmedOnce()
    {
        FakeHttpServer server;
        // The empty page makes the plain pipeline find nothing; otherwise the web view would not
        // be asked and its address could not be checked.
        server.route("GET", "/p", FakeResponse::html("<html><body></body></html>"));
        const QString url = server.url("/p").toString();
        auto view = std::make_shared<RecordingWebView>();
        // The shop is known only under the exact address. Asked with the spaces still on, the
        // look-up gives nothing, the shop is not flagged, and the web view stays idle.
        ProductExtractorService service(&m_extractor, view, [url](const QString &asked) {
            return asked == url ? std::optional(shop(true)) : std::nullopt;
        });
        await(service.extractFromUrl(QStringLiteral("  ") + url + QStringLiteral(" \n")));
        QCOMPARE(view->calls, QStringList { url });
    }

    void webViewResultWinsAndCombines()
    {
        FakeHttpServer server;
        // The page gives a description and an image but no name or price, so the web view still
        // runs while the plain record has something to add.
        server.route("GET", "/p",
                     FakeResponse::html("<html><head><meta name=description content='Plain words'>"
                                        "<meta property='og:description' content='Plain words'>"
                                        "<meta property='og:image' content='/img/plain.jpg'>"
                                        "</head><body></body></html>"));
        const QString url = server.url("/p").toString();
        auto view = std::make_shared<RecordingWebView>();
        view->result = ExtractedProduct();
        view->result->name = QStringLiteral("Rendered Lamp");
        view->result->imageUrls = { QStringLiteral("https://cdn.example/rendered.jpg") };
        ProductExtractorService service(&m_extractor, view,
                                        [](const QString &) { return shop(true); });

        // Collects every report in order, so the comparison at the end also catches a missing,
        // repeated or extra step.
        QList<QPair<double, QString>> reports;
        const auto product = await(
            service.extractFromUrl(url, [&reports](double progress, const QString &message) {
                reports.append({ progress, message });
            }));
        QVERIFY(product);
        // The merge goes field by field: the name comes from the web view, the description, which
        // it lacks, from the plain record. The images are joined, the rendered one first and the
        // plain one after it, hence two.
        QCOMPARE(product->name, QStringLiteral("Rendered Lamp"));
        QCOMPARE(product->description, QStringLiteral("Plain words"));
        QCOMPARE(product->imageUrls.first(), QStringLiteral("https://cdn.example/rendered.jpg"));
        QVERIFY(product->imageUrls.size() == 2);
        QCOMPARE(product->url, url); // the web view gives none; the plain record's
        const QList<QPair<double, QString>> expected { { 0.0, "Starting extraction..." },
                                                       { 0.3, "Fetching product page..." },
                                                       { 1.0, "Done" } };
        QCOMPARE(reports, expected);

        // Disposing of the service must pass on to the web view, exactly once.
        service.dispose();
        QCOMPARE(view->cleanups, 1);
    }

    void mergeRules()
    {
        // With one side absent the other comes back unchanged, whichever side it is. With both
        // present the primary wins every field it has, so A and a.example stay although the
        // secondary has values of its own.
        ExtractedProduct primary;
        primary.name = QStringLiteral("A");
        QCOMPARE(ProductExtractorService::mergeProducts(primary, std::nullopt), primary);
        QCOMPARE(ProductExtractorService::mergeProducts(std::nullopt, primary), primary);
        ExtractedProduct secondary;
        secondary.url = QStringLiteral("https://b.example/");
        secondary.name = QStringLiteral("B");
        primary.url = QStringLiteral("https://a.example/");
        QCOMPARE(ProductExtractorService::mergeProducts(primary, secondary)->url, primary.url);
        QCOMPARE(ProductExtractorService::mergeProducts(primary, secondary)->name,
                 QStringLiteral("A"));
    }
};

// No window is needed, since the web view is replaced here; the macro's core application supplies
// the event loop for the network calls.
QTEST_GUILESS_MAIN(TestProductExtractorService)
#include "tst_productextractorservice.moc"
