// The AI chain run both ways against fake services on 127.0.0.1: direct with
// the keys in the configuration, and relayed through a real marbleweft-server
// that keeps the keys. What the relay refuses, its rate and time limits, and
// that keys reach neither answers nor the log.

#include "AiRelay.h"
#include "Database.h"
#include "FakeAIService.h"
#include "InMemorySecureStore.h"
#include "ServerProcess.h"
#include "TestSupport.h"
#include "ai/AIAnalysisService.h"
#include "ai/AIProviderException.h"
#include "ai/BackendTokenSource.h"
#include "backend/BackendApiClient.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Format = FakeAIService::Format;

namespace {

const char *const password = "correct horse";

const QByteArray shopPage = "<html><head><meta property=\"og:title\" content=\"Desk Lamp\"><meta "
                            "property=\"og:price:amount\" content=\"29.99\">"
                            "</head><body><h1>Desk Lamp</h1></body></html>";

QString text(const Json &value, const char *key)
{
    return value.is_object() && value.contains(key) && value[key].is_string()
        ? QString::fromStdString(value[key].get<std::string>())
        : QString();
}

// A token the test hands out; renewing swaps in `renewed` once.
class TestTokens : public AccessTokenSource
{
public:
    explicit TestTokens(QString token, QString renewed = {})
        : m_token(std::move(token))
        , m_renewed(std::move(renewed))
    { }

    std::optional<QString> accessToken() const override { return m_token; }
    QCoro::Task<bool> renewAccessToken(QString refused) override
    {
        ++renewals;
        if (refused != m_token)
            co_return true; // renewed meanwhile
        if (m_renewed.isEmpty())
            co_return false;
        m_token = std::exchange(m_renewed, QString());
        co_return true;
    }

    int renewals = 0;

private:
    QString m_token;
    QString m_renewed;
};

// One provider of the company, as the operator adds it and as a direct
// configuration names it.
struct Provider
{
    const char *id;
    const char *kind;
    const FakeAIService *fake;
    QString key;
    int priority = 1;
    bool enabled = true;
    QString model = QStringLiteral("m-1");
};

const char *formatName(Format format)
{
    switch (format) {
    case Format::Claude:
        return "claude";
    case Format::OpenAI:
        return "openai";
    case Format::Gemini:
        return "gemini";
    case Format::Mistral:
        return "mistral";
    case Format::Ollama:
        return "ollama";
    }
    return "";
}

// The header each service's key travels in.
QByteArray keyHeader(Format format)
{
    switch (format) {
    case Format::Claude:
        return "x-api-key";
    case Format::Gemini:
        return "x-goog-api-key";
    case Format::Ollama:
        return {};
    case Format::OpenAI:
    case Format::Mistral:
        break;
    }
    return "authorization";
}

// A connection of the test's own to a server's database, as another server
// process holds one.
std::unique_ptr<Database> openStorage(const ServerProcess &server, const QString &name)
{
    DatabaseAddress address;
    const QStringList storage = server.storageArguments();
    const qsizetype database = storage.indexOf(QStringLiteral("--database"));
    if (database >= 0)
        address.postgresUrl = storage.at(database + 1);
    else
        address.sqliteFile = storage.at(storage.indexOf(QStringLiteral("--data-dir")) + 1)
            + QStringLiteral("/marbleweft.sqlite");
    auto db = std::make_unique<Database>(address, name);
    db->open();
    return db;
}

} // namespace

class ServerAiRelayTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ServerProcess> m_server;
    QString m_token; // a plain user's
    QStringList m_added;
    HttpClient m_client;
    UrlProductExtractor m_extractor { &m_client, 2s };
    FakeHttpServer m_shop;

    static bool startWith(ServerProcess &server, const QStringList &arguments)
    {
        if (!server.start(arguments))
            return false;
        // The first account is the administrator; the relay serves plain users.
        call(server.url(QStringLiteral("/api/auth/register")), "POST",
             Json { { "email", "admin@example.com" },
                    { "password", password },
                    { "consent", Json { { "technical", true } } } });
        return server
                   .admin({ "user", "add", "user@example.com", "--role", "user" },
                          QByteArray(password) + '\n')
                   .exitCode
            == 0;
    }

    static QString signIn(ServerProcess &server)
    {
        const Answer answer
            = call(server.url(QStringLiteral("/api/auth/login")), "POST",
                   Json { { "email", "user@example.com" }, { "password", password } });
        return text(answer.body, "accessToken");
    }

    void add(const Provider &provider, ServerProcess *server = nullptr)
    {
        ServerProcess &on = server ? *server : *m_server;
        QStringList arguments { "ai",
                                "add",
                                provider.id,
                                "--provider",
                                provider.kind,
                                "--model",
                                provider.model,
                                "--name",
                                QStringLiteral("AI ") + provider.id,
                                "--priority",
                                QString::number(provider.priority),
                                "--base-url",
                                provider.fake->origin() };
        if (!provider.enabled)
            arguments << "--disabled";
        QCOMPARE(on.admin(arguments, provider.key.toUtf8() + '\n').exitCode, 0);
        if (!server)
            m_added << provider.id;
    }

    static Json directConfig(const QList<Provider> &providers)
    {
        Json list = Json::array();
        for (const Provider &provider : providers)
            list.push_back(Json { { "id", provider.id },
                                  { "provider", provider.kind },
                                  { "name", std::string("AI ") + provider.id },
                                  { "apiKey", provider.key.toStdString() },
                                  { "model", provider.model.toStdString() },
                                  { "baseUrl", provider.fake->origin().toStdString() },
                                  { "enabled", provider.enabled },
                                  { "priority", provider.priority } });
        return Json { { "enabled", true }, { "providers", list } };
    }

    Json servedConfig(ServerProcess &server, const QString &token)
    {
        const Answer answer
            = call(server.url(QStringLiteral("/api/config/ai")), "GET", nullptr, token);
        return answer.body["data"];
    }

    std::unique_ptr<AIAnalysisService> chain(const Json &config,
                                             std::shared_ptr<AccessTokenSource> tokens = nullptr,
                                             ServerProcess *server = nullptr)
    {
        std::optional<AIRelayAccess> relay;
        if (tokens)
            relay = AIRelayAccess { (server ? server : m_server.get())->url(), std::move(tokens) };
        auto made = std::make_unique<AIAnalysisService>(AIConfig::fromJson(config), &m_client,
                                                        &m_extractor, std::move(relay));
        made->setTimeLimits(2s, 5s);
        return made;
    }

    QString page() const { return m_shop.url("/lamp").toString(); }

    HttpRequest relayRequest(const ServerProcess &server, const QString &token) const
    {
        HttpRequest request;
        request.method = "POST";
        request.url = server.url(QStringLiteral("/api/ai/relay/main/v1/messages"));
        request.body = R"({"model":"m-1","messages":[]})";
        request.headers = { { "Content-Type", "application/json" },
                            { "Authorization", "Bearer " + token.toLatin1() } };
        request.timeout = 30s;
        return request;
    }

    Answer relayRaw(const QString &path, const QByteArray &body, const QString &token)
    {
        return callRaw(m_server->url(QStringLiteral("/api/ai/relay/") + path), "POST", body, token);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop.route("GET", "/lamp", FakeResponse::html(shopPage));
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(startWith(*m_server, { "--ai-relay-calls-per-minute", "1000" }),
                 qPrintable(m_server->output()));
        m_token = signIn(*m_server);
        QVERIFY(!m_token.isEmpty());
    }

    void cleanup()
    {
        for (const QString &id : std::as_const(m_added))
            m_server->admin({ "ai", "remove", id });
        m_added.clear();
    }

    void cleanupTestCase() { m_server.reset(); }

    // Order, fallback decisions, outcomes and wire bodies are the same
    // whether the program holds the keys or the server relays.
    void theChainRunsTheSameBothWays_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("claudeLine"); // what the Claude provider logs, if anything
        QTest::addColumn<QString>("provider"); // empty: the rule-based pipeline read it
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QList<int>>("calls"); // requests each service got
        QTest::newRow("the first answers")
            << 0 << QString() << "AI first" << QString() << QList<int> { 1, 0, 0 };
        QTest::newRow("worth retrying moves on")
            << 1 << "Claude error: 429 - rate limit exceeded"
            << "AI third" << QString() << QList<int> { 1, 1, 1 };
        QTest::newRow("an unreadable answer stops")
            << 2 << "Claude error: 503 - service_unavailable" << QString()
            << "Failed to parse AI response as JSON" << QList<int> { 1, 1, 0 };
        QTest::newRow("all fail") << 3 << "Claude error: 529 - Overloaded" << QString()
                                  << "Overloaded" << QList<int> { 1, 1, 1 };
    }

    void theChainRunsTheSameBothWays()
    {
        QFETCH(int, scenario);
        QFETCH(QString, claudeLine);
        QFETCH(QString, provider);
        QFETCH(QString, reason);
        QFETCH(QList<int>, calls);
        QList<QByteArray> sentBodies;
        QList<QByteArray> answers;
        for (const bool relayed : { false, true }) {
            FakeAIService claude(Format::Claude, "k-claude-0123456789");
            FakeAIService openai(Format::OpenAI, "k-openai-0123456789");
            FakeAIService mistral(Format::Mistral, "k-mistral-0123456789");
            const Json lamp { { "name", "Desk Lamp" }, { "price", 29.99 } };
            switch (scenario) {
            case 0:
                claude.answerWith(lamp);
                break;
            case 1:
                claude.fail(429, "rate limit exceeded");
                openai.answerEmpty();
                mistral.answerWith(lamp);
                break;
            case 2:
                claude.fail(503, "service_unavailable");
                openai.answerText("I am unable to help with that.");
                break;
            default:
                for (FakeAIService *fake : { &claude, &openai, &mistral })
                    fake->fail(529, "Overloaded");
            }
            const QList<Provider> providers {
                { "third", "mistral", &mistral, "k-mistral-0123456789", 3 },
                { "off", "claude", &claude, "k-claude-0123456789", 0, false },
                { "second", "openai", &openai, "k-openai-0123456789", 2 },
                { "first", "claude", &claude, "k-claude-0123456789", 1 },
            };
            std::unique_ptr<AIAnalysisService> service;
            if (relayed) {
                for (const Provider &entry : providers)
                    add(entry);
                const Json served = servedConfig(*m_server, m_token);
                QVERIFY(!QByteArray::fromStdString(served.dump()).contains("k-"));
                service = chain(served, std::make_shared<TestTokens>(m_token));
            } else {
                service = chain(directConfig(providers));
            }
            QVERIFY(service->isAvailable());
            QCOMPARE(service->providers().size(), size_t(3));
            if (!claudeLine.isEmpty())
                QTest::ignoreMessage(QtInfoMsg, qPrintable(claudeLine));
            const ExtractionResult result = await(service->analyzeUrl(page()));
            QCOMPARE(result.method,
                     provider.isEmpty() ? ExtractionMethod::RuleBased : ExtractionMethod::AI);
            QCOMPARE(result.providerName.value_or(QString()), provider);
            QCOMPARE(result.fallbackReason.value_or(QString()), reason);
            QCOMPARE(QList<int>({ int(claude.serviceRequests().size()),
                                  int(openai.serviceRequests().size()),
                                  int(mistral.serviceRequests().size()) }),
                     calls);
            const FakeRequest sent = claude.serviceRequests().first();
            QCOMPARE(sent.header("x-api-key"), QByteArray("k-claude-0123456789"));
            QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
            sentBodies << sent.body;
            answers << QByteArray::fromStdString(result.data ? result.data->dump() : "");
        }
        QCOMPARE(sentBodies[1], sentBodies[0]);
        QCOMPARE(answers[1], answers[0]);
    }

    void everyKindIsRelayedWithItsKey_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("model");
        for (const Format format :
             { Format::Claude, Format::OpenAI, Format::Gemini, Format::Mistral, Format::Ollama })
            QTest::newRow(formatName(format)) << format << QStringLiteral("m-1");
        QTest::newRow("gemini, model with a space") << Format::Gemini << QStringLiteral("m 1.5");
    }

    void everyKindIsRelayedWithItsKey()
    {
        QFETCH(Format, format);
        QFETCH(QString, model);
        const QString key = QStringLiteral("key-of-") + formatName(format);
        FakeAIService fake(format, key);
        fake.answerWith({ { "name", "Desk Lamp" } });
        Provider provider { "only", formatName(format), &fake, key };
        provider.model = model;
        add(provider);
        const auto service
            = chain(servedConfig(*m_server, m_token), std::make_shared<TestTokens>(m_token));
        const ExtractionResult result = await(service->analyzeUrl(page()));
        QCOMPARE(result.method, ExtractionMethod::AI);
        QCOMPARE(text(*result.data, "name"), QStringLiteral("Desk Lamp"));
        QCOMPARE(fake.serviceRequests().size(), 1);
        const FakeRequest sent = fake.serviceRequests().first();
        QCOMPARE(sent.path, fake.path(model));
        if (!keyHeader(format).isEmpty())
            QVERIFY(sent.header(keyHeader(format)).endsWith(key.toUtf8()));
        if (format == Format::Claude)
            QCOMPARE(sent.header("anthropic-version"), QByteArray("2023-06-01"));
        // The user's token is for the server only.
        QVERIFY(!sent.header("authorization").contains(m_token.toUtf8()));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        const QByteArray small = R"({"model":"m-1","messages":[]})";
        QTest::newRow("unknown provider") << "nobody/v1/messages" << small << true << 404;
        QTest::newRow("disabled provider") << "off/v1/messages" << small << true << 404;
        QTest::newRow("another path") << "main/v1/complete" << small << true << 404;
        QTest::newRow("another kind's path") << "main/v1/chat/completions" << small << true << 404;
        QTest::newRow("a longer path") << "main/v1/messages/batches" << small << true << 404;
        QTest::newRow("climbing out") << "main/v1/messages/../../x" << small << true << 404;
        QTest::newRow("no path") << "main" << small << true << 404;
        QTest::newRow("oversized body")
            << "main/v1/messages" << QByteArray(600 * 1024, ' ') + small << true << 413;
        QTest::newRow("not an object") << "main/v1/messages" << QByteArray("[1]") << true << 400;
        QTest::newRow("anonymous") << "main/v1/messages" << small << false << 401;
    }

    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        FakeAIService claude(Format::Claude, "k-claude-refusals");
        add({ "main", "claude", &claude, "k-claude-refusals" });
        add({ "off", "claude", &claude, "k-claude-refusals", 2, false });
        const Answer answer = relayRaw(path, body, signedIn ? m_token : QString());
        QCOMPARE(answer.status, status);
        QVERIFY(answer.header("x-ai-relay").isEmpty());
        QCOMPARE(claude.serviceRequests().size(), 0);
        QVERIFY(!answer.raw.contains("k-claude"));
    }

    void onlyTheConfiguredGeminiModelIsRelayed()
    {
        FakeAIService gemini(Format::Gemini, "k-gemini");
        add({ "g", "gemini", &gemini, "k-gemini" });
        const QByteArray body = R"({"contents":[]})";
        QCOMPARE(relayRaw("g/v1beta/models/other:generateContent", body, m_token).status, 404);
        QCOMPARE(relayRaw("g/v1beta/models/m-1:streamGenerateContent", body, m_token).status, 404);
        QCOMPARE(relayRaw("g/v1beta/models/m-1:generateContent", body, m_token).status, 200);
        QCOMPARE(gemini.serviceRequests().size(), 1);
    }

    void nothingIsRelayedWhileAiIsOff()
    {
        FakeAIService claude(Format::Claude, "k-claude-off");
        add({ "main", "claude", &claude, "k-claude-off" });
        const QByteArray body = R"({"model":"m-1","messages":[]})";
        QCOMPARE(m_server->admin({ "ai", "off" }).exitCode, 0);
        QCOMPARE(relayRaw("main/v1/messages", body, m_token).status, 403);
        QCOMPARE(m_server->admin({ "ai", "on" }).exitCode, 0);
        QCOMPARE(relayRaw("main/v1/messages", body, m_token).status, 200);
        QCOMPARE(claude.serviceRequests().size(), 1);
    }

    // The service's own answers come back as they are (status and body),
    // marked as the service's; a key it echoes is replaced.
    void answersPassThroughWithoutTheKey()
    {
        const QString key = QStringLiteral("sk-echoed-secret-4711");
        FakeAIService openai(Format::OpenAI, key);
        add({ "o", "openai", &openai, key });
        openai.answerBody(R"({"error":{"message":"Quota exceeded for key sk-echoed-secret-4711"}})",
                          429);
        const QByteArray body = R"({"model":"m-1","messages":[]})";
        const Answer answer = relayRaw("o/v1/chat/completions", body, m_token);
        QCOMPARE(answer.status, 429);
        QCOMPARE(answer.header("x-ai-relay"), QByteArray("provider"));
        QCOMPARE(text(answer.body["error"], "message"),
                 QStringLiteral("Quota exceeded for key [redacted]"));
        QCOMPARE(openai.serviceRequests().first().body, body);
        // An answer past the bound is not passed on.
        openai.answerBody(QByteArray(5 * 1024 * 1024, ' ') + "{}");
        const Answer huge = relayRaw("o/v1/chat/completions", body, m_token);
        QCOMPARE(huge.status, 502);
        QVERIFY(huge.header("x-ai-relay").isEmpty());

        // The service's 401 (a key it refuses) is not the session's: the
        // program does not renew its token for it.
        FakeAIService claude(Format::Claude, "the-right-key-123");
        add({ "c", "claude", &claude, "a-wrong-key-12345", 0 });
        auto tokens = std::make_shared<TestTokens>(m_token);
        const auto service = chain(servedConfig(*m_server, m_token), tokens);
        QTest::ignoreMessage(QtInfoMsg, "Claude error: 401 - invalid x-api-key");
        const ExtractionResult result = await(service->analyzeUrl(page()));
        QCOMPARE(result.method, ExtractionMethod::RuleBased);
        QCOMPARE(tokens->renewals, 0);

        // The calls are logged (provider, status, time), and nothing more.
        QVERIFY(m_server->output().contains(QLatin1String("[ai-relay] openai answered 429")));
        for (const QString &secret : { key, QStringLiteral("a-wrong-key-12345") })
            QVERIFY2(!m_server->output().contains(secret), "a key in the server's log");
        QVERIFY2(!m_server->output().contains(QLatin1String("Desk Lamp")),
                 "a prompt in the server's log");
        const QByteArray config
            = call(m_server->url(QStringLiteral("/api/config/ai")), "GET", nullptr, m_token).raw;
        QVERIFY(!config.contains("secret") && !config.contains("wrong-key"));
        QVERIFY(!config.contains(openai.origin().toUtf8())); // nor where the services are
    }

    // A token that expired since the backend client last renewed it is
    // renewed once, and the request goes again.
    void anExpiredTokenIsRenewedAndTheCallRepeated()
    {
        FakeAIService claude(Format::Claude, "k-claude-renewal");
        claude.answerWith({ { "name", "Desk Lamp" } });
        add({ "main", "claude", &claude, "k-claude-renewal" });
        auto tokens = std::make_shared<TestTokens>(QStringLiteral("expired"), m_token);
        const auto service = chain(servedConfig(*m_server, m_token), tokens);
        const ExtractionResult result = await(service->analyzeUrl(page()));
        QCOMPARE(result.method, ExtractionMethod::AI);
        QCOMPARE(tokens->renewals, 1);
        QCOMPARE(claude.serviceRequests().size(), 1);
    }

    // The program's own backend client as the token source: its renewal
    // after the access token expired on the server.
    void theBackendClientRenewsForTheRelay()
    {
        FakeAIService claude(Format::Claude, "k-claude-backend");
        claude.answerWith({ { "name", "Desk Lamp" } });
        add({ "main", "claude", &claude, "k-claude-backend" });
        auto store = std::make_shared<InMemorySecureStore::State>();
        auto backend = std::make_shared<BackendApiClient>(
            m_server->url(), std::make_unique<InMemorySecureStore>(store));
        await(backend->login(QStringLiteral("user@example.com"), QString::fromLatin1(password),
                             false));
        const Json served = await(backend->getAIConfig());
        const QString first = *backend->accessToken();
        m_server->sql(QStringLiteral("UPDATE access_tokens SET expires_at = 0"));
        const auto service = chain(served, std::make_shared<BackendTokenSource>(backend));
        const ExtractionResult result = await(service->analyzeUrl(page()));
        QCOMPARE(result.method, ExtractionMethod::AI);
        QVERIFY(*backend->accessToken() != first);
        m_token = signIn(*m_server); // the fixture's token expired with the others
    }

    // A configuration that relays, without a backend to relay through
    // (marbleweft-extract --ai-config with the server's answer): no provider
    // is called, the rule-based pipeline reads the page.
    void aRelayedConfigurationNeedsTheBackend()
    {
        FakeAIService claude(Format::Claude, "k-claude-nobackend");
        add({ "main", "claude", &claude, "k-claude-nobackend" });
        QTest::ignoreMessage(QtInfoMsg,
                             "[AIService] The AI calls go through a backend relay; no backend "
                             "given, so the AI providers are left out");
        const auto service = chain(servedConfig(*m_server, m_token));
        QVERIFY(!service->isAvailable());
        QCOMPARE(await(service->analyzeUrl(page())).method, ExtractionMethod::RuleBased);
        QCOMPARE(claude.serviceRequests().size(), 0);
    }

    // Per-user rate and the time limit, shortened on a server of their own.
    void rateAndTimeLimits()
    {
        ServerProcess server;
        QVERIFY2(
            startWith(server,
                      { "--ai-relay-calls-per-minute", "2", "--ai-relay-time-limit-ms", "300" }),
            qPrintable(server.output()));
        const QString token = signIn(server);
        FakeAIService claude(Format::Claude, "k-claude-limits");
        add({ "main", "claude", &claude, "k-claude-limits" }, &server);
        const QByteArray body = R"({"model":"m-1","messages":[]})";
        const auto relay = [&](const QString &as) {
            return callRaw(server.url(QStringLiteral("/api/ai/relay/main/v1/messages")), "POST",
                           body, as);
        };

        claude.setDelay(3s);
        const Answer late = relay(token);
        QCOMPARE(late.status, 504);
        QVERIFY(text(late.body["error"], "message").contains(QLatin1String("timed out")));
        claude.setDelay(0ms);
        QCOMPARE(relay(token).status, 200);
        const Answer over = relay(token);
        QCOMPARE(over.status, 429);
        QVERIFY(over.header("retry-after").toInt() > 0);
        // The chain moves on past a relay that says "rate limit".
        QVERIFY(AIProviderException::shouldFallbackForError(text(over.body["error"], "message")));

        // Another user's calls count apart.
        const Answer admin
            = call(server.url(QStringLiteral("/api/auth/login")), "POST",
                   Json { { "email", "admin@example.com" }, { "password", password } });
        QCOMPARE(relay(text(admin.body, "accessToken")).status, 200);

        const QByteArray metrics = callRaw(server.url(QStringLiteral("/metrics")), "GET", {}).raw;
        QVERIFY(metrics.contains(
            R"(marbleweft_ai_relay_calls_total{provider="claude",status="200"} 2)"));
        QVERIFY(metrics.contains(
            R"(marbleweft_ai_relay_calls_total{provider="claude",status="429"} 1)"));
        QVERIFY(metrics.contains(
            R"(marbleweft_ai_relay_calls_total{provider="claude",status="504"} 1)"));
        QVERIFY(!server.output().contains(QLatin1String("k-claude-limits")));
    }

    // Two server processes on one database, each with several database
    // threads, take a user's calls sent to both at once: together they let
    // the limit through, not the limit each.
    void theRateHoldsAcrossServersOnOneDatabase()
    {
        constexpr int limit = 5;
        const QStringList options { "--ai-relay-calls-per-minute", QString::number(limit),
                                    "--database-threads", "4" };
        ServerProcess first;
        QVERIFY2(startWith(first, options), qPrintable(first.output()));
        ServerProcess second(ServerProcess::SameStorageAs { first });
        QVERIFY2(second.start(options), qPrintable(second.output()));
        const QString token = signIn(first);
        FakeAIService claude(Format::Claude, "k-claude-shared");
        claude.answerWith({ { "name", "Desk Lamp" } });
        add({ "main", "claude", &claude, "k-claude-shared" }, &first);

        for (int round = 0; round < 2; ++round) {
            std::vector<QCoro::Task<Outcome<HttpResponse>>> calls;
            calls.reserve(6 * limit);
            for (int i = 0; i < 6 * limit; ++i)
                calls.push_back(
                    capture(m_client.send(relayRequest(i % 2 ? second : first, token))));
            int passed = 0;
            int refused = 0;
            for (const Outcome<HttpResponse> &outcome : await(gather(std::move(calls)))) {
                QVERIFY2(outcome.ok(), qPrintable(outcome.errorText()));
                const HttpResponse &answer = *outcome.value;
                if (answer.status == 200) {
                    ++passed;
                } else {
                    QCOMPARE(answer.status, 429);
                    const int wait = answer.header("retry-after").toInt();
                    QVERIFY2(wait >= 1 && wait <= 60, answer.header("retry-after").constData());
                    ++refused;
                }
            }
            QCOMPARE(passed, limit);
            QCOMPARE(refused, 5 * limit);
            // The user's window ends (as a minute later): both servers count anew.
            first.sql(
                QStringLiteral("UPDATE ai_relay_calls SET window_start = window_start - 60000"));
        }
        QCOMPARE(claude.serviceRequests().size(), 2 * limit);
    }

    // The count as two processes' connections keep it: one window per
    // user, opened again once it ended, and only ended ones removed.
    void theCountIsKeptInTheDatabase()
    {
        const auto db = openStorage(*m_server, QStringLiteral("rate-a"));
        const auto other = openStorage(*m_server, QStringLiteral("rate-b"));
        AiRelayLimits limits;
        limits.callsPerWindow = 3;
        AiRelayRate here(*db, limits);
        AiRelayRate there(*other, limits);
        const QString user = QStringLiteral("rate-user");
        QCOMPARE(here.take(user), 0);
        QCOMPARE(there.take(user), 0);
        QCOMPARE(here.take(user), 0);
        const qint64 wait = there.take(user);
        QVERIFY2(wait >= 59 && wait <= 60, qPrintable(QString::number(wait)));
        QVERIFY(here.take(user) > 0);
        QCOMPARE(there.take(QStringLiteral("rate-someone-else")), 0);

        const QString age = QStringLiteral(
            "UPDATE ai_relay_calls SET window_start = window_start - ? WHERE user_id = ?");
        m_server->sql(age, { qint64(59000), user });
        QVERIFY(there.take(user) > 0); // a second of the window is left
        m_server->sql(age, { qint64(1000), user });
        QCOMPARE(there.take(user), 0);
        QCOMPARE(here.take(user), 0);

        // A window opened before the clock was set back by an hour starts again.
        m_server->sql(age, { qint64(-3600000), user });
        QCOMPARE(there.take(user), 0);

        m_server->sql(age, { qint64(3600000 + 60000), user });
        here.removeExpired();
        const QList<QVariantList> left = m_server->sql(QStringLiteral(
            "SELECT user_id, calls FROM ai_relay_calls WHERE user_id LIKE 'rate-%'"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().value(0).toString(), QStringLiteral("rate-someone-else"));
        QCOMPARE(left.first().value(1).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(ServerAiRelayTest)
#include "tst_serverairelay.moc"
