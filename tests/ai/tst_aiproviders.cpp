// The five wire formats against fake services on 127.0.0.1 that follow each
// provider's public documentation.

#include "FakeAIService.h"
#include "TestSupport.h"
#include "ai/AIAnalysisService.h"
#include "ai/AIPrompt.h"
#include "ai/AIProviderException.h"
#include "ai/AIServiceOrigins.h"
#include "net/HttpClient.h"

#include <QtTest>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Format = FakeAIService::Format;

// Makes the type known to Qt's meta-type system, through which the test tables store the format
// column and QFETCH reads it back.
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(AIProviderType)

namespace {

// A distinctive value, so that searching an address or a failure text for it shows whether the key
// got out.
const char *const secretKey = "sk-live-0123456789abcdef";

// Each part feeds a check on the prompt: the og:title with its apostrophe, the JSON-LD block, and
// the body text. The heading and the paragraph are joined without a separator, giving "Runner49,90
// €", which is 6 + 7 = 13 characters and the length claudeDiagnosticLines expects.
const QByteArray productPage = "<html><head><meta property=\"og:title\" content=\"Men's "
                               "Shoes\"><script type=\"application/ld+json\">"
                               "{\"@type\":\"Product\",\"name\":\"Runner\"}</script></"
                               "head><body><h1>Runner</h1><p>49,90 €</p></body></html>";

// Maps the fake's wire format to the provider type under test, so one format column can drive both
// sides.
AIProviderType typeOf(Format format)
{
    switch (format) {
    case Format::Claude:
        return AIProviderType::Claude;
    case Format::OpenAI:
        return AIProviderType::OpenAI;
    case Format::Gemini:
        return AIProviderType::Gemini;
    case Format::Mistral:
        return AIProviderType::Mistral;
    case Format::Ollama:
        return AIProviderType::Ollama;
    }
    // Reached only by a value without a case above, so a Format added later needs its own case or
    // it would be tested as Claude.
    return AIProviderType::Claude;
}

// Hands out whatever token the test set last.
class SettableTokens : public AccessTokenSource
{
public:
    // Reads the member on each call, so a test can change the token between two requests and see
    // whether the provider asks again.
    std::optional<QString> accessToken() const override { return token; }
    // Reports that no renewal took place and leaves the token alone.
    QCoro::Task<bool> renewAccessToken(QString) override { co_return false; }
    QString token = QStringLiteral("token-1");
};

// What run() caught, with at most one member filled. A failure from the provider keeps its
// message, details and fallback flag, while other exceptions, such as timeouts and decoding
// errors, survive only as text. Tests rely on this split to tell which kind of failure came out.
struct ProviderOutcome
{
    std::optional<AIExtractionResult> result;
    std::optional<AIProviderException> failure;
    QString otherFailure;
};

} // namespace

// Most tests here point a provider at a local fake through provider(), send one page through run()
// and inspect the outcome or the recorded request. defaultOrigins and relayedRequests instead call
// buildRequest() and look at the request without sending it.
class TestAIProviders : public QObject
{
    Q_OBJECT

private:
    // Builds a provider whose base address is the fake's origin, so its requests stay local. It
    // also registers "/page" on the same server, which means one fake plays both the shop and the
    // AI service. The fake must outlive the returned provider.
    std::unique_ptr<AIProvider> provider(FakeAIService &fake, Format format,
                                         const QString &key = QString::fromLatin1(secretKey))
    {
        AIProviderConfig config;
        config.provider = typeOf(format);
        config.name = QStringLiteral("Company AI");
        config.apiKey = key;
        config.model = QStringLiteral("model-7");
        config.baseUrl = fake.origin();
        fake.server().route("GET", "/page", FakeResponse::html(productPage));
        auto made = AIAnalysisService::makeProvider(config, &m_client);
        // Keeps the timeout case short: the 3 s delay in transportAndBodyFailures lies beyond both
        // limits.
        made->setTimeLimits(2s, 500ms);
        return made;
    }

