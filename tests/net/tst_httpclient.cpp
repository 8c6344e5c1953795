#include "FakeHttpServer.h"
#include "TestSupport.h"
#include "net/HttpClient.h"

#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;

// Qt Test keeps column values in QVariant, so both types must be declared before addColumn and
// QFETCH use them.
Q_DECLARE_METATYPE(FakeResponse)
Q_DECLARE_METATYPE(TransportErrorKind)

class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsRequestAndReturnsAnyStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("ok") << 200;
        QTest::newRow("created") << 201;
        // Qt's own network reply reports statuses from 400 up as errors. The client must still
        // hand over status, headers and body for these rows.
        QTest::newRow("bad request") << 400;
        QTest::newRow("not found") << 404;
        QTest::newRow("proxy auth") << 407;
        QTest::newRow("teapot") << 418;
        QTest::newRow("server error") << 500;
    }

    void sendsRequestAndReturnsAnyStatus()
    {
        QFETCH(int, status);
        FakeHttpServer server;
        server.route("POST", QStringLiteral("/items"),
                     FakeResponse::text("answer", "text/plain", status).withHeader("X-Trace", "7"));
        HttpClient client;
        HttpRequest request;
        request.method = "POST";
        request.url = server.url(QStringLiteral("/items?q=1"));
        request.headers = { { "Accept-Language", "fr" } };
        request.body = "payload";

        const HttpResponse response = await(client.send(request));
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, QByteArray("answer"));
        QCOMPARE(response.header("x-trace"), QByteArray("7"));
        QCOMPARE(server.requests().size(), 1);
        const FakeRequest &received = server.requests().first();
        QCOMPARE(received.query.queryItemValue(QStringLiteral("q")), QStringLiteral("1"));
        QCOMPARE(received.header("accept-language"), QByteArray("fr"));
        QCOMPARE(received.body, QByteArray("payload"));
    }

    void followsRedirects()
    {
        FakeHttpServer server;
        // The Location is a path without a host, so the client has to resolve it against the
        // address it asked for.
        server.route("GET", QStringLiteral("/old"),
                     FakeResponse::text("", "text/plain", 301).withHeader("Location", "/new"));
        server.route("GET", QStringLiteral("/new"), FakeResponse::html("<p>here</p>"));
        HttpClient client;
        HttpRequest request;
        // No method is set, and the routes answer GET, so this also relies on GET being the
        // default.
        request.url = server.url(QStringLiteral("/old"));
        const HttpResponse response = await(client.send(request));
        QCOMPARE(response.status, 200);
        // The response carries the address that finally answered, not the one requested.
        QCOMPARE(response.url.path(), QStringLiteral("/new"));
    }

    void transportFailures_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<qint64>("maxBodyBytes");
        QTest::addColumn<TransportErrorKind>("kind");
        QTest::newRow("time limit") << FakeResponse::text("late").withDelay(2s) << qint64(1000)
                                    << TransportErrorKind::Timeout;
        QTest::newRow("body over bound") << FakeResponse::text(QByteArray(5000, 'x'))
                                         << qint64(1000) << TransportErrorKind::BadResponse;
        FakeResponse garbage;
        garbage.raw = "this is not HTTP\r\n\r\n";
        // Qt reports a server that speaks no HTTP as a closed connection.
        QTest::newRow("not http") << garbage << qint64(1000) << TransportErrorKind::Connection;
        FakeResponse dropped;
        dropped.dropConnection = true;
        QTest::newRow("dropped") << dropped << qint64(1000) << TransportErrorKind::Connection;
        // The bound holds while the body streams in, not only against an
        // announced length.
        FakeResponse unannounced;
        unannounced.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"
            + QByteArray(5000, 'x');
        QTest::newRow("body over bound without length")
            << unannounced << qint64(1000) << TransportErrorKind::BadResponse;
        FakeResponse chunked;
        chunked.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1388\r\n"
            + QByteArray(5000, 'x') + "\r\n0\r\n\r\n";
        QTest::newRow("chunked body over bound")
            << chunked << qint64(1000) << TransportErrorKind::BadResponse;
        // Each byte comes in time, the whole body does not: the limit covers
        // the whole exchange.
        FakeResponse trickling = FakeResponse::text(QByteArray(100, 'x'));
        trickling.trickleInterval = std::chrono::milliseconds(20);
        QTest::newRow("body trickling past the limit")
            << trickling << qint64(1000) << TransportErrorKind::Timeout;
    }

    void transportFailures()
    {
        QFETCH(FakeResponse, response);
        QFETCH(qint64, maxBodyBytes);
        QFETCH(TransportErrorKind, kind);
        FakeHttpServer server;
        server.route("GET", QStringLiteral("/"), response);
        HttpClient client;
        HttpRequest request;
        request.url = server.url(QStringLiteral("/"));
        // Applies to every row, so the rows that expect another kind must fail well within 100 ms.
        request.timeout = 100ms;
        request.maxBodyBytes = maxBodyBytes;
        try {
            await(client.send(request));
            // Reached when the send succeeds. QFAIL records the failure and returns from the test.
            QFAIL("expected a transport error");
        } catch (const TransportError &error) {
            QVERIFY2(error.kind() == kind, error.what());
        }
    }

    void refusedConnection()
    {
        // A socket bound to a port but not listening: connections are refused,
        // and the port stays taken, so no test running beside this one can
        // start listening on it meanwhile.
        QTcpSocket holder;
        // Port 0 lets the system pick a free port, which localPort reports below. The socket has
        // to live until the send has ended.
        QVERIFY(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        HttpClient client;
        HttpRequest request;
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(holder.localPort()));
        try {
            await(client.send(request));
            QFAIL("expected a transport error");
        } catch (const TransportError &error) {
            QVERIFY2(error.kind() == TransportErrorKind::Connection, error.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
