/*
 * Checks what the API client sends, how it reads answers, and what it leaves in memory and in the
 * key store after signing in, registering or signing out. A table of calls with their expected
 * requests feeds one data-driven test; the other tests are scenarios that change the fake
 * backend's answers and then look at the outcome, the recorded requests and the store's log of
 * writes and deletes. init() gives each test and each data row a new backend, store and client.
 * Tests about the next program start build a second client on the same store state.
 */
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "net/HttpClient.h"

#include <QLoggingCategory>
#include <QTest>
#include <functional>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("correct horse battery");

// One call on the client and the request it must produce. The call is kept as a function so that
// it can be made later, on the client that init() builds for that row.
struct EndpointCase
{
    std::function<QCoro::Task<Json>(BackendApiClient &)> call;
    QByteArray method;
    QString path;
    QString query;
    Json body; // null: no body sent
    const char *key; // a key callers read from the result; nullptr: the fake may refuse the call
};

// Sets the names, the picture and the verification token too, so the expected body contains them
// all. Of the consent flags it touches analytics alone: the expected body still has technical as
// true and marketing as false, which are the values the record starts with.
OAuthRegistration fullRegistration()
{
    OAuthRegistration r;
    r.provider = QStringLiteral("google");
    r.providerId = QStringLiteral("g-1");
    r.email = QStringLiteral("new@example.com");
    r.name = QStringLiteral("New User");
    r.firstName = QStringLiteral("New");
    r.lastName = QStringLiteral("User");
    r.avatar = QStringLiteral("https://pics.example/n.png");
    r.consent.analytics = true;
    r.oauthVerificationToken = QStringLiteral("OAUTHVERIFY-x");
    return r;
}

