// The backend service over its real HTTP interface: accounts, tokens,
// configuration, catalogue, support and the body and JSON checks.

#include "Crypto.h"
#include "FakeHttpServer.h"
#include "ServerProcess.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTest>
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
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("role");
        QTest::newRow("invitation only, not invited")
            << QStringList {} << "bob@example.com" << 403 << "";
        QTest::newRow("invited as admin")
            << QStringList { "invite", "bob@example.com", "--role", "admin" } << "Bob@Example.com"
            << 201 << "admin";
        QTest::newRow("open") << QStringList { "invite", "policy", "open" } << "bob@elsewhere.org"
                              << 201 << "user";
        QTest::newRow("domain allowed")
            << QStringList { "invite", "policy", "domains", "example.com" } << "bob@example.com"
            << 201 << "user";
        QTest::newRow("domain refused")
            << QStringList { "invite", "policy", "domains", "example.com" } << "bob@example.org"
            << 403 << "";
        QTest::newRow("taken address")
            << QStringList { "invite", "policy", "open" } << "ADMIN@example.com" << 409 << "";
    }

    void registrationFollowsThePolicy()
    {
        QFETCH(QStringList, setUp);
        QFETCH(QString, email);
        QFETCH(int, status);
        QFETCH(QString, role);
        if (!setUp.isEmpty())
            QCOMPARE(m_server->admin(setUp).exitCode, 0);
        const Answer answer = post(QStringLiteral("/api/auth/register"), registration(email));
        QCOMPARE(answer.status, status);
        if (status == 201) {
            QCOMPARE(text(answer.body["user"], "role"), role);
            QCOMPARE(text(answer.body["user"], "email"), email.toLower());
            QVERIFY(answer.body["company"]["isCrmConfigured"].get<bool>());
        } else {
            QVERIFY(!text(answer.body, "message").isEmpty());
        }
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
        std::array<QTcpSocket, 3> held;
        for (QTcpSocket &socket : held) {
            QVERIFY(connectTo(socket));
            socket.write(request);
            QVERIFY(answerOn(socket, 5000).startsWith("HTTP/1.1 200")); // kept alive
        }
        QTcpSocket waiting;
        QVERIFY(connectTo(waiting)); // the kernel's queue takes it
        waiting.write(request);
        QVERIFY(answerOn(waiting, 300).isEmpty());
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
        QCOMPARE(get(QStringLiteral("/api/config/crm/connection-info"), m_adminToken)
                     .body["data"]["configured"],
                 Json(false));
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

        const Answer ai = get(QStringLiteral("/api/config/ai"), m_adminToken);
        QCOMPARE(text(ai.body["data"]["providers"][0], "apiKey"),
                 QStringLiteral("sk-ant-secret-key"));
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

    void everyCommandHasHelp_data()
    {
        QTest::addColumn<QString>("command");
        for (const char *command : { "serve", "user", "invite", "schema", "crm", "ai", "oauth",
                                     "ticket", "version", "export" })
            QTest::newRow(command) << command;
    }

    // The program's "Configure CRM" opens this address of the service.
    void theDashboardSaysHowToConnectTheCrm()
    {
        const Answer page = get(QStringLiteral("/dashboard/crm"));
        QCOMPARE(page.status, 200);
        QVERIFY(page.header("Content-Type").startsWith("text/html"));
        QVERIFY(page.raw.contains("marbleweft-server crm odoo"));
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
        QCOMPARE(answer["isStaff"], Json(true));
        QCOMPARE(text(answer, "senderRole"), QStringLiteral("superadmin"));
        QCOMPARE(text(answer, "userEmail"), QStringLiteral("admin@example.com"));
        // The customer's own messages are not support's.
        QCOMPARE(read["messages"][0]["isStaff"], Json(false));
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
        const Json exchange { { "code", "abc" }, { "shop", "weft.myshopify.com" } };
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
                      Json { { "code", "wrong" }, { "shop", "weft.myshopify.com" } }, m_adminToken)
                     .status,
                 502);
        QCOMPARE(post(QStringLiteral("/api/auth/shopify/direct-exchange"),
                      Json { { "code", "abc" }, { "shop", "evil.example.com" } }, m_adminToken)
                     .status,
                 400);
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

private:
    static QByteArray decodeBase32(const QString &text)
    {
        static const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
        QByteArray out;
        quint64 buffer = 0;
        int bits = 0;
        for (const QChar c : text) {
            const qsizetype value = alphabet.indexOf(char(c.toUpper().toLatin1()));
            if (value < 0)
                continue;
            buffer = (buffer << 5) | quint64(value);
            bits += 5;
            if (bits >= 8) {
                out.append(char((buffer >> (bits - 8)) & 0xff));
                bits -= 8;
            }
        }
        return out;
    }
};

QTEST_GUILESS_MAIN(ServerApiTest)
#include "tst_serverapi.moc"
