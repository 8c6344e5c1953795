// The program's own backend client and sign-in service against a real
// marbleweft-server: registration, two-factor sign-in, renewal of an expired
// access token, configuration, products, tickets, logout, and sign-in
// through an OpenID Connect provider (a fake one on 127.0.0.1).

#include "Crypto.h"
#include "FakeHttpServer.h"
#include "InMemorySecureStore.h"
#include "ServerProcess.h"
#include "TestSupport.h"
#include "auth/OAuthService.h"
#include "auth/WebAuthSession.h"
#include "backend/BackendApiClient.h"
#include "crm/BackendRepository.h"
#include "net/HttpClient.h"
#include "viewmodels/support/SupportTicket.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using Json = nlohmann::ordered_json;

namespace {

// Plays the browser: follows the redirects of the sign-in pages until one
// goes to the program's scheme.
class RedirectFollowingSession : public WebAuthSession
{
public:
    // Both arguments are taken by value: the coroutine is suspended during each request, and a
    // reference could outlive what it refers to. The scheme is tested before a request is sent,
    // because the program's own address cannot be fetched over HTTP. With ten passes, it has to be
    // reached after nine redirects at the latest.
    QCoro::Task<QUrl> authenticate(QUrl authUrl, QString callbackScheme) override
    {
        QUrl next = authUrl;
        HttpClient http;
        for (int hop = 0; hop < 10; ++hop) {
            if (next.scheme() == callbackScheme)
                co_return next;
            ::HttpRequest request;
            request.url = next;
            // If the client followed redirects itself, this loop would not see the Location
            // header, and the client would run into the program's scheme, which it cannot fetch.
            request.followRedirects = false;
            const ::HttpResponse response = co_await http.send(request);
            if (response.status != 302)
                throw std::runtime_error("a sign-in page answered "
                                         + std::to_string(response.status));
            // Location may be relative, so it is resolved against the page just read: "/next"
            // stays on the same host and port, while a complete address replaces the old one.
            next = next.resolved(QUrl(QString::fromUtf8(response.header("Location"))));
        }
        throw std::runtime_error("too many redirects");
    }
};

// An OpenID Connect provider that signs in one person at once, checks the
// client secret and the PKCE verifier.
class FakeIdentityProvider
{
public:
    // `emailVerified`: what the provider says of the address it shares.
    explicit FakeIdentityProvider(bool emailVerified = true)
    {
        // Answers at once with a redirect, without a sign-in page. The challenge is kept for
        // /token, and a later authorisation overwrites it, so one sign-in can be under way at a
        // time. The handler captures this, so the object must stay where it was built while its
        // server runs.
        m_server.route("GET", QStringLiteral("/authorize"), [this](const FakeRequest &request) {
            // The address arrives percent-encoded inside another query. Full decoding restores it,
            // where the default might leave some characters encoded.
            const QUrl redirect(
                request.query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            m_challenge = request.query.queryItemValue(QStringLiteral("code_challenge"));
            challengeMethod = request.query.queryItemValue(QStringLiteral("code_challenge_method"));
            QUrl back = redirect;
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("code"), QStringLiteral("idp-code"));
            // The state goes back unchanged, since it is what lets the server connect the callback
            // with the sign-in it began.
            query.addQueryItem(
                QStringLiteral("state"),
                request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
            // Replaces whatever query the redirect address had, so the callback carries the code
            // and the state and nothing else.
            back.setQuery(query);
            FakeResponse response;
            response.status = 302;
            response.headers.append({ "Location", back.toEncoded() });
            return response;
        });
        m_server.route("POST", QStringLiteral("/token"), [this](const FakeRequest &request) {
            // A form body is written like the query of an address, so the same class can read it.
            const QUrlQuery form(QString::fromUtf8(request.body));
            const QString verifier = form.queryItemValue(QStringLiteral("code_verifier"));
            // The PKCE check: the challenge is computed again from the verifier and must equal the
            // one seen at /authorize. A verifier from another sign-in gives a different value and
            // ends in the same 400 as a wrong code or a wrong client secret.
            const bool verified = Crypto::pkceChallenge(verifier) == m_challenge;
            if (form.queryItemValue(QStringLiteral("code")) != QLatin1String("idp-code")
                || !verified
                || form.queryItemValue(QStringLiteral("client_secret"))
                    != QLatin1String("idp-secret"))
                return FakeResponse::json(Json { { "error", "invalid_grant" } }, 400);
            return FakeResponse::json(
                Json { { "access_token", "idp-access" }, { "token_type", "Bearer" } });
        });
        // The flag is captured by value, because the constructor's parameter is gone by the time
        // the first request comes.
        m_server.route(
            "GET", QStringLiteral("/userinfo"), [emailVerified](const FakeRequest &request) {
                // Accepts just the token that /token hands out, so the person's details cannot be
                // read without a completed exchange.
                if (request.header("Authorization") != "Bearer idp-access")
                    return FakeResponse::json(Json { { "error", "invalid_token" } }, 401);
                return FakeResponse::json(Json { { "sub", "olga-42" },
                                                 { "email", "Olga@Example.com" },
                                                 { "email_verified", emailVerified },
                                                 { "name", "Olga Weaver" },
                                                 { "given_name", "Olga" } });
            });
    }

    QUrl url(const QString &path) const { return m_server.url(path); }
    // Empty until the first call to /authorize, then the method named by the latest one. Public so
    // that a test can check it after a sign-in.
    QString challengeMethod;

private:
    FakeHttpServer m_server;
    QString m_challenge;
};

} // namespace

// Drives the program's client classes against a real server process. Tests act through
// BackendApiClient and OAuthService, and turn to the server's command line, its database or plain
// HTTP calls for what the program cannot do itself: inviting people, ageing a token or replaying
// an old one. The client keeps its tokens in an in-memory store that the tests can look into. The
// first account registered becomes the admin, so the order of registrations within a test decides
// the roles.
class ServerEndToEndTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<BackendApiClient> m_client;
    // Shared with the store that the client owns, so a test can read what was saved without going
    // through the client.
    std::shared_ptr<InMemorySecureStore::State> m_store;