// Shows how unset fields are sent, and they are not all treated alike. First name, last name and
// avatar are missing from the expected body, while providerId goes out as an empty text and
// oauthVerificationToken as null.
OAuthRegistration bareRegistration()
{
    OAuthRegistration r;
    r.provider = QStringLiteral("microsoft");
    r.email = QStringLiteral("new@example.com");
    r.name = QStringLiteral("new@example.com");
    return r;
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Built on first use and kept for the whole run, so the row names and case references taken from
// it stay valid. To cover a new call, add a row here; endpoints_data() picks it up by its index.
const QList<QPair<const char *, EndpointCase>> &endpointCases()
{
    static const QList<QPair<const char *, EndpointCase>> cases {
        { "login",
          { [](BackendApiClient &c) {
               // Not remembered: the expected body has no rememberMe key at all, rather than one
               // set to false. The next row shows the key when the choice is true.
               return c.login(s("ada@example.com"), s("correct horse battery"), false);
           },
            "POST", "/api/auth/login", "",
            Json { { "email", "ada@example.com" }, { "password", "correct horse battery" } },
            "accessToken" } },
        { "login remembered",
          { [](BackendApiClient &c) {
               return c.login(s("ada@example.com"), s("correct horse battery"), true);
           },
            "POST", "/api/auth/login", "",
            Json { { "email", "ada@example.com" },
                   { "password", "correct horse battery" },
                   { "rememberMe", true } },
            "user" } },
        { "register",
          { [](BackendApiClient &c) {
               // One flag is set here, and the expected body still names all three: technical
               // true, analytics false, marketing true.
               ConsentRecord consent;
               consent.marketing = true;
               // The arguments are consent, e-mail, name and password, while the body puts the
               // password before the name. The last three share one type, so swapping two of them
               // would compile and show up only in the body.
               return c.registerAccount(consent, s("bob@example.com"), s("Bob"), s("pw-123456"));
           },
            "POST", "/api/auth/register", "",
            Json { { "email", "bob@example.com" },
                   { "password", "pw-123456" },
                   { "name", "Bob" },
                   { "consent",
                     { { "technical", true }, { "analytics", false }, { "marketing", true } } } },
            "accessToken" } },
        { "register with OAuth, full profile",
          { [](BackendApiClient &c) { return c.registerWithOAuth(fullRegistration()); }, "POST",
            "/api/auth/register/oauth", "",
            Json { { "provider", "google" },
                   { "providerId", "g-1" },
                   { "email", "new@example.com" },
                   { "name", "New User" },
                   { "firstName", "New" },
                   { "lastName", "User" },
                   { "avatar", "https://pics.example/n.png" },
                   { "consent",
                     { { "technical", true }, { "analytics", true }, { "marketing", false } } },
                   { "oauthVerificationToken", "OAUTHVERIFY-x" } },
            nullptr } },
        { "register with OAuth, bare profile",
          { [](BackendApiClient &c) { return c.registerWithOAuth(bareRegistration()); }, "POST",
            "/api/auth/register/oauth", "",
            Json { { "provider", "microsoft" },
                   { "providerId", "" },
                   { "email", "new@example.com" },
                   { "name", "new@example.com" },
                   { "consent",
                     { { "technical", true }, { "analytics", false }, { "marketing", false } } },
                   { "oauthVerificationToken", nullptr } },
            nullptr } },
        { "OAuth callback",
          { [](BackendApiClient &c) {
               // The arguments are code, provider and state. The provider becomes a path segment,
               // and the other two go into the query with the code first.
               return c.handleOAuthCallback(s("C0DE"), s("google"), s("st-ate_1"));
           },
            "GET", "/api/auth/oauth/google/callback", "code=C0DE&state=st-ate_1", Json(),
            nullptr } },
        { "two-factor verification",
          { [](BackendApiClient &c) { return c.verify2FA(s("654321"), s("TEMP-1")); }, "POST",
            "/api/auth/2fa/verify", "", Json { { "tempToken", "TEMP-1" }, { "code", "654321" } },
            nullptr } },
        { "current user",
          { [](BackendApiClient &c) { return c.getCurrentUser(); }, "GET", "/api/auth/me", "",
            Json(), "company" } },
        { "providers",
          { [](BackendApiClient &c) { return c.getOAuthProviders(); }, "GET", "/api/auth/providers",
            "", Json(), "providers" } },
        { "consent",
          { [](BackendApiClient &c) { return c.getConsent(); }, "GET", "/api/auth/consent", "",
            Json(), "consentRequired" } },
        { "update consent",
          { [](BackendApiClient &c) { return c.updateConsent(true, false); }, "PUT",
            "/api/auth/consent", "", Json { { "analytics", true }, { "marketing", false } },
            "success" } },
        { "Shopify exchange",
          { [](BackendApiClient &c) {
               // The shop's query string travels as a single JSON text. It is not split into
               // parameters, so the service receives exactly the characters that came back.
               return c.exchangeShopifyCallback(s("code=sc&hmac=ab&shop=weft.myshopify.com"));
           },
            "POST", "/api/auth/shopify/direct-exchange", "",
            Json { { "callbackQuery", "code=sc&hmac=ab&shop=weft.myshopify.com" } },
            "shopDomain" } },
        { "AI configuration",
          { [](BackendApiClient &c) { return c.getAIConfig(); }, "GET", "/api/config/ai", "",
            Json(), "enabled" } },
        { "field schema",
          { [](BackendApiClient &c) { return c.getFieldSchema(); }, "GET", "/api/config/fields", "",
            Json(), "fieldSchema" } },
        { "CRM connection",
          { [](BackendApiClient &c) { return c.getCrmConnectionInfo(); }, "GET",
            "/api/config/crm/connection-info", "", Json(), "connectionInfo" } },
        { "latest version",
          { [](BackendApiClient &c) { return c.getLatestVersion(); }, "GET",
            "/api/config/app-version", "platform=macos", Json(), "downloadUrl" } },
        { "create product",
          { [](BackendApiClient &c) {
               // The product goes out as the body itself, with no wrapper around it, while the
               // answer has it under "product".
               return c.createProduct(Json { { "name", "Lamp" }, { "list_price", 12.5 } });
           },
            "POST", "/api/products", "", Json { { "name", "Lamp" }, { "list_price", 12.5 } },
            "product" } },
        { "tickets",
          { [](BackendApiClient &c) { return c.getTickets(); }, "GET", "/api/support/tickets",
            "page=1&limit=20", Json(), "tickets" } },
        { "tickets by status",
          { [](BackendApiClient &c) { return c.getTickets(s("open")); }, "GET",
            "/api/support/tickets", "status=open&page=1&limit=20", Json(), "tickets" } },
        { "one ticket",
          { [](BackendApiClient &c) { return c.getTicket(s("ticket-7")); }, "GET",
            "/api/support/tickets/ticket-7", "", Json(), nullptr } },
        { "create ticket",
          { [](BackendApiClient &c) {
               // Four texts in a row: category, message, priority, subject. The body lists them in
               // another order and gains a fixed source, so each text has a distinct value that
               // reveals a mix-up.
               return c.createTicket(s("bug"), s("It broke"), s("high"), s("Crash"));
           },
            "POST", "/api/support/tickets", "",
            Json { { "category", "bug" },
                   { "priority", "high" },
                   { "subject", "Crash" },
                   { "message", "It broke" },
                   { "source", "desktop" } },
            "ticket" } },
        { "reply to ticket",
          { [](BackendApiClient &c) { return c.replyToTicket(s("More"), s("ticket-7")); }, "POST",
            "/api/support/tickets/ticket-7/reply", "", Json { { "message", "More" } }, nullptr } },
        { "feedback",
          { [](BackendApiClient &c) { return c.submitFeedback(s("Nice"), 5); }, "POST",
            "/api/feedback", "",
            Json { { "rating", 5 }, { "message", "Nice" }, { "source", "desktop" } }, "success" } },
        { "feedback without message",
          { [](BackendApiClient &c) { return c.submitFeedback(QString(), 2); }, "POST",
            "/api/feedback", "", Json { { "rating", 2 }, { "source", "desktop" } }, "success" } },
        { "analytics",
          { [](BackendApiClient &c) {
               // The argument ends up under environment. The event name, the empty metadata object
               // and the source are added by the client.
               return c.trackAnalytics(Json { { "platform", "macos" }, { "locale", "en_GB" } });
           },
            "POST", "/api/analytics/track", "",
            Json { { "event", "session_start" },
                   { "metadata", Json::object() },
                   { "source", "desktop" },
                   { "environment", { { "platform", "macos" }, { "locale", "en_GB" } } } },
            "success" } },
        { "error reports",
          { [](BackendApiClient &c) {
               // Json::array() spells out that the single report sits in a list, because bare
               // braces around one JSON value can be taken for a copy of that value.
               return c.reportErrors(
                   Json::array({ Json { { "source", "desktop" }, { "message", "x" } } }));
           },
            "POST", "/api/error-reports", "",
            Json { { "errors",
                     Json::array({ Json { { "source", "desktop" }, { "message", "x" } } }) } },
            "received" } },
    };
    return cases;
}

} // namespace

class TestBackendApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending: the
    // first fills the rows, the second runs once for each row.
    void endpoints_data();
    void endpoints();
    void logoutRequest();
    void pathSegmentsStayInside();
    void configurationEnvelope_data();
    void configurationEnvelope();
    void latestVersionWithOrWithoutEnvelope();
    void nonObjectAnswerFails();
    void brokenUtf8IsRepaired();
    void deeplyNestedAnswerIsMalformed();
    void redirectsStayOnTheServiceOrigin_data();
    void redirectsStayOnTheServiceOrigin();

    void loginStoresTokensAndIdentity();
    void loginForThisRunOnlyStoresNoToken_data();
    void loginForThisRunOnlyStoresNoToken();
    void loginRememberMeRules();
    void loginAskingForSecondFactorStoresNothing();
    void loginWithoutEmailInUserStoresTypedEmail();
    void signInWithoutTextTokensStoresNothing_data();
    void signInWithoutTextTokensStoresNothing();
    void rememberedEmailNeedsExactlyTrue_data();
    void rememberedEmailNeedsExactlyTrue();
    void registrationStoresTheNewIdentity();
    void oauthSignInAndRegistration();
    void twoFactorRoundTrip();
    void tokenStorageRoundTrip();
    void logoutClearsTokensEvenWhenTheServerIsGone();
    void keychainFailureReachesCaller();
    void secretsStayOutOfLogsAndMessages();

