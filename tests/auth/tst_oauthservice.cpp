/*
 * Tests OAuthService together with the real BackendApiClient against a local HTTP server, so
 * requests and JSON go the real way, while server, browser and secure store are fakes. Each test
 * gets fresh objects from init, adds the answers it needs as routes, awaits a call of the service
 * and checks the AuthResult, in places also the requests the server noted. In the OAuth tests the
 * fake browser asks the server's authorisation page, which redirects with a code and the state it
 * was sent; the service then passes both to the callback address.
 */
#include "FakeHttpServer.h"
#include "FakeWebAuthSession.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "auth/OAuthService.h"
#include "backend/BackendApiClient.h"

#include <QRegularExpression>
#include <QtTest>

using json = nlohmann::ordered_json;

namespace {

// In nlohmann::json a braced list of pairs that each begin with a string becomes an object; other
// lists become arrays.
const json user
    = { { "id", "u1" }, { "email", "ada@example.com" }, { "name", "Ada" }, { "role", "admin" } };
const json company
    = { { "id", "c1" }, { "name", "Acme" }, { "crmType", "odoo" }, { "isCrmConfigured", true } };

// The full answer to an accepted sign-in, also used for registration, second factor and OAuth. A
// row can replace the user or the company with a broken record while the tokens stay valid, so
// that the record alone causes the failure.
json signInResponse(json userRecord = user, json companyRecord = company)
{
    return { { "accessToken", "access-1" },
             { "refreshToken", "refresh-1" },
             { "user", std::move(userRecord) },
             { "company", std::move(companyRecord) } };
}

// The tables hold raw bytes and not JSON values, so that an empty or unreadable body fits in the
// same column.
QByteArray bytes(const json &value)
{
    return QByteArray::fromStdString(value.dump());
}

} // namespace

class TestOAuthService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void stateValuesAreFreshAndUrlSafe();
    void resultCases_data();
    void resultCases();
    void oauthFlow_data();
    void oauthFlow();
    void oauthRegistrationFillsGapsFromTheButton();
    void oauthCallbackCarriesTheSentState();
    void providerIdStaysOnePathSegment_data();
    void providerIdStaysOnePathSegment();
    void providers_data();
    void providers();

private:
    // The authorisation page: redirects to the program with a code and the state it was given.
    void routeAuthorisationPage();

    // Declared in the order of dependence: the client needs the server's address, the service
    // needs the client and the session.
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<BackendApiClient> m_client;
    // Shared with the service, so a test can still set up the fake browser and read its addresses
    // after handing it over.
    std::shared_ptr<FakeWebAuthSession> m_session;
    std::unique_ptr<OAuthService> m_service;
};

void TestOAuthService::init()
{
    m_server = std::make_unique<FakeHttpServer>();
    m_client = std::make_unique<BackendApiClient>(m_server->url(),
                                                  std::make_unique<InMemorySecureStore>());
    m_session = std::make_shared<FakeWebAuthSession>();
    // The service gets a plain pointer and does not own the client, so the client has to outlive
    // it.
    m_service
        = std::make_unique<OAuthService>(m_client.get(), QStringLiteral("marbleweft"), m_session);
    routeAuthorisationPage();
}

// Takes the objects down in the reverse order of init, so that none is left pointing to one that
// is already gone.
void TestOAuthService::cleanup()
{
    m_service.reset();
    m_session.reset();
    m_client.reset();
    m_server.reset();
}

void TestOAuthService::routeAuthorisationPage()
{
    // The pattern covers the authorise address of any provider. It also matches the callback
    // addresses under the same path, so the tests rely on their own exact route being chosen
    // before this one.
    m_server->route("GET", QStringLiteral("/api/auth/oauth/*"), [](const FakeRequest &request) {
        QUrl callback(QStringLiteral("marbleweft://oauth/callback"));
        // The state is put back as it came. It needs no escaping, as it consists of letters,
        // digits, hyphens and underscores.
        callback.setQuery(QStringLiteral("code=c0de&state=")
                          + request.query.queryItemValue(QStringLiteral("state")));
        FakeResponse redirect;
        // FakeWebAuthSession does not follow the redirect but reads the Location header as the
        // callback address.
        redirect.status = 302;
        redirect.headers.append({ "Location", callback.toEncoded() });
        return redirect;
    });
}