    // Needs a running server, whose address it takes. The store is new as well, so the client
    // begins signed out.
    void makeClient()
    {
        m_store = std::make_shared<InMemorySecureStore::State>();
        m_client = std::make_unique<BackendApiClient>(
            m_server->url(), std::make_unique<InMemorySecureStore>(m_store));
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        makeClient();
    }

    void cleanup()
    {
        // The client goes first, while the server it talks to still exists.
        m_client.reset();
        m_server.reset();
    }

    void aNewcomerWorksThroughTheWholeDay()
    {
        // The service borrows the client through a plain pointer. As a local it ends with the
        // test, before cleanup() destroys the client. The session is required by the constructor,
        // though signing in with a password opens no page.
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        ConsentRecord consent;
        consent.analytics = true;
        const AuthResult registered = await(service.registerWithEmailPassword(
            consent, QStringLiteral("ada@example.com"), QStringLiteral("Ada Lovelace"),
            QStringLiteral("analytical engine")));
        QVERIFY2(registered.success(), qPrintable(registered.error().value_or(QString())));
        // Being the first account on an empty server is what makes this one the admin.
        QCOMPARE(registered.user()->role, QStringLiteral("admin"));
        // The company counts as having a CRM although the connection info below says that none is
        // configured. Both are expected on a new server, and the difference must stay.
        QVERIFY(registered.company()->isCrmConfigured);

        // Configuration, as the start screen loads it.
        const Json fields = await(m_client->getFieldSchema());
        QVERIFY(fields["fieldSchema"]["fields"].size() > 5);
        const Json crm = await(m_client->getCrmConnectionInfo());
        QCOMPARE(crm["configured"].get<bool>(), false);
        const Json ai = await(m_client->getAIConfig());
        QVERIFY(ai["providers"].is_array());
        const Json version = await(m_client->getLatestVersion());
        QVERIFY(version["version"].is_string());
        const Json consentAnswer = await(m_client->getConsent());
        // The consent went in with the registration, so the program has no reason to ask again.
        QCOMPARE(consentAnswer["consentRequired"].get<bool>(), false);

        // A product with attributes and a picture, through the backend.
        const Json product = await(m_client->createProduct(
            Json { { "name", "Linen throw" },
                   { "list_price", 39.9 },
                   { "categ_id", 1 },
                   { "image_1920",
                     "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OU"
                     "AAAAABJRU5ErkJggg==" },
                   { "attributes", Json { { "Colour", Json::array({ "Sand", "Moss" }) } } } }));
        QCOMPARE(product["product"]["name"].get<std::string>(), std::string("Linen throw"));
        QCOMPARE(product["product"]["attributes"]["Colour"].size(), 2u);
        QVERIFY(product["product"]["image_1920"].get<std::string>().starts_with("iVBOR"));

        // Read from a page: the backend keeps where from, and finds it again
        // by that address (with its own "&", "=" and "+") or its reference.
        BackendRepository repository(m_client.get());
        Product fromPage;
        // The address has a query of its own. Left unescaped in the lookup, its "&" would end the
        // value after "colour=sand" and the "+" would be read as a blank, and the search below
        // would find nothing.
        fromPage.sourceUrl = QStringLiteral("https://shop.test/throw?colour=sand&size=1+2");
        fromPage.sourceReadAt = QStringLiteral("2026-12-29T10:00:00Z");
        fromPage.fieldValues = Json { { "name", "Wool throw" }, { "default_code", "WT-1" } };
        // Saving goes through the repository, as in the program, and not straight through the
        // client, so the source page given in the Product has to be passed on by it.
        const SaveOutcome kept
            = await(repository.createProduct(fromPage.fieldValues, fromPage, nullptr));
        QVERIFY(kept.isCreated());
        // The id is a JSON object with the source address in it. The empty default turns a missing
        // member into a failed comparison.
        QCOMPARE(QString::fromStdString(kept.created().id.value("sourceUrl", std::string())),
                 fromPage.sourceUrl);
        // Three lookups follow on the same query object: the address alone matches, then the
        // reference matches beside an unknown address, and finally neither does.
        DuplicateQuery query;
        query.sourceUrl = fromPage.sourceUrl;
        DuplicateLookup found = await(repository.findDuplicates(query));
        QVERIFY(found.succeeded());
        QCOMPARE(found.matches().size(), 1);
        QCOMPARE(found.matches()[0].matched, DuplicateMatch::Field::SourceUrl);
        QCOMPARE(found.matches()[0].existingName, QStringLiteral("Wool throw"));
        query.reference = QStringLiteral("WT-1");
        query.sourceUrl = QStringLiteral("https://shop.test/x");
        found = await(repository.findDuplicates(query));
        QCOMPARE(found.matches().size(), 1);
        QCOMPARE(found.matches()[0].matched, DuplicateMatch::Field::Reference);
        query.reference = QStringLiteral("NEW-1");
        found = await(repository.findDuplicates(query));
        // Checked apart from the empty list, because a lookup that failed must not pass for one
        // that found no duplicate.
        QVERIFY(found.succeeded());
        QVERIFY(found.matches().isEmpty());

        // Support.
        await(m_client->createTicket(QStringLiteral("bug_report"),
                                     QStringLiteral("Save button greyed out"),
                                     QStringLiteral("medium"), QStringLiteral("Cannot save")));
        const Json tickets = await(m_client->getTickets());
        QCOMPARE(tickets["tickets"].size(), 1u);
        const QString ticketId
            = QString::fromStdString(tickets["tickets"][0]["id"].get<std::string>());
        await(m_client->replyToTicket(QStringLiteral("It works after a restart"), ticketId));
        // Support answers from the command line; the program reads it as support's.
        QCOMPARE(m_server
                     ->admin({ "ticket", "reply", ticketId, "--from", "ada@example.com",
                               "Fixed in 2.1" })
                     .exitCode,
                 0);
        const Json ticket = await(m_client->getTicket(ticketId));
        // The three are the text the ticket was opened with, the customer's reply and the answer
        // from support. The indices 1 and 2 below rely on that order.
        QCOMPARE(ticket["ticket"]["messages"].size(), 3u);
        const SupportTicket read = SupportTicket::fromJson(ticket["ticket"]);
        QVERIFY(!read.messages[1].isFromSupport());
        QVERIFY(read.messages[2].isFromSupport());
        // The answer from support is what moves the ticket into this state: it is now the
        // customer's turn.
        QCOMPARE(read.status, TicketStatus::WaitingCustomer);
        QCOMPARE(ticket["ticket"]["category"].get<std::string>(), std::string("bug_report"));
        // The ticket is open, so a filter for another status has to leave it out. This shows that
        // the filter reaches the server.
        QCOMPARE(await(m_client->getTickets(QStringLiteral("resolved")))["tickets"].size(), 0u);
        await(m_client->submitFeedback(QString(), 4));
        await(m_client->trackAnalytics(Json { { "os", "macOS" } }));
        await(m_client->reportErrors(Json::array(
            { Json { { "context", "e2e" }, { "message", "nothing" }, { "severity", "info" } } })));
    }

