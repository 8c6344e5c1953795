// The clipboard view model: items, selection, pause, and reading a copied
// address by AI or by the rule-based extraction.

#include "FakeAIService.h"
#include "FakeClipboard.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "ai/AIAnalysisService.h"
#include "backend/BackendApiClient.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"
#include "reporting/ErrorReportingService.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// Given both to the fake service and to the provider's configuration; keysStayOutOfReports
// searches the fallback reason and the reports for it.
const char *const key = "sk-proj-secret-value-42";

// Its title differs from the one in the AI answer, so a product named Plain Lamp shows that the
// page itself was read.
const QByteArray shopPage
    = "<html><head><meta property='og:title' content='Plain Lamp'>"
      "<meta property='og:price:amount' content='12.50'></head><body></body></html>";

} // namespace

class TestClipboardViewModel : public QObject
{
    Q_OBJECT

private:
    // The view model with everything it depends on, built anew by each test that uses it. The
    // order of the members matters: later ones receive pointers to earlier ones, and destruction
    // runs in reverse, so the view model goes before the objects it points to.
    struct Fixture
    {
        // The monitor owns the fake clipboard, so tests set and read its content through this
        // shared state.
        std::shared_ptr<FakeClipboard::State> clipboard = std::make_shared<FakeClipboard::State>();
        ClipboardService monitor { std::make_unique<FakeClipboard>(clipboard) };
        ClipboardManager selection;
        HttpClient client;
        UrlProductExtractor extractor { &client, 2s };
        ProductExtractorService facade { &extractor, nullptr };
        BackendApiClient backend { QUrl("http://127.0.0.1:9"),
                                   std::make_unique<InMemorySecureStore>() };
        ErrorReportingService reporting { &backend };
        FakeAIService ai { FakeAIService::Format::OpenAI, key };
        std::shared_ptr<AIAnalysisService> service;
        // What the load function below returns: empty for success, otherwise the reason. It is
        // read at each call, so a test can set it after construction.
        std::optional<QString> loadFailure;
        int loads = 0;
        std::unique_ptr<ClipboardViewModel> viewModel;

        explicit Fixture(bool aiEnabled = true)
        {
            // With an hour between polls no timed check disturbs a test; new content is noticed
            // when the test calls checkClipboard.
            monitor.setPollInterval(1h);
            // One fake server plays both parts: it serves the shop page here, and the provider's
            // baseUrl below points to it for the AI answers.
            ai.server().route("GET", "/lamp", FakeResponse::html(shopPage));
            // Nested braces made of pairs that begin with a string turn into JSON objects, while
            // Json::array spells out that the providers form a list.
            const Json config
                = { { "enabled", aiEnabled },
                    { "providers",
                      Json::array({ { { "id", "1" },
                                      { "provider", "openai" },
                                      { "name", "Company GPT" },
                                      { "apiKey", key },
                                      { "model", "gpt" },
                                      { "baseUrl", ai.origin().toStdString() } } }) } };
            service = std::make_shared<AIAnalysisService>(AIConfig::fromJson(config), &client,
                                                          &extractor);
            // The extraction summary checked in aiAnswerBecomesTheProduct has the severity info,
            // so such reports have to be included.
            reporting.setIncludeInfoReports(true);
            // Two functions: an asynchronous load that yields a failure reason or nothing, and a
            // getter for the service. Both capture this, so the fixture must stay at its address
            // while the view model lives.
            ClipboardViewModel::AIServiceAccess access {
                [this]() -> QCoro::Task<std::optional<QString>> {
                    ++loads;
                    co_return loadFailure;
                },
                [this] { return service; }
            };
            viewModel = std::make_unique<ClipboardViewModel>(&monitor, &selection, &facade,
                                                             std::move(access), &reporting);
        }

        // The default path is the page routed in the constructor; a path without a route, such as
        // /none, yields no product.
        QString url(const QString &path = QStringLiteral("/lamp"))
        {
            return ai.server().url(path).toString();
        }
    };

private Q_SLOTS:
    void itemsSelectionAndPause()
    {
        Fixture f;
        QSignalSpy changed(f.viewModel.get(), &ClipboardViewModel::changed);
        f.clipboard->text = QStringLiteral("first");
        // Checked after each text, because a single check after both would find only "second" on
        // the clipboard.
        f.monitor.checkClipboard();
        f.clipboard->text = QStringLiteral("second");
        f.monitor.checkClipboard();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.viewModel->clipboardItems().size(), 2);

