// The back office's endpoints under /api/admin/ over the real HTTP
// interface: who may use which, the session cookie and its CSRF token, when
// a session ends, and that the command line refuses the same bad input with
// the same words.

#include "Crypto.h"
#include "ServerProcess.h"

#include <QDateTime>
#include <QTemporaryFile>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The one password of the accounts made here, and the default of signIn(). addAccount() feeds it
// to the command line and initTestCase() registers with it, so all three have to use the same
// text.
const char *const password = "correct horse";

// A signed-in back office: its cookie and CSRF token.
struct Session
{
    // The name=value pair alone, without attributes, in the form a Cookie header takes. Empty when
    // the sign-in set no cookie.
    QByteArray cookie; // "mw_admin=..."
    // The token from the body of the sign-in answer, which request() sends back as X-CSRF-Token.
    // It belongs to this session and is refused with the cookie of another.
    QByteArray csrf;
    // The whole answer, kept so that a test can check a sign-in that was refused or that asked for
    // a second factor.
    Answer signIn;
};

} // namespace

// Drives the back office over HTTP as a browser would, with a cookie and a CSRF token, and uses
// the command line, SQL or the program's own API to prepare data and cross-check results. One
// server and one database serve all the tests, and Qt Test runs them in the order they are
// declared, so what one stores is there for the next: counts of learned sources, the CRM setting
// and the order of products depend on it. Tests that lock, change or delete an account therefore
// make one of their own.
class ServerAdminTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and deleted in cleanupTestCase(); the tests in between share it.
    ServerProcess *m_server = nullptr;
    QString m_adminToken;

    // Sends a back office request that is identified by the session's cookie alone, with no access
    // token. A default Session stands for a visitor who is not signed in, and withCsrf = false
    // leaves the token's header out altogether instead of sending it empty.
    Answer request(const QByteArray &method, const QString &path, const Session &session,
                   const Json &body = nullptr, bool withCsrf = true)
    {
        QList<QPair<QByteArray, QByteArray>> headers { { "Cookie", session.cookie } };
        if (withCsrf)
            headers.append({ "X-CSRF-Token", session.csrf });
        return callWithHeaders(m_server->url(path), method, body, headers);
    }

    // Signs in to the back office without checking the outcome: a refusal gives a Session with
    // empty cookie and token, and the caller looks at signIn.status. Each call that succeeds opens
    // a further session, even for the same account.
    Session signIn(const QString &email, const char *withPassword = password)
    {
        Session session;
        session.signIn
            = call(m_server->url(QStringLiteral("/api/admin/session")), "POST",
                   Json { { "email", email.toStdString() }, { "password", withPassword } });
        const QByteArray setCookie = session.signIn.header("Set-Cookie");
        // Cuts the attributes off: "mw_admin=abc; Path=/" becomes "mw_admin=abc". Without a
        // Set-Cookie header indexOf() gives -1 and the cookie stays empty.
        session.cookie = setCookie.left(setCookie.indexOf(';'));
        session.csrf = jsonText(session.signIn.body, "csrfToken").toLatin1();
        return session;
    }

    // Adds an account through the command line, on the storage the running server uses, so it can
    // sign in at once. A failure marks the test as failed, but QVERIFY2 returns only from this
    // helper and the calling test goes on.
    void addAccount(const QString &email, const QString &role)
    {
        // The password goes in on standard input, ended by a newline, and not among the arguments.
        const auto added = m_server->admin({ "user", "add", email, "--role", role },
                                           QByteArray(password) + "\n");
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
    }

    // Looks the id up in the database, for the addresses that name a user by id. An unknown
    // address gives an empty text, which would turn /users/USER/role into /users//role.
    QString userId(const QString &email)
    {
        const auto rows
            = m_server->sql(QStringLiteral("SELECT id FROM users WHERE email = ?"), { email });
        return rows.isEmpty() ? QString() : rows.first().first().toString();
    }