private:
    void signIn();
    QUrl authorize(const QString &provider, const QString &state);

    std::unique_ptr<FakeBackend> m_backend;
    // Held here and by the store inside the client. It therefore survives the client and can back
    // a second InMemorySecureStore that stands for a later program start.
    std::shared_ptr<InMemorySecureStore::State> m_store;
    std::unique_ptr<BackendApiClient> m_client;
};

void TestBackendApiClient::init()
{
    m_backend = std::make_unique<FakeBackend>();
    m_backend->addAccount(email, password);
    auto store = std::make_unique<InMemorySecureStore>();
    // The state is fetched while the store is still owned here; after the move below there is
    // nothing left to ask.
    m_store = store->state();
    m_client = std::make_unique<BackendApiClient>(m_backend->url(), std::move(store));
}

void TestBackendApiClient::cleanup()
{
    m_client.reset();
    m_backend.reset();
}

// Hands issued tokens to the client through saveTokens(), which sends no request, so the call
// under test is the first one the backend records. Clearing the log keeps these writes out of
// later log checks.
void TestBackendApiClient::signIn()
{
    const auto tokens = m_backend->issueTokens(email);
    QVERIFY(run(m_client->saveTokens(tokens.first, tokens.second)).ok());
    m_store->log.clear();
}

// What the browser does on the provider's page: gets sent back to the
// program's callback address.
QUrl TestBackendApiClient::authorize(const QString &provider, const QString &state)
{
    HttpClient browser;
    HttpRequest request;
    request.url = m_backend->server().url(
        QStringLiteral("/api/auth/oauth/%1/authorize?state=%2").arg(provider, state));
    // The redirect leads to the program's own URL scheme, which an HTTP client cannot fetch. The
    // 302 answer itself is what is wanted here.
    request.followRedirects = false;
    const auto answer = run(browser.send(request));
    // A failed request or any status other than 302 gives an empty URL. The order of the two
    // conditions matters, since value holds nothing when the request failed.
    if (!answer.ok() || answer.value->status != 302)
        return {};
    // The header holds a URL that is already percent-encoded, so it is parsed as such and an
    // escaped separator inside the code or the state keeps its meaning.
    return QUrl::fromEncoded(answer.value->header("Location"));
}

void TestBackendApiClient::endpoints_data()
{
    // Rows carry just the index into the table, so EndpointCase does not have to be a type that
    // Qt's meta-object system can store.
    QTest::addColumn<int>("index");
    for (int i = 0; i < endpointCases().size(); ++i)
        QTest::newRow(endpointCases()[i].first) << i;
}

void TestBackendApiClient::endpoints()
{
    QFETCH(int, index);
    const EndpointCase &c = endpointCases()[index].second;
    signIn();
    // Copied before the call, because a refused request can lead to a renewal that replaces the
    // held token. The first request has to be compared with the token it left with.
    const QString token = *m_client->accessToken();

    const auto outcome = run(c.call(*m_client));
    if (c.key) {
        QVERIFY2(outcome.ok(), qPrintable(outcome.errorText()));
        // The answer holds tokens: name its keys only.
        QStringList keys;
        for (const auto &[key, value] : outcome.value->items())
            keys.append(QString::fromStdString(key));
        QVERIFY2(outcome.value->contains(c.key),
                 qPrintable(QStringLiteral("answer keys: ") + keys.join(u',')));
    }

    // Calls the fake refuses with 401 are renewed and repeated; the first
    // request is the one under test.
    if (c.key)
        QCOMPARE(m_backend->server().requests().size(), 1);
    const FakeRequest &sent = m_backend->server().requests().first();
    QCOMPARE(sent.method, c.method);
    QCOMPARE(sent.path, c.path);
    // The query is compared as text, so the order of its items counts: page=1&limit=20 does not
    // equal limit=20&page=1.
    QCOMPARE(sent.query.toString(), c.query);
    QCOMPARE(sent.header("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8());
    if (c.body.is_null()) {
        QVERIFY(sent.body.isEmpty());
    } else {
        // The expected object keeps its keys in the order written in the table, so comparing the
        // two dumps checks field order along with the values, and a mismatch prints both bodies.
        QCOMPARE(QByteArray::fromStdString(sent.json().dump()),
                 QByteArray::fromStdString(c.body.dump()));
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
    }
}

void TestBackendApiClient::logoutRequest()
{
    signIn();
    QVERIFY(run(m_client->logout()).ok());
    const FakeRequest &sent = m_backend->server().requests().first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.path, QStringLiteral("/api/auth/logout"));
    QVERIFY(sent.body.isEmpty());
    QVERIFY(!m_client->accessToken());
}

void TestBackendApiClient::pathSegmentsStayInside()
{
    signIn();
    // Joined in as it stands, this id would turn the path into /api/support/tickets/../../auth/me,
    // which resolves to /api/auth/me. The request has to stay below the tickets path. The outcome
    // is ignored because only the path matters here.
    run(m_client->getTicket(QStringLiteral("../../auth/me")));
    QCOMPARE(m_backend->requestCount(QStringLiteral("/api/auth/me")), 0);
    QVERIFY(m_backend->server().requests().last().path.startsWith(
        QStringLiteral("/api/support/tickets/")));

    // Percent-encoding leaves dots as they are, so an id of ".." cannot be turned into an ordinary
    // segment, and an empty id would name no ticket. Both calls must fail before anything is sent:
    // the count stays at 1, the request made above.
    QVERIFY(!run(m_client->getTicket(QStringLiteral(".."))).ok());
    QVERIFY(!run(m_client->replyToTicket(QStringLiteral("hi"), QString())).ok());
    QCOMPARE(m_backend->server().requests().size(), 1);

    // Query values with separators arrive as they were given.
    run(m_client->handleOAuthCallback(QStringLiteral("a&b=c+d e%"), QStringLiteral("google"),
                                      QStringLiteral("s#1")));
    // Decoding fully gives back what went in only if the separators were escaped. With a bare & in
    // the query, the code would read as "a" and a new item would start at "b".
    const FakeRequest &callback = m_backend->server().requests().last();
    QCOMPARE(callback.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded),
             QStringLiteral("a&b=c+d e%"));
    QCOMPARE(callback.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded),
             QStringLiteral("s#1"));
}