void TestOAuthService::stateValuesAreFreshAndUrlSafe()
{
    // The whole value has to match: exactly 43 characters, none of which needs escaping in a
    // query, so the state comes back from the page unchanged.
    static const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString state = OAuthService::generateState();
        // The failure text gives the length and not the state itself.
        QVERIFY2(urlSafe.match(state).hasMatch(),
                 qPrintable(QStringLiteral("state of %1 characters").arg(state.size())));
        seen.insert(state);
    }
    // A set drops duplicates, so 100 entries after 100 rounds mean that no value came twice.
    QCOMPARE(seen.size(), 100);
}

void TestOAuthService::resultCases_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("requiresTwoFactor");
    QTest::addColumn<QString>("error"); // empty: absent
    QTest::addColumn<int>("httpStatus"); // 0: absent
    QTest::addColumn<QString>("method"); // empty: absent
    QTest::addColumn<QString>("userName");

    // A null QString, which reads as empty and so stands for "absent" in the error and method
    // columns.
    const QString none;
    QTest::newRow("login signs in")
        << "login" << 200 << bytes(signInResponse()) << true << false << none << 0 << none << "Ada";
    // A pending second factor is neither success nor failure: success is false, yet error and
    // status are absent.
    QTest::newRow("login asks for a second factor")
        << "login" << 200
        << bytes({ { "requiresTwoFactor", true }, { "tempToken", "tmp-1" }, { "method", "email" } })
        << false << true << none << 0 << "email" << none;
    // The temporary token is enough to go on, so a missing method is not an error.
    QTest::newRow("second factor without method leaves method absent")
        << "login" << 200 << bytes({ { "requiresTwoFactor", true }, { "tempToken", "tmp-1" } })
        << false << true << none << 0 << none << none;
    QTest::newRow("wrong password gives 401 and the server's text")
        << "login" << 401 << bytes({ { "message", "Invalid credentials" } }) << false << false
        << "Invalid credentials" << 401 << none << none;
    // With no text from the server, the service supplies one that fits a login.
    QTest::newRow("401 without body")
        << "login" << 401 << QByteArray() << false << false
        << "Invalid email or password. Please try again." << 401 << none << none;
    // Unlike the 401 above, the server's own text is not shown: "db down" is replaced by a general
    // message, while the status is kept.
    QTest::newRow("server failure")
        << "login" << 503 << bytes({ { "message", "db down" } }) << false << false
        << "Server error. Please try again later." << 503 << none << none;
    // The name may be missing and is then empty; the next row shows that the id may not.
    QTest::newRow("user without name reads as empty name")
        << "login" << 200
        << bytes(signInResponse({ { "id", "u1" }, { "email", "a@b.c" }, { "role", "admin" } }))
        << true << false << none << 0 << none << "";
    // The HTTP answer was a 200 and the failure lies in reading it, so the error is set but the
    // status is absent.
    QTest::newRow("user without id fails")
        << "login" << 200 << bytes(signInResponse({ { "email", "a@b.c" }, { "role", "admin" } }))
        << false << false << "An unexpected error occurred. Please try again." << 0 << none << none;
    // The text "yes" is not converted to true: a wrong type makes the whole sign-in fail.
    QTest::newRow("company flag of the wrong type fails")
        << "login" << 200
        << bytes(signInResponse(user,
                                { { "id", "c1" },
                                  { "name", "Acme" },
                                  { "crmType", "odoo" },
                                  { "isCrmConfigured", "yes" } }))
        << false << false << "An unexpected error occurred. Please try again." << 0 << none << none;
    // Valid user and company records are not enough. Missing tokens give a different text from a
    // malformed record.
    QTest::newRow("tokens missing fails")
        << "login" << 200 << bytes({ { "user", user }, { "company", company } }) << false << false
        << "Invalid response from server." << 0 << none << none;
    // The answer still claims to be application/json, so the failure has to come from parsing the
    // body.
    QTest::newRow("body that is not JSON fails")
        << "login" << 200 << QByteArray("<html>") << false << false
        << "Invalid response from server." << 0 << none << none;
    // Registration answers with 201, which has to count as success just like 200.
    QTest::newRow("registration signs in") << "register" << 201 << bytes(signInResponse()) << true
                                           << false << none << 0 << none << "Ada";
    // The same kind of empty answer as for the login, but with a text of its own for registration.
    QTest::newRow("registration of a known e-mail gives 409")
        << "register" << 409 << QByteArray() << false << false
        << "This email is already registered." << 409 << none << none;
    QTest::newRow("second factor accepted") << "verify" << 200 << bytes(signInResponse()) << true
                                            << false << none << 0 << none << "Ada";
    // The server's text is also found under "error", not just under "message" as in the login
    // rows.
    QTest::newRow("second factor refused")
        << "verify" << 422 << bytes({ { "error", "Invalid code" } }) << false << false
        << "Invalid code" << 422 << none << none;
}

