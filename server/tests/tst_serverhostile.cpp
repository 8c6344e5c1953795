// Hostile and malformed requests, written byte by byte onto the socket: each
// gets a 4xx answer with a message, and the server goes on answering.

#include "ClientAddress.h"
#include "HttpServer.h"
#include "ServerProcess.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QFloat16>
#include <QTcpSocket>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// A JSON array nested `depth` levels deep.
QByteArray nested(int depth)
{
    // nested(2) gives "[[]]". The brackets always balance, so a refusal of such a text is about
    // its depth and not its syntax.
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// An object of `members` members, as a body of about `members` × 16 bytes.
QByteArray wideObject(int members)
{
    QByteArray out = "{\"email\":\"a@example.com\"";
    for (int i = 0; i < members; ++i)
        out += ",\"k" + QByteArray::number(i) + "\":0";
    return out + "}";
}

// Builds the raw bytes of one request. {token} and {ticket} are filled in later by the test; keep
// them out of the body, whose length is counted here, before the replacement.
QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &body = {},
                   bool signedIn = true, const QByteArray &extraHeaders = {})
{
    // The server is asked to close the connection after its answer, which is how exchange() knows
    // that it has everything. Each extra header has to bring its own line end.
    QByteArray out = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        + "Content-Type: application/json\r\n" + extraHeaders;
    if (signedIn)
        out += "Authorization: Bearer {token}\r\n";
    // A caller that sets its own framing header, spelled exactly like this, gets no second one, so
    // the rows about wrong lengths reach the server as written.
    if (!extraHeaders.contains("Content-Length") && !extraHeaders.contains("Transfer-Encoding"))
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return out + "\r\n" + body;
}

struct RawAnswer
{
    // Stays 0 when what came back is not a complete HTTP answer, which matches no expected status.
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Everything the server sends until it closes the connection.
QByteArray exchange(const QUrl &server, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(server.host(), quint16(server.port()));
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(bytes);
    QByteArray received;
    // Ends when the server closes the connection or stays silent for ten seconds. Bytes that
    // arrive together with the close are still in the buffer and are collected by the last
    // readAll().
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        received += socket.readAll();
    return received + socket.readAll();
}

// A connection from `from` that has sent `bytes` and waits.
std::unique_ptr<QTcpSocket> openConnection(const QUrl &server, const QByteArray &bytes,
                                           const QHostAddress &from = QHostAddress::LocalHost)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(from);
    socket->connectToHost(server.host(), quint16(server.port()));
    if (socket->waitForConnected(5000) && !bytes.isEmpty()) {
        socket->write(bytes);
        socket->waitForBytesWritten(5000);
    }
    return socket;
}

// What the server sends on `socket` until it closes it (or `bytes` came).
QByteArray readUntilClosed(QTcpSocket &socket, qsizetype enough = -1)
{
    QByteArray received;
    while ((enough < 0 || received.size() < enough) && socket.waitForReadyRead(10000))
        received += socket.readAll();
    return received + socket.readAll();
}

// The value of one series in the server's figures; 0 when it has none.
qint64 figure(const ServerProcess &server, const QByteArray &series)
{
    const QByteArray figures = callRaw(server.url(QStringLiteral("/metrics")), "GET", {}).raw;
    for (const QByteArray &line : figures.split('\n')) {
        if (line.startsWith(series + ' '))
            return line.mid(series.size() + 1).toLongLong();
    }
    return 0;
}

// A handler that takes its time, so the requests it is given are being
// handled together.
QCoro::Task<ServerResponse> answerAfterAWhile(ServerRequest)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(500));
    co_return ServerResponse::json(Json { { "success", true } });
}

QCoro::Task<std::optional<ServerResponse>> takeEveryBody(ServerRequest, qsizetype)
{
    co_return std::nullopt;
}