// The rows spell out the rule for envelopes. An object with both success and data is one, whatever
// the value of success, and its data is returned; data must then be an object or the call fails.
// Other objects are returned whole, and answers that are no object, or not even JSON, become an
// empty object instead of an error.
void TestBackendApiClient::configurationEnvelope_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("enveloped") << QByteArray(R"({"success":true,"data":{"enabled":true}})") << false
                               << QByteArray(R"({"enabled":true})");
    QTest::newRow("failed envelope still unwrapped")
        << QByteArray(R"({"success":false,"data":{"enabled":false}})") << false
        << QByteArray(R"({"enabled":false})");
    // Without a success key, data is one more setting among others, so x stays nested and enabled
    // is kept beside it.
    QTest::newRow("data without success is used whole")
        << QByteArray(R"({"data":{"x":1},"enabled":true})") << false
        << QByteArray(R"({"data":{"x":1},"enabled":true})");
    QTest::newRow("bare object") << QByteArray(R"({"enabled":true,"providers":[]})") << false
                                 << QByteArray(R"({"enabled":true,"providers":[]})");
    QTest::newRow("list gives empty object") << QByteArray("[1,2]") << false << QByteArray("{}");
    QTest::newRow("text gives empty object")
        << QByteArray(R"("hello")") << false << QByteArray("{}");
    QTest::newRow("not JSON gives empty object")
        << QByteArray("<html>") << false << QByteArray("{}");
    QTest::newRow("data is a list")
        << QByteArray(R"({"success":true,"data":[1]})") << true << QByteArray();
    QTest::newRow("data is null") << QByteArray(R"({"success":true,"data":null})") << true
                                  << QByteArray();
}

void TestBackendApiClient::configurationEnvelope()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, fails);
    QFETCH(QByteArray, expected);
    signIn();
    for (const QString &path :
         { QStringLiteral("/api/config/ai"), QStringLiteral("/api/config/fields"),
           QStringLiteral("/api/config/crm/connection-info") })
        m_backend->setMalformed(path, answer);

    // The three methods share one signature, which is what lets their addresses form a single
    // list. Each of the 9 rows is thus checked three times, making 27 calls.
    for (auto call : { &BackendApiClient::getAIConfig, &BackendApiClient::getFieldSchema,
                       &BackendApiClient::getCrmConnectionInfo }) {
        const auto outcome = run((m_client.get()->*call)());
        if (fails) {
            QVERIFY(outcome.errorAs<ApiError>());
            QCOMPARE(getUserFriendlyErrorMessage(outcome.error),
                     QStringLiteral("Invalid response from server."));
        } else {
            QVERIFY2(outcome.ok(), qPrintable(outcome.errorText()));
            QCOMPARE(QByteArray::fromStdString(outcome.value->dump()), expected);
        }
    }
}

void TestBackendApiClient::latestVersionWithOrWithoutEnvelope()
{
    // There is no signIn() here: asking for the latest version has to work before anyone has
    // signed in.
    const auto enveloped = run(m_client->getLatestVersion());
    QVERIFY(enveloped.ok());
    QVERIFY(enveloped.value->at("version") == "1.0.0");

    m_backend->setEnvelope(false);
    const auto bare = run(m_client->getLatestVersion());
    QVERIFY(bare.ok());
    QVERIFY(bare.value->at("version") == "1.0.0");

    // An envelope whose data is a text cannot hold the version fields, so the call must fail and
    // not hand the text on.
    m_backend->setMalformed(QStringLiteral("/api/config/app-version"), R"({"data":"1.0.0"})");
    QVERIFY(!run(m_client->getLatestVersion()).ok());
}

void TestBackendApiClient::nonObjectAnswerFails()
{
    signIn();
    // An empty list is valid JSON but has no fields to read. It has to be reported as BadResponse,
    // the kind that sets an unusable answer apart from other failures.
    m_backend->setMalformed(QStringLiteral("/api/auth/me"), "[]");
    const auto list = run(m_client->getCurrentUser());
    QVERIFY(list.errorAs<ApiError>());
    QCOMPARE(list.errorAs<ApiError>()->kind(), ApiErrorKind::BadResponse);

    // Answers nobody reads may be anything with a 2xx status.
    m_backend->server().route("PUT", QStringLiteral("/api/auth/consent"),
                              FakeResponse::text("", "text/plain", 204));
    const auto consent = run(m_client->updateConsent(false, false));
    QVERIFY2(consent.ok(), qPrintable(consent.errorText()));
    // Status 204 comes without a body. The caller still receives an object, an empty one, and need
    // not treat this answer differently.
    QVERIFY(*consent.value == Json::object());
}

// The byte 0xFF does not occur in valid UTF-8, and nlohmann's dump() throws on such bytes unless
// told to replace them. The request must go out all the same, with U+FFFD, the replacement
// character, where the byte was.
void TestBackendApiClient::brokenUtf8IsRepaired()
{
    signIn();
    const auto outcome
        = run(m_client->createProduct(Json { { "name", std::string("Lamp \xff") } }));
    QVERIFY2(outcome.ok(), qPrintable(outcome.errorText()));
    QCOMPARE(QString::fromStdString(m_backend->products().at(0).at("name").get<std::string>()),
             QStringLiteral("Lamp \uFFFD"));
}

void TestBackendApiClient::deeplyNestedAnswerIsMalformed()
{
    signIn();
    // The brackets are balanced, so the 300009 bytes of this answer are well-formed and depth is
    // the one reason to refuse it. Handling it with one nested function call per level could use
    // up the stack, so it must end as an ordinary malformed answer and not as a crash.
    const int levels = 150000;
    m_backend->setMalformed(QStringLiteral("/api/auth/me"),
                            "{\"user\":" + QByteArray(levels, '[') + QByteArray(levels, ']') + "}");
    const auto outcome = run(m_client->getCurrentUser());
    QVERIFY(outcome.errorAs<ApiError>());
    QCOMPARE(outcome.errorAs<ApiError>()->kind(), ApiErrorKind::BadResponse);
    QCOMPARE(getUserFriendlyErrorMessage(outcome.error),
             QStringLiteral("Invalid response from server."));
}