void TestOAuthService::resultCases()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // Any operation other than login and register means the second factor, here and in the
    // branches below, so a new operation needs a branch in both places.
    const QString path = operation == QLatin1String("login") ? "/api/auth/login"
        : operation == QLatin1String("register")             ? "/api/auth/register"
                                                             : "/api/auth/2fa/verify";
    m_server->route("POST", path, FakeResponse::text(body, "application/json", status));

    // A start value that one of the three branches replaces.
    AuthResult result = AuthResult::failed(QString());
    if (operation == QLatin1String("login"))
        result = await(m_service->signInWithEmailPassword("ada@example.com", "pw", false));
    else if (operation == QLatin1String("register"))
        result = await(
            m_service->registerWithEmailPassword(ConsentRecord {}, "ada@example.com", "Ada", "pw"));
    else
        result = await(m_service->verify2FA("123456", "tmp-1"));

    QTEST(result.success(), "success");
    QTEST(result.requiresTwoFactor(), "requiresTwoFactor");
    QFETCH(QString, error);
    // Two checks are needed: an error that is present but empty would pass the first and fail the
    // second.
    QCOMPARE(result.error().value_or(QString()), error);
    QCOMPARE(result.error().has_value(), !error.isEmpty());
    QFETCH(int, httpStatus);
    // 0 in the table means no status: the wrong password row gives 401, an accepted login 0.
    QCOMPARE(result.httpStatus().value_or(0), httpStatus);
    QFETCH(QString, method);
    // Told apart in the same way as the error, so an empty method does not pass as an absent one.
    QCOMPARE(result.method().has_value(), !method.isEmpty());
    QCOMPARE(result.method().value_or(QString()), method);
    if (result.requiresTwoFactor())
        QCOMPARE(result.tempToken(), std::optional<QString>(QStringLiteral("tmp-1")));
    // User and company come together and only with success. In the row with the bad company flag,
    // the user that could be read must not be left in the result.
    QCOMPARE(result.user().has_value(), result.success());
    QCOMPARE(result.company().has_value(), result.success());
    if (result.success()) {
        QTEST(result.user()->name, "userName");
        QCOMPARE(result.company()->crmType, QStringLiteral("odoo"));
    }
}

