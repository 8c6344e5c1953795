// Loading the AI configuration into the registry: replacement, failures, and
// keys kept out of the log.

#include "TestSupport.h"
#include "ai/AIAnalysisService.h"
#include "app/AIServiceRegistration.h"
#include "app/ServiceLocator.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

const char *const key = "sk-ant-very-secret-1234";

QStringList logged;

void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged.append(message);
}

Json config(bool withModel = true)
{
    Json provider = { { "id", "p1" },
                      { "provider", "claude" },
                      { "name", "Claude" },
                      { "apiKey", key },
                      { "priority", 1 } };
    if (withModel)
        provider["model"] = "claude-x";
    return { { "enabled", true }, { "providers", Json::array({ provider }) } };
}

AIConfigSource answer(Json value)
{
    return [value]() -> QCoro::Task<Json> { co_return value; };
}

AIConfigSource failing()
{
    return []() -> QCoro::Task<Json> {
        throw std::runtime_error("backend unreachable");
        co_return Json();
    };
}

} // namespace

class TestAIServiceRegistration : public QObject
{
    Q_OBJECT

private:
    ServiceLocator m_locator;

    std::optional<QString> load(AIConfigSource source,
                                std::optional<AIRelayAccess> relay = std::nullopt)
    {
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        auto result
            = await(registerAIAnalysisService(m_locator, std::move(source), std::move(relay)));
        qInstallMessageHandler(previous);
        return result;
    }

private Q_SLOTS:
    void init()
    {
        m_locator.reset();
        m_locator.registerLazySingleton<HttpClient>([] { return std::make_shared<HttpClient>(); });
        m_locator.registerLazySingleton<UrlProductExtractor>([this] {
            return std::make_shared<UrlProductExtractor>(m_locator.get<HttpClient>().get());
        });
    }

    void loadsAndReplaces()
    {
        QVERIFY(!getAIAnalysisService(m_locator));
        QCOMPARE(load(answer(config())), std::nullopt);
        const auto first = getAIAnalysisService(m_locator);
        QVERIFY(first && first->isAvailable());
        QVERIFY(logged.contains("[AIService] Parsed config: enabled=true, providers=1"));
        QVERIFY(logged.contains("[AIService] Registered: isAvailable=true"));
        const QString configLine = logged.filter("[AIService] Backend AI config: ").value(0);
        QVERIFY(configLine.contains("claude-x"));
        for (const QString &line : std::as_const(logged)) {
            QVERIFY2(!line.contains("apiKey"), qPrintable(line));
            QVERIFY(!line.contains(QLatin1String(key)));
        }

        QCOMPARE(load(answer(config())), std::nullopt);
        QVERIFY(getAIAnalysisService(m_locator) != first);
    }

    // The program always offers the relay; only a backend that says it
    // relays gets the calls, and one that still sends keys is called
    // around it, as before.
    void theRelayIsUsedOnlyWhenTheBackendSaysSo()
    {
        const AIRelayAccess relay { QUrl(QStringLiteral("https://backend.test")), nullptr };
        QCOMPARE(load(answer(config()), relay), std::nullopt);
        const HttpRequest direct
            = getAIAnalysisService(m_locator)->providers()[0]->buildRequest("p");
        QCOMPARE(direct.url.host(), QStringLiteral("api.anthropic.com"));
        QCOMPARE(direct.headers.first(), qMakePair(QByteArray("x-api-key"), QByteArray(key)));

        Json relayed = config();
        relayed["relay"] = true;
        relayed["providers"][0].erase("apiKey");
        QCOMPARE(load(answer(relayed), relay), std::nullopt);
        const auto service = getAIAnalysisService(m_locator);
        QVERIFY(service->isAvailable());
        QCOMPARE(service->providers()[0]->buildRequest("p").url.toString(),
                 QStringLiteral("https://backend.test/api/ai/relay/p1/v1/messages"));
    }

    void failuresKeepOrInstallAService()
    {
        QCOMPARE(load(answer(config(false))), QStringLiteral("Failed to load AI configuration"));
        const auto disabled = getAIAnalysisService(m_locator);
        QVERIFY(disabled && !disabled->isAvailable());
        QVERIFY(logged.filter("[AIService] Failed to load AI config: ").size() == 1);
        for (const QString &line : std::as_const(logged))
            QVERIFY(!line.contains(QLatin1String(key)));

        QCOMPARE(load(answer(config())), std::nullopt);
        const auto working = getAIAnalysisService(m_locator);
        QCOMPARE(load(failing()), QStringLiteral("Failed to load AI configuration"));
        QCOMPARE(getAIAnalysisService(m_locator), working);
    }
};

QTEST_GUILESS_MAIN(TestAIServiceRegistration)
#include "tst_aiserviceregistration.moc"