void TestBackendApiClient::redirectsStayOnTheServiceOrigin_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("302 on a request with the bearer") << "/api/auth/me" << 302;
    // Under HTTP rules, 307 and 308 ask the client to repeat the same method and body at the new
    // address. On the renewal, that body contains the refresh token, so following them elsewhere
    // would hand it over. With 302 on a GET, it is the bearer header that is at stake.
    QTest::newRow("307 on the renewal with the refresh token") << "/api/auth/token/refresh" << 307;
    QTest::newRow("308 on the renewal") << "/api/auth/token/refresh" << 308;
}

// Another origin never sees the bearer header or the refresh token, however
// the service answers.
void TestBackendApiClient::redirectsStayOnTheServiceOrigin()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    FakeHttpServer elsewhere;
    // This server answers any path with success, so a redirect followed by mistake leaves a trace
    // in its request list even if the client is content with the answer.
    elsewhere.route("*", QStringLiteral("/*"), FakeResponse::json(Json { { "success", true } }));
    signIn();
    // The renewal path is requested only after an access token has been refused. The row for the
    // user path needs no expiry, since there the redirect sits on the request itself.
    if (path.endsWith(QLatin1String("/refresh")))
        m_backend->expireAccessTokens();
    FakeResponse redirect = FakeResponse::text("", "text/plain", status);
    redirect.headers.append({ "Location", elsewhere.url(QStringLiteral("/collect")).toEncoded() });
    m_backend->server().route("*", path, redirect);

    QVERIFY(!run(m_client->getCurrentUser()).ok());
    // Not a single request may arrive there, not even one without a token.
    QCOMPARE(elsewhere.requests().size(), 0);

    // Within the origin a redirect is still followed.
    FakeResponse moved = FakeResponse::text("", "text/plain", status);
    moved.headers.append(
        { "Location",
          m_backend->server().url(QStringLiteral("/api/auth/providers-v2")).toEncoded() });
    m_backend->server().route("GET", QStringLiteral("/api/auth/providers"), moved);
    // Only this second path has a list of providers to give; the first one answers with an empty
    // redirect. A successful outcome therefore means that the redirect was followed.
    m_backend->server().route("GET", QStringLiteral("/api/auth/providers-v2"),
                              FakeResponse::json(Json { { "providers", Json::array() } }));
    QVERIFY(run(m_client->getOAuthProviders()).ok());
}

void TestBackendApiClient::loginStoresTokensAndIdentity()
{
    const auto outcome = run(m_client->login(email, password, true));
    QVERIFY(outcome.ok());
    const QString access
        = QString::fromStdString(outcome.value->at("accessToken").get<std::string>());
    QCOMPARE(m_client->accessToken(), access);
    QCOMPARE(m_store->values.value(QStringLiteral("access_token")), access);
    // A remembered login has more to store than tokens and identity, so only the first six entries
    // are compared. They fix the order: both tokens first, then the four identity values.
    QCOMPARE(m_store->log.mid(0, 6),
             (QStringList { "write access_token", "write refresh_token", "write user_email",
                            "write user_role", "write user_name", "write user_id" }));
    const auto info = run(m_client->getStoredUserInfo());
    QCOMPARE(info.value->email, email);
    QCOMPARE(info.value->role, QStringLiteral("admin"));
    QCOMPARE(info.value->name, QStringLiteral("Ada Lovelace"));
    QVERIFY(info.value->id && !info.value->id->isEmpty());
}

// Unticked "Remember me": signed in for this run, and the next start (a
// new client on the same store) finds no sign-in; whatever an earlier,
// remembered sign-in stored goes.
void TestBackendApiClient::loginForThisRunOnlyStoresNoToken_data()
{
    QTest::addColumn<bool>("secondFactor");
    QTest::newRow("password") << false;
    QTest::newRow("password and second factor") << true;
}

void TestBackendApiClient::loginForThisRunOnlyStoresNoToken()
{
    QFETCH(bool, secondFactor);
    // Leftovers of an earlier, remembered sign-in are placed directly into the state, so that the
    // sign-in below has something to remove.
    m_store->values.insert(QStringLiteral("access_token"), QStringLiteral("EARLIER"));
    m_store->values.insert(QStringLiteral("user_email"), QStringLiteral("earlier@example.com"));
    QString account = email;
    if (secondFactor) {
        account = QStringLiteral("two@example.com");
        m_backend->addAccount(account, password, QStringLiteral("authenticator"));
        // The choice not to be remembered is given here, but the tokens arrive with verify2FA(),
        // which takes no such argument. The client has to carry the choice from one call to the
        // other.
        const auto first = run(m_client->login(account, password, false));
        QVERIFY(first.ok());
        const auto temp = QString::fromStdString(first.value->at("tempToken").get<std::string>());
        QVERIFY(run(m_client->verify2FA(m_backend->twoFactorCode(), temp)).ok());
    } else {
        QVERIFY(run(m_client->login(account, password, false)).ok());
    }
    QVERIFY(m_client->accessToken());
    QVERIFY(!m_client->keepsSignIn());
    for (const char *key : { "access_token", "refresh_token", "user_email", "user_id" })
        QVERIFY2(!m_store->values.contains(QLatin1String(key)), key);
    // The store no longer has an e-mail or an id at this point, so the answer has to come from
    // what the client holds in memory.
    const StoredUserInfo info = *run(m_client->getStoredUserInfo()).value;
    QCOMPARE(info.email, std::optional(account));
    QVERIFY(info.id);

    // A renewal during the run stays in memory too.
    QVERIFY(run(m_client->refreshAccessToken()).ok());
    QVERIFY(!m_store->values.contains(QStringLiteral("access_token")));

    BackendApiClient nextStart(m_backend->url(), std::make_unique<InMemorySecureStore>(m_store));
    QVERIFY(run(nextStart.loadTokens()).ok());
    QVERIFY(!nextStart.accessToken());
}