    // Turns every std::exception into data so that a test can assert on it after the await. The
    // AIProviderException handler stands first because it keeps the structured fields, which the
    // general handler would reduce to the text of what().
    ProviderOutcome run(AIProvider &provider, const QString &url)
    {
        ProviderOutcome outcome;
        try {
            outcome.result = await(provider.analyze(url, AIFieldDefinition::defaults()));
        } catch (const AIProviderException &error) {
            outcome.failure = error;
        } catch (const std::exception &error) {
            outcome.otherFailure = QString::fromUtf8(error.what());
        }
        return outcome;
    }

    HttpClient m_client;

private Q_SLOTS:
    // One row per wire format. The order within bodyKeys matters, since it is compared with the
    // order of the keys in the body that was sent.
    void requestAndAnswer_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("keyHeader");
        QTest::addColumn<QByteArray>("keyValue");
        QTest::addColumn<QStringList>("bodyKeys");
        const QString key = QString::fromLatin1(secretKey);
        QTest::newRow("claude") << Format::Claude << "/v1/messages" << QByteArray("x-api-key")
                                << QByteArray(secretKey)
                                << QStringList { "model", "max_tokens", "system", "messages" };
        QTest::newRow("openai") << Format::OpenAI << "/v1/chat/completions"
                                << QByteArray("authorization") << QByteArray("Bearer ") + secretKey
                                << QStringList { "model", "max_tokens", "messages" };
        // The model from provider() goes into the path here, which is why "model" is absent from
        // the body keys.
        QTest::newRow("gemini") << Format::Gemini << "/v1beta/models/model-7:generateContent"
                                << QByteArray("x-goog-api-key") << QByteArray(secretKey)
                                << QStringList { "systemInstruction", "contents",
                                                 "generationConfig" };
        QTest::newRow("mistral") << Format::Mistral << "/v1/chat/completions"
                                 << QByteArray("authorization") << QByteArray("Bearer ") + secretKey
                                 << QStringList { "model", "max_tokens", "messages" };
        // No key header is expected for Ollama, and the empty name makes requestAndAnswer skip
        // that check.
        QTest::newRow("ollama") << Format::Ollama << "/api/generate" << QByteArray() << QByteArray()
                                << QStringList { "model", "system", "prompt", "stream", "options" };
    }

    void requestAndAnswer()
    {
        QFETCH(Format, format);
        QFETCH(QString, path);
        QFETCH(QByteArray, keyHeader);
        QFETCH(QByteArray, keyValue);
        QFETCH(QStringList, bodyKeys);
        FakeAIService fake(format, QString::fromLatin1(secretKey));
        // The answer comes wrapped in a Markdown code fence, as models often send it. The data
        // must come out without the fence, with the empty imageUrls list kept.
        fake.answerText("```json\n{\"name\": \"Runner\", \"price\": 49.9, \"imageUrls\": []}\n```");
        auto ai = provider(fake, format);
        const ProviderOutcome outcome = run(*ai, fake.origin() + "/page");
        QVERIFY2(outcome.result,
                 qPrintable(outcome.failure ? outcome.failure->toString() : outcome.otherFailure));
        QCOMPARE(QByteArray::fromStdString(outcome.result->data.dump()),
                 QByteArray("{\"name\":\"Runner\",\"price\":49.9,\"imageUrls\":[]}"));
        QCOMPARE(outcome.result->providerName, QStringLiteral("Company AI"));
        QCOMPARE(outcome.result->providerType, typeOf(format));
        QVERIFY(outcome.result->latencyMs >= 0);

        // The page fetch went to the same server, but only the call to the AI endpoint is counted
        // here.
        const QList<FakeRequest> requests = fake.serviceRequests();
        QCOMPARE(requests.size(), 1);
        const FakeRequest &request = requests.first();
        QCOMPARE(request.path, path);
        QVERIFY(request.query.isEmpty()); // the key never travels in the address
        if (!keyHeader.isEmpty())
            QCOMPARE(request.header(keyHeader), keyValue);
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        if (format == Format::Claude)
            QCOMPARE(request.header("anthropic-version"), QByteArray("2023-06-01"));

        // The ordered JSON type keeps the keys as they were sent. With the plain nlohmann::json
        // type they would be sorted, and the comparison with bodyKeys would fail.
        const Json body = request.json();
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, bodyKeys);
        const std::string system = AIPrompt::systemPrompt().toStdString();
        std::string prompt;
        // Each format puts the system prompt somewhere else, so each case checks its own place and
        // then pulls out the user prompt. The prompt text is checked once after the switch,
        // because it must be the same for all formats.
        switch (format) {
        case Format::Claude:
            QCOMPARE(body["max_tokens"], Json(4096));
            QCOMPARE(body["system"], Json(system));
            QCOMPARE(body["messages"].size(), size_t(1));
            QCOMPARE(body["messages"][0]["role"], Json("user"));
            prompt = body["messages"][0]["content"];
            break;
        case Format::OpenAI:
        case Format::Mistral:
            QCOMPARE(body["model"], Json("model-7"));
            // The system prompt is a message of its own and must come before the user message.
            QCOMPARE(body["messages"][0], Json({ { "role", "system" }, { "content", system } }));
            QCOMPARE(body["messages"][1]["role"], Json("user"));
            prompt = body["messages"][1]["content"];
            break;
        case Format::Gemini:
            // Json::array is spelled out because parts must be a list even with a single element:
            // the expected value is {"parts":[{"text":...}]}.
            QCOMPARE(body["systemInstruction"],
                     Json({ { "parts", Json::array({ { { "text", system } } }) } }));
            QCOMPARE(body["generationConfig"], Json({ { "maxOutputTokens", 4096 } }));
            prompt = body["contents"][0]["parts"][0]["text"];
            break;
        case Format::Ollama:
            // Ollama streams its answer in pieces unless told not to, so this must be sent as
            // false to get one JSON object back.
            QCOMPARE(body["stream"], Json(false));
            // Ollama's name for the output limit, with the same 4096 that Claude gets as
            // max_tokens and Gemini as maxOutputTokens.
            QCOMPARE(body["options"], Json({ { "num_predict", 4096 } }));
            QCOMPARE(body["system"], Json(system));
            prompt = body["prompt"];
            break;
        }
        const QString sent = QString::fromStdString(prompt);
        // run() passes the default field list, whose first entry is the required name, so the
        // prompt has to open with it.
        QVERIFY(sent.startsWith("## Available Fields\n- name (string, required): Product Name\n"));
        QVERIFY(sent.contains("Open Graph: og:title: Men's Shoes\n"));
        QVERIFY(sent.contains("JSON-LD: {\"@type\":\"Product\",\"name\":\"Runner\"}\n"));
        // Also shows that the script's content does not reach the page text, which starts directly
        // with the heading.
        QVERIFY(sent.contains("\n## Page Text Content\nRunner49,90 €\n"));
    }

    // Leaves baseUrl unset so that each provider falls back to its public address. The request is
    // only built and never sent, so the test needs no network.
    void defaultOrigins()
    {
        const QList<QPair<AIProviderType, QString>> expected {
            { AIProviderType::Claude, "https://api.anthropic.com/v1/messages" },
            { AIProviderType::OpenAI, "https://api.openai.com/v1/chat/completions" },
            { AIProviderType::Gemini,
              "https://generativelanguage.googleapis.com/v1beta/models/m:generateContent" },
            { AIProviderType::Mistral, "https://api.mistral.ai/v1/chat/completions" },
            { AIProviderType::Ollama, "http://localhost:11434/api/generate" },
        };
        for (const auto &[type, address] : expected) {
            AIProviderConfig config;
            config.provider = type;
            config.model = QStringLiteral("m");
            config.apiKey = QString::fromLatin1(secretKey);
            const auto made = AIAnalysisService::makeProvider(config, &m_client);
            const HttpRequest request = made->buildRequest("p");
            QCOMPARE(request.url.toString(), address);
            // setTimeLimits is not called here, so these are the built-in limits: 120 s for
            // Ollama, twice the 60 s of the others.
            QCOMPARE(*request.timeout, type == AIProviderType::Ollama ? 120000ms : 60000ms);
            // Matters most for Gemini, whose API also accepts a key as a query parameter.
            QVERIFY(!request.url.toString().contains(QLatin1String(secretKey)));
        }
    }

    // Through a backend's relay: the relay's address with the provider's
    // own path, the user's token read for each request instead of the key,
    // and the body the service would get directly.
    void relayedRequests()
    {
        const auto tokens = std::make_shared<SettableTokens>();
        // The base address ends in a slash, and the expected result has just one slash before
        // "api", so joining must not double it.
        const AIRelayAccess relay { QUrl(QStringLiteral("https://backend.test/")), tokens };
        for (const AIProviderType type :
             { AIProviderType::Claude, AIProviderType::OpenAI, AIProviderType::Gemini,
               AIProviderType::Mistral, AIProviderType::Ollama }) {
            AIProviderConfig config;
            // The slash in the id has to be escaped as %2F. Left as it is, it would split the id
            // into two path segments and the relay would see a different address.
            config.id = QStringLiteral("team/1");
            config.provider = type;
            config.model = QStringLiteral("m");
            // The direct provider uses this address, while the relayed one must ignore it in
            // favour of the relay's.
            config.baseUrl = QStringLiteral("https://elsewhere.test");
            const auto direct = AIAnalysisService::makeProvider(config, &m_client);
            const auto relayed = AIAnalysisService::makeProvider(config, &m_client, relay);
            // Undoes the "token-2" left by the previous round, so each provider type starts from
            // the same state.
            tokens->token = QStringLiteral("token-1");
            const HttpRequest first = relayed->buildRequest("p");
            const HttpRequest plain = direct->buildRequest("p");
            QCOMPARE(first.url.toString(),
                     plain.url.toString().replace(
                         QLatin1String("https://elsewhere.test"),
                         QLatin1String("https://backend.test/api/ai/relay/team%2F1")));
            QCOMPARE(first.body, plain.body);
            QCOMPARE(first.timeout, plain.timeout);
            QList<QByteArray> names;
            for (const auto &[name, value] : first.headers)
                names << name.toLower();
            // Sorted because only the set of headers matters here. The exact match means that no
            // provider header, such as x-api-key or anthropic-version, may go to the relay.
            std::sort(names.begin(), names.end());
            QCOMPARE(names, QList<QByteArray>({ "authorization", "content-type" }));
            tokens->token = QStringLiteral("token-2");
            const HttpRequest second = relayed->buildRequest("p");
            // The same provider object picks up the new token, so it is read for each request and
            // not stored at creation. The check also needs the authorization header to be the
            // first in the list.
            QCOMPARE(second.headers.first().second, QByteArray("Bearer token-2"));
        }
    }

    // Some values are signals to failures(): status 0 asks for an empty answer, 200 for a normal
    // answer whose text is serviceMessage, and others for an HTTP error. Empty details mean that
    // none may be set, and "*" means that they are not compared.
    void failures_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("serviceMessage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("claude 429 rate limit")
            << Format::Claude << 429 << "Number of requests exceeds your rate limit"
            << "Number of requests exceeds your rate limit"
            << "HTTP 429" << true;
        QTest::newRow("claude 529 overloaded") << Format::Claude << 529 << "Overloaded"
                                               << "Overloaded"
                                               << "HTTP 529" << true;
        // Errors such as this one, the 500 and the 401 below give no fallback, in contrast to the
        // rate limit and overload rows above.
        QTest::newRow("openai 400") << Format::OpenAI << 400 << "Invalid model"
                                    << "Invalid model"
                                    << "HTTP 400" << false;
        QTest::newRow("gemini 500") << Format::Gemini << 500 << "Internal error"
                                    << "Internal error"
                                    << "HTTP 500" << false;
        QTest::newRow("mistral 401 top-level message") << Format::Mistral << 401 << "Unauthorized"
                                                       << "Unauthorized"
                                                       << "HTTP 401" << false;
        // Ollama's own error text is replaced by a fixed message with a hint in the details, and
        // unlike the 400 row this failure does let the chain move on.
        QTest::newRow("ollama 404") << Format::Ollama << 404 << "model not found"
                                    << "Ollama request failed"
                                    << "HTTP 404. Is Ollama running?" << true;
        QTest::newRow("claude empty") << Format::Claude << 0 << ""
                                      << "Empty response from Claude"
                                      << "" << true;
        QTest::newRow("gemini empty") << Format::Gemini << 0 << ""
                                      << "Empty response from Gemini"
                                      << "" << true;
        QTest::newRow("ollama empty") << Format::Ollama << 0 << ""
                                      << "Empty response from Ollama"
                                      << "" << true;
        // The service answers normally but the model's text is no JSON. This must not ask for a
        // fallback, which is what ends the chain in the AIAnalysisService test.
        QTest::newRow("openai not JSON answer") << Format::OpenAI << 200 << "Sorry, I can't."
                                                << "Failed to parse AI response as JSON"
                                                << "*" << false;
    }

    void failures()
    {
        QFETCH(Format, format);
        QFETCH(int, status);
        QFETCH(QString, serviceMessage);
        QFETCH(QString, message);
        QFETCH(QString, details);
        QFETCH(bool, fallback);
        FakeAIService fake(format, QString::fromLatin1(secretKey));
        if (status == 0)
            fake.answerEmpty();
        else if (status == 200)
            fake.answerText(serviceMessage);
        else
            fake.fail(status, serviceMessage);
        auto ai = provider(fake, format);
        // Only Claude logs its HTTP errors in this way. The condition leaves out statuses 0 and
        // 200, because QTest fails a test when a message announced with ignoreMessage never
        // arrives.
        if (format == Format::Claude && status > 200)
            QTest::ignoreMessage(
                QtInfoMsg,
                qPrintable(
                    QStringLiteral("Claude error: %1 - %2").arg(status).arg(serviceMessage)));
        const ProviderOutcome outcome = run(*ai, fake.origin() + "/page");
        QVERIFY2(outcome.failure, qPrintable(outcome.otherFailure));
        QCOMPARE(outcome.failure->message(), message);
        // Checks that the details are unset, not merely an empty string.
        if (details.isEmpty())
            QVERIFY(!outcome.failure->details());
        else if (details != QLatin1String("*"))
            QCOMPARE(outcome.failure->details().value_or(QString()), details);
        QCOMPARE(outcome.failure->shouldFallback(), fallback);
    }

    // Runs one provider through a series of failures, changing the fake before each step. Most of
    // them surface as plain exceptions and land in otherFailure; only the failed page fetches at
    // the end become an AIProviderException.
    void transportAndBodyFailures()
    {
        FakeAIService fake(Format::OpenAI, QString::fromLatin1(secretKey));
        auto ai = provider(fake, Format::OpenAI);

        fake.setDelay(3s); // beyond the shortened limit
        ProviderOutcome outcome = run(*ai, fake.origin() + "/page");
        QVERIFY(outcome.otherFailure.contains(QLatin1String("timed out")));
        // A timeout carries no fallback flag of its own, so the decision has to be made from its
        // text.
        QVERIFY(AIProviderException::shouldFallbackForError(outcome.otherFailure));

        // The delay stays in force until it is changed, and without this reset the following steps
        // would time out too.
        fake.setDelay(0ms);
        fake.answerBody("<html>Bad gateway</html>", 502);
        outcome = run(*ai, fake.origin() + "/page");
        QVERIFY(!outcome.failure);
        QVERIFY(!outcome.otherFailure.isEmpty()); // the decoding failure passes through

        // Valid JSON of the right shape, but with a number where the answer text belongs. It must
        // end as a failure and not as an empty or converted result.
        fake.answerBody("{\"choices\":[{\"message\":{\"content\":42}}]}");
        outcome = run(*ai, fake.origin() + "/page");
        QVERIFY(!outcome.otherFailure.isEmpty());

        // Thousands of nested brackets that are never closed. The broken body has to come back as
        // an ordinary exception, however deep it goes.
        fake.answerBody(QByteArray("{\"choices\":") + QByteArray(5000, '['));
        outcome = run(*ai, fake.origin() + "/page");
        QVERIFY(!outcome.otherFailure.isEmpty());

        // The shop page fails here, not the AI service. The provider reports that as its own
        // exception, with the status as details and the fallback flag set.
        fake.server().route("GET", "/missing", FakeResponse::html("gone", 404));
        outcome = run(*ai, fake.origin() + "/missing");
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->toString(),
                 QStringLiteral("AIProviderException: Failed to fetch URL (HTTP 404)"));
        QVERIFY(outcome.failure->shouldFallback());

        // An address that is not on the web must be turned down with the same message as a failed
        // fetch, so that no local file can end up in a prompt.
        outcome = run(*ai, "file:///etc/passwd");
        QVERIFY(outcome.failure
                && outcome.failure->message() == QLatin1String("Failed to fetch URL"));
    }

    void keysNeverLeaveInFailures()
    {
        // A service that echoes the key it was given must not put it into
        // the failure that the chain logs and reports.
        FakeAIService fake(Format::Claude, QStringLiteral("another-key"));
        auto ai = provider(fake, Format::Claude);
        // Registered after provider(), this handler answers for the messages endpoint and repeats
        // the x-api-key header in its error text.
        fake.server().route("POST", "/v1/messages", [](const FakeRequest &request) {
            return FakeResponse::json(
                { { "error",
                    { { "message",
                        "authentication failed for key "
                            + request.header("x-api-key").toStdString() } } } },
                401);
        });
        // The log line is held to the same rule as the exception: it must show the placeholder
        // where the key stood.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("Claude error: 401 .*\\[redacted\\]"));
        const ProviderOutcome outcome = run(*ai, fake.origin() + "/page");
        QVERIFY(outcome.failure);
        QVERIFY(!outcome.failure->toString().contains(QLatin1String(secretKey)));
        // what() is checked as well as toString(), because callers that catch std::exception see
        // only that text.
        QVERIFY(!QString::fromUtf8(outcome.failure->what()).contains(QLatin1String(secretKey)));
        // The placeholder shows that the key alone was replaced and the rest of the service's
        // message was kept for diagnosis.
        QVERIFY(outcome.failure->message().contains(QLatin1String("[redacted]")));
        QVERIFY(outcome.failure->shouldFallback());
    }

    // Every line announced here must really be logged during run(), or QTest fails the test. The
    // announcements therefore come before the call.
    void claudeDiagnosticLines()
    {
        FakeAIService fake(Format::Claude, QString::fromLatin1(secretKey));
        fake.answerWith({ { "name", "Runner" }, { "brand", "B" } });
        auto ai = provider(fake, Format::Claude);
        const QString url = fake.origin() + "/page";
        QTest::ignoreMessage(QtInfoMsg, "=== CLAUDE AI ANALYSIS ===");
        QTest::ignoreMessage(QtInfoMsg, qPrintable("URL: " + url));
        QTest::ignoreMessage(QtInfoMsg, "Page content length: 13 chars");
        QTest::ignoreMessage(QtInfoMsg, "JSON-LD found: true");
        // The page has og:title as its only Open Graph tag, and no img element for the next count.
        QTest::ignoreMessage(QtInfoMsg, "OG tags found: 1");
        QTest::ignoreMessage(QtInfoMsg, "Images found: 0");
        QTest::ignoreMessage(QtInfoMsg, "=== PROMPT SENT TO CLAUDE ===");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Prompt length: \\d+ chars$"));
        QTest::ignoreMessage(QtInfoMsg, "=== END PROMPT ===");
        // The length is that of the answer text: {"name":"Runner","brand":"B"} has 29 characters.
        // Only the time varies, hence the pattern.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Claude response received: \\d+ms, length: 29$"));
        QTest::ignoreMessage(QtInfoMsg, "Parsed 2 fields from Claude response");
        QVERIFY(run(*ai, url).result);
    }
};

QTEST_GUILESS_MAIN(TestAIProviders)
#include "tst_aiproviders.moc"