// In "HTTP/1.1 200 OK" the status takes the three characters from position 9. The body is
// everything after the first blank line, with no regard to Content-Length, so a second answer on
// the same connection ends up in it.
RawAnswer parse(const QByteArray &received)
{
    RawAnswer answer;
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.1 ") || headEnd < 0)
        return answer;
    answer.status = received.mid(9, 3).toInt();
    answer.head = received.left(headEnd);
    answer.body = received.mid(headEnd + 4);
    return answer;
}

} // namespace

class ServerHostileTest : public QObject
{
    Q_OBJECT

private:
    // One server serves all the rows, unlike a fixture that starts one per test. Token and ticket
    // stay valid after a restart by init() because the storage is kept.
    ServerProcess m_server;
    QByteArray m_token;
    QByteArray m_ticket;

    // A live process is not enough: the signed-in request shows that the server still handles
    // requests and still knows the account.
    void verifyStillAnswers()
    {
        QVERIFY2(m_server.isRunning(), qPrintable(m_server.output()));
        QCOMPARE(call(m_server.url(QStringLiteral("/api/auth/me")), "GET", nullptr,
                      QString::fromLatin1(m_token))
                     .status,
                 200);
    }

private Q_SLOTS:
    // Runs once, before the first init(). The token and the ticket id gained here replace the
    // placeholders in the rows.
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        const Answer registered = call(m_server.url(QStringLiteral("/api/auth/register")), "POST",
                                       Json { { "email", "ada@example.com" },
                                              { "password", "analytical engine" },
                                              { "consent", Json { { "analytics", true } } } });
        QCOMPARE(registered.status, 201);
        m_token = QByteArray::fromStdString(registered.body["accessToken"].get<std::string>());
        const Answer ticket = call(
            m_server.url(QStringLiteral("/api/support/tickets")), "POST",
            Json { { "category", "general" }, { "subject", "Hello" }, { "message", "Help" } },
            QString::fromLatin1(m_token));
        QCOMPARE(ticket.status, 201);
        m_ticket = QByteArray::fromStdString(ticket.body["ticket"]["id"].get<std::string>());
    }

    // A row that brought the server down fails alone: the next one gets a
    // new process on the same storage.
    void init()
    {
        const QByteArray ping
            = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        // A dead server gives no bytes, so parse() leaves the status at 0 and the server is
        // started again.
        if (parse(exchange(m_server.url(), ping)).status != 200)
            QVERIFY2(m_server.start(), qPrintable(m_server.output()));
    }

    void hostileRequestsAreRefusedClearly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        const QByteArray deep = nested(100000);

        // Nesting: copying or writing out JSON recurses once per level.
        QTest::newRow("deep error report")
            << request("POST", "/api/error-reports", "{\"errors\":[" + deep + "]}") << 400;
        QTest::newRow("deep consent, anonymous") << request(
            "POST", "/api/auth/register",
            R"({"email":"b@example.com","password":"long enough","consent":)" + deep + "}", false)
                                                 << 400;
        QTest::newRow("deep product field")
            << request("POST", "/api/products", "{\"name\":\"P\",\"x\":" + deep + "}") << 400;
        QTest::newRow("deep whole body") << request("POST", "/api/feedback", deep) << 400;
        QTest::newRow("usual nesting is fine")
            << request("POST", "/api/analytics/track",
                       "{\"event\":\"e\",\"metadata\":{\"a\":" + nested(20) + "}}")
            << 200;

        // Reading an object searches its members one by one: sixty thousand
        // took seconds, before the sign-in was looked at.
        QTest::newRow("60 000 members, anonymous")
            << request("POST", "/api/auth/register", wideObject(60000), false) << 413;
        QTest::newRow("1 000 members are read")
            << request("POST", "/api/analytics/track",
                       "{\"event\":\"e\",\"metadata\":" + wideObject(999) + "}")
            << 200;
        QTest::newRow("a product of 200 000 numbers")
            << request("POST", "/api/products",
                       "{\"name\":\"P\",\"x\":[" + QByteArray("1,").repeated(200000) + "1]}")
            << 413;
        // Beside its pictures a product holds at most 1 MB; the pictures
        // themselves may be large.
        QTest::newRow("a product of 1.5 MB besides its pictures")
            << request("POST", "/api/products",
                       "{\"name\":\"P\",\"description\":\"" + QByteArray(1500000, 'x') + "\"}")
            << 413;
        QTest::newRow("a picture of 1.5 MB")
            << request("POST", "/api/products",
                       "{\"name\":\"P\",\"image_1920\":\"" + QByteArray(1500000, 'A') + "\"}")
            << 201;
        QTest::newRow("a list of 200 000 empty objects, anonymous")
            << request("POST", "/api/auth/login",
                       "{\"x\":[" + QByteArray("{},").repeated(200000) + "{}]}", false)
            << 413;

        // U+0000 in a text: PostgreSQL cannot store it.
        QTest::newRow("nul in ticket subject")
            << request("POST", "/api/support/tickets",
                       R"({"category":"general","subject":"a\u0000b","message":"m"})")
            << 400;
        QTest::newRow("nul in sign-in address") << request(
            "POST", "/api/auth/login", R"({"email":"a\u0000@example.com","password":"x"})", false)
                                                << 400;
        QTest::newRow("nul in an attribute name")
            << request("POST", "/api/products", R"({"name":"P","attributes":{"a\u0000":["x"]}})")
            << 400;
        QTest::newRow("nul inside a product's fields is kept")
            << request("POST", "/api/products", R"({"name":"P","description":"a\u0000b"})") << 201;
        QTest::newRow("escaped backslash then u0000 is plain text")
            << request("POST", "/api/feedback", R"({"rating":3,"message":"C:\\u0000"})") << 201;

        // Sizes and numbers.
        QTest::newRow("sign-in address of 900 kB")
            << request("POST", "/api/auth/login",
                       "{\"email\":\"" + QByteArray(900000, 'a') + "\",\"password\":\"x\"}", false)
            << 401;
        QByteArray pictures = "{\"name\":\"P\",\"images\":[";
        for (int i = 0; i < 251; ++i)
            pictures += "\"QUJD\",";
        pictures.chop(1);
        QTest::newRow("more pictures than a product takes")
            << request("POST", "/api/products", pictures + "]}") << 422;
        QTest::newRow("rating past 32 bits")
            << request("POST", "/api/feedback", R"({"rating":4294967299})") << 422;
        QTest::newRow("rating past 64 bits")
            << request("POST", "/api/feedback", R"({"rating":18446744073709551615})") << 422;

        // Bodies of the wrong shape.
        QTest::newRow("malformed JSON") << request("POST", "/api/feedback", "{\"rating\":") << 400;
        QTest::newRow("array body") << request("POST", "/api/support/tickets", "[1,2]") << 400;
        QTest::newRow("null body") << request("POST", "/api/feedback", "null") << 400;
        QTest::newRow("string body") << request("PUT", "/api/auth/consent", "\"x\"") << 400;
        QTest::newRow("empty body") << request("POST", "/api/feedback") << 422;
        QTest::newRow("invalid UTF-8")
            << request("POST", "/api/feedback", "{\"rating\":3,\"message\":\"\xff\"}") << 400;
        QTest::newRow("subject as a number") << request(
            "POST", "/api/support/tickets", R"({"category":"general","subject":5,"message":"m"})")
                                             << 422;
        QTest::newRow("attributes as a list")
            << request("POST", "/api/products", R"({"name":"P","attributes":["a"]})") << 422;
        QTest::newRow("picture as a number")
            << request("POST", "/api/products", R"({"name":"P","images":[{"attachment":5}]})")
            << 422;
        QTest::newRow("errors as an object")
            << request("POST", "/api/error-reports", R"({"errors":{}})") << 400;
        QTest::newRow("consent as text")
            << request("PUT", "/api/auth/consent", R"({"analytics":"yes","marketing":false})")
            << 400;

        // Addresses, methods and framing.
        QTest::newRow("path traversal as id")
            << request("GET", "/api/products/..%2F..%2Fetc%2Fpasswd") << 404;
        QTest::newRow("huge ticket number")
            << request("GET", "/api/support/tickets/" + QByteArray(400, '9')) << 404;
        QTest::newRow("ticket of someone, anonymous")
            << request("GET", "/api/support/tickets/{ticket}", {}, false) << 401;
        QTest::newRow("wrong method") << request("DELETE", "/api/support/tickets/{ticket}") << 404;
        QTest::newRow("odd query")
            << request("GET", "/api/products?page=-1&limit=99999999999&%zz") << 200;
        QTest::newRow("URL of 20 kB")
            << request("GET", "/api/products?" + QByteArray(20000, 'a')) << 431;
        // Only the head is sent: the answer comes from it alone.
        QTest::newRow("product of 2 MB, anonymous")
            << request("POST", "/api/products", {}, false, "Content-Length: 2000000\r\n") << 401;
        QTest::newRow("product of 2 MB, unknown token")
            << request("POST", "/api/products", {}, false,
                       "Authorization: Bearer nobody\r\nContent-Length: 2000000\r\n")
            << 401;
        QTest::newRow("two different lengths")
            << request("POST", "/api/feedback", "{\"rating\":3}", true,
                       "Content-Length: 3\r\nContent-Length: 12\r\n")
            << 400;
        QTest::newRow("signed length")
            << request("POST", "/api/feedback", "{\"rating\":3}", true, "Content-Length: +12\r\n")
            << 400;
        QTest::newRow("chunked body")
            << request("POST", "/api/feedback", "c\r\n{\"rating\":3}\r\n0\r\n\r\n", true,
                       "Transfer-Encoding: chunked\r\n")
            << 411;
        QTest::newRow("not HTTP") << QByteArray("GARBAGE\r\n\r\n") << 400;
    }

    void hostileRequestsAreRefusedClearly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        // Works on the row's own copy of the bytes. Rows without placeholders pass through
        // unchanged.
        bytes.replace("{token}", m_token).replace("{ticket}", m_ticket);
        const RawAnswer answer = parse(exchange(m_server.url(), bytes));
        QVERIFY2(answer.status == status, answer.head + "\n" + answer.body.left(300));
        if (status >= 400) {
            // With exceptions switched off, text that is not JSON gives a discarded value, which
            // is no object. That test has to come first, because value() throws on anything but an
            // object.
            const Json body = Json::parse(answer.body.toStdString(), nullptr, false);
            QVERIFY2(body.is_object() && body.value("message", Json()).is_string(),
                     answer.body.left(300).constData());
        }
        // Asked after each row, so that a crash is reported under the row that caused it.
        verifyStillAnswers();
    }

    // Keep-alive: a body after the answer to HEAD would be read as the
    // start of the next answer.
    void anAnswerToHeadHasNoBody()
    {
        const QByteArray received
            = exchange(m_server.url(),
                       "HEAD /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                       "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        const RawAnswer head = parse(received);
        QVERIFY2(head.status == 200, received.constData());
        const RawAnswer next = parse(head.body);
        QVERIFY2(next.status == 200, received.constData());
        QCOMPARE(Json::parse(next.body.toStdString(), nullptr, false),
                 Json({ { "status", "ok" } }));
        verifyStillAnswers();
    }

    // One address cannot take every connection: beyond its share it is
    // refused at once while other addresses are served, and a head that
    // trickles in is cut off after the head time, not the request time.
    void slowConnectionsOfOneAddressStarveNoOne()
    {
        ServerProcess server;
        QVERIFY2(
            server.start({ QStringLiteral("--max-connections-per-address"), QStringLiteral("3"),
                           QStringLiteral("--head-timeout-ms"), QStringLiteral("300") }),
            qPrintable(server.output()));
        std::vector<std::unique_ptr<QTcpSocket>> trickling;
        trickling.reserve(3);
        for (int i = 0; i < 3; ++i)
            trickling.push_back(openConnection(server.url(), "GET /healthz HTTP/1.1\r\nHo"));
        QTest::qWait(200); // the server has taken them
        const auto fourth = openConnection(server.url(), {});
        const RawAnswer refused = parse(readUntilClosed(*fourth));
        QCOMPARE(refused.status, 503);
        QVERIFY(refused.head.contains("Retry-After: "));

        const auto other = openConnection(server.url(),
                                          "GET /healthz HTTP/1.1\r\nHost: x\r\n"
                                          "Connection: close\r\n\r\n",
                                          QHostAddress(QStringLiteral("127.0.0.2")));
        QCOMPARE(parse(readUntilClosed(*other)).status, 200);
        for (const auto &slow : trickling)
            QCOMPARE(parse(readUntilClosed(*slow)).status, 408);
    }

    // At the connection cap an idle kept-alive connection is closed to make
    // room, instead of the newcomer waiting for the idle time (a minute).
    void idleConnectionsMakeRoomAtTheCap()
    {
        ServerProcess server;
        QVERIFY2(server.start({ QStringLiteral("--max-connections"), QStringLiteral("2") }),
                 qPrintable(server.output()));
        const QByteArray ping = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < 2; ++i) {
            idle.push_back(openConnection(server.url(), ping));
            QCOMPARE(parse(readUntilClosed(*idle.back(), 40)).status, 200);
        }
        const auto newcomer = openConnection(
            server.url(), "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QCOMPARE(parse(readUntilClosed(*newcomer)).status, 200);
    }

    // HEAD is answered as GET would be, with the length of its body.
    void headIsAnsweredLikeGet()
    {
        const QByteArray me = "/api/auth/me HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
            + m_token + "\r\nConnection: close\r\n\r\n";
        const RawAnswer got = parse(exchange(m_server.url(), "GET " + me));
        const RawAnswer head = parse(exchange(m_server.url(), "HEAD " + me));
        QCOMPARE(got.status, 200);
        QVERIFY2(head.status == 200, head.head.constData());
        QVERIFY(head.body.isEmpty());
        QVERIFY(head.head.contains("Content-Length: " + QByteArray::number(got.body.size())));
    }

    // A client that asks again and again without reading the answers has
    // one answer at a time made for it, not all it asked for (40 bytes of
    // request for 50 kB of answer each, held in the server's memory), and
    // is let go once its answer has stayed unread for the idle time.
    void answersDoNotPileUpForAClientThatDoesNotRead()
    {
        ServerProcess server;
        QVERIFY2(server.start({ QStringLiteral("--idle-timeout-ms"), QStringLiteral("500"),
                                QStringLiteral("--head-timeout-ms"), QStringLiteral("500") }),
                 qPrintable(server.output()));
        constexpr int asked = 3000;
        const QByteArray ask = "GET /admin/assets/app.js HTTP/1.1\r\nHost: x\r\n\r\n";
        const auto greedy = openConnection(server.url(), {});
        // Takes nothing off the system beyond one byte: what the server
        // sends stays in the two sides' socket buffers.
        greedy->setReadBufferSize(1);
        greedy->write(ask.repeated(asked));
        QVERIFY(greedy->waitForBytesWritten(5000));
        const QByteArray answered
            = R"(marbleweft_http_requests_total{route="/admin/assets/app.js",method="GET",status="200"})";
        // Only the connection asking for the figures is left. The system's
        // socket buffers take megabytes of answers before the server sees the
        // client stall, which on a loaded machine takes seconds: the bound is
        // generous and kept on the clock, the wait ends as soon as the
        // connection is let go.
        QDeadlineTimer bound(30000);
        qint64 open = figure(server, "marbleweft_http_open_connections");
        while (open != 1 && !bound.hasExpired()) {
            QTest::qWait(50);
            open = figure(server, "marbleweft_http_open_connections");
        }
        QVERIFY2(open == 1,
                 qPrintable(QStringLiteral("%1 connections open after %2 ms")
                                .arg(open)
                                .arg(30000 - bound.remainingTime())));
        const qint64 made = figure(server, answered);
        QVERIFY2(made > 0 && made < asked / 4, QByteArray::number(made).constData());
        QCOMPARE(callRaw(server.url(QStringLiteral("/healthz")), "GET", {}).status, 200);
    }

    // A head that arrives in pieces is read whichever byte the pieces
    // split it at, the end of the head included; each piece is searched
    // once for the end, not the whole head again.
    void aHeadArrivingInPiecesIsRead_data()
    {
        QTest::addColumn<int>("cut");
        const QByteArray head = "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        for (int back = 1; back <= 5; ++back)
            QTest::addRow("%d bytes before its end", back) << int(head.size()) - back;
        QTest::newRow("after its first byte") << 1;
    }
    void aHeadArrivingInPiecesIsRead()
    {
        QFETCH(int, cut);
        const QByteArray head = "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        const auto socket = openConnection(m_server.url(), head.left(cut));
        QTest::qWait(50); // the first piece is read alone
        QVERIFY(socket->bytesAvailable() == 0
                && socket->state() == QAbstractSocket::ConnectedState);
        socket->write(head.mid(cut));
        QCOMPARE(parse(readUntilClosed(*socket)).status, 200);
    }

    void limitsCountAnIpv6NetworkAsOneAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("counted");
        QTest::newRow("IPv4") << "192.0.2.7"
                              << "192.0.2.7";
        QTest::newRow("IPv4 on a dual-stack socket") << "::ffff:192.0.2.7"
                                                     << "192.0.2.7";
        QTest::newRow("IPv6") << "2001:db8:1:2:3:4:5:6"
                              << "2001:db8:1:2::";
        QTest::newRow("IPv6, same network") << "2001:db8:1:2:ffff::1"
                                            << "2001:db8:1:2::";
        QTest::newRow("IPv6, next network") << "2001:db8:1:3::1"
                                            << "2001:db8:1:3::";
    }
    void limitsCountAnIpv6NetworkAsOneAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, counted);
        QCOMPARE(limitedAddress(QHostAddress(address)), QHostAddress(counted));
    }

    // The requests a trusted proxy forwards count per client, and the
    // clients of one IPv6 /64 as one: a third request of that network is
    // refused while two are handled; another network's is not.
    void forwardedRequestsOfOneIpv6NetworkCountTogether_data()
    {
        QTest::addColumn<QByteArray>("third");
        QTest::addColumn<int>("status");
        QTest::newRow("same /64") << QByteArray("2001:db8::3") << 503;
        QTest::newRow("another /64") << QByteArray("2001:db8:0:1::3") << 200;
    }
    void forwardedRequestsOfOneIpv6NetworkCountTogether()
    {
        QFETCH(QByteArray, third);
        QFETCH(int, status);
        HttpLimits limits;
        limits.maxConnectionsPerPeer = 2;
        limits.trustedProxies = *TrustedProxies::parse({ QStringLiteral("127.0.0.1") });
        HttpServer http(answerAfterAWhile, takeEveryBody, limits);
        QVERIFY(http.listen(QHostAddress::LocalHost, 0));
        const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(http.port()));
        const auto forwardedFor = [&url](const QByteArray &client) {
            return openConnection(url,
                                  "GET /slow HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                                  "X-Forwarded-For: "
                                      + client + "\r\n\r\n");
        };
        const auto first = forwardedFor("2001:db8::1");
        const auto second = forwardedFor("2001:db8::2");
        QTest::qWait(100); // both are being handled
        const auto last = forwardedFor(third);
        QTRY_VERIFY(last->state() != QAbstractSocket::ConnectedState);
        QCOMPARE(parse(last->readAll()).status, status);
        for (QTcpSocket *handled : { first.get(), second.get() }) {
            QTRY_VERIFY(handled->state() != QAbstractSocket::ConnectedState);
            QCOMPARE(parse(handled->readAll()).status, 200);
        }
    }
};

QTEST_GUILESS_MAIN(ServerHostileTest)
#include "tst_serverhostile.moc"