void TestBackendApiClient::loginRememberMeRules()
{
    QVERIFY(run(m_client->login(email, password, true)).ok());
    QCOMPARE(m_store->values.value(QStringLiteral("remember_email")), email);
    QCOMPARE(m_store->values.value(QStringLiteral("remember_me_enabled")), QStringLiteral("true"));
    QCOMPARE(*run(m_client->getRememberedEmail()).value, email);

    // Signing out keeps the remembered e-mail for the next sign-in screen.
    QVERIFY(run(m_client->logout()).ok());
    QCOMPARE(*run(m_client->getRememberedEmail()).value, email);

    m_store->log.clear();
    // No login in this test stores a password, so the key is planted by hand. A login without
    // "Remember me" must clear it together with the other remembered values.
    m_store->values.insert(QStringLiteral("remember_password"),
                           QStringLiteral("left by an old version"));
    QVERIFY(run(m_client->login(email, password, false)).ok());
    for (const char *key :
         { "remember_email", "remember_me_enabled", "remember_password", "remember_expiry" }) {
        // The log is checked as well as the values, because a key that was not there to begin with
        // would pass the second check without any delete having been requested.
        QVERIFY2(m_store->log.contains(QStringLiteral("delete ") + QLatin1String(key)), key);
        QVERIFY(!m_store->values.contains(QLatin1String(key)));
    }
    // Two optionals are nested here: the outer one is filled when the call succeeded, the inner
    // one says whether an e-mail is remembered. No remembered e-mail is a normal result and not an
    // error.
    QVERIFY(!run(m_client->getRememberedEmail()).value->has_value());
}

void TestBackendApiClient::loginAskingForSecondFactorStoresNothing()
{
    m_backend->addAccount(QStringLiteral("two@example.com"), password, QStringLiteral("email"));
    // The password below is right, but the sign-in is not finished until the second factor is
    // given. Until then the earlier user's remembered e-mail must stay, even though this login
    // asks to remember another one.
    m_store->values.insert(QStringLiteral("remember_email"), QStringLiteral("earlier@example.com"));
    m_store->values.insert(QStringLiteral("remember_me_enabled"), QStringLiteral("true"));

    const auto outcome = run(m_client->login(QStringLiteral("two@example.com"), password, true));
    QVERIFY(outcome.ok());
    QVERIFY(outcome.value->at("requiresTwoFactor") == true);
    QVERIFY(outcome.value->at("method") == "email");
    QVERIFY(m_store->log.isEmpty());
    QVERIFY(!m_client->accessToken());
    QCOMPARE(m_store->values.value(QStringLiteral("remember_email")),
             QStringLiteral("earlier@example.com"));
}

void TestBackendApiClient::loginWithoutEmailInUserStoresTypedEmail()
{
    // The user object in this answer has neither an e-mail nor a name. The typed address takes the
    // place of the first; the name is left out of the store and not written as an empty value.
    m_backend->setMalformed(
        QStringLiteral("/api/auth/login"),
        R"({"accessToken":"A","refreshToken":"R","user":{"id":"1","role":"user"}})");
    QVERIFY(run(m_client->login(QStringLiteral("typed@example.com"), password, true)).ok());
    QCOMPARE(m_store->values.value(QStringLiteral("user_email")),
             QStringLiteral("typed@example.com"));
    QVERIFY(!m_store->values.contains(QStringLiteral("user_name")));
    QCOMPARE(m_store->values.value(QStringLiteral("user_role")), QStringLiteral("user"));
}

void TestBackendApiClient::signInWithoutTextTokensStoresNothing_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("numeric access token")
        << QByteArray(R"({"accessToken":5,"refreshToken":"R","user":{}})");
    QTest::newRow("missing refresh token") << QByteArray(R"({"accessToken":"A","user":{}})");
    // The text "true" is not the boolean true, so this does not count as a request for a second
    // factor. As it holds no tokens either, nothing usable is left in it.
    QTest::newRow("second factor as text")
        << QByteArray(R"({"requiresTwoFactor":"true","tempToken":"T"})");
    // The text breaks off after the comma. The readable access token in front must not be picked
    // out of an answer that does not parse as a whole.
    QTest::newRow("not JSON") << QByteArray(R"({"accessToken":"A",)");
    QTest::newRow("empty body") << QByteArray();
}

void TestBackendApiClient::signInWithoutTextTokensStoresNothing()
{
    QFETCH(QByteArray, answer);
    m_backend->setMalformed(QStringLiteral("/api/auth/login"), answer);
    // Both calls can end in a sign-in and store tokens, so both get the same answer.
    m_backend->setMalformed(QStringLiteral("/api/auth/2fa/verify"), answer);

    const auto login = run(m_client->login(email, password, true));
    QVERIFY(login.errorAs<ApiError>());
    QCOMPARE(getUserFriendlyErrorMessage(login.error),
             QStringLiteral("Invalid response from server."));
    QVERIFY(!run(m_client->verify2FA(QStringLiteral("1"), QStringLiteral("T"))).ok());
    // One look at the log covers both calls: neither wrote a token, and neither removed anything
    // on its way to the error.
    QVERIFY(m_store->log.isEmpty());
    QVERIFY(!m_client->accessToken());
}

void TestBackendApiClient::rememberedEmailNeedsExactlyTrue_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << false;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("absent") << QString() << false;
}

void TestBackendApiClient::rememberedEmailNeedsExactlyTrue()
{
    QFETCH(QString, flag);
    QFETCH(bool, remembered);
    m_store->values.insert(QStringLiteral("remember_email"), email);
    // A null QString marks the row in which the flag is missing from the store. The test is for
    // null and not for empty, so a row with an empty, non-null text would still be stored.
    if (!flag.isNull())
        m_store->values.insert(QStringLiteral("remember_me_enabled"), flag);
    QCOMPARE(run(m_client->getRememberedEmail()).value->has_value(), remembered);
}

