// marbleweft-extract --ai-config and --webview as a user runs them.

#include "FakeAIService.h"
#include "ToolRun.h"

#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

const char *const key = "mistral-key-do-not-print";

const QByteArray page
    = "<html><head><meta property='og:title' content='Oak Chair'>"
      "<meta property='og:price:amount' content='89.00'></head><body></body></html>";

} // namespace

class TestExtractAICommand : public QObject
{
    Q_OBJECT

private:
    ToolRun run(const QStringList &arguments)
    {
        return runTool(QStringLiteral(MARBLEWEFT_EXTRACT_TOOL), arguments,
                       std::chrono::milliseconds(60000));
    }

    QString writeConfig(const Json &config)
    {
        const QString path = m_dir.filePath(QStringLiteral("ai-%1.json").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(QByteArray::fromStdString(config.dump()));
        return path;
    }

    static Json provider(const FakeAIService &fake, bool withModel = true)
    {
        Json entry = { { "id", "m1" },
                       { "provider", "mistral" },
                       { "name", "Company Mistral" },
                       { "apiKey", key },
                       { "baseUrl", fake.origin().toStdString() } };
        if (withModel)
            entry["model"] = "mistral-small";
        return entry;
    }

    QTemporaryDir m_dir;
    int m_files = 0;

private Q_SLOTS:
    void aiAnswersAndFallbacks()
    {
        FakeAIService mistral(FakeAIService::Format::Mistral, key);
        mistral.server().route("GET", "/chair", FakeResponse::html(page));
        mistral.answerWith({ { "name", "Oak Chair" }, { "price", 89 }, { "currency", "EUR" } });
        const QString address = mistral.server().url("/chair").toString();

        ToolRun result = run({ "--ai-config",
                               writeConfig({ { "enabled", true },
                                             { "providers", Json::array({ provider(mistral) }) } }),
                               address });
        QCOMPARE(result.status, 0);
        QCOMPARE(result.lines.size(), 1);
        const Json &line = result.lines.first();
        QCOMPARE(line["name"], Json("Oak Chair"));
        QCOMPARE(line["price"], Json("89"));
        QCOMPARE(line["currency"], Json("EUR"));
        QCOMPARE(line["method"], Json("ai"));
        QCOMPARE(line["provider"], Json("Company Mistral"));
        QVERIFY(line["fallbackReason"].is_null());
        QCOMPARE(mistral.serviceRequests().size(), 1);

        mistral.fail(429, "Requests rate limit exceeded");
        result = run({ "--ai-config="
                           + writeConfig({ { "enabled", true },
                                           { "providers", Json::array({ provider(mistral) }) } }),
                       address });
        QCOMPARE(result.lines.size(), 1);
        QCOMPARE(result.lines.first()["method"], Json("ruleBased"));
        QCOMPARE(result.lines.first()["name"], Json("Oak Chair"));
        QVERIFY(result.lines.first()["provider"].is_null());
        QCOMPARE(result.lines.first()["fallbackReason"], Json("Requests rate limit exceeded"));

        result = run({ "--ai-config", writeConfig({ { "enabled", false } }), address });
        QCOMPARE(result.lines.first()["fallbackReason"], Json("AI not configured or disabled"));
    }

    void unusableConfiguration()
    {
        FakeAIService mistral(FakeAIService::Format::Mistral, key);
        const ToolRun result
            = run({ "--ai-config",
                    writeConfig({ { "enabled", true },
                                  { "providers", Json::array({ provider(mistral, false) }) } }),
                    mistral.server().url("/chair").toString() });
        QCOMPARE(result.status, 2);
        QVERIFY(result.errors.contains("model"));
        QVERIFY(!result.errors.contains(key));
        QVERIFY(result.lines.isEmpty());
    }

    void webViewModeReadsPlainShops()
    {
        FakeAIService host(FakeAIService::Format::Ollama);
        host.server().route("GET", "/chair", FakeResponse::html(page));
        const ToolRun result = run({ "--webview", host.server().url("/chair").toString() });
        QCOMPARE(result.status, 0);
        QCOMPARE(result.lines.size(), 1);
        QCOMPARE(result.lines.first()["name"], Json("Oak Chair"));
    }
};

QTEST_GUILESS_MAIN(TestExtractAICommand)
#include "tst_extractaicommand.moc"