    void anExpiredAccessTokenIsRenewedOnce()
    {
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        QVERIFY(registerAda(service));
        // A copy taken before the renewal; the client replaces its own token during the next call.
        const QString oldRefresh = *m_client->refreshToken();
        // Zero lies in the past for any clock, so the token has expired at once and the test need
        // not wait.
        m_server->sql(QStringLiteral("UPDATE access_tokens SET expires_at = 0"));

        // No error reaches the caller: the client has to renew the expired token and still deliver
        // the answer.
        const Json me = await(m_client->getCurrentUser());
        QCOMPARE(me["user"]["email"].get<std::string>(), std::string("ada@example.com"));
        // A renewal brings a new refresh token as well. The new one must also be in the store, or
        // the next start of the program would begin with one that has been replaced.
        QVERIFY(*m_client->refreshToken() != oldRefresh);
        QCOMPARE(m_store->values.value(QStringLiteral("refresh_token")), *m_client->refreshToken());

        // Logout revokes the refresh token on the server, not only here.
        const QString lastRefresh = *m_client->refreshToken();
        await(m_client->logout());
        QVERIFY(!m_client->accessToken());
        // Sent without the client, the way a kept copy of the token would be. The 401 proves that
        // the server itself has revoked it.
        const Answer replay = call(m_server->url(QStringLiteral("/api/auth/token/refresh")), "POST",
                                   Json { { "refreshToken", lastRefresh.toStdString() } });
        QCOMPARE(replay.status, 401);
    }