// The new account's identity replaces whatever an earlier user left, so the
// main window neither shows nor keeps products for someone else.
void TestBackendApiClient::registrationStoresTheNewIdentity()
{
    m_store->values.insert(QStringLiteral("user_email"), QStringLiteral("previous@example.com"));
    m_store->values.insert(QStringLiteral("user_role"), QStringLiteral("admin"));
    const auto outcome
        = run(m_client->registerAccount(ConsentRecord {}, QStringLiteral("bob@example.com"),
                                        QStringLiteral("Bob"), QStringLiteral("pw")));
    QVERIFY2(outcome.ok(), qPrintable(outcome.errorText()));
    QCOMPARE(m_store->log,
             (QStringList { "write access_token", "write refresh_token", "write user_email",
                            "write user_role", "write user_name", "write user_id" }));
    const StoredUserInfo info = *run(m_client->getStoredUserInfo()).value;
    QCOMPARE(info.email, std::optional(QStringLiteral("bob@example.com")));
    QCOMPARE(info.name, std::optional(QStringLiteral("Bob")));
    // The previous user left "admin" in the store. Finding "user" here shows that the old role did
    // not carry over to the new account.
    QCOMPARE(info.role, std::optional(QStringLiteral("user")));

    const auto again
        = run(m_client->registerAccount(ConsentRecord {}, QStringLiteral("bob@example.com"),
                                        QStringLiteral("Bob"), QStringLiteral("pw")));
    QVERIFY(again.errorAs<ApiError>());
    // A taken address keeps its status 409 on the way to the caller, who can then tell it from
    // other failures.
    QCOMPARE(again.errorAs<ApiError>()->status(), 409);
}

void TestBackendApiClient::oauthSignInAndRegistration()
{
    // Unknown to the backend: registration is required and nothing is stored.
    m_backend->setOAuthProfile(QStringLiteral("google"),
                               Json { { "email", "fresh@example.com" }, { "providerId", "g-9" } });
    QUrl callback = authorize(QStringLiteral("google"), QStringLiteral("STATE1"));
    QCOMPARE(callback.scheme(), QStringLiteral("marbleweft"));
    QUrlQuery query(callback);
    QCOMPARE(query.queryItemValue(QStringLiteral("state")), QStringLiteral("STATE1"));

    auto first
        = run(m_client->handleOAuthCallback(query.queryItemValue(QStringLiteral("code")),
                                            QStringLiteral("google"), QStringLiteral("STATE1")));
    QVERIFY2(first.ok(), qPrintable(first.errorText()));
    QVERIFY(first.value->at("requiresRegistration") == true);
    QVERIFY(first.value->at("oauthProfile").at("providerId") == "g-9");
    // The code was accepted, but there is no account yet, so this step must not touch the store.
    // Tokens and identity follow with the registration below.
    QVERIFY(m_store->log.isEmpty());

    OAuthRegistration registration;
    registration.provider = QStringLiteral("google");
    registration.providerId = QStringLiteral("g-9");
    registration.email = QStringLiteral("fresh@example.com");
    registration.name = QStringLiteral("fresh@example.com");
    // The registration hands back the verification token that the callback's answer contained, so
    // the two calls have to come in this order.
    registration.oauthVerificationToken
        = QString::fromStdString(first.value->at("oauthVerificationToken").get<std::string>());
    QVERIFY(run(m_client->registerWithOAuth(registration)).ok());
    QCOMPARE(m_store->log,
             (QStringList { "write access_token", "write refresh_token", "write user_email",
                            "write user_role", "write user_name", "write user_id" }));
    QCOMPARE(m_store->values.value(QStringLiteral("user_email")),
             QStringLiteral("fresh@example.com"));

    // Known now: the callback signs in and stores the identity too.
    m_store->log.clear();
    callback = authorize(QStringLiteral("google"), QStringLiteral("STATE2"));
    query = QUrlQuery(callback);
    auto second
        = run(m_client->handleOAuthCallback(query.queryItemValue(QStringLiteral("code")),
                                            QStringLiteral("google"), QStringLiteral("STATE2")));
    QVERIFY2(second.ok(), qPrintable(second.errorText()));
    QCOMPARE(m_store->values.value(QStringLiteral("user_email")),
             QStringLiteral("fresh@example.com"));
    QCOMPARE(m_client->accessToken(), m_backend->lastAccessToken());

    // The fake can be told to misbehave for the state check.
    m_backend->setOAuthRedirect(FakeBackend::OAuthRedirect::WrongState);
    // These last two checks concern the fake alone: authorize() uses its own HttpClient, and
    // m_client takes no part. They confirm that the fake can send back a different state or leave
    // out the code.
    QVERIFY(QUrlQuery(authorize(QStringLiteral("google"), QStringLiteral("S3")))
                .queryItemValue(QStringLiteral("state"))
            != QStringLiteral("S3"));
    m_backend->setOAuthRedirect(FakeBackend::OAuthRedirect::WithoutCode);
    QVERIFY(!QUrlQuery(authorize(QStringLiteral("google"), QStringLiteral("S4")))
                 .hasQueryItem(QStringLiteral("code")));
}

void TestBackendApiClient::twoFactorRoundTrip()
{
    m_backend->addAccount(QStringLiteral("two@example.com"), password,
                          QStringLiteral("authenticator"));
    const auto first = run(m_client->login(QStringLiteral("two@example.com"), password, true));
    QVERIFY(first.ok());
    const QString temp = QString::fromStdString(first.value->at("tempToken").get<std::string>());

    // A wrong code must not use up the temporary token: the same one is sent again below with the
    // right code and then leads to a sign-in.
    const auto wrong = run(m_client->verify2FA(QStringLiteral("000000"), temp));
    QVERIFY(!wrong.ok());
    QVERIFY(!m_client->accessToken());
    QCOMPARE(getUserFriendlyErrorMessage(wrong.error), QStringLiteral("Invalid code"));
    QVERIFY(!m_client->accessToken());

    const auto right = run(m_client->verify2FA(m_backend->twoFactorCode(), temp));
    QVERIFY2(right.ok(), qPrintable(right.errorText()));
    QCOMPARE(m_client->accessToken(), m_backend->lastAccessToken());
    QCOMPARE(m_store->values.value(QStringLiteral("user_email")),
             QStringLiteral("two@example.com"));
}