private Q_SLOTS:
    // Registers the first account of the empty database, then adds one account for each of the
    // other roles. If a check fails here, Qt Test runs none of the tests.
    void initTestCase()
    {
        m_server = new ServerProcess;
        QVERIFY(m_server->start());
        // No role and no invitation code are sent, and nothing later sets a role for this account;
        // the tests still rely on it being an administrator, which comes from being the first to
        // register.
        const Answer first = call(m_server->url(QStringLiteral("/api/auth/register")), "POST",
                                  Json { { "email", "admin@example.com" },
                                         { "password", password },
                                         { "name", "Ada" },
                                         { "consent", Json::object() } });
        QCOMPARE(first.status, 201);
        m_adminToken = jsonText(first.body, "accessToken");
        addAccount(QStringLiteral("user@example.com"), QStringLiteral("user"));
        addAccount(QStringLiteral("support@example.com"), QStringLiteral("support"));
    }

    // Qt Test calls this even when initTestCase() failed; m_server may then still be null, and
    // deleting null does nothing.
    void cleanupTestCase() { delete m_server; }

    // Reads the attributes off the raw Set-Cookie header, since signIn() cuts them from the
    // cookie, and then compares the cookie's value with what the database holds.
    void theSessionCookieIsStrictAndStoredHashed()
    {
        const Session session = signIn(QStringLiteral("admin@example.com"));
        QCOMPARE(session.signIn.status, 200);
        const QByteArray setCookie = session.signIn.header("Set-Cookie");
        QVERIFY2(setCookie.startsWith("mw_admin="), setCookie.constData());
        for (const char *attribute : { "; Path=/", "; HttpOnly", "; SameSite=Strict" })
            QVERIFY2(setCookie.contains(attribute), setCookie.constData());
        QVERIFY(!setCookie.contains("Secure")); // http public address
        // "mw_admin=" is 9 characters long, so mid(9) leaves the session id alone.
        const QString id = QString::fromLatin1(session.cookie.mid(9));
        const auto stored = m_server->sql(QStringLiteral("SELECT id_hash FROM admin_sessions"));
        QVERIFY(!stored.isEmpty());
        bool found = false;
        // The table can hold other sessions as well. No row may contain the id in the clear, and
        // one has to equal its hash.
        for (const auto &row : stored) {
            QVERIFY(row.first().toString() != id);
            found = found || row.first().toString() == Crypto::tokenHash(id);
        }
        QVERIFY(found);
        // The protective headers are expected on the API's answers too, here on that of the
        // sign-in.
        const QByteArray policy = session.signIn.header("Content-Security-Policy");
        QVERIFY(policy.contains("frame-ancestors 'none'"));
        QVERIFY(policy.contains("script-src 'self'"));
        QVERIFY(!policy.contains("unsafe-inline"));
        QCOMPARE(session.signIn.header("Referrer-Policy"), QByteArray("no-referrer"));
        QCOMPARE(request("GET", QStringLiteral("/api/admin/session"), session).status, 200);
        // Without a session the answer is 401; 403 is kept for those who are signed in but lack
        // the role or the token.
        QCOMPARE(request("GET", QStringLiteral("/api/admin/overview"), Session {}).status, 401);
    }

    // Starts a second process on the same storage, so the administrator's account exists there
    // already and only the public address differs. The request still goes to the local url(): it
    // is the configured address that decides on Secure.
    void theCookieIsSecureBehindHttps()
    {
        // A local object, so it is gone before m_server, which it borrows its storage from and
        // which has to outlive it.
        ServerProcess behindProxy(ServerProcess::SameStorageAs { *m_server });
        QVERIFY(behindProxy.start({ "--public-url", "https://portal.example.com" }));
        const Answer signedIn
            = call(behindProxy.url(QStringLiteral("/api/admin/session")), "POST",
                   Json { { "email", "admin@example.com" }, { "password", password } });
        QCOMPARE(signedIn.status, 200);
        QVERIFY2(signedIn.header("Set-Cookie").contains("; Secure"),
                 signedIn.header("Set-Cookie").constData());
    }

    // Each row is an account, an address and the status it should get. Support staff open the
    // tickets, while users, CRM and overview answer 403.
    void rolesDecideWhatOpens_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("admin: users") << "admin@example.com"
                                      << "/api/admin/users" << 200;
        QTest::newRow("admin: tickets") << "admin@example.com"
                                        << "/api/admin/tickets" << 200;
        QTest::newRow("support: tickets") << "support@example.com"
                                          << "/api/admin/tickets" << 200;
        QTest::newRow("support: users") << "support@example.com"
                                        << "/api/admin/users" << 403;
        QTest::newRow("support: crm") << "support@example.com"
                                      << "/api/admin/crm" << 403;
        QTest::newRow("support: overview") << "support@example.com"
                                           << "/api/admin/overview" << 403;
    }
    void rolesDecideWhatOpens()
    {
        QFETCH(QString, email);
        QFETCH(QString, path);
        QFETCH(int, status);
        const Session session = signIn(email);
        // Support staff can sign in, so a 403 further down comes from the page asked for and not
        // from the sign-in.
        QCOMPARE(session.signIn.status, 200);
        const Answer answer = request("GET", path, session);
        QCOMPARE(answer.status, status);
        if (status == 403)
            QCOMPARE(jsonText(answer.body, "message"),
                     QStringLiteral("This page is for your company's administrators."));
    }

    // The role is looked at only once the password is right: the same account gets 403 with the
    // right password and 401 with a wrong one. Someone guessing therefore does not learn which
    // accounts lack access.
    void othersAreTurnedAwayAfterTheirPassword()
    {
        const Session user = signIn(QStringLiteral("user@example.com"));
        QCOMPARE(user.signIn.status, 403);
        QCOMPARE(jsonText(user.signIn.body, "message"),
                 QStringLiteral("This page is for your company's administrators."));
        // A refused sign-in must not leave a session behind, so no cookie is set.
        QVERIFY(user.signIn.header("Set-Cookie").isEmpty());
        // A wrong password is answered as at the API's sign-in, whatever the role.
        const Session wrong = signIn(QStringLiteral("user@example.com"), "wrong password");
        QCOMPARE(wrong.signIn.status, 401);
        QCOMPARE(jsonText(wrong.signIn.body, "message"),
                 QStringLiteral("Invalid email or password."));
    }

    // Uses an account of its own because it ends up locked, which would turn away every later
    // sign-in with it.
    void signInSharesTheLockout()
    {
        addAccount(QStringLiteral("guessed@example.com"), QStringLiteral("admin"));
        int status = 0;
        // Stops at the first 429. The exact limit is left open: any lockout that shows within 8
        // attempts passes.
        for (int attempt = 0; attempt < 8 && status != 429; ++attempt)
            status = signIn(QStringLiteral("guessed@example.com"), "not it").signIn.status;
        QCOMPARE(status, 429);
        // Locked for the program's sign-in too: one count.
        const Answer api
            = call(m_server->url(QStringLiteral("/api/auth/login")), "POST",
                   Json { { "email", "guessed@example.com" }, { "password", password } });
        // This attempt had the right password, so the refusal is not about the password.
        QCOMPARE(api.status, 429);
    }

    // Switches the second factor on through the program's API, then signs in to the back office in
    // two steps: the password gives a temporary token, and the token with a code gives the
    // session. The account is its own because the second factor stays on.
    void secondFactorAsInTheProgram()
    {
        addAccount(QStringLiteral("careful@example.com"), QStringLiteral("admin"));
        const Answer program
            = call(m_server->url(QStringLiteral("/api/auth/login")), "POST",
                   Json { { "email", "careful@example.com" }, { "password", password } });
        const QString token = jsonText(program.body, "accessToken");
        const QByteArray secret = decodeBase32(jsonText(
            call(m_server->url(QStringLiteral("/api/auth/2fa/setup")), "POST", nullptr, token).body,
            "secret"));
        // Read once, so that both codes below are worked out from the same moment.
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Enables with the code of 30 seconds ago, which leaves the current one for the sign-in.
        // With TOTP's usual step of 30 seconds, a time of 1000 lies in step 33 and 970 in step 32,
        // so the two codes belong to different steps. The server has to accept the step before the
        // current one.
        QCOMPARE(call(m_server->url(QStringLiteral("/api/auth/2fa/enable")), "POST",
                      Json { { "code", Totp::codeAt(secret, now - 30).toStdString() } }, token)
                     .status,
                 200);
        const Session first = signIn(QStringLiteral("careful@example.com"));
        QCOMPARE(first.signIn.status, 200);
        // The password alone is answered with 200 but opens nothing: the flag is set and there is
        // no cookie yet. A missing flag reads as false and fails the check.
        QVERIFY(first.signIn.body.value("requiresTwoFactor", false));
        QVERIFY(first.signIn.header("Set-Cookie").isEmpty());
        const QUrl verify = m_server->url(QStringLiteral("/api/admin/session/verify"));
        const std::string temp = jsonText(first.signIn.body, "tempToken").toStdString();
        // A wrong code is refused without using up the temporary token, which the next call sends
        // again.
        QCOMPARE(call(verify, "POST", Json { { "tempToken", temp }, { "code", "000000" } }).status,
                 400);
        const Answer verified = call(
            verify, "POST",
            Json { { "tempToken", temp }, { "code", Totp::codeAt(secret, now).toStdString() } });
        QCOMPARE(verified.status, 200);
        // The cookie and the CSRF token arrive only now, as after a sign-in in one step.
        QVERIFY(verified.header("Set-Cookie").contains("HttpOnly"));
        QVERIFY(!jsonText(verified.body, "csrfToken").isEmpty());
    }

    // Sends a change without a token, with another session's token and with its own. Only the last
    // goes through, and as the body is the same each time, the token makes the difference.
    void changesNeedTheSessionsCsrfToken()
    {
        const Session session = signIn(QStringLiteral("admin@example.com"));
        const Json body { { "enabled", true } };
        const Answer without
            = request("PUT", QStringLiteral("/api/admin/ai"), session, body, false);
        QCOMPARE(without.status, 403);
        // A genuine token of the same account, but from a second session: tokens are tied to the
        // session and not to the user.
        Session otherToken = session;
        otherToken.csrf = signIn(QStringLiteral("admin@example.com")).csrf;
        QCOMPARE(request("PUT", QStringLiteral("/api/admin/ai"), otherToken, body).status, 403);
        // Signing out counts as a change as well.
        QCOMPARE(
            request("DELETE", QStringLiteral("/api/admin/session"), session, nullptr, false).status,
            403);
        // Also shows that the refused sign-out above left the session open.
        QCOMPARE(request("PUT", QStringLiteral("/api/admin/ai"), session, body).status, 200);
    }

    // Each bad input as the command line gives it and as the back office
    // sends it: refused by both, in the same words.
    void theCommandLineAndTheBackOfficeRefuseAlike_data()
    {
        // The command line's words come first, then the same input as an HTTP request. SCHEMA and
        // FILE in the command and USER in the path are placeholders that the test replaces, since
        // the file's name and the user's id are known only at run time.
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("role") << QStringList { "user", "set-role", "user@example.com", "boss" }
                              << QByteArray("POST") << "/api/admin/users/USER/role"
                              << QByteArray("{\"role\": \"boss\"}");
        // The number of days is the text "0" on the command line and the number 0 in the JSON
        // body.
        QTest::newRow("invitation days")
            << QStringList { "invite", "new@example.com", "--days", "0" } << QByteArray("POST")
            << "/api/admin/invitations"
            << QByteArray("{\"email\": \"new@example.com\", \"days\": 0}");
        QTest::newRow("invitation address")
            << QStringList { "invite", "not-an-address" } << QByteArray("POST")
            << "/api/admin/invitations" << QByteArray("{\"email\": \"not-an-address\"}");
        // Two fields share the name "a". The command reads the bare list from a file, while the
        // request wraps it in "fields".
        QTest::newRow("schema") << QStringList { "schema", "set", "SCHEMA" } << QByteArray("PUT")
                                << "/api/admin/schema"
                                << QByteArray("{\"fields\": [{\"name\": \"a\", \"type\": "
                                              "\"char\"}, {\"name\": \"a\", \"type\": \"char\"}]}");
        // Both give an ftp address where the CRM test below uses https.
        QTest::newRow("odoo address")
            << QStringList { "crm", "odoo", "--url", "ftp://odoo.example.com", "--db", "prod" }
            << QByteArray("PUT") << "/api/admin/crm"
            << QByteArray("{\"type\": \"odoo\", \"url\": \"ftp://odoo.example.com\", \"dbName\": "
                          "\"prod\"}");
        QTest::newRow("policy") << QStringList { "invite", "policy", "everyone" }
                                << QByteArray("PUT") << "/api/admin/registration"
                                << QByteArray("{\"policy\": \"everyone\"}");
        QTest::newRow("version") << QStringList { "version", "set", "one" } << QByteArray("PUT")
                                 << "/api/admin/version"
                                 << QByteArray("{\"platform\": \"macos\", \"version\": \"one\"}");
        // The second range starts inside the first.
        QTest::newRow("price rules")
            << QStringList { "pricing", "set", "FILE" } << QByteArray("PUT") << "/api/admin/pricing"
            << QByteArray("{\"targetCurrency\": \"CHF\", \"markups\": [{\"from\": 0, \"to\": "
                          "100, \"percent\": 20}, {\"from\": 50, \"fixed\": 10}]}");
        // Differs from a currency that is accepted only in its case: priceRulesRoundTrip() saves
        // "CHF".
        QTest::newRow("price rules' currency")
            << QStringList { "pricing", "set", "FILE" } << QByteArray("PUT") << "/api/admin/pricing"
            << QByteArray("{\"targetCurrency\": \"chf\"}");
        // "colour" is not among the fields that can be learned, which
        // learnedSourcesListedAndRemoved() lists. The body null parses to a null Json, the same as
        // request()'s default.
        QTest::newRow("learned field")
            << QStringList { "learned", "remove", "shop.example", "colour" } << QByteArray("DELETE")
            << "/api/admin/learned/shop.example/colour" << QByteArray("null");
    }
    void theCommandLineAndTheBackOfficeRefuseAlike()
    {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // The file the command line reads: the schema's list of fields, or
        // the whole body.
        const Json parsed = Json::parse(body.toStdString());
        // Written for every row, also for those whose command names no file. It is removed when
        // the function ends, after the command has run.
        QTemporaryFile file;
        // The file gets its final name when it is opened, so fileName() is read only after this.
        QVERIFY(file.open());
        file.write((parsed.is_object() && parsed.contains("fields") ? parsed["fields"] : parsed)
                       .dump()
                       .c_str());
        // Closing writes the buffered text out, so that the other process finds the whole content;
        // the name stays valid.
        file.close();
        // The match is case-sensitive, so in "schema set SCHEMA" the command word "schema" stays
        // and only the placeholder becomes the file's name.
        command.replaceInStrings(QStringLiteral("SCHEMA"), file.fileName());
        command.replaceInStrings(QStringLiteral("FILE"), file.fileName());
        // Case matters here too: in /api/admin/users/USER/role only the capitals are replaced.
        path.replace(QLatin1String("USER"), userId(QStringLiteral("user@example.com")));

        const auto cli = m_server->admin(command);
        // Exit code 2 is the command line's refusal of bad input, as 422 is that of the back
        // office below.
        QCOMPARE(cli.exitCode, 2);
        const Answer web
            = request(method, path, signIn(QStringLiteral("admin@example.com")), parsed);
        QCOMPARE(web.status, 422);
        const QString message = jsonText(web.body, "message");
        // Needed for the next check to mean anything, because every text contains the empty one.
        QVERIFY(!message.isEmpty());
        // Looks for the message within the error output, so the command line may print more around
        // it.
        QVERIFY2(cli.err.contains(message), qPrintable(cli.err + QLatin1String(" / ") + message));
    }

    // The rules as the page saves them reach the program's configuration,
    // and the command line shows the same; removing them removes them there.
    void priceRulesRoundTrip()
    {
        const Session session = signIn(QStringLiteral("admin@example.com"));
        const QString pricing = QStringLiteral("/api/admin/pricing");
        // Reads the rules as the program receives them, with the access token and not the session.
        // The lambda returns a copy, so nothing refers to the answer once it is gone. Indexing a
        // missing member gives null, so "no rules" may arrive as null or as no member at all.
        const auto delivered = [this] {
            return call(m_server->url(QStringLiteral("/api/config/fields")), "GET", nullptr,
                        m_adminToken)
                .body["data"]["priceRules"];
        };
        // The rows for pricing in the test before this were refused, so nothing is stored yet.
        QVERIFY(request("GET", pricing, session).body["rules"].is_null());
        // The two markup ranges meet at 100 without overlapping, unlike the refused example above,
        // where the second starts at 50 inside 0 to 100. The second has no upper end and no
        // percentage.
        const Json rules {
            { "targetCurrency", "CHF" },
            { "rates",
              Json::array(
                  { Json { { "currency", "EUR" }, { "rate", 0.95 }, { "date", "2026-12-01" } } }) },
            { "markups",
              Json::array({ Json { { "from", 0 }, { "to", 100 }, { "percent", 20 } },
                            Json { { "from", 100 }, { "fixed", 10 } } }) },
            { "rounding", "0.99" },
            { "listPriceAsCompareAt", true }
        };
        const Answer saved = request("PUT", pricing, session, rules);
        QCOMPARE(saved.status, 200);
        // Kept in the checked form: every rule spelt out.
        const Json &kept = saved.body["rules"];
        // Neither value was sent: the server filled in 30 days, and 0 percent for the markup that
        // has only a fixed amount.
        QCOMPARE(kept["rateWarningDays"].get<int>(), 30);
        QCOMPARE(kept["markups"][1]["percent"].get<double>(), 0.0);
        // The page, the program and the command line all have to give exactly this completed form.
        QCOMPARE(request("GET", pricing, session).body["rules"], kept);
        QCOMPARE(delivered(), kept);
        QCOMPARE(Json::parse(m_server->admin({ "pricing", "show" }).out.toStdString()), kept);

        // Without the token, or as support staff: nothing changes.
        QCOMPARE(request("DELETE", pricing, session, nullptr, false).status, 403);
        QCOMPARE(
            request("PUT", pricing, session, Json { { "targetCurrency", "USD" } }, false).status,
            403);
        const Session support = signIn(QStringLiteral("support@example.com"));
        QCOMPARE(request("GET", pricing, support).status, 403);
        QCOMPARE(request("DELETE", pricing, support).status, 403);
        // A refused set leaves the stored one as it was.
        QCOMPARE(request("PUT", pricing, session,
                         Json { { "targetCurrency", "CHF" }, { "rouding", "whole" } })
                     .status,
                 422);
        // "rouding" is not a member the rules know. It is refused instead of being dropped, and
        // the rules saved before are still delivered.
        QCOMPARE(delivered(), kept);

        const Answer removed = request("DELETE", pricing, session);
        QCOMPARE(removed.status, 200);
        QVERIFY(removed.body["rules"].is_null());
        QVERIFY(delivered().is_null());
        // Rules are set with PUT, so POST gets 405 although the session, the token and the body
        // are all good.
        QCOMPARE(request("POST", pricing, session, rules).status, 405);
    }

    // What the program learned, listed per shop and forgotten per field or
    // per shop, as the command line does.
    void learnedSourcesListedAndRemoved()
    {
        const QUrl learn = m_server->url(QStringLiteral("/api/learned-sources"));
        for (const auto &[host, field] :
             { std::pair { "www.Shop.example", "price" }, std::pair { "shop.example", "brand" },
               std::pair { "other.example", "name" } })
            QCOMPARE(call(learn, "POST",
                          Json { { "host", host },
                                 { "field", field },
                                 { "kind", "element" },
                                 { "path", "div.product > span" },
                                 { "attribute", "" } },
                          m_adminToken)
                         .status,
                     201);
        const Session session = signIn(QStringLiteral("admin@example.com"));
        const Answer all = request("GET", QStringLiteral("/api/admin/learned"), session);
        QCOMPARE(all.status, 200);
        // An exact count, which holds because no test before this one stores a learned source.
        QCOMPARE(all.body["sources"].size(), 3u);
        QCOMPARE(all.body["fields"], Json::array({ "name", "price", "sku", "brand" }));
        // The newest comes first, and other.example was sent last. The reference points into
        // `all`, which has to stay alive while it is used.
        const Json &newest = all.body["sources"][0];
        QCOMPARE(jsonText(newest, "host"), QStringLiteral("other.example"));
        QCOMPARE(jsonText(newest, "learnedBy"), QStringLiteral("admin@example.com"));
        QVERIFY(!jsonText(newest, "learnedAt").isEmpty());
        const Answer oneShop
            = request("GET", QStringLiteral("/api/admin/learned?host=WWW.shop.example"), session);
        QCOMPARE(oneShop.body["sources"].size(), 2u);
        // A host of 300 letters is refused instead of being answered with an empty list.
        QCOMPARE(
            request("GET", QStringLiteral("/api/admin/learned?host=") + QString(300, u'a'), session)
                .status,
            422);

        const QString price = QStringLiteral("/api/admin/learned/shop.example/price");
        QCOMPARE(request("DELETE", price, session, nullptr, false).status, 403);
        QCOMPARE(request("DELETE", price, signIn(QStringLiteral("support@example.com"))).status,
                 403);
        const Answer removed = request("DELETE", price, session);
        QCOMPARE(removed.status, 200);
        // The count of 1 also shows that the two refused requests above removed nothing.
        QCOMPARE(removed.body["removed"].get<int>(), 1);
        // The command line reads the same storage, so it sees the removal at once and lists only
        // the brand.
        const auto listed = m_server->admin({ "learned", "list", "shop.example" });
        const Json left = Json::parse(listed.out.toStdString());
        QCOMPARE(left.size(), 1u);
        QCOMPARE(jsonText(left[0], "field"), QStringLiteral("brand"));

        // Without a field in the address, everything still known of the shop goes: here the brand
        // alone, hence 1.
        const Answer shop
            = request("DELETE", QStringLiteral("/api/admin/learned/www.shop.example"), session);
        QCOMPARE(shop.body["removed"].get<int>(), 1);
        // What remains is the other shop's source.
        QCOMPARE(
            request("GET", QStringLiteral("/api/admin/learned"), session).body["sources"].size(),
            1u);
        // A further part after the field makes the address unknown; it is not read as a field
        // named "name/more".
        QCOMPARE(
            request("DELETE", QStringLiteral("/api/admin/learned/other.example/name/more"), session)
                .status,
            404);
    }

    // Takes an invitation from the back office to the finished account. The registration itself
    // names no role, so "support" at the end can come only from the invitation.
    void anInvitationCodeRegisters()
    {
        const Session session = signIn(QStringLiteral("admin@example.com"));
        const Answer made
            = request("POST", QStringLiteral("/api/admin/invitations"), session,
                      Json { { "email", "Invited@Example.com" }, { "role", "support" } });
        QCOMPARE(made.status, 200);
        // The address was sent with capitals and comes back in lower case, the form the
        // registration below uses.
        QCOMPARE(jsonText(made.body, "email"), QStringLiteral("invited@example.com"));
        QVERIFY(jsonText(made.body, "link").startsWith(QLatin1String("marbleweft://invite?")));
        const Answer registered
            = call(m_server->url(QStringLiteral("/api/auth/register")), "POST",
                   Json { { "email", "invited@example.com" },
                          { "password", password },
                          { "invitationCode", jsonText(made.body, "code").toStdString() },
                          { "consent", Json::object() } });
        QCOMPARE(registered.status, 201);
        QCOMPARE(jsonText(registered.body["user"], "role"), QStringLiteral("support"));
    }

    // Saves a CRM with its key, saves it again without, and checks that the key is kept but shown
    // nowhere.
    void crmSecretsAreWriteOnly()
    {
        const Session session = signIn(QStringLiteral("admin@example.com"));
        QCOMPARE(request("PUT", QStringLiteral("/api/admin/crm"), session,
                         Json { { "type", "odoo" },
                                { "url", "https://odoo.example.com" },
                                { "dbName", "prod" },
                                { "login", "robot" },
                                { "apiKey", "odoo-secret-key" } })
                     .status,
                 200);
        // Saved again without the key (the page never has it): kept.
        QCOMPARE(request("PUT", QStringLiteral("/api/admin/crm"), session,
                         Json { { "type", "odoo" },
                                { "url", "https://odoo.example.com" },
                                { "dbName", "other" },
                                { "login", "robot" } })
                     .status,
                 200);
        const Answer shown = request("GET", QStringLiteral("/api/admin/crm"), session);
        QCOMPARE(shown.status, 200);
        // Searches the raw text of the answer, so the key would be found under whichever member it
        // appeared.
        QVERIFY(!shown.raw.contains("odoo-secret-key"));
        // The page learns only that a key is stored. It is still true after the save that left the
        // key out, while dbName below shows that the same save did take effect.
        QCOMPARE(shown.body["crm"]["secrets"]["apiKey"].get<bool>(), true);
        QCOMPARE(jsonText(shown.body["crm"]["values"], "dbName"), QStringLiteral("other"));
        QVERIFY(!m_server->admin({ "crm", "show" }).out.contains(QLatin1String("odoo-secret-key")));
        // Puts the setting back to no CRM, because the tests that follow use the same server.
        QCOMPARE(
            request("PUT", QStringLiteral("/api/admin/crm"), session, Json { { "type", "none" } })
                .status,
            200);
    }

    // Adds two providers, moves the second up and expects the new order both in the back office
    // and in the program's configuration.
    void aiProvidersInPriorityOrder()
    {
        const Session session = signIn(QStringLiteral("admin@example.com"));
        for (const char *id : { "first", "second" })
            QCOMPARE(request("POST", QStringLiteral("/api/admin/ai/providers"), session,
                             Json { { "id", id },
                                    { "provider", "claude" },
                                    { "model", "m" },
                                    { "apiKey", std::string("key-") + id } })
                         .status,
                     200);
        // Providers are listed in the order they were added, so one step up turns first, second
        // into second, first.
        QCOMPARE(request("POST", QStringLiteral("/api/admin/ai/providers/second/move"), session,
                         Json { { "direction", "up" } })
                     .status,
                 200);
        const Answer listed = request("GET", QStringLiteral("/api/admin/ai"), session);
        QCOMPARE(jsonText(listed.body["providers"][0], "id"), QStringLiteral("second"));
        // Both keys, "key-first" and "key-second", begin with this text, so one search covers the
        // two.
        QVERIFY(!listed.raw.contains("key-"));
        const Answer program
            = call(m_server->url(QStringLiteral("/api/config/ai")), "GET", nullptr, m_adminToken);
        // The program sees the new order, and still no key: its calls go
        // through the relay.
        QCOMPARE(jsonText(program.body["data"]["providers"][0], "id"), QStringLiteral("second"));
        QVERIFY(!program.raw.contains("key-"));
    }

    // Follows a ticket across both sides: the program opens it with an access token, support staff
    // answer and close it with a back office session, and the program reads the result.
    void staffRepliesReachTheProgram()
    {
        const Answer created = call(m_server->url(QStringLiteral("/api/support/tickets")), "POST",
                                    Json { { "category", "technical" },
                                           { "priority", "medium" },
                                           { "subject", "Stuck" },
                                           { "message", "It hangs." },
                                           { "source", "desktop" } },
                                    m_adminToken);
        QCOMPARE(created.status, 201);
        const QString id = jsonText(created.body["ticket"], "id");
        const Session support = signIn(QStringLiteral("support@example.com"));
        const QString reply = QStringLiteral("/api/admin/tickets/%1/reply").arg(id);
        // A reply of spaces only counts as empty.
        QCOMPARE(request("POST", reply, support, Json { { "text", "  " } }).status, 422);
        QCOMPARE(request("POST", reply, support, Json { { "text", "Try version 2." } }).status,
                 200);
        const Answer seen = call(m_server->url(QStringLiteral("/api/support/tickets/") + id), "GET",
                                 nullptr, m_adminToken);
        // Messages are in the order they were written, so the reply is the last one.
        const Json &last = seen.body["ticket"]["messages"].back();
        QCOMPARE(jsonText(last, "content"), QStringLiteral("Try version 2."));
        QVERIFY(last.value("isStaff", false));
        // The reply itself changed the status; no request here asked for it.
        QCOMPARE(jsonText(seen.body["ticket"], "status"), QStringLiteral("waiting_customer"));
        QCOMPARE(request("PUT", QStringLiteral("/api/admin/tickets/%1/status").arg(id), support,
                         Json { { "status", "closed" } })
                     .status,
                 200);
        // A closed ticket takes no further replies: 409, although the text is fine.
        QCOMPARE(request("POST", reply, support, Json { { "text", "More." } }).status, 409);
    }

    // Each row's name is also its value, which sessionsEnd() compares to choose what to do.
    // "deleted" is handled by the last else, so a new row without a branch of its own would delete
    // the account.
    void sessionsEnd_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : { "sign-out", "idle", "disabled", "demoted", "password reset",
                                 "sign-out everywhere", "deleted" })
            QTest::newRow(how) << how;
    }
    // Opens a session, shows that it works, ends it in the way the row names and expects 401 for
    // the same cookie.
    void sessionsEnd()
    {
        QFETCH(QString, how);
        static int count = 0;
        const QString email = QStringLiteral("leaving%1@example.com").arg(++count);
        addAccount(email, QStringLiteral("admin"));
        const Session session = signIn(email);
        // Without this, the 401 at the end could also come from a session that never worked.
        QCOMPARE(request("GET", QStringLiteral("/api/admin/session"), session).status, 200);
        if (how == QLatin1String("sign-out")) {
            const Answer out = request("DELETE", QStringLiteral("/api/admin/session"), session);
            QCOMPARE(out.status, 200);
            // Max-Age=0 makes the browser drop the cookie at once.
            QVERIFY(out.header("Set-Cookie").contains("Max-Age=0"));
        } else if (how == QLatin1String("idle")) {
            // Moves the last use back by 31 * 60 = 1860 seconds instead of waiting, which has to
            // be more than the idle limit. There is no WHERE, so every stored session ages; the
            // later tests sign in anew.
            m_server->sql(QStringLiteral("UPDATE admin_sessions SET last_seen = last_seen - ?"),
                          { 31 * 60 });
        } else if (how == QLatin1String("disabled")) {
            QCOMPARE(m_server->admin({ "user", "disable", email }).exitCode, 0);
        } else if (how == QLatin1String("demoted")) {
            // Support staff may use the back office too, yet the session opened as an
            // administrator has to end with the change of role.
            QCOMPARE(m_server->admin({ "user", "set-role", email, "support" }).exitCode, 0);
        } else if (how == QLatin1String("password reset")) {
            // The new password is read from standard input, as when an account is added.
            QCOMPARE(
                m_server->admin({ "user", "reset-password", email }, "another password\n").exitCode,
                0);
        } else if (how == QLatin1String("sign-out everywhere")) {
            // Done by another administrator from a session of his own, with the account named by
            // its id.
            QCOMPARE(request("POST",
                             QStringLiteral("/api/admin/users/%1/sign-out").arg(userId(email)),
                             signIn(QStringLiteral("admin@example.com")), Json::object())
                         .status,
                     200);
        } else {
            QCOMPARE(m_server->admin({ "user", "delete", email }).exitCode, 0);
        }
        // Expected to be 401 in every case, also for the demoted account, as the session no longer
        // exists.
        QCOMPARE(request("GET", QStringLiteral("/api/admin/session"), session).status, 401);
    }

    // An administrator starts the reset and gets a one-time code; the user then sets a password
    // with the code alone, without a session or a CSRF token.
    void aResetPasswordIsSetWithItsOneTimeCode()
    {
        addAccount(QStringLiteral("forgetful@example.com"), QStringLiteral("user"));
        const Session admin = signIn(QStringLiteral("admin@example.com"));
        const Answer reset = request("POST",
                                     QStringLiteral("/api/admin/users/%1/reset-password")
                                         .arg(userId(QStringLiteral("forgetful@example.com"))),
                                     admin, Json::object());
        QCOMPARE(reset.status, 200);
        QVERIFY(!reset.raw.contains(password));
        const QString code = jsonText(reset.body, "code");
        // The code stands behind the "#", a part of the address that browsers do not send to the
        // server.
        QVERIFY(
            jsonText(reset.body, "link").endsWith(QStringLiteral("/admin/reset-password#") + code));
        const QUrl login = m_server->url(QStringLiteral("/api/auth/login"));
        const Json oldSignIn { { "email", "forgetful@example.com" }, { "password", password } };
        // The old password stops working as soon as the reset is made, before a new one is set.
        QCOMPARE(call(login, "POST", oldSignIn).status, 401);
        const QUrl set = m_server->url(QStringLiteral("/api/admin/password-reset"));
        // A password that is too short is refused without using up the code, which the next call
        // sends again.
        QCOMPARE(
            call(set, "POST", Json { { "token", code.toStdString() }, { "password", "short" } })
                .status,
            422);
        QCOMPARE(call(set, "POST",
                      Json { { "token", code.toStdString() }, { "password", "brand new one" } })
                     .status,
                 200);
        // The second use gets 410 although this password is long enough: the code was spent by the
        // call before.
        QCOMPARE(call(set, "POST",
                      Json { { "token", code.toStdString() }, { "password", "and again one" } })
                     .status,
                 410);
        // The program's sign-in accepts the new password, so the two share one.
        QCOMPARE(
            call(login, "POST",
                 Json { { "email", "forgetful@example.com" }, { "password", "brand new one" } })
                .status,
            200);
    }

    // Stores three products through the program's API, then searches, lists and exports them in
    // the back office.
    void theCatalogueIsSearchable()
    {
        for (const char *name : { "Oak chair", "Walnut 100% table", "Pine shelf" })
            QCOMPARE(call(m_server->url(QStringLiteral("/api/products")), "POST",
                          Json { { "name", name }, { "default_code", std::string("REF-") + name } },
                          m_adminToken)
                         .status,
                     201);
        const Session session = signIn(QStringLiteral("admin@example.com"));
        // %25 is the encoded percent sign, so the search text is "100%", which only the table's
        // name contains.
        const Answer found
            = request("GET", QStringLiteral("/api/admin/products?q=100%25"), session);
        QCOMPARE(found.status, 200);
        QCOMPARE(found.body["products"].size(), 1u);
        QCOMPARE(jsonText(found.body["products"][0], "name"), QStringLiteral("Walnut 100% table"));
        const Answer all = request("GET", QStringLiteral("/api/admin/products"), session);
        // Without a search the newest product comes first, and the shelf was stored last.
        QCOMPARE(jsonText(all.body["products"][0], "name"), QStringLiteral("Pine shelf"));
        const Answer csv
            = request("GET", QStringLiteral("/api/admin/products/export?format=csv"), session);
        QCOMPARE(csv.status, 200);
        QVERIFY(csv.header("Content-Type").startsWith("text/csv"));
        QVERIFY(csv.header("Content-Disposition").startsWith("attachment"));
        QVERIFY(csv.raw.contains("Walnut 100% table"));
        // The same lines as the command line's export.
        const auto cli = m_server->admin({ "export", "--format", "csv" });
        // Compares the complete text, so a change to one export's columns or line ends has to be
        // made in the other too.
        QCOMPARE(QString::fromUtf8(csv.raw), cli.out);
        QCOMPARE(
            request("GET", QStringLiteral("/api/admin/products/export?format=xml"), session).status,
            422);
        const QString id = jsonText(all.body["products"][0], "id");
        const Answer again = request("POST", QStringLiteral("/api/admin/products/%1/push").arg(id),
                                     session, Json::object());
        // crmSecretsAreWriteOnly() left the server without a CRM, and pushing a product answers
        // 409 in that state.
        QCOMPARE(again.status, 409);
        const Answer overview = request("GET", QStringLiteral("/api/admin/overview"), session);
        // At least 3 and not exactly 3, as products stored by other tests would count as well.
        QVERIFY(overview.body["productsThisWeek"].get<int>() >= 3);
        // The same test runs on either database, so the expected name follows the one in use.
        QCOMPARE(jsonText(overview.body, "storage"),
                 m_server->usesPostgres() ? QStringLiteral("PostgreSQL")
                                          : QStringLiteral("SQLite"));
    }

    // The page a product was read from is shown and found, its _ and %
    // taken as they are.
    void theCatalogueFindsTheSourceAddress()
    {
        // The two addresses differ in one character, "_" against "x". In an SQL LIKE pattern "_"
        // matches any one character, so an unescaped search for "77_" would find both.
        for (const auto &[name, source] :
             { std::pair { "Birch stool", "https://birch.example/item/77_b" },
               std::pair { "Elm bench", "https://birch.example/item/77xb" } })
            QCOMPARE(call(m_server->url(QStringLiteral("/api/products")), "POST",
                          Json { { "name", name }, { "sourceUrl", source } }, m_adminToken)
                         .status,
                     201);
        const Session session = signIn(QStringLiteral("admin@example.com"));
        const Answer found = request(
            "GET", QStringLiteral("/api/admin/products?q=BIRCH.example/item/77_"), session);
        QCOMPARE(found.status, 200);
        // Only the address with a real "_" is found, and the capitals of BIRCH in the query make
        // no difference.
        QCOMPARE(found.body["products"].size(), 1u);
        QCOMPARE(jsonText(found.body["products"][0], "name"), QStringLiteral("Birch stool"));
        QCOMPARE(jsonText(found.body["products"][0], "sourceUrl"),
                 QStringLiteral("https://birch.example/item/77_b"));
        // The host alone finds both, which shows that the bench is stored and was left out above
        // because of the "_".
        QCOMPARE(request("GET", QStringLiteral("/api/admin/products?q=birch.example"), session)
                     .body["products"]
                     .size(),
                 2u);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(ServerAdminTest)
#include "tst_serveradmin.moc"