    void twoFactorSignInThroughTheProgram()
    {
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        QVERIFY(registerAda(service));
        const QString token = *m_client->accessToken();
        // Setting up and enabling two-factor is done with plain calls under the client's token;
        // the sign-in that follows is the part left to the program.
        const Answer setup
            = call(m_server->url(QStringLiteral("/api/auth/2fa/setup")), "POST", nullptr, token);
        // The secret is handed out as Base32 text, while the code is computed from the bytes
        // behind it.
        const QByteArray raw
            = decodeBase32(QString::fromStdString(setup.body["secret"].get<std::string>()));
        // Read once, so both codes come from the same moment. With steps of 30 seconds, now + 30
        // always falls into the step after this one: second 100 lies in step 3 and second 130 in
        // step 4. Reading the clock again could give a different distance.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(call(m_server->url(QStringLiteral("/api/auth/2fa/enable")), "POST",
                      Json { { "code", Totp::codeAt(raw, now).toStdString() } }, token)
                     .status,
                 200);
        await(m_client->logout());

        // The right password alone gives no success and no access token, just a temporary token
        // that the second step has to present.
        const AuthResult first = await(service.signInWithEmailPassword(
            QStringLiteral("ada@example.com"), QStringLiteral("analytical engine"), true));
        QVERIFY(!first.success());
        QVERIFY(first.requiresTwoFactor());
        QCOMPARE(first.method(), std::optional<QString>(QStringLiteral("authenticator")));
        QVERIFY(!m_client->accessToken());

        // A wrong code does not use up the temporary token, as the next call succeeds with the
        // same one.
        const AuthResult wrong
            = await(service.verify2FA(QStringLiteral("000000"), *first.tempToken()));
        QVERIFY(!wrong.success());
        QCOMPARE(wrong.error(), std::optional<QString>(QStringLiteral("Invalid code")));
        // The next step's code: the one that switched two-factor on is spent.
        const AuthResult second
            = await(service.verify2FA(Totp::codeAt(raw, now + 30), *first.tempToken()));
        QVERIFY2(second.success(), qPrintable(second.error().value_or(QString())));
        QCOMPARE(second.user()->email, QStringLiteral("ada@example.com"));
        // The address was to be remembered, as asked by the last argument of the first step, and
        // is saved once the second step is done.
        QCOMPARE(m_store->values.value(QStringLiteral("user_email")),
                 QStringLiteral("ada@example.com"));
    }

    void wrongPasswordAndTakenAddressCarryTheirStatus()
    {
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        QVERIFY(registerAda(service));
        const AuthResult wrong = await(service.signInWithEmailPassword(
            QStringLiteral("ada@example.com"), QStringLiteral("difference engine"), false));
        QCOMPARE(wrong.httpStatus(), std::optional<int>(401));
        // With the policy open, no invitation code is asked for, so the refusal below can be about
        // the address alone.
        m_server->admin(
            { QStringLiteral("invite"), QStringLiteral("policy"), QStringLiteral("open") });
        // The address is written in capitals and still counts as taken, so letter case makes no
        // second account.
        const AuthResult taken = await(service.registerWithEmailPassword(
            {}, QStringLiteral("ADA@example.com"), QStringLiteral("Ada"),
            QStringLiteral("analytical engine")));
        QCOMPARE(taken.httpStatus(), std::optional<int>(409));
        QCOMPARE(taken.error(),
                 std::optional<QString>(QStringLiteral("This email is already registered.")));
    }

    void registrationAsksForAndTakesAnInvitationCode()
    {
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        QVERIFY(registerAda(service));
        await(m_client->logout());
        // After the first account a newcomer needs an invitation. The refusal says so in a flag of
        // its own, which lets the program ask for the code.
        const AuthResult refused = await(service.registerWithEmailPassword(
            {}, QStringLiteral("bob@example.com"), QStringLiteral("Bob"),
            QStringLiteral("difference engine")));
        QVERIFY(!refused.success());
        QVERIFY(refused.requiresInvitationCode());
        // The code is known from what the command prints, so it is cut out of that text. Without a
        // match the capture is empty, and the check below then shows the whole output.
        const QString printed = m_server->admin({ "invite", "bob@example.com" }).out;
        static const QRegularExpression code(QStringLiteral("code=([0-9A-Z-]{19})"));
        const QString invitation = code.match(printed).captured(1);
        QVERIFY2(!invitation.isEmpty(), qPrintable(printed));
        const AuthResult registered = await(service.registerWithEmailPassword(
            {}, QStringLiteral("bob@example.com"), QStringLiteral("Bob"),
            QStringLiteral("difference engine"), invitation));
        QVERIFY2(registered.success(), qPrintable(registered.error().value_or(QString())));
        // Invited without a role, and not the first account, so this one is an ordinary user.
        QCOMPARE(registered.user()->role, QStringLiteral("user"));
    }

    void registeringThroughAProviderNeedsAConfirmedAddress_data()
    {
        QTest::addColumn<bool>("emailVerified");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("invited");
        QTest::addColumn<QString>("role"); // empty: refused
        // An open policy is not enough: an address the provider has not confirmed is refused. The
        // next row shows that an invitation does not help either.
        QTest::newRow("unconfirmed, open policy") << false << "open" << false << "";
        QTest::newRow("unconfirmed, invited") << false << "invitation" << true << "";
        // The provider vouches for the invited address: no code needed.
        QTest::newRow("confirmed, invited as admin") << true << "invitation" << true << "admin";
        QTest::newRow("confirmed, not invited") << true << "invitation" << false << "";
    }

    void registeringThroughAProviderNeedsAConfirmedAddress()
    {
        QFETCH(bool, emailVerified);
        QFETCH(QString, policy);
        QFETCH(bool, invited);
        QFETCH(QString, role);
        FakeIdentityProvider provider(emailVerified);
        // The provider is made known to the server before the client asks for it.
        addProvider(provider);
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        // Takes the place of the first account. Otherwise the person from the provider would be
        // the first and become the admin, whatever the policy or the invitation says.
        QVERIFY(registerAda(service));
        await(m_client->logout());
        QCOMPARE(m_server->admin({ "invite", "policy", policy }).exitCode, 0);
        if (invited)
            QCOMPARE(m_server->admin({ "invite", "olga@example.com", "--role", "admin" }).exitCode,
                     0);
        // A consent record puts the call into registration mode; std::nullopt, as used in the next
        // test, means signing in.
        const AuthResult registered
            = await(service.signInWithOAuth(QStringLiteral("fakeid"), ConsentRecord {}));
        // An empty role in the row stands for a refusal, which has to come as 403. Otherwise the
        // role must be the one from the invitation.
        QCOMPARE(registered.success(), !role.isEmpty());
        if (registered.success())
            QCOMPARE(registered.user()->role, role);
        else
            QCOMPARE(registered.httpStatus(), std::optional<int>(403));
    }

    void signInThroughAnIdentityProvider()
    {
        FakeIdentityProvider provider;
        addProvider(provider);
        OAuthService service(m_client.get(), QStringLiteral("marbleweft"),
                             std::make_shared<RedirectFollowingSession>());
        const QList<OAuthProvider> providers = await(service.getAvailableProviders());
        QCOMPARE(providers.size(), 1);
        QCOMPARE(providers[0].name, QStringLiteral("Fake ID"));

        // Unknown person, from the sign-in mode: told to register first.
        const AuthResult unknown
            = await(service.signInWithOAuth(QStringLiteral("fakeid"), std::nullopt));
        QVERIFY(!unknown.success());
        QVERIFY2(
            unknown.error()->startsWith(QLatin1String("No account found for olga@example.com")),
            qPrintable(unknown.error().value_or(QString()) + m_server->output()));
        // Can be read by now because the attempt went all the way through the provider, although
        // it ended without an account.
        QCOMPARE(provider.challengeMethod, QStringLiteral("S256"));

        // Registering through the provider makes the first account, the admin.
        const AuthResult registered
            = await(service.signInWithOAuth(QStringLiteral("fakeid"), ConsentRecord {}));
        QVERIFY2(registered.success(), qPrintable(registered.error().value_or(QString())));
        QCOMPARE(registered.user()->email, QStringLiteral("olga@example.com"));
        QCOMPARE(registered.user()->firstName, std::optional<QString>(QStringLiteral("Olga")));
        QCOMPARE(registered.user()->role, QStringLiteral("admin"));

        // Next time the same identity signs straight in.
        await(m_client->logout());
        // The same call that failed for an unknown person now succeeds without a consent record,
        // since registering has tied the identity to an account.
        const AuthResult again
            = await(service.signInWithOAuth(QStringLiteral("fakeid"), std::nullopt));
        QVERIFY2(again.success(), qPrintable(again.error().value_or(QString())));
        QVERIFY(m_client->accessToken().has_value());
        // The client secret is sealed at rest.
        QVERIFY(!m_server->sql(QStringLiteral("SELECT client_secret FROM oauth_providers"))[0][0]
                     .toString()
                     .contains(QLatin1String("idp-secret")));
    }

private:
    // The first account (the admin), with a password.
    static bool registerAda(OAuthService &service)
    {
        // Returns a result instead of checking it here: a QVERIFY in the caller ends the test
        // itself, while one in a helper would end just the helper.
        return await(service.registerWithEmailPassword({}, QStringLiteral("ada@example.com"),
                                                       QStringLiteral("Ada"),
                                                       QStringLiteral("analytical engine")))
            .success();
    }

    void addProvider(const FakeIdentityProvider &provider)
    {
        // The three addresses contain the fake's port and so are known only at run time. The
        // client secret goes in as input, and must equal the one /token compares with.
        const auto added = m_server->admin(
            { "oauth", "add", "fakeid", "--name", "Fake ID", "--authorization-url",
              provider.url("/authorize").toString(), "--token-url",
              provider.url("/token").toString(), "--userinfo-url",
              provider.url("/userinfo").toString(), "--client-id", "marbleweft-test" },
            "idp-secret\n");
        QCOMPARE(added.exitCode, 0);
    }
};

// The include below is needed because the Q_OBJECT class lives in this source file and not in a
// header.
QTEST_MAIN(ServerEndToEndTest)
#include "tst_servere2e.moc"
