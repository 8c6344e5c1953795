// The provider chain: order, fallback decisions and the rule-based pipeline
// as last resort, against fake services of several providers.

#include "FakeAIService.h"
#include "TestSupport.h"
#include "ai/AIAnalysisService.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QtTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Format = FakeAIService::Format;

namespace {

// The name and price are held in Open Graph tags and the name again in the heading, so the
// rule-based pipeline can find "Desk Lamp" without any AI answer.
const QByteArray shopPage = "<html><head><meta property=\"og:title\" content=\"Desk Lamp\"><meta "
                            "property=\"og:price:amount\" content=\"29.99\">"
                            "</head><body><h1>Desk Lamp</h1></body></html>";

} // namespace

// Each test programs the fakes in a Services, has service() build a chain over them, awaits one
// analyzeUrl and then checks the result together with the number of requests each fake received.
// Services is declared before the chain in each test, so the chain is destroyed while the fake
// servers still exist.
class TestAIAnalysisService : public QObject
{
    Q_OBJECT

private:
    // Each key is "k-" plus the provider text that entry() writes into the configuration. The two
    // must stay in step, because entry() derives its key from the type: "openai" gives "k-openai".
    struct Services
    {
        FakeAIService claude { Format::Claude, "k-claude" };
        FakeAIService openai { Format::OpenAI, "k-openai" };
        FakeAIService mistral { Format::Mistral, "k-mistral" };
        FakeHttpServer shop;
    };

    static Json entry(const char *id, const char *type, const FakeAIService &fake, int priority,
                      bool enabled = true)
    {
        return { { "id", id },
                 { "provider", type },
                 { "name", std::string("AI ") + id },
                 { "apiKey", std::string("k-") + type },
                 { "model", "m" },
                 { "baseUrl", fake.origin().toStdString() },
                 { "enabled", enabled },
                 { "priority", priority } };
    }

    // Entries are listed out of order on purpose, so the chain can only get first, second, third
    // by sorting on priority 1, 2, 3. The disabled entry has priority 0 and shares the Claude
    // fake: if it were tried, it would go first and show up there as an extra request.
    std::unique_ptr<AIAnalysisService> service(Services &s, bool enabled = true)
    {
        s.shop.route("GET", "/lamp", FakeResponse::html(shopPage));
        const Json config = { { "enabled", enabled },
                              { "providers",
                                Json::array({ entry("third", "mistral", s.mistral, 3),
                                              entry("off", "claude", s.claude, 0, false),
                                              entry("second", "openai", s.openai, 2),
                                              entry("first", "claude", s.claude, 1) }) } };
        auto made = std::make_unique<AIAnalysisService>(AIConfig::fromJson(config), &m_client,
                                                        &m_extractor);
        // Shortened limits make the 2 s delay used in allTimingOutFallsBackWithTheLastReason count
        // as a timeout without a long test run.
        made->setTimeLimits(2s, 300ms);
        return made;
    }

    // Must stay above m_extractor, which takes its address: members are built in declaration order
    // and destroyed in reverse.
    HttpClient m_client;
    UrlProductExtractor m_extractor { &m_client, 2s };

private Q_SLOTS:
    void firstProviderAnswers()
    {
        Services s;
        s.claude.answerWith({ { "name", "Desk Lamp" }, { "price", 29.99 } });
        auto chain = service(s);
        QVERIFY(chain->isAvailable());
        // Four entries are configured, and the disabled one is left out.
        QCOMPARE(chain->providers().size(), size_t(3));
        const ExtractionResult result = await(chain->analyzeUrl(s.shop.url("/lamp").toString()));
        QCOMPARE(result.method, ExtractionMethod::AI);
        QCOMPARE(result.providerName, QStringLiteral("AI first"));
        QCOMPARE(result.providerType, AIProviderType::Claude);
        QVERIFY(result.latencyMs);
        // Compared as text, so this also pins the key order and the number format, not just the
        // values.
        const QByteArray expected = "{\"name\":\"Desk Lamp\",\"price\":29.99}";
        QCOMPARE(QByteArray::fromStdString(result.data->dump()), expected);
        QCOMPARE(s.claude.serviceRequests().size(), 1); // the disabled entry is never tried
        QCOMPARE(s.openai.serviceRequests().size(), 0);
    }

    // Two different reasons to move on in one run: an HTTP 429 from the first provider and an
    // empty answer from the second. The third provider's name in the result shows that both were
    // passed over.
    void worthRetryingMovesOn()
    {
        Services s;
        s.claude.fail(429, "rate limit exceeded");
        s.openai.answerEmpty();
        s.mistral.answerWith({ { "name", "Lamp" } });
        auto chain = service(s);
        QTest::ignoreMessage(QtInfoMsg, "Claude error: 429 - rate limit exceeded");
        const ExtractionResult result = await(chain->analyzeUrl(s.shop.url("/lamp").toString()));
        QCOMPARE(result.providerName, QStringLiteral("AI third"));
        QCOMPARE(s.openai.serviceRequests().size(), 1);
    }

    // The 503 moves the chain on, but an answer that is not JSON ends it: Mistral is never asked,
    // and the rule-based result carries the parse failure as its fallbackReason.
    void unparsableAnswerStopsTheChain()
    {
        Services s;
        s.claude.fail(503, "service_unavailable");
        s.openai.answerText("I am unable to help with that.");
        auto chain = service(s);
        QTest::ignoreMessage(QtInfoMsg, "Claude error: 503 - service_unavailable");
        const ExtractionResult result = await(chain->analyzeUrl(s.shop.url("/lamp").toString()));
        QCOMPARE(result.method, ExtractionMethod::RuleBased);
        QCOMPARE(result.fallbackReason, QStringLiteral("Failed to parse AI response as JSON"));
        QCOMPARE(s.mistral.serviceRequests().size(), 0);
        QVERIFY(result.hasData()); // the rule-based pipeline read the page
        QCOMPARE(QString::fromStdString((*result.data)["name"]), QStringLiteral("Desk Lamp"));
        QVERIFY(!result.providerName);
    }

    void allTimingOutFallsBackWithTheLastReason()
    {
        Services s;
        for (FakeAIService *fake : { &s.claude, &s.openai, &s.mistral })
            fake->setDelay(2s);
        auto chain = service(s);
        const ExtractionResult result = await(chain->analyzeUrl(s.shop.url("/lamp").toString()));
        QCOMPARE(result.method, ExtractionMethod::RuleBased);
        QVERIFY(result.fallbackReason->contains(QLatin1String("timed out")));
        // One request at the last provider shows that the chain went through to the end before it
        // fell back.
        QCOMPARE(s.mistral.serviceRequests().size(), 1);
    }

    void notConfigured()
    {
        Services s;
        // With the configuration switched off as a whole, even the three enabled entries disappear
        // from the chain.
        auto chain = service(s, false);
        QVERIFY(!chain->isAvailable());
        QVERIFY(chain->providers().empty());
        // An empty 404 page leaves the rule-based pipeline with nothing either, so the result
        // holds both the reason for skipping AI and an error of its own.
        s.shop.route("GET", "/gone", FakeResponse::html("", 404));
        const ExtractionResult result = await(chain->analyzeUrl(s.shop.url("/gone").toString()));
        QCOMPARE(result.method, ExtractionMethod::RuleBased);
        QCOMPARE(result.fallbackReason, QStringLiteral("AI not configured or disabled"));
        QCOMPARE(result.error, QStringLiteral("No data extracted"));
        QVERIFY(!result.hasData());
        QCOMPARE(s.claude.serviceRequests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAIAnalysisService)
#include "tst_aianalysisservice.moc"