void TestOAuthService::oauthFlow_data()
{
    QTest::addColumn<QString>("tamper"); // what happens to the callback address
    QTest::addColumn<QByteArray>("callbackAnswer");
    QTest::addColumn<int>("callbackStatus");
    QTest::addColumn<bool>("withConsent");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("requiresTwoFactor");
    QTest::addColumn<QString>("error");
    // 0 means that the flow stopped before the code was sent to the backend.
    QTest::addColumn<int>("callbackRequests");

    const QByteArray signedIn = bytes(signInResponse());
    // The backend's answer when it knows no account for the OAuth user: it sends the profile and a
    // token with which the registration can follow.
    const QByteArray needsAccount
        = bytes({ { "requiresRegistration", true },
                  { "oauthProfile", { { "email", "new@example.com" }, { "provider", "google" } } },
                  { "oauthVerificationToken", "verif-1" } });

    QTest::newRow("signed in") << "" << signedIn << 200 << false << true << false << "" << 1;
    QTest::newRow("second factor") << ""
                                   << bytes({ { "requiresTwoFactor", true },
                                              { "tempToken", "t" },
                                              { "method", "authenticator" } })
                                   << 200 << false << false << true << "" << 1;
    // Without consent the service may not register anyone, so it ends with a text made from the
    // profile's e-mail and the provider.
    QTest::newRow("no account, sign-in mode")
        << "" << needsAccount << 200 << false << false << false
        << "No account found for new@example.com. Please register first, then sign in with google."
        << 1;
    // Consent is given, but without a profile there is nothing to register. The e-mail in the text
    // is empty, hence "for ."; the provider's name comes from the button.
    QTest::newRow("no account, no profile, registration mode")
        << "" << bytes({ { "requiresRegistration", true } }) << 200 << true << false << false
        << "No account found for . Please register first, then sign in with google." << 1;
    // The same answer as in the sign-in mode row above; the consent alone makes the service go on
    // to register the account.
    QTest::newRow("no account, registration mode registers")
        << "" << needsAccount << 200 << true << true << false << "" << 1;
    // The state is still right here, so it is the missing code that stops the flow.
    QTest::newRow("callback without code")
        << "drop code" << signedIn << 200 << false << false << false
        << "OAuthException: No authorization code received" << 0;
    QTest::newRow("callback without state")
        << "drop state" << signedIn << 200 << false << false << false
        << "OAuthException: State mismatch - possible CSRF attack" << 0;
    // The foreign state is freshly generated and has the right form, so it can be refused only by
    // comparing it with the one sent.
    QTest::newRow("callback with another state")
        << "other state" << signedIn << 200 << false << false << false
        << "OAuthException: State mismatch - possible CSRF attack" << 0;
    // The good answer is in place but must not be asked for, as the count of 0 requires.
    QTest::newRow("user closes the page") << "cancel" << signedIn << 200 << false << false << false
                                          << "Authentication cancelled" << 0;
}

void TestOAuthService::oauthFlow()
{
    QFETCH(QString, tamper);
    QFETCH(QByteArray, callbackAnswer);
    QFETCH(int, callbackStatus);
    QFETCH(bool, withConsent);

    m_server->route("GET", QStringLiteral("/api/auth/oauth/google/callback"),
                    FakeResponse::text(callbackAnswer, "application/json", callbackStatus));
    // Set up for all rows, though just the row that registers should need it.
    m_server->route("POST", QStringLiteral("/api/auth/register/oauth"),
                    FakeResponse::json(signInResponse(), 201));
    // Makes the fake browser throw before it sends any request.
    m_session->userCancels = tamper == QLatin1String("cancel");
    // tamper is captured by value, because the session keeps this function until cleanup, longer
    // than the local variable lives. With an empty text or "cancel" the address keeps its
    // parameters.
    m_session->tamper = [tamper](QUrl url) {
        QUrlQuery query(url);
        if (tamper == QLatin1String("drop code"))
            query.removeAllQueryItems(QStringLiteral("code"));
        if (tamper == QLatin1String("drop state"))
            query.removeAllQueryItems(QStringLiteral("state"));
        if (tamper == QLatin1String("other state")) {
            query.removeAllQueryItems(QStringLiteral("state"));
            query.addQueryItem(QStringLiteral("state"), OAuthService::generateState());
        }
        url.setQuery(query);
        return url;
    };

    // Giving a consent at all selects registration mode; without one the service may just sign in.
    const auto consent
        = withConsent ? std::optional(ConsentRecord { true, true, false }) : std::nullopt;
    const AuthResult result = await(m_service->signInWithOAuth(QStringLiteral("google"), consent));

    QTEST(result.success(), "success");
    QTEST(result.requiresTwoFactor(), "requiresTwoFactor");
    QTEST(result.error().value_or(QString()), "error");
    QTEST(m_server->requestCount(QStringLiteral("/api/auth/oauth/google/callback")),
          "callbackRequests");
    // Covers the second-factor row too: until the sign-in is complete, no access token may be in
    // the client.
    if (!result.success())
        QVERIFY(!m_client->accessToken());
}

