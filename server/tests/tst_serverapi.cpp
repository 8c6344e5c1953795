// The backend service over its real HTTP interface: accounts, tokens,
// configuration, catalogue, support and the body and JSON checks.

#include "ClientAddress.h"
#include "Crypto.h"
#include "FakeHttpServer.h"
#include "FakeShopify.h"
#include "FakeSmtpServer.h"
#include "ServerProcess.h"

#include <QDateTime>
#include <QFile>
#include <QFloat16>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <array>

using Json = nlohmann::ordered_json;

namespace {

const char *const password = "correct horse";

Json registration(const QString &email, const QString &name = QStringLiteral("Ada"))
{
    return Json {
        { "email", email.toStdString() },
        { "password", password },
        { "name", name.toStdString() },
        { "consent", Json { { "technical", true }, { "analytics", true }, { "marketing", false } } }
    };
}

QString text(const Json &value, const char *key)
{
    return value.is_object() && value.contains(key) && value[key].is_string()
        ? QString::fromStdString(value[key].get<std::string>())
        : QString();
}

} // namespace

class ServerApiTest : public QObject
{
    Q_OBJECT

private:
    ServerProcess *m_server = nullptr;
    QString m_adminToken;

    Answer post(const QString &path, const Json &body, const QString &token = {})
    {
        return call(m_server->url(path), "POST", body, token);
    }
    Answer get(const QString &path, const QString &token = {})
    {
        return call(m_server->url(path), "GET", nullptr, token);
    }
    Answer signInFrom(const QString &forwardedFor, const char *withPassword)
    {
        return callWithHeaders(
            m_server->url(QStringLiteral("/api/auth/login")), "POST",
            Json { { "email", "admin@example.com" }, { "password", withPassword } },
            { { "X-Forwarded-For", forwardedFor.toLatin1() } });
    }
    QByteArray enableTwoFactor()
    {
        const QByteArray secret = decodeBase32(text(
            post(QStringLiteral("/api/auth/2fa/setup"), nullptr, m_adminToken).body, "secret"));
        const Answer enabled = post(
            QStringLiteral("/api/auth/2fa/enable"),
            Json { { "code",
                     Totp::codeAt(secret, QDateTime::currentSecsSinceEpoch()).toStdString() } },
            m_adminToken);
        return enabled.status == 200 ? secret : QByteArray();
    }
    // The invitation code in a command's output or a mail.
    static QString invitationCode(const QString &printed)
    {
        static const QRegularExpression pattern(
            QStringLiteral("\\b([0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4})\\b"));
        return pattern.match(printed).captured(1);
    }
    QString invitationCode(const QString &email, const QString &role)
    {
        return invitationCode(m_server->admin({ "invite", email, "--role", role }).out);
    }
    QString signIn(const QString &email)
    {
        const Answer answer
            = post(QStringLiteral("/api/auth/login"),
                   Json { { "email", email.toStdString() }, { "password", password } });
        return text(answer.body, "accessToken");
    }

private Q_SLOTS:
    void init()
    {
        m_server = new ServerProcess;
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        const Answer first = post(QStringLiteral("/api/auth/register"),
                                  registration(QStringLiteral("admin@example.com")));
        QCOMPARE(first.status, 201);
        m_adminToken = text(first.body, "accessToken");
    }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    void registrationFollowsThePolicy_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<QString>("invited"); // invited as admin
        QTest::addColumn<QString>("code"); // none, as printed, or as typed by hand
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("role");
        // Policy ("" = invitation only), invited address, code, address, status, role.
        auto row = [](const char *name, const char *policy, const char *invited, const char *code,
                      const char *email, int status, const char *role) {
            QTest::newRow(name) << QString::fromLatin1(policy) << QString::fromLatin1(invited)
                                << QString::fromLatin1(code) << QString::fromLatin1(email) << status
                                << QString::fromLatin1(role);
        };
        row("invitation only, not invited", "", "", "none", "bob@example.com", 403, "");
        row("invited, with the code", "", "bob@example.com", "printed", "Bob@Example.com", 201,
            "admin");
        row("invited, code typed by hand", "", "bob@example.com", "typed", "bob@example.com", 201,
            "admin");
        // Knowing the invited address is not enough.
        row("invited, without the code", "", "bob@example.com", "none", "bob@example.com", 403, "");
        row("someone else's code", "", "carol@example.com", "printed", "bob@example.com", 403, "");
        row("open", "open", "", "none", "bob@elsewhere.org", 201, "user");
        // An invited address stays the invitee's under an open policy too.
        row("open, invited address without the code", "open", "bob@example.com", "none",
            "bob@example.com", 403, "");
        row("taken address", "open", "", "none", "ADMIN@example.com", 409, "");
    }

    void registrationFollowsThePolicy()
    {
        QFETCH(QString, policy);
        QFETCH(QString, invited);
        QFETCH(QString, code);
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QString, role);
        if (!policy.isEmpty())
            QCOMPARE(m_server->admin({ "invite", "policy", policy }).exitCode, 0);
        QString printed;
        if (!invited.isEmpty())
            printed = invitationCode(invited, QStringLiteral("admin"));
        Json body = registration(email);
        if (code == QLatin1String("printed"))
            body["invitationCode"] = printed.toStdString();
        else if (code == QLatin1String("typed"))
            body["invitationCode"]
                = (QStringLiteral(" ")
                   + printed.toLower().replace(QLatin1Char('-'), QLatin1Char(' ')))
                      .toStdString();
        const Answer answer = post(QStringLiteral("/api/auth/register"), body);
        QCOMPARE(answer.status, status);
        if (status == 201) {
            QCOMPARE(text(answer.body["user"], "role"), role);
            QCOMPARE(text(answer.body["user"], "email"), email.toLower());
            QVERIFY(answer.body["company"]["isCrmConfigured"].get<bool>());
            if (code != QLatin1String("none")) { // the code is good once
                QCOMPARE(m_server->admin({ "user", "delete", email }).exitCode, 0);
                QCOMPARE(post(QStringLiteral("/api/auth/register"), body).status, 403);
            }
        } else {
            QVERIFY(!text(answer.body, "message").isEmpty());
        }
        if (status == 403)
            QVERIFY(answer.body.value("requiresInvitationCode", false));
    }

    void anInvitationGivesACodeAndALink()
    {
        const ServerProcess::CommandResult invited
            = m_server->admin({ "invite", "bob@example.com", "--days", "2" });
        QCOMPARE(invited.exitCode, 0);
        const QString code = invitationCode(invited.out);
        QVERIFY2(!code.isEmpty(), qPrintable(invited.out));
        QVERIFY2(invited.out.contains(
                     QStringLiteral("marbleweft://invite?email=bob%40example.com&code=") + code),
                 qPrintable(invited.out));
        // Only its hash is stored.
        QVERIFY(m_server->sql(QStringLiteral("SELECT token_hash FROM invitations"))[0][0].toString()
                != code);
        QVERIFY(!m_server->admin({ "invite", "list" }).out.contains(code));
        // An expired invitation takes no registration.
        m_server->sql(QStringLiteral("UPDATE invitations SET expires_at = 1"));
        Json body = registration(QStringLiteral("bob@example.com"));
        body["invitationCode"] = code.toStdString();
        QCOMPARE(post(QStringLiteral("/api/auth/register"), body).status, 403);
    }

    void registrationDoesNotTellWhichAccountsExist()
    {
        const Answer known = post(QStringLiteral("/api/auth/register"),
                                  registration(QStringLiteral("admin@example.com")));
        const Answer unknown = post(QStringLiteral("/api/auth/register"),
                                    registration(QStringLiteral("nobody@example.com")));
        QCOMPARE(known.status, 403);
        QCOMPARE(known.raw, unknown.raw);
    }

    void theDomainsPolicyNeedsAWayToConfirmAddresses()
    {
        const ServerProcess::CommandResult refused
            = m_server->admin({ "invite", "policy", "domains", "example.com" });
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QLatin1String("identity provider"))
                     && refused.err.contains(QLatin1String("--smtp-url")),
                 qPrintable(refused.err));
        QCOMPARE(m_server->admin({ "invite", "policy" }).out.trimmed(),
                 QStringLiteral("invitation"));
    }

    void aDomainAddressIsConfirmedByAMailedCode()
    {
        FakeSmtpServer relay;
        QTemporaryDir dir;
        QFile passwordFile(dir.path() + QStringLiteral("/smtp-password"));
        QVERIFY(passwordFile.open(QIODevice::WriteOnly));
        passwordFile.write("relay-secret\n");
        passwordFile.close();
        QVERIFY2(m_server->start({ "--smtp-url",
                                   QStringLiteral("smtp://mailer@127.0.0.1:%1").arg(relay.port()),
                                   "--smtp-password-file", passwordFile.fileName(), "--smtp-from",
                                   "noreply@example.com" }),
                 qPrintable(m_server->output()));
        QCOMPARE(m_server->admin({ "invite", "policy", "domains", "example.com" }).exitCode, 0);

        Json body = registration(QStringLiteral("bob@example.com"));
        const Answer asked = post(QStringLiteral("/api/auth/register"), body);
        QCOMPARE(asked.status, 403);
        QVERIFY(asked.body.value("requiresInvitationCode", false));
        QTRY_COMPARE(relay.mails().size(), 1);
        const FakeSmtpServer::Mail mail = relay.mails().first();
        QCOMPARE(mail.recipients, QList<QByteArray> { "<bob@example.com>" });
        QCOMPARE(mail.from, QByteArray("<noreply@example.com>"));
        QVERIFY(relay.credentials().contains("relay-secret"));
        const QString code = invitationCode(QString::fromUtf8(mail.data));
        QVERIFY2(!code.isEmpty(), mail.data.constData());
        QVERIFY(!m_server->output().contains(code));

        // The code is good for its address only.
        Json stranger = registration(QStringLiteral("carol@example.com"));
        stranger["invitationCode"] = code.toStdString();
        QCOMPARE(post(QStringLiteral("/api/auth/register"), stranger).status, 403);
        body["invitationCode"] = code.toStdString();
        const Answer registered = post(QStringLiteral("/api/auth/register"), body);
        QCOMPARE(registered.status, 201);
        QCOMPARE(text(registered.body["user"], "role"), QStringLiteral("user"));
        // Another domain gets no mail.
        QCOMPARE(post(QStringLiteral("/api/auth/register"),
                      registration(QStringLiteral("eve@example.org")))
                     .status,
                 403);
        // A known address gets the same answer as an unknown one, and no mail.
        const Answer known = post(QStringLiteral("/api/auth/register"),
                                  registration(QStringLiteral("admin@example.com")));
        QCOMPARE(known.status, 403);
        QVERIFY(known.body.value("requiresInvitationCode", false));
        QTest::qWait(300);
        QCOMPARE(relay.mails().size(), 1);
    }

    void firstAccountIsAdmin()
    {
        const Answer me = get(QStringLiteral("/api/auth/me"), m_adminToken);
        QCOMPARE(me.status, 200);
        QCOMPARE(text(me.body["user"], "role"), QStringLiteral("admin"));
        QCOMPARE(text(me.body["company"], "crmType"), QStringLiteral("odoo"));
    }

    void badRequestsGetAMessage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("malformed JSON")
            << "/api/auth/login" << QByteArray("{\"email\": tru") << 400;
        QTest::newRow("not an object") << "/api/auth/login" << QByteArray("[1, 2]") << 400;
        QTest::newRow("missing password")
            << "/api/auth/login" << QByteArray("{\"email\": \"a@b.c\"}") << 400;
        QTest::newRow("short password")
            << "/api/auth/register"
            << QByteArray(R"({"email":"x@example.com","password":"short","consent":{}})") << 422;
        QTest::newRow("no consent")
            << "/api/auth/register"
            << QByteArray(R"({"email":"x@example.com","password":"long enough"})") << 400;
        QTest::newRow("unknown path") << "/api/nothing" << QByteArray("{}") << 401;
    }

    void badRequestsGetAMessage()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const Answer answer = callRaw(m_server->url(path), "POST", body);
        QCOMPARE(answer.status, status);
        QVERIFY(!text(answer.body, "message").isEmpty());
    }

    void oversizedBodiesAreRefusedBeforeTheyArrive()
    {
        // Only the head is sent: the server answers from Content-Length alone.
        for (const auto &[path, size, expected] :
             { std::tuple { "/api/products", 30 * 1024 * 1024, 413 },
               std::tuple { "/api/feedback", 2 * 1024 * 1024, 413 } }) {
            QTcpSocket socket;
            socket.connectToHost(m_server->url().host(), quint16(m_server->url().port()));
            QVERIFY(socket.waitForConnected(5000));
            socket.write(QByteArray("POST ") + path
                         + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                         + "Authorization: Bearer " + m_adminToken.toLatin1()
                         + "\r\nContent-Length: " + QByteArray::number(size)
                         + "\r\n\r\n{\"name\":");
            QByteArray reply;
            while (!reply.contains("\r\n\r\n") && socket.waitForReadyRead(5000))
                reply += socket.readAll();
            QVERIFY2(reply.startsWith("HTTP/1.1 " + QByteArray::number(expected)),
                     reply.constData());
        }
        // A product just under its limit is read whole.
        const QByteArray picture(3 * 1024 * 1024, 'A');
        const Answer big = post(QStringLiteral("/api/products"),
                                Json { { "name", "Big" }, { "image_1920", picture.toStdString() } },
                                m_adminToken);
        QCOMPARE(big.status, 201);
    }

    void aStalledClientHoldsNobodyElse()
    {
        QTcpSocket stalled;
        stalled.connectToHost(m_server->url().host(), quint16(m_server->url().port()));
        QVERIFY(stalled.waitForConnected(5000));
        stalled.write(
            "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"em");
        QVERIFY(stalled.waitForBytesWritten(5000));
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(get(QStringLiteral("/api/auth/me"), m_adminToken).status, 200);
        QVERIFY(QDateTime::currentMSecsSinceEpoch() - started < 5000);
    }

    // Beyond the most connections served at once, a client waits its turn
    // in the queue (it is not refused) and is served once one closes.
    void connectionsBeyondTheCapWaitTheirTurn()
    {
        QVERIFY(m_server->start({ QStringLiteral("--max-connections"), QStringLiteral("3") }));
        const auto connectTo = [this](QTcpSocket &socket) {
            socket.connectToHost(m_server->url().host(), quint16(m_server->url().port()));
            return socket.waitForConnected(5000);
        };
        const auto answerOn = [](QTcpSocket &socket, int waitMs) {
            QByteArray reply;
            while (!reply.contains("\r\n\r\n") && socket.waitForReadyRead(waitMs))
                reply += socket.readAll();
            return reply;
        };
        const QByteArray request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
        // Busy with a request each (idle kept-alive ones would make room).
        std::array<QTcpSocket, 3> held;
        for (QTcpSocket &socket : held) {
            QVERIFY(connectTo(socket));
            socket.write(request);
            QVERIFY(answerOn(socket, 5000).startsWith("HTTP/1.1 200")); // kept alive
            socket.write("GET /healthz HTTP/1.1\r\nHo");
            QVERIFY(socket.waitForBytesWritten(5000));
        }
        QTest::qWait(200); // the server has read them
        QTcpSocket waiting;
        QVERIFY(connectTo(waiting)); // the kernel's queue takes it
        waiting.write(request);
        const QByteArray early = answerOn(waiting, 300);
        QVERIFY2(early.isEmpty(), early.constData());
        held[0].close();
        QVERIFY(answerOn(waiting, 5000).startsWith("HTTP/1.1 200"));
    }

    void aStalledRequestIsClosedAfterItsTimeLimit()
    {
        QVERIFY(m_server->start({ QStringLiteral("--request-timeout-ms"), QStringLiteral("300") }));
        QTcpSocket stalled;
        stalled.connectToHost(m_server->url().host(), quint16(m_server->url().port()));
        QVERIFY(stalled.waitForConnected(5000));
        stalled.write(
            "POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"em");
        QByteArray reply;
        while (stalled.waitForReadyRead(5000))
            reply += stalled.readAll();
        QVERIFY2(reply.startsWith("HTTP/1.1 408"), reply.constData());
    }

    void refreshTokensRotateAndAReplayEndsTheFamily()
    {
        const Answer login
            = post(QStringLiteral("/api/auth/login"),
                   Json { { "email", "admin@example.com" }, { "password", password } });
        const QString first = text(login.body, "refreshToken");
        const Answer renewed = post(QStringLiteral("/api/auth/token/refresh"),
                                    Json { { "refreshToken", first.toStdString() } });
        QCOMPARE(renewed.status, 200);
        const QString second = text(renewed.body, "refreshToken");
        const QString access = text(renewed.body, "accessToken");
        QVERIFY(!second.isEmpty() && second != first);
        QCOMPARE(get(QStringLiteral("/api/auth/me"), access).status, 200);

        // The spent token comes back: someone copied it. The whole sign-in ends.
        QCOMPARE(post(QStringLiteral("/api/auth/token/refresh"),
                      Json { { "refreshToken", first.toStdString() } })
                     .status,
                 401);
        QCOMPARE(post(QStringLiteral("/api/auth/token/refresh"),
                      Json { { "refreshToken", second.toStdString() } })
                     .status,
                 401);
        QCOMPARE(get(QStringLiteral("/api/auth/me"), access).status, 401);
        // Other sign-ins of the same account are untouched.
        QCOMPARE(get(QStringLiteral("/api/auth/me"), m_adminToken).status, 200);
    }

    void tokensAreStoredOnlyAsHashes()
    {
        const auto rows = m_server->sql(QStringLiteral("SELECT token_hash FROM access_tokens"));
        QVERIFY(!rows.isEmpty());
        for (const QVariantList &row : rows)
            QVERIFY(row[0].toString() != m_adminToken);
        QCOMPARE(
            m_server
                ->sql(QStringLiteral("SELECT COUNT(*) FROM access_tokens WHERE token_hash = ?"),
                      { Crypto::tokenHash(m_adminToken) })[0][0]
                .toInt(),
            1);
    }

    void logoutRevokesTheRefreshToken()
    {
        const Answer login
            = post(QStringLiteral("/api/auth/login"),
                   Json { { "email", "admin@example.com" }, { "password", password } });
        const QString access = text(login.body, "accessToken");
        const QString refresh = text(login.body, "refreshToken");
        QCOMPARE(post(QStringLiteral("/api/auth/logout"), nullptr, access).status, 200);
        QCOMPARE(get(QStringLiteral("/api/auth/me"), access).status, 401);
        QCOMPARE(post(QStringLiteral("/api/auth/token/refresh"),
                      Json { { "refreshToken", refresh.toStdString() } })
                     .status,
                 401);
    }

    void failedSignInsAreSlowedDown()
    {
        for (int i = 0; i < 5; ++i) {
            const Answer wrong
                = post(QStringLiteral("/api/auth/login"),
                       Json { { "email", "admin@example.com" }, { "password", "wrong password" } });
            QCOMPARE(wrong.status, 401);
        }
        const Answer locked
            = post(QStringLiteral("/api/auth/login"),
                   Json { { "email", "admin@example.com" }, { "password", password } });
        QCOMPARE(locked.status, 429);
        QVERIFY(locked.header("Retry-After").toInt() > 0);
        // Another account from the same address is not locked yet.
        QCOMPARE(post(QStringLiteral("/api/auth/login"),
                      Json { { "email", "nobody@example.com" }, { "password", password } })
                     .status,
                 401);
    }

    void failedSignInsCountAcrossServerProcesses()
    {
        ServerProcess second(ServerProcess::SameStorageAs { *m_server });
        QVERIFY2(second.start(), qPrintable(second.output()));
        const Json wrong { { "email", "admin@example.com" }, { "password", "wrong password" } };
        for (int i = 0; i < 5; ++i) {
            const QUrl url = (i % 2 ? second.url(QStringLiteral("/api/auth/login"))
                                    : m_server->url(QStringLiteral("/api/auth/login")));
            QCOMPARE(call(url, "POST", wrong).status, 401);
        }
        // Three failures here and two there lock the account on both.
        const Json right { { "email", "admin@example.com" }, { "password", password } };
        QCOMPARE(post(QStringLiteral("/api/auth/login"), right).status, 429);
        const Answer there = call(second.url(QStringLiteral("/api/auth/login")), "POST", right);
        QCOMPARE(there.status, 429);
        QVERIFY(there.header("Retry-After").toInt() > 0);
    }

    void aLockHoldsOnlyTheAccountAndAddressPair_data()
    {
        QTest::addColumn<bool>("trustTheProxy");
        QTest::addColumn<int>("ownerElsewhere");
        // Behind a trusted proxy, the owner at another address signs in.
        QTest::newRow("trusted proxy") << true << 200;
        // Anyone may write the header: without the option it names nobody,
        // and the guesser and the owner share the peer's count.
        QTest::newRow("header from anyone") << false << 429;
    }

    void aLockHoldsOnlyTheAccountAndAddressPair()
    {
        QFETCH(bool, trustTheProxy);
        QFETCH(int, ownerElsewhere);
        QVERIFY2(m_server->start(trustTheProxy ? QStringList { QStringLiteral("--trusted-proxy"),
                                                               QStringLiteral("127.0.0.1,::1") }
                                               : QStringList {}),
                 qPrintable(m_server->output()));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(signInFrom(QStringLiteral("203.0.113.5"), "wrong password").status, 401);
        const Answer guesser = signInFrom(QStringLiteral("203.0.113.5"), password);
        QCOMPARE(guesser.status, 429);
        QVERIFY(guesser.header("Retry-After").toInt() > 0);
        // A client's own entries before the proxy's do not count.
        QCOMPARE(signInFrom(QStringLiteral("198.51.100.7, 203.0.113.5"), password).status, 429);
        QCOMPARE(signInFrom(QStringLiteral("198.51.100.7"), password).status, ownerElsewhere);
    }

    void guessesFromManyAddressesMeetTheAccountLimit()
    {
        QVERIFY2(
            m_server->start({ QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.0/8") }),
            qPrintable(m_server->output()));
        // 5 per address (each pair's limit), 50 in all: the account-wide limit.
        for (int address = 1; address <= 10; ++address) {
            for (int i = 0; i < 5; ++i)
                QCOMPARE(signInFrom(QStringLiteral("198.51.100.%1").arg(address), "wrong password")
                             .status,
                         401);
        }
        QCOMPARE(signInFrom(QStringLiteral("192.0.2.1"), password).status, 429);
    }

    // Every sign-in begun with an identity provider is stored until it ends
    // or expires: one client address (an IPv6 /64 network counting as one)
    // may begin only so many; another address goes on.
    void signInsBegunWithAProviderAreLimitedPerAddress()
    {
        QVERIFY2(
            m_server->start({ QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.1,::1") }),
            qPrintable(m_server->output()));
        QCOMPARE(m_server
                     ->admin({ "oauth", "add", "idp", "--name", "IdP", "--authorization-url",
                               "https://idp.example/authorize", "--token-url",
                               "https://idp.example/token", "--userinfo-url",
                               "https://idp.example/userinfo", "--client-id", "marbleweft" },
                             "idp-secret\n")
                     .exitCode,
                 0);
        const auto begin = [this](const char *client) {
            return callWithHeaders(
                m_server->url(QStringLiteral("/api/auth/oauth/idp/authorize?state=s")), "GET",
                nullptr, { { "X-Forwarded-For", client } });
        };
        constexpr int allowed = 30;
        for (int i = 0; i < allowed; ++i)
            QCOMPARE(begin("2001:db8::1").status, 302);
        const Answer refused = begin("2001:db8::2");
        QCOMPARE(refused.status, 429);
        QVERIFY(refused.header("Retry-After").toInt() > 0);
        QCOMPARE(begin("2001:db8:0:1::1").status, 302);
        QCOMPARE(m_server
                     ->sql(QStringLiteral(
                         "SELECT COUNT(*) FROM pending_sign_ins WHERE kind = 'oauth-state'"))
                     .value(0)
                     .value(0)
                     .toInt(),
                 allowed + 1);
    }

    void clientAddressBelievesOnlyTrustedProxies_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QByteArray>("forwardedFor");
        QTest::addColumn<QString>("client");
        QTest::newRow("no proxy") << "192.0.2.9" << QByteArray("203.0.113.5") << "192.0.2.9";
        QTest::newRow("proxy") << "10.0.0.2" << QByteArray("203.0.113.5") << "203.0.113.5";
        QTest::newRow("client's own entries")
            << "10.0.0.2" << QByteArray("1.2.3.4, 203.0.113.5") << "203.0.113.5";
        QTest::newRow("two proxies")
            << "10.0.0.2" << QByteArray("203.0.113.5, 10.0.0.7") << "203.0.113.5";
        QTest::newRow("proxy without header") << "10.0.0.2" << QByteArray() << "10.0.0.2";
        QTest::newRow("garbage") << "10.0.0.2" << QByteArray("nonsense") << "10.0.0.2";
        QTest::newRow("mapped IPv4 peer")
            << "::ffff:10.0.0.2" << QByteArray("2001:db8::1") << "2001:db8::1";
    }

    void clientAddressBelievesOnlyTrustedProxies()
    {
        QFETCH(QString, peer);
        QFETCH(QByteArray, forwardedFor);
        QFETCH(QString, client);
        const auto proxies = TrustedProxies::parse({ QStringLiteral("10.0.0.0/8") });
        QVERIFY(proxies);
        QCOMPARE(clientAddress(QHostAddress(peer), forwardedFor, *proxies), QHostAddress(client));
        QVERIFY(!TrustedProxies::parse({ QStringLiteral("proxy.example.com") }));
    }

    void secondFactorGuessesCountAcrossTemporaryTokens()
    {
        const QByteArray secret = enableTwoFactor();
        QVERIFY(!secret.isEmpty());
        auto freshTempToken = [&] {
            // A correct password each time: it must not clear the count.
            const Answer login
                = post(QStringLiteral("/api/auth/login"),
                       Json { { "email", "admin@example.com" }, { "password", password } });
            return text(login.body, "tempToken").toStdString();
        };
        for (int i = 0; i < 5; ++i) {
            const std::string temp = freshTempToken();
            QVERIFY(!temp.empty());
            QCOMPARE(post(QStringLiteral("/api/auth/2fa/verify"),
                          Json { { "tempToken", temp }, { "code", "000000" } })
                         .status,
                     400);
        }
        const std::string right
            = Totp::codeAt(secret, QDateTime::currentSecsSinceEpoch() + 30).toStdString();
        const Answer locked = post(QStringLiteral("/api/auth/2fa/verify"),
                                   Json { { "tempToken", freshTempToken() }, { "code", right } });
        QCOMPARE(locked.status, 429);
        QVERIFY(locked.header("Retry-After").toInt() > 0);
    }

    void wrongPasswordsToTurnOffTwoFactorCountWithSignIns()
    {
        for (int i = 0; i < 5; ++i)
            QCOMPARE(post(QStringLiteral("/api/auth/2fa/disable"),
                          Json { { "password", "wrong password" } }, m_adminToken)
                         .status,
                     403);
        QCOMPARE(post(QStringLiteral("/api/auth/2fa/disable"), Json { { "password", password } },
                      m_adminToken)
                     .status,
                 429);
        QCOMPARE(post(QStringLiteral("/api/auth/login"),
                      Json { { "email", "admin@example.com" }, { "password", password } })
                     .status,
                 429);
    }

    void twoFactorSignIn()
    {
        const Answer setup = post(QStringLiteral("/api/auth/2fa/setup"), nullptr, m_adminToken);
        QCOMPARE(setup.status, 200);
        QVERIFY(text(setup.body, "otpauthUrl").startsWith(QLatin1String("otpauth://totp/")));
        const QByteArray secret = decodeBase32(text(setup.body, "secret"));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(post(QStringLiteral("/api/auth/2fa/enable"), Json { { "code", "000000" } },
                      m_adminToken)
                     .status,
                 400);
        QCOMPARE(post(QStringLiteral("/api/auth/2fa/enable"),
                      Json { { "code", Totp::codeAt(secret, now).toStdString() } }, m_adminToken)
                     .status,
                 200);

        const Answer login
            = post(QStringLiteral("/api/auth/login"),
                   Json { { "email", "admin@example.com" }, { "password", password } });
        QCOMPARE(login.status, 200);
        QVERIFY(login.body["requiresTwoFactor"].get<bool>());
        QCOMPARE(text(login.body, "method"), QStringLiteral("authenticator"));
        QVERIFY(!login.body.contains("accessToken"));
        const std::string temp = text(login.body, "tempToken").toStdString();

        const Answer wrong = post(QStringLiteral("/api/auth/2fa/verify"),
                                  Json { { "tempToken", temp }, { "code", "12345x" } });
        QCOMPARE(wrong.status, 400);
        QCOMPARE(text(wrong.body, "message"), QStringLiteral("Invalid code"));
        // The code that switched two-factor on was used once already.
        QCOMPARE(post(QStringLiteral("/api/auth/2fa/verify"),
                      Json { { "tempToken", temp },
                             { "code", Totp::codeAt(secret, now).toStdString() } })
                     .status,
                 400);
        // The next step's code is still inside the window.
        const std::string next = Totp::codeAt(secret, now + 30).toStdString();
        const Answer right = post(QStringLiteral("/api/auth/2fa/verify"),
                                  Json { { "tempToken", temp }, { "code", next } });
        QCOMPARE(right.status, 200);
        QVERIFY(!text(right.body, "accessToken").isEmpty());
        // The temporary token is spent.
        QCOMPARE(post(QStringLiteral("/api/auth/2fa/verify"),
                      Json { { "tempToken", temp }, { "code", next } })
                     .status,
                 401);
    }

    void turningOnTwoFactorEndsTheOtherSessions()
    {
        const Answer other
            = post(QStringLiteral("/api/auth/login"),
                   Json { { "email", "admin@example.com" }, { "password", password } });
        QCOMPARE(other.status, 200);
        const QString otherToken = text(other.body, "accessToken");
        QCOMPARE(get(QStringLiteral("/api/auth/me"), otherToken).status, 200);

        const QByteArray secret = decodeBase32(text(
            post(QStringLiteral("/api/auth/2fa/setup"), nullptr, m_adminToken).body, "secret"));
        QCOMPARE(
            post(
                QStringLiteral("/api/auth/2fa/enable"),
                Json { { "code",
                         Totp::codeAt(secret, QDateTime::currentSecsSinceEpoch()).toStdString() } },
                m_adminToken)
                .status,
            200);
        // The session that turned it on goes on; the other one, signed in
        // with the password alone, is over, its refresh token too.
        QCOMPARE(get(QStringLiteral("/api/auth/me"), m_adminToken).status, 200);
        QCOMPARE(get(QStringLiteral("/api/auth/me"), otherToken).status, 401);
        QCOMPARE(post(QStringLiteral("/api/auth/token/refresh"),
                      Json { { "refreshToken", text(other.body, "refreshToken").toStdString() } })
                     .status,
                 401);
    }

    void anAuthenticatorCodeIsGoodOnce()
    {
        const QByteArray secret = decodeBase32(text(
            post(QStringLiteral("/api/auth/2fa/setup"), nullptr, m_adminToken).body, "secret"));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(post(QStringLiteral("/api/auth/2fa/enable"),
                      Json { { "code", Totp::codeAt(secret, now).toStdString() } }, m_adminToken)
                     .status,
                 200);
        auto secondStep = [&](const QString &code) {
            const Answer login
                = post(QStringLiteral("/api/auth/login"),
                       Json { { "email", "admin@example.com" }, { "password", password } });
            return post(QStringLiteral("/api/auth/2fa/verify"),
                        Json { { "tempToken", text(login.body, "tempToken").toStdString() },
                               { "code", code.toStdString() } })
                .status;
        };
        QCOMPARE(secondStep(Totp::codeAt(secret, now + 30)), 200);
        // The same code from another sign-in is refused, and so is the code
        // of an earlier step, though it is still inside the window.
        QCOMPARE(secondStep(Totp::codeAt(secret, now + 30)), 400);
        QCOMPARE(secondStep(Totp::codeAt(secret, now)), 400);
    }

    void consentIsStoredAndServed()
    {
        Answer consent = get(QStringLiteral("/api/auth/consent"), m_adminToken);
        QCOMPARE(consent.status, 200);
        QCOMPARE(consent.body["consentRequired"].get<bool>(), false);
        QCOMPARE(consent.body["consent"]["analytics"]["accepted"].get<bool>(), true);
        QCOMPARE(call(m_server->url(QStringLiteral("/api/auth/consent")), "PUT",
                      Json { { "analytics", "yes" } }, m_adminToken)
                     .status,
                 400);
        QCOMPARE(call(m_server->url(QStringLiteral("/api/auth/consent")), "PUT",
                      Json { { "analytics", false }, { "marketing", true } }, m_adminToken)
                     .status,
                 200);
        consent = get(QStringLiteral("/api/auth/consent"), m_adminToken);
        QCOMPARE(consent.body["consent"]["analytics"]["accepted"].get<bool>(), false);
        QCOMPARE(consent.body["consent"]["marketing"]["accepted"].get<bool>(), true);
    }

    void configurationComesEnveloped()
    {
        const Answer fields = get(QStringLiteral("/api/config/fields"), m_adminToken);
        QCOMPARE(fields.status, 200);
        QVERIFY(fields.body["success"].get<bool>());
        const Json &list = fields.body["data"]["fieldSchema"]["fields"];
        QVERIFY(list.is_array());
        Json category;
        Json type;
        for (const Json &field : list) {
            if (text(field, "name") == QLatin1String("categ_id"))
                category = field;
            if (text(field, "type") == QLatin1String("selection"))
                type = field;
        }
        // Each default label in the five languages the program shows, English as "label".
        for (const Json &field : list) {
            const Json &labels = field["labels"];
            QVERIFY2(labels.is_object(), qPrintable(text(field, "name")));
            for (const char *language : { "en", "de", "fr", "es", "pl" })
                QVERIFY2(!text(labels, language).isEmpty(), language);
            QCOMPARE(text(labels, "en"), text(field, "label"));
        }
        QCOMPARE(text(category["labels"], "de"), QStringLiteral("Produktkategorie"));
        QCOMPARE(text(category, "type"), QStringLiteral("many2one"));
        QVERIFY(category["options"][0]["value"].is_number_integer());
        QVERIFY(type["options"][0].is_array());

        const Answer crm = get(QStringLiteral("/api/config/crm/connection-info"), m_adminToken);
        QCOMPARE(crm.body["data"]["configured"].get<bool>(), false);

        const Answer version = get(QStringLiteral("/api/config/app-version?platform=macos"));
        QCOMPARE(version.status, 200);
        QVERIFY(!text(version.body["data"], "version").isEmpty());
        QCOMPARE(get(QStringLiteral("/api/config/ai")).status, 401);
    }

    void administrationCommandsChangeWhatIsServed()
    {
        // Read once first: the server keeps the configuration it read and
        // must notice the commands' changes.
        QCOMPARE(
            get(QStringLiteral("/api/config/ai"), m_adminToken).body["data"]["providers"].size(),
            0u);
        QVERIFY(get(QStringLiteral("/api/config/fields"), m_adminToken)
                    .body["data"]["fieldSchema"]["fields"]
                    .size()
                > 1);
        // Not QCOMPARE: with a const value clang looks for a conversion to
        // qfloat16 among QCOMPARE's overloads and fails.
        QVERIFY(get(QStringLiteral("/api/config/crm/connection-info"), m_adminToken)
                    .body["data"]["configured"]
                == Json(false));
        QCOMPARE(m_server
                     ->admin({ "ai", "add", "main", "--provider", "claude", "--model",
                               "claude-3-5-sonnet", "--name", "Claude", "--priority", "1" },
                             "sk-ant-secret-key\n")
                     .exitCode,
                 0);
        QCOMPARE(
            m_server
                ->admin({ "version", "set", "2.1.0", "--download-url", "https://example.com/d" })
                .exitCode,
            0);
        QCOMPARE(
            m_server->admin({ "crm", "odoo", "--url", "https://odoo.example.com", "--db", "prod" })
                .exitCode,
            0);
        const QString schemaFile = m_server->dataDir() + QStringLiteral("/schema.json");
        QFile file(schemaFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"([{"name":"name","label":"Name","type":"char","required":true}])");
        file.close();
        QCOMPARE(m_server->admin({ "schema", "set", schemaFile }).exitCode, 0);
        const QString badLabels = m_server->dataDir() + QStringLiteral("/bad-labels.json");
        QFile bad(badLabels);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(R"([{"name":"name","label":"Name","type":"char","labels":{"de":7}}])");
        bad.close();
        QVERIFY(m_server->admin({ "schema", "set", badLabels }).exitCode != 0);
        QCOMPARE(
            m_server->admin({ "schema", "set", m_server->dataDir() + "/missing.json" }).exitCode,
            2);

        // The key stays on the server, even for an administrator: the
        // program's calls go through the relay.
        const Answer ai = get(QStringLiteral("/api/config/ai"), m_adminToken);
        QVERIFY(!ai.body["data"]["providers"][0].contains("apiKey"));
        QVERIFY(!ai.raw.contains("sk-ant"));
        QVERIFY(ai.body["data"]["relay"] == Json(true));
        QCOMPARE(text(ai.body["data"]["providers"][0], "model"),
                 QStringLiteral("claude-3-5-sonnet"));
        QCOMPARE(ai.body["data"]["providers"][0]["priority"].get<int>(), 1);
        // At rest the key is sealed.
        const auto stored = m_server->sql(QStringLiteral("SELECT api_key FROM ai_providers"));
        QVERIFY(!stored[0][0].toString().contains(QLatin1String("sk-ant")));
        // The list command shows no key.
        QVERIFY(!m_server->admin({ "ai", "list" }).out.contains(QLatin1String("sk-ant")));

        QCOMPARE(text(get(QStringLiteral("/api/config/app-version")).body["data"], "downloadUrl"),
                 QStringLiteral("https://example.com/d"));
        const Answer crm = get(QStringLiteral("/api/config/crm/connection-info"), m_adminToken);
        QVERIFY(crm.body["data"]["configured"].get<bool>());
        QCOMPARE(text(crm.body["data"]["connectionInfo"], "dbName"), QStringLiteral("prod"));
        QCOMPARE(get(QStringLiteral("/api/config/fields"), m_adminToken)
                     .body["data"]["fieldSchema"]["fields"]
                     .size(),
                 1u);
    }

    // The administrator's price rules reach the program with the field
    // schema; a set with one bad rule changes nothing and says what is wrong.
    void priceRulesAreCheckedWholeAndDelivered()
    {
        const auto writeFile = [this](const char *name, const QByteArray &content) {
            const QString path = m_server->dataDir() + u'/' + QLatin1String(name);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
            return path;
        };
        const auto delivered = [this] {
            return get(QStringLiteral("/api/config/fields"), m_adminToken)
                .body["data"]["priceRules"];
        };
        QVERIFY(delivered().is_null());

        const QString good = writeFile("rules.json", R"({"targetCurrency": "CHF",
            "rates": [{"currency": "EUR", "rate": 0.95, "date": "2026-12-01"}],
            "markups": [{"from": 0, "to": 100, "percent": 20}, {"from": 100, "fixed": 10}],
            "rounding": "0.99", "listPriceAsCompareAt": true})");
        QCOMPARE(m_server->admin({ "pricing", "set", good }).exitCode, 0);
        Json rules = delivered();
        QCOMPARE(text(rules, "targetCurrency"), QStringLiteral("CHF"));
        QCOMPARE(rules["rates"][0]["rate"].get<double>(), 0.95);
        QCOMPARE(rules["markups"].size(), 2u);
        QCOMPARE(rules["rateWarningDays"].get<int>(), 30);
        QVERIFY(m_server->admin({ "pricing", "show" }).out.contains(QLatin1String("\"0.99\"")));

        // The second range overlaps the first: nothing of the file is taken.
        const QString overlapping = writeFile("bad.json", R"({"targetCurrency": "USD",
            "markups": [{"from": 0, "to": 100, "percent": 20}, {"from": 50, "fixed": 10}]})");
        const auto refused = m_server->admin({ "pricing", "set", overlapping });
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains(QLatin1String("Markup 2 overlaps")), qPrintable(refused.err));
        QCOMPARE(delivered(), rules);
        QCOMPARE(m_server->admin({ "pricing", "set", writeFile("no.json", "{nope") }).exitCode, 2);

        QCOMPARE(m_server->admin({ "pricing", "reset" }).exitCode, 0);
        QVERIFY(delivered().is_null());
    }

    void everyCommandHasHelp_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : { "serve", "user", "invite", "schema", "pricing", "crm", "ai",
                                     "oauth", "ticket", "version", "export" })
            QTest::newRow(command) << command;
    }

    // The program's "Configure CRM" opens this address of the service: the
    // back office's CRM page.
    void theDashboardLeadsToTheBackOffice()
    {
        const Answer redirected = get(QStringLiteral("/dashboard/crm"));
        QCOMPARE(redirected.status, 302);
        QCOMPARE(redirected.header("Location"), QByteArray("/admin/crm"));
        const Answer page = get(QStringLiteral("/admin/crm"));
        QCOMPARE(page.status, 200);
        QVERIFY(page.header("Content-Type").startsWith("text/html"));
        QVERIFY(page.raw.contains("/admin/assets/app.js"));
    }

    void everyCommandHasHelp()
    {
        QFETCH(QString, command);
        const auto result = m_server->admin({ command, QStringLiteral("--help") });
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains(QLatin1String("--data-dir")));
    }

    void productsAreStoredWithAttributesAndPictures()
    {
        const Json product { { "name", "Oak chair" },
                             { "list_price", 149.5 },
                             { "categ_id", 2 },
                             { "sale_ok", true },
                             { "image_1920", "data:image/png;base64,iVBORw0KGgo=" },
                             { "attributes",
                               Json { { "Colour", Json::array({ "Oak", "Walnut" }) },
                                      { "Size", Json::array({ "S" }) } } } };
        const Answer created = post(QStringLiteral("/api/products"), product, m_adminToken);
        QCOMPARE(created.status, 201);
        const Json &stored = created.body["product"];
        QVERIFY(!text(stored, "id").isEmpty());
        QCOMPARE(text(stored, "name"), QStringLiteral("Oak chair"));
        QCOMPARE(stored["list_price"].get<double>(), 149.5);
        QCOMPARE(text(stored, "image_1920"), QStringLiteral("data:image/png;base64,iVBORw0KGgo="));
        QCOMPARE(stored["attributes"].dump(), product["attributes"].dump());
        const Answer again
            = get(QStringLiteral("/api/products/") + text(stored, "id"), m_adminToken);
        QCOMPARE(again.body["product"].dump(), stored.dump());

        QCOMPARE(post(QStringLiteral("/api/products"),
                      Json { { "name", "x" }, { "image_1920", "not base64!" } }, m_adminToken)
                     .status,
                 422);
        QCOMPARE(post(QStringLiteral("/api/products"),
                      Json { { "name", "x" }, { "attributes", Json { { "Size", "S" } } } },
                      m_adminToken)
                     .status,
                 422);

        const auto exported = m_server->admin({ "export", "--format", "csv" });
        QCOMPARE(exported.exitCode, 0);
        QVERIFY(exported.out.startsWith(QLatin1String("id,createdAt,name,list_price")));
        QVERIFY(exported.out.contains(QLatin1String("Oak chair")));
        const auto lines = m_server->admin({ "export" });
        const Json line = Json::parse(lines.out.split(QLatin1Char('\n')).first().toStdString());
        QCOMPARE(line["attributes"]["Colour"][1].get<std::string>(), std::string("Walnut"));
    }

    // The page a product was read from is kept in its own column (not sent
    // on as a CRM field), answered and exported; a hostile one is refused.
    void productsKeepTheirSource()
    {
        const Json product { { "name", "Oak chair" },
                             { "default_code", "OAK-1" },
                             { "sourceUrl", "https://shop.test/oak-chair" },
                             { "sourceReadAt", "2026-12-29T10:00:00Z" } };
        const Answer created = post(QStringLiteral("/api/products"), product, m_adminToken);
        QCOMPARE(created.status, 201);
        QCOMPARE(text(created.body["product"], "sourceUrl"),
                 QStringLiteral("https://shop.test/oak-chair"));
        QCOMPARE(text(created.body["product"], "sourceReadAt"),
                 QStringLiteral("2026-12-29T10:00:00Z"));
        const auto fields = m_server->sql(QStringLiteral("SELECT fields FROM products"));
        QVERIFY(!fields[0][0].toString().contains(QLatin1String("sourceUrl")));

        const auto csv = m_server->admin({ "export", "--format", "csv" });
        QVERIFY(csv.out.section(QLatin1Char('\n'), 0, 0)
                    .contains(QLatin1String("sourceUrl,sourceReadAt")));
        QVERIFY(
            csv.out.contains(QLatin1String("https://shop.test/oak-chair,2026-12-29T10:00:00Z")));
        const Json line = Json::parse(
            m_server->admin({ "export" }).out.split(QLatin1Char('\n')).first().toStdString());
        QCOMPARE(text(line, "sourceUrl"), QStringLiteral("https://shop.test/oak-chair"));

        for (const Json &bad :
             { Json { { "name", "x" }, { "sourceUrl", "javascript:alert(1)" } },
               Json { { "name", "x" }, { "sourceUrl", 7 } },
               Json { { "name", "x" },
                      { "sourceUrl", "https://shop.test/" + std::string(3000, 'a') } },
               Json { { "name", "x" }, { "sourceReadAt", "yesterday" } } })
            QCOMPARE(post(QStringLiteral("/api/products"), bad, m_adminToken).status, 422);
    }

    // The duplicate lookup: by source address, by reference or both, each
    // match saying what matched; neither finds nothing.
    void productsAreFoundBySourceOrReference()
    {
        QCOMPARE(post(QStringLiteral("/api/products"),
                      Json { { "name", "Oak chair" },
                             { "default_code", "OAK-1" },
                             { "sourceUrl", "https://shop.test/oak?a=1&b=2" } },
                      m_adminToken)
                     .status,
                 201);
        QCOMPARE(post(QStringLiteral("/api/products"),
                      Json { { "title", "Pine table" }, { "sku", "PINE-2" } }, m_adminToken)
                     .status,
                 201);
        const auto lookup = [this](const QString &url, const QString &reference) {
            QUrlQuery query;
            if (!url.isNull())
                query.addQueryItem(QStringLiteral("source_url"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(url)));
            if (!reference.isNull())
                query.addQueryItem(QStringLiteral("reference"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(reference)));
            const Answer answer
                = get(QStringLiteral("/api/products?") + query.toString(QUrl::FullyEncoded),
                      m_adminToken);
            return answer.body["products"];
        };
        Json found = lookup(QStringLiteral("https://shop.test/oak?a=1&b=2"), QString());
        QCOMPARE(found.size(), 1u);
        QCOMPARE(text(found[0], "name"), QStringLiteral("Oak chair"));
        QCOMPARE(found[0]["matched"], Json::array({ "sourceUrl" }));
        QVERIFY(!found[0].contains("image_1920"));
        found = lookup(QStringLiteral("https://shop.test/oak?a=1&b=2"), QStringLiteral("OAK-1"));
        QCOMPARE(found[0]["matched"], Json::array({ "sourceUrl", "reference" }));
        found = lookup(QString(), QStringLiteral("PINE-2"));
        QCOMPARE(found.size(), 1u);
        QCOMPARE(text(found[0], "name"), QStringLiteral("Pine table"));
        QCOMPARE(lookup(QStringLiteral("https://shop.test/other"), QStringLiteral("NONE")).size(),
                 0u);
        QCOMPARE(lookup(QStringLiteral(""), QStringLiteral("")).size(), 0u);
        QCOMPARE(get(QStringLiteral("/api/products?reference=") + QString(300, u'x'), m_adminToken)
                     .status,
                 400);
    }

    void ticketsWithReplies()
    {
        const Answer created = post(QStringLiteral("/api/support/tickets"),
                                    Json { { "category", "technical" },
                                           { "priority", "medium" },
                                           { "subject", "Import fails" },
                                           { "message", "The chair will not save." },
                                           { "source", "desktop" } },
                                    m_adminToken);
        QCOMPARE(created.status, 201);
        const QString id = text(created.body["ticket"], "id");
        QCOMPARE(post(QStringLiteral("/api/support/tickets/%1/reply").arg(id),
                      Json { { "message", "Still broken" } }, m_adminToken)
                     .status,
                 201);
        const Answer ticket = get(QStringLiteral("/api/support/tickets/") + id, m_adminToken);
        QCOMPARE(ticket.body["ticket"]["messages"].size(), 2u);
        QCOMPARE(text(ticket.body["ticket"]["messages"][1], "content"),
                 QStringLiteral("Still broken"));
        QCOMPARE(text(ticket.body["ticket"], "status"), QStringLiteral("open"));

        QCOMPARE(
            get(QStringLiteral("/api/support/tickets?status=open&page=1&limit=20"), m_adminToken)
                .body["tickets"]
                .size(),
            1u);
        QCOMPARE(get(QStringLiteral("/api/support/tickets?status=resolved&page=1&limit=20"),
                     m_adminToken)
                     .body["tickets"]
                     .size(),
                 0u);
        QCOMPARE(post(QStringLiteral("/api/support/tickets"),
                      Json { { "category", "nonsense" }, { "subject", "s" }, { "message", "m" } },
                      m_adminToken)
                     .status,
                 422);

        // Someone else's ticket stays hidden.
        QCOMPARE(m_server->admin({ "invite", "policy", "open" }).exitCode, 0);
        const QString other = text(post(QStringLiteral("/api/auth/register"),
                                        registration(QStringLiteral("eve@example.com")))
                                       .body,
                                   "accessToken");
        QCOMPARE(get(QStringLiteral("/api/support/tickets/") + id, other).status, 404);
        QCOMPARE(post(QStringLiteral("/api/support/tickets/%1/reply").arg(id),
                      Json { { "message", "hi" } }, other)
                     .status,
                 404);
        QCOMPARE(get(QStringLiteral("/api/support/tickets"), other).body["tickets"].size(), 0u);
    }

    void staffAnswerTicketsFromTheCommandLine()
    {
        QCOMPARE(m_server->admin({ "invite", "policy", "open" }).exitCode, 0);
        const QString customer = text(post(QStringLiteral("/api/auth/register"),
                                           registration(QStringLiteral("eve@example.com")))
                                          .body,
                                      "accessToken");
        const Json ticket = post(QStringLiteral("/api/support/tickets"),
                                 Json { { "category", "billing" },
                                        { "subject", "Invoice" },
                                        { "message", "Where is it?" } },
                                 customer)
                                .body["ticket"];
        const QString id = text(ticket, "id");
        const QString number = text(ticket, "ticketNumber");
        const auto listed = m_server->admin({ "ticket", "list", "--status", "open" });
        QCOMPARE(listed.exitCode, 0);
        QVERIFY(listed.out.contains(number)
                && listed.out.contains(QLatin1String("eve@example.com")));

        // Answered as support, by number, with the text on standard input.
        QCOMPARE(m_server
                     ->admin({ "ticket", "reply", number, "--from", "admin@example.com" },
                             "It is in your mail.\n")
                     .exitCode,
                 0);
        Json read = get(QStringLiteral("/api/support/tickets/") + id, customer).body["ticket"];
        QCOMPARE(text(read, "status"), QStringLiteral("waiting_customer"));
        const Json &answer = read["messages"][1];
        QCOMPARE(text(answer, "content"), QStringLiteral("It is in your mail."));
        QVERIFY(answer["isStaff"] == Json(true));
        QCOMPARE(text(answer, "senderRole"), QStringLiteral("superadmin"));
        QCOMPARE(text(answer, "userEmail"), QStringLiteral("admin@example.com"));
        // The customer's own messages are not support's.
        QVERIFY(read["messages"][0]["isStaff"] == Json(false));
        // The customer's answer puts it back in the queue.
        QCOMPARE(post(QStringLiteral("/api/support/tickets/%1/reply").arg(id),
                      Json { { "message", "Found it" } }, customer)
                     .status,
                 201);
        QCOMPARE(text(get(QStringLiteral("/api/support/tickets/") + id, customer).body["ticket"],
                      "status"),
                 QStringLiteral("open"));

        QCOMPARE(m_server->admin({ "ticket", "status", id, "resolved" }).exitCode, 0);
        read = get(QStringLiteral("/api/support/tickets/") + id, customer).body["ticket"];
        QCOMPARE(text(read, "status"), QStringLiteral("resolved"));
        QVERIFY(!text(read, "resolvedAt").isEmpty());
        QCOMPARE(m_server->admin({ "ticket", "status", id, "closed" }).exitCode, 0);
        QCOMPARE(m_server->admin({ "ticket", "reply", id, "--from", "admin@example.com", "More?" })
                     .exitCode,
                 2);
        QCOMPARE(post(QStringLiteral("/api/support/tickets/%1/reply").arg(id),
                      Json { { "message", "More" } }, customer)
                     .status,
                 409);

        QCOMPARE(m_server->admin({ "ticket", "status", id, "done" }).exitCode, 2);
        QCOMPARE(m_server->admin({ "ticket", "show", "T-NOSUCH" }).exitCode, 2);
        QCOMPARE(m_server->admin({ "ticket", "reply", id, "--from", "nobody@example.com", "Hi" })
                     .exitCode,
                 2);
        QVERIFY(m_server->admin({ "ticket", "show", number })
                    .out.contains(QLatin1String("It is in your mail.")));
    }

    void feedbackUsageAndErrorReports()
    {
        QCOMPARE(post(QStringLiteral("/api/feedback"),
                      Json { { "rating", 5 }, { "message", "Lovely" }, { "source", "desktop" } },
                      m_adminToken)
                     .status,
                 201);
        QCOMPARE(
            post(QStringLiteral("/api/feedback"), Json { { "rating", 9 } }, m_adminToken).status,
            422);
        QCOMPARE(post(QStringLiteral("/api/analytics/track"),
                      Json { { "event", "session_start" },
                             { "metadata", Json::object() },
                             { "source", "desktop" },
                             { "environment", Json { { "os", "macOS" } } } },
                      m_adminToken)
                     .status,
                 200);
        const Answer reports = post(QStringLiteral("/api/error-reports"),
                                    Json { { "errors",
                                             Json::array({ Json { { "context", "save" },
                                                                  { "message", "boom" },
                                                                  { "severity", "error" } } }) } },
                                    m_adminToken);
        QCOMPARE(reports.status, 200);
        QCOMPARE(reports.body["received"].get<int>(), 1);
        QCOMPARE(m_server->sql(QStringLiteral("SELECT COUNT(*) FROM error_reports"))[0][0].toInt(),
                 1);
        QCOMPARE(
            m_server->sql(QStringLiteral("SELECT COUNT(*) FROM analytics_events"))[0][0].toInt(),
            1);
        QCOMPARE(
            post(QStringLiteral("/api/error-reports"), Json { { "errors", "boom" } }, m_adminToken)
                .status,
            400);
    }

    void shopifyCodeIsExchangedByTheServer()
    {
        FakeHttpServer shop;
        Json received;
        shop.route("POST", QStringLiteral("/admin/oauth/access_token"),
                   [&received](const FakeRequest &request) {
                       received = request.json();
                       if (received.value("client_secret", std::string()) != "shpss_secret"
                           || received.value("code", std::string()) != "abc")
                           return FakeResponse::json(Json { { "error", "invalid_request" } }, 400);
                       return FakeResponse::json(Json {
                           { "access_token", "shpat_token" },
                           { "scope", "write_products,read_locations" },
                           { "associated_user", Json { { "email", "staff@example.com" } } } });
                   });
        // Callbacks as Shopify signs them with the app's secret.
        const auto callback = [](const QString &code, const QString &shopDomain,
                                 const QString &secret = QStringLiteral("shpss_secret")) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("code"), code);
            query.addQueryItem(QStringLiteral("shop"), shopDomain);
            query.addQueryItem(QStringLiteral("state"), QStringLiteral("s-1"));
            query.addQueryItem(QStringLiteral("timestamp"), QStringLiteral("1767000000"));
            query.addQueryItem(QStringLiteral("hmac"), FakeShopify::callbackHmac(query, secret));
            return Json { { "callbackQuery", query.query(QUrl::FullyEncoded).toStdString() } };
        };
        const Json exchange = callback(QStringLiteral("abc"), QStringLiteral("weft.myshopify.com"));
        QCOMPARE(post(QStringLiteral("/api/auth/shopify/direct-exchange"), exchange, m_adminToken)
                     .status,
                 409);
        QCOMPARE(m_server
                     ->admin({ "crm", "shopify", "--shop", "weft.myshopify.com", "--client-id",
                               "client-1", "--callback-url", "marbleweft://shopify/callback",
                               "--shop-base-url", shop.url().toString() },
                             "shpss_secret\n")
                     .exitCode,
                 0);

        const Answer answer
            = post(QStringLiteral("/api/auth/shopify/direct-exchange"), exchange, m_adminToken);
        QCOMPARE(answer.status, 200);
        QCOMPARE(text(answer.body, "accessToken"), QStringLiteral("shpat_token"));
        QCOMPARE(text(answer.body, "shopDomain"), QStringLiteral("weft.myshopify.com"));
        QCOMPARE(text(answer.body, "scope"), QStringLiteral("write_products,read_locations"));
        QCOMPARE(received.value("client_id", std::string()), std::string("client-1"));
        // The secret stays on the server.
        const Answer info = get(QStringLiteral("/api/config/crm/connection-info"), m_adminToken);
        QVERIFY(!info.raw.contains("shpss_secret"));
        QCOMPARE(text(info.body["data"]["connectionInfo"], "clientId"), QStringLiteral("client-1"));

        QCOMPARE(post(QStringLiteral("/api/auth/shopify/direct-exchange"),
                      callback(QStringLiteral("wrong"), QStringLiteral("weft.myshopify.com")),
                      m_adminToken)
                     .status,
                 502);
        QCOMPARE(post(QStringLiteral("/api/auth/shopify/direct-exchange"),
                      callback(QStringLiteral("abc"), QStringLiteral("evil.example.com")),
                      m_adminToken)
                     .status,
                 400);
        // Signed with another secret, tampered with, or not signed at all: the
        // shop is never asked.
        received = Json();
        const Answer forged
            = post(QStringLiteral("/api/auth/shopify/direct-exchange"),
                   callback(QStringLiteral("abc"), QStringLiteral("weft.myshopify.com"),
                            QStringLiteral("not-the-secret")),
                   m_adminToken);
        QCOMPARE(forged.status, 400);
        QCOMPARE(text(forged.body, "message"),
                 QStringLiteral("The Shopify callback is not signed by Shopify."));
        Json tampered = exchange;
        tampered["callbackQuery"]
            = QString::fromStdString(exchange["callbackQuery"])
                  .replace(QStringLiteral("code=abc"), QStringLiteral("code=abd"))
                  .toStdString();
        QCOMPARE(post(QStringLiteral("/api/auth/shopify/direct-exchange"), tampered, m_adminToken)
                     .status,
                 400);
        QCOMPARE(post(QStringLiteral("/api/auth/shopify/direct-exchange"),
                      Json { { "code", "abc" }, { "shop", "weft.myshopify.com" } }, m_adminToken)
                     .status,
                 400);
        QVERIFY(received.is_null());
    }

    void stopsCleanlyOnSigterm()
    {
        m_server->stop();
        QVERIFY2(m_server->output().contains(QLatin1String("stopping")),
                 qPrintable(m_server->output()));
        // It starts again on the same data.
        QVERIFY(m_server->start());
        QCOMPARE(get(QStringLiteral("/api/auth/me"), m_adminToken).status, 200);
    }
};

QTEST_GUILESS_MAIN(ServerApiTest)
#include "tst_serverapi.moc"