        f.viewModel->setSelectedClipboardItemIndex(1);
        QCOMPARE(f.viewModel->selectedClipboardItemIndex(), 1);
        // Items stand in the order they were copied, so index 1 is the newer one.
        QCOMPARE(*f.viewModel->selectedClipboardItem()->text(), QStringLiteral("second"));
        f.viewModel->clearSelectedClipboardItemIndex();
        QVERIFY(!f.viewModel->selectedClipboardItemIndex());
        // An index beyond the two items is accepted, but no item is returned for it.
        f.viewModel->setSelectedClipboardItemIndex(7); // no longer listed
        QVERIFY(!f.viewModel->selectedClipboardItem());
        f.viewModel->clearSelectedClipboardItemIndex();

        f.viewModel->toggleMonitoring();
        QVERIFY(f.viewModel->isMonitoringPaused());
        f.viewModel->toggleMonitoring();
        QVERIFY(!f.viewModel->isMonitoringPaused());

        f.viewModel->markClipboardItemUsed(0);
        f.viewModel->markClipboardItemUsed(9); // outside the list: nothing happens
        // Removes the items marked as used rather than the whole list: "first" at index 0 was
        // marked, so "second" remains.
        f.viewModel->removeClipboardItems();
        QCOMPARE(f.viewModel->clipboardItems().size(), 1);
        QCOMPARE(*f.viewModel->clipboardItems().first().text(), QStringLiteral("second"));
        f.viewModel->removeClipboardItem(5); // outside the list: nothing happens
        f.viewModel->clearAllClipboardItems();
        QVERIFY(f.viewModel->clipboardItems().isEmpty());
        // Clearing reaches the clipboard itself: the text "second" put there above must be gone
        // too.
        QCOMPARE(f.clipboard->text, QString());
    }

    void urlItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("url");
        QTest::newRow("https with path") << "https://shop.example.com/p/lamp-42?c=1" << true;
        QTest::newRow("capital scheme") << "HTTPS://Shop.Example.com/lamp" << true;
        // White space around the address, including a line break, does not count against it.
        QTest::newRow("spaces around") << "  https://shop.example.com/lamp \n" << true;
        QTest::newRow("no scheme") << "shop.example.com/lamp" << false;
        QTest::newRow("other scheme") << "ftp://shop.example.com/lamp" << false;
        QTest::newRow("host without dot") << "https://localhost/lamp" << false;
        QTest::newRow("empty") << "   " << false;
        // Addresses of vocabulary terms occur in page markup and name a concept, not a product
        // page.
        QTest::newRow("vocabulary term") << "http://schema.org/InStock" << false;
        QTest::newRow("vocabulary term, www")
            << "https://www.w3.org/2001/XMLSchema#string" << false;
        // The file extension counts regardless of case and of the query behind it, so .JPG?v=3 is
        // a picture, while /jpg-guide in the next row has no extension and stays an address.
        QTest::newRow("picture") << "https://cdn.shop.example/p/lamp_1024x1024.JPG?v=3" << false;
        QTest::newRow("picture-like page name") << "https://shop.example.com/jpg-guide" << true;
        // The host must match as a whole name: myschema.org ends in the same letters as schema.org
        // but is a different host.
        QTest::newRow("host ending like a vocabulary") << "https://myschema.org/p/lamp" << true;
    }

    void urlItems()
    {
        QFETCH(QString, text);
        QFETCH(bool, url);
        QCOMPARE(ClipboardViewModel::isUrlItem(ClipboardItem::fromText(text)), url);
        QVERIFY(!ClipboardViewModel::isUrlItem(ClipboardItem::fromImage("not text")));
    }

    void aiAnswerBecomesTheProduct()
    {
        Fixture f;
        // The answer mixes types on purpose to show the conversion: the number 29.99 becomes the
        // text "29.99", a null brand becomes no brand, and 3 and {} in the picture list become the
        // strings "3" and "{}".
        f.ai.answerWith(
            { { "title", "Desk Lamp" },
              { "price", 29.99 },
              { "brand", nullptr },
              { "imageUrls", Json::array({ "https://cdn.example/a.jpg", 3, Json::object() }) } });
        QSignalSpy changed(f.viewModel.get(), &ClipboardViewModel::changed);
        const auto product = await(f.viewModel->extractProductFromUrl(f.url(), -1));
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Desk Lamp"));
        QCOMPARE(product->price, QStringLiteral("29.99"));
        QVERIFY(!product->brand);
        QCOMPARE(product->imageUrls, (QStringList { "https://cdn.example/a.jpg", "3", "{}" }));
        QCOMPARE(product->url, f.url());
        // The raw data keeps the answer's own fields beside the converted ones.
        QCOMPARE(product->rawData["title"], Json("Desk Lamp"));
        // The view model keeps its own copy of what it handed out.
        QVERIFY(f.viewModel->lastExtractedProduct());
        QCOMPARE(f.viewModel->lastExtractedProduct()->name, QStringLiteral("Desk Lamp"));
        QCOMPARE(f.viewModel->lastExtractionMethod(), ExtractionMethod::AI);
        QCOMPARE(f.viewModel->lastProviderName(), QStringLiteral("Company GPT"));
        QVERIFY(!f.viewModel->lastFallbackReason());
        // Once the extraction is over, neither the running flag nor the item index may remain set.
        QVERIFY(!f.viewModel->isExtracting());
        QVERIFY(!f.viewModel->extractingItemIndex());
        QCOMPARE(f.loads, 1);
        // A lower bound, so additional notifications do not break the test.
        QVERIFY(changed.size() >= 3);

        const auto &reports = f.reporting.bufferedReports();
        // The summary comes first and the answer's data second; the checks below rely on that
        // order.
        QCOMPARE(reports.size(), 2);
        const QString summary = QString::fromStdString(reports[0]["message"].get<std::string>());
        // The latency differs from run to run, so the text is compared up to that number and again
        // after it.
        QVERIFY2(
            summary.startsWith(
                "AI extraction: method=ExtractionMethod.ai, provider=Company GPT, hasData=true, "
                "latency="),
            qPrintable(summary));
        QVERIFY(summary.endsWith("ms, fallback=none"));
        QCOMPARE(reports[0]["severity"], Json("info"));
        QCOMPARE(reports[0]["context"], Json(("url=" + f.url()).toStdString()));
        QVERIFY(QString::fromStdString(reports[1]["message"].get<std::string>())
                    .startsWith("AI response data: {"));
    }

    void unusableAnswerFallsBackInsideTheChain()
    {
        Fixture f;
        // Valid JSON, but an array where the fields of a product are expected, so it counts as a
        // failed parse.
        f.ai.answerText(QStringLiteral("[\"not\", \"an object\"]"));
        const auto product = await(f.viewModel->extractProductFromUrl(f.url(), -1));
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Plain Lamp"));
        // The AI service was built with the rule-based extractor and falls back to it. The product
        // then comes from the page, the reason tells why, and no provider is named.
        QCOMPARE(f.viewModel->lastExtractionMethod(), ExtractionMethod::RuleBased);
        QCOMPARE(f.viewModel->lastFallbackReason(),
                 QStringLiteral("Failed to parse AI response as JSON"));
        QVERIFY(!f.viewModel->lastProviderName());
    }

    void withoutAIUsesTheFacade()
    {
        Fixture f(false);
        // The reason given by the load function is expected again as the fallback reason, although
        // the extraction itself succeeds.
        f.loadFailure = QStringLiteral("Failed to load AI configuration");
        const auto product = await(f.viewModel->extractProductFromUrl(f.url(), 3));
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Plain Lamp"));
        QCOMPARE(f.viewModel->lastExtractionMethod(), ExtractionMethod::RuleBased);
        QCOMPARE(f.viewModel->lastFallbackReason(),
                 QStringLiteral("Failed to load AI configuration"));
        // The page came from the same server, so this shows that the service requests are counted
        // apart from page requests.
        QVERIFY(f.ai.serviceRequests().isEmpty());
        QVERIFY(f.reporting.bufferedReports().empty());

        const auto missing = await(f.viewModel->extractProductFromUrl(f.url("/none"), -1));
        QVERIFY(!missing);
        // A failed extraction also clears the result of the one before; otherwise the lamp would
        // still be offered.
        QVERIFY(!f.viewModel->lastExtractedProduct());
        QVERIFY(!f.viewModel->isExtracting());
    }

    void keysStayOutOfReports()
    {
        Fixture f;
        // The provider's error message quotes the authorization header, so the key comes back
        // inside the text that explains the failure.
        f.ai.server().route("POST", "/v1/chat/completions", [](const FakeRequest &request) {
            return FakeResponse::json(
                { { "error",
                    { { "message",
                        "Incorrect API key provided: "
                            + request.header("authorization").toStdString() } } } },
                400);
        });
        const auto product = await(f.viewModel->extractProductFromUrl(f.url(), -1));
        QVERIFY(product);
        // The refused request leads to the fallback, so a reason must be set here; it may explain
        // the failure but must not contain the key.
        QVERIFY(!f.viewModel->lastFallbackReason()->contains(QLatin1String(key)));
        // Searching the dumped report covers all its fields at once, not just the message.
        for (const Json &report : f.reporting.bufferedReports())
            QVERIFY(report.dump().find(key) == std::string::npos);
    }
};

// The clipboard is a fake, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestClipboardViewModel)
#include "tst_clipboardviewmodel.moc"