void TestOAuthService::oauthRegistrationFillsGapsFromTheButton()
{
    // A profile without name, provider and providerId: the e-mail stands in for
    // the name, the button's provider for the provider.
    m_server->route("GET", QStringLiteral("/api/auth/oauth/microsoft/callback"),
                    FakeResponse::json({ { "requiresRegistration", true },
                                         { "oauthProfile", { { "email", "new@example.com" } } },
                                         { "oauthVerificationToken", "verif-1" } }));
    m_server->route("POST", QStringLiteral("/api/auth/register/oauth"),
                    FakeResponse::json(signInResponse(), 201));

    const AuthResult result = await(m_service->signInWithOAuth(
        QStringLiteral("microsoft"), ConsentRecord { true, false, true }));
    QVERIFY(result.success());

    // Kept in a local variable, because the iterator found below points into this list.
    const auto requests = m_server->requests();
    const auto registration
        = std::find_if(requests.cbegin(), requests.cend(), [](const FakeRequest &r) {
              return r.path == QLatin1String("/api/auth/register/oauth");
          });
    // Has to come before the iterator is used, which would point past the end if no registration
    // was sent.
    QVERIFY(registration != requests.cend());
    const json body = registration->json();
    QCOMPARE(body["name"], "new@example.com");
    QCOMPARE(body["provider"], "microsoft");
    // The button has no value to offer for providerId, so it is sent as an empty string and not
    // left out.
    QCOMPARE(body["providerId"], "");
    QCOMPARE(body["oauthVerificationToken"], "verif-1");
    // Shows that the consent given to signInWithOAuth reaches the registration request.
    QCOMPARE(body["consent"]["marketing"], true);
    // A first name that is not known is left out of the body, unlike the empty providerId.
    QVERIFY(!body.contains("firstName"));
}

void TestOAuthService::oauthCallbackCarriesTheSentState()
{
    m_server->route("GET", QStringLiteral("/api/auth/oauth/google/callback"),
                    FakeResponse::json(signInResponse()));
    QVERIFY(await(m_service->signInWithOAuth(QStringLiteral("google"), std::nullopt)).success());

    // The browser was sent out once; a second attempt would carry another state.
    QCOMPARE(m_session->authUrls.size(), 1);
    const QUrl authUrl = m_session->authUrls.first();
    QCOMPARE(authUrl.path(), QStringLiteral("/api/auth/oauth/google/authorize"));
    const QString sentState = QUrlQuery(authUrl).queryItemValue(QStringLiteral("state"));
    QCOMPARE(sentState.size(), 43);

    const auto requests = m_server->requests();
    // The authorisation page is asked first, so the callback is the last request. The reference
    // stays valid as long as the local list does.
    const FakeRequest &callback = requests.last();
    QCOMPARE(callback.path, QStringLiteral("/api/auth/oauth/google/callback"));
    QCOMPARE(callback.query.queryItemValue(QStringLiteral("code")), QStringLiteral("c0de"));
    // The state has gone from the service to the page, back in the redirect and on to the backend,
    // and has to be the same at both ends.
    QCOMPARE(callback.query.queryItemValue(QStringLiteral("state")), sentState);
    // A successful flow also leaves the token in the client, ready for later requests.
    QCOMPARE(m_client->accessToken(), std::optional<QString>(QStringLiteral("access-1")));
}