void TestBackendApiClient::tokenStorageRoundTrip()
{
    QVERIFY(
        run(m_client->saveTokens(QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("e@x"),
                                 std::nullopt, QStringLiteral("superadmin")))
            .ok());
    // An identity without an id drops an earlier user's id.
    QCOMPARE(m_store->log,
             (QStringList { "write access_token", "write refresh_token", "write user_email",
                            "write user_role", "delete user_id" }));

    // This client shares the stored state with the first one but not its memory, so the tokens it
    // reports after loadTokens() can only have come from the store.
    BackendApiClient second(m_backend->url(), std::make_unique<InMemorySecureStore>(m_store));
    QVERIFY(!second.accessToken()); // nothing is loaded at construction
    QVERIFY(run(second.loadTokens()).ok());
    QCOMPARE(second.accessToken(), QStringLiteral("A"));
    QCOMPARE(second.refreshToken(), QStringLiteral("R"));

    m_store->log.clear();
    QVERIFY(run(second.clearTokens()).ok());
    // Six deletes are logged although the store has no name or id at this point, so the list does
    // not depend on what is present. The remember_ keys are not part of it, which is why a
    // remembered e-mail outlasts a sign-out.
    QCOMPARE(m_store->log,
             (QStringList { "delete access_token", "delete refresh_token", "delete user_email",
                            "delete user_role", "delete user_name", "delete user_id" }));
    QVERIFY(!second.accessToken());
    QVERIFY(!second.refreshToken());
}

void TestBackendApiClient::logoutClearsTokensEvenWhenTheServerIsGone()
{
    signIn();
    m_store->values.insert(QStringLiteral("remember_email"), email);
    m_store->values.insert(QStringLiteral("remember_me_enabled"), QStringLiteral("true"));
    m_backend->setDropped(QStringLiteral("/api/auth/logout"));

    // The request fails and the caller is told, but the tokens must be gone all the same, or
    // nobody could sign out while the service is out of reach. The remembered e-mail is not part
    // of the sign-in and stays.
    const auto outcome = run(m_client->logout());
    QVERIFY(outcome.errorAs<ApiError>());
    QVERIFY(!m_client->accessToken());
    QVERIFY(!m_client->refreshToken());
    QVERIFY(!m_store->values.contains(QStringLiteral("access_token")));
    QVERIFY(!m_store->values.contains(QStringLiteral("refresh_token")));
    QCOMPARE(m_store->values.value(QStringLiteral("remember_email")), email);
}

void TestBackendApiClient::keychainFailureReachesCaller()
{
    m_store->failing = true;
    // The backend accepts this login, and the failure comes from the store. It must reach the
    // caller without being turned into an ApiError, so that trouble with the keychain can be told
    // from trouble with the service. Not being remembered does not avoid the store, since old
    // values have to be deleted.
    const auto outcome = run(m_client->login(email, password, false));
    QVERIFY(!outcome.ok());
    QVERIFY(!outcome.errorAs<ApiError>());
    QVERIFY(!run(m_client->loadTokens()).ok());
}

namespace {
// A Qt message handler is a plain function and cannot carry data of its own, so the captured lines
// are collected in this variable. The test clears it before it installs the handler.
QStringList capturedLines;
void captureLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    capturedLines.append(line);
}
} // namespace

// A sign-in with second factor, a renewal and failures of each kind, with
// every console line captured: no password, token or code shows up in a
// line or in an error message.
void TestBackendApiClient::secretsStayOutOfLogsAndMessages()
{
    capturedLines.clear();
    // Debug lines have to be searched too, so the backend category is switched on explicitly and
    // does not depend on the surrounding settings.
    QLoggingCategory::setFilterRules(QStringLiteral("marbleweft.backend.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureLine);

    QStringList messages;
    QStringList secrets { password };
    m_backend->addAccount(QStringLiteral("two@example.com"), password, QStringLiteral("email"));

    const auto first = run(m_client->login(QStringLiteral("two@example.com"), password, true));
    QVERIFY(first.ok());
    secrets << QString::fromStdString(first.value->at("tempToken").get<std::string>());
    // secrets.last() is the temporary token appended just above. Both verify2FA() calls rely on
    // that, so nothing else may be added to the list until the second one has been made.
    messages << run(m_client->verify2FA(QStringLiteral("999999"), secrets.last())).errorText();
    QVERIFY(run(m_client->verify2FA(m_backend->twoFactorCode(), secrets.last())).ok());
    secrets << *m_client->accessToken() << *m_client->refreshToken();

    m_backend->expireAccessTokens();
    QVERIFY(run(m_client->getCurrentUser()).ok());
    // The renewal has replaced the access token, so the held tokens are collected a second time.
    // It has to happen here: once the next renewal is refused, the client has no tokens left to
    // read.
    secrets << *m_client->accessToken() << *m_client->refreshToken();

    m_backend->expireAccessTokens();
    m_backend->setFailing(QStringLiteral("/api/auth/token/refresh"), 401);
    messages << run(m_client->getCurrentUser()).errorText();
    messages
        << run(m_client->login(email, QStringLiteral("wrong-password-xyz"), false)).errorText();
    secrets << QStringLiteral("wrong-password-xyz");
    messages << run(m_client->handleOAuthCallback(QStringLiteral("SECRETCODE123"),
                                                  QStringLiteral("google"),
                                                  QStringLiteral("STATE")))
                    .errorText();
    secrets << QStringLiteral("SECRETCODE123");

    // The handler is put back before the results are checked, so that the output of the checks
    // below goes its normal way and is not added to the captured lines.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // With nothing captured, the search below would find no secret in the log and pass without
    // having tested it, so the capture itself is checked first.
    QVERIFY(!capturedLines.isEmpty());
    const QString everything = capturedLines.join(QLatin1Char('\n')) + QLatin1Char('\n')
        + messages.join(QLatin1Char('\n'));
    // Log lines and error texts are searched as one text. The result names what was found, and it
    // is empty when no secret turned up.
    const QString leaks = leakedSecrets(everything, secrets);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

QTEST_GUILESS_MAIN(TestBackendApiClient)
#include "tst_backendapiclient.moc"