void TestOAuthService::providerIdStaysOnePathSegment_data()
{
    QTest::addColumn<QString>("providerId");
    QTest::addColumn<bool>("refused"); // before the browser opens
    // Dots cannot be protected by percent-encoding, so such an id has to be refused:
    // /api/auth/oauth/../authorize would resolve to /api/auth/authorize.
    QTest::newRow("parent folder") << ".." << true;
    QTest::newRow("this folder") << "." << true;
    QTest::newRow("empty") << "" << true;
    // A slash can be encoded as %2F, so this id is accepted and has to stay in one piece.
    QTest::newRow("slashes") << "a/../../me" << false;
    // Unencoded, ? would start the query and # the fragment, and the rest of the path would be
    // lost.
    QTest::newRow("query") << "google?x=1#y" << false;
}

// The provider id comes from the backend's list: it may name one path
// segment under /api/auth/oauth/ and nothing else, on the way out as on the
// way back.
void TestOAuthService::providerIdStaysOnePathSegment()
{
    QFETCH(QString, providerId);
    QFETCH(bool, refused);
    // No route here answers with tokens, so the accepted ids fail too, just later. What separates
    // the two kinds is whether the browser was asked.
    const AuthResult result = await(m_service->signInWithOAuth(providerId, std::nullopt));
    QVERIFY(!result.success());
    if (refused) {
        QCOMPARE(m_session->authUrls.size(), 0);
        QCOMPARE(result.error().value_or(QString()), QStringLiteral("Invalid path segment"));
        return;
    }
    QCOMPARE(m_session->authUrls.size(), 1);
    // Resolves "." and ".." the way a server might, so an id that climbs out would no longer leave
    // the expected prefix.
    const QUrl sent = m_session->authUrls.first().adjusted(QUrl::NormalizePathSegments);
    // In the encoded form %2F can be told from a real slash; decoded, both would look the same.
    const QString path = sent.path(QUrl::FullyEncoded);
    const QString prefix = QStringLiteral("/api/auth/oauth/");
    const QString suffix = QStringLiteral("/authorize");
    QVERIFY2(path.startsWith(prefix) && path.endsWith(suffix), qPrintable(path));
    // Cuts out what lies between prefix and suffix. For google the path has 32 characters, and 32
    // - 16 - 10 leaves the 6 of the id.
    const QString segment = path.mid(prefix.size(), path.size() - prefix.size() - suffix.size());
    QVERIFY2(!segment.contains(QLatin1Char('/')), qPrintable(path));
    // Decoding has to give back the exact id, so nothing was cut off or encoded twice.
    QCOMPARE(QUrl::fromPercentEncoding(segment.toLatin1()), providerId);
}

void TestOAuthService::providers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two providers in order")
        << bytes({ { "providers",
                     { { { "id", "google" }, { "name", "Google" } },
                       { { "id", "microsoft" }, { "name", "Microsoft" } } } } })
        << 200
        << QStringList { "OAuthProvider(google: Google)", "OAuthProvider(microsoft: Microsoft)" };
    // The valid google entry is lost too: one malformed element discards the whole list instead of
    // being skipped.
    QTest::newRow("one element without name empties the list") << bytes(
        { { "providers", { { { "id", "google" }, { "name", "Google" } }, { { "id", "x" } } } } })
                                                               << 200 << QStringList();
    // Readable JSON of the wrong type gives an empty list, just as a failing server does in the
    // next row.
    QTest::newRow("providers not a list")
        << bytes({ { "providers", "google" } }) << 200 << QStringList();
    QTest::newRow("server failure") << QByteArray() << 500 << QStringList();
}

void TestOAuthService::providers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    m_server->route("GET", QStringLiteral("/api/auth/providers"),
                    FakeResponse::text(body, "application/json", status));
    // The text form holds both id and name, so one comparison of string lists checks the fields
    // and the order.
    QStringList texts;
    for (const OAuthProvider &provider : await(m_service->getAvailableProviders()))
        texts.append(provider.toString());
    QTEST(texts, "expected");
}

// The browser is a fake and no window opens, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestOAuthService)
#include "tst_oauthservice.moc"
