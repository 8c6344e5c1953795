#pragma once

#include "ClientAddress.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

class HttpConnection;
class QTcpSocket;

// One request as read off the wire. Header names are lower case.
struct ServerRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;
    QHostAddress peer;
    // Random, sent back as X-Request-Id and named in the request's log lines.
    QByteArray id;

    QByteArray header(const QByteArray &lowerCaseName) const
    {
        return headers.value(lowerCaseName);
    }
};

struct ServerResponse
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static ServerResponse json(const nlohmann::ordered_json &value, int status = 200);
    // {"success": false, "message": message}
    static ServerResponse error(int status, const QString &message);
    static ServerResponse redirect(const QByteArray &location);
};

struct HttpLimits
{
    // A whole request (head and body) must arrive within this time, so a
    // client that stalls mid-request frees its connection.
    std::chrono::milliseconds requestTimeout { std::chrono::seconds(30) };
    // A connection must have sent a request's head this soon after it
    // connected or began the request: a client trickling its head byte by
    // byte holds a connection only this long.
    std::chrono::milliseconds headTimeout { std::chrono::seconds(10) };
    // An idle kept-alive connection is closed after this time.
    std::chrono::milliseconds idleTimeout { std::chrono::seconds(60) };
    qsizetype maxHeadSize = 16 * 1024;
    // Connections served at once; more wait in the kernel's queue until one
    // closes. Bounds memory (each may hold a body up to its limit) and keeps
    // the server below its open-file limit, where accepting would fail over
    // and over and spin.
    int maxConnections = 1000;
    // Connections of one peer address (an IPv6 /64 network counting as one)
    // at once: a single client cannot take every connection. Connections of
    // a trusted proxy are not counted per address (the proxy carries
    // everyone's); requests it forwards are, per forwarded client address,
    // while they are handled.
    int maxConnectionsPerPeer = 64;
    TrustedProxies trustedProxies;
};

// The connection cap that fits this process: the open-file limit raised to
// what the system allows, less room for the database, the listening socket
// and the connections Qt holds before handing them over; at most `wanted`.
int connectionCapForOpenFileLimit(int wanted);

// A small HTTP/1.1 server: keep-alive, Content-Length bodies whose size is
// checked against the handler's limit before any of the body is read, time
// limits per request, one request at a time per connection. Handlers are
// coroutines on this thread's event loop.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<QCoro::Task<ServerResponse>(ServerRequest)>;
    // Looks at a request's head before any of its body is read; gives the
    // answer to send instead when a body of that size is not taken.
    using BodyCheck = std::function<QCoro::Task<std::optional<ServerResponse>>(ServerRequest head,
                                                                               qsizetype bodySize)>;

    HttpServer(Handler handler, BodyCheck bodyCheck, HttpLimits limits = {},
               QObject *parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const { return m_server.errorString(); }
    QHostAddress address() const { return m_server.serverAddress(); }
    quint16 port() const { return m_server.serverPort(); }
    void close();

private:
    friend class HttpConnection;
    void acceptConnections();
    void connectionClosed(const QHostAddress &peer, bool counted);
    void acceptFailed(QAbstractSocket::SocketError error);
    bool isTrustedProxy(const QHostAddress &peer) const;
    // Closes one idle kept-alive connection (of `peer`, as limitedAddress()
    // gives it, or of anyone when `peer` is null); false when there is none.
    bool closeIdleConnection(const QHostAddress &peer = {});
    void refuseConnection(QTcpSocket *socket);
    void becameIdle(HttpConnection *connection);
    void becameBusy(HttpConnection *connection);
    // Requests of one forwarded client address in progress; false when
    // that client has as many as it may.
    bool startForwardedRequest(const QHostAddress &client);
    void finishForwardedRequest(const QHostAddress &client);

    QTcpServer m_server;
    Handler m_handler;
    BodyCheck m_bodyCheck;
    HttpLimits m_limits;
    int m_openConnections = 0;
    bool m_warnedFull = false;
    bool m_warnedPeer = false;
    QHash<QHostAddress, int> m_perPeer;
    QHash<QHostAddress, int> m_perForwardedClient;
    QList<HttpConnection *> m_idle; // oldest first
};

class HttpConnection : public QObject
{
    Q_OBJECT

public:
    HttpConnection(QTcpSocket *socket, HttpServer *server);
    ~HttpConnection() override;

private:
    friend class HttpServer;
    enum class State { Head, Checking, Body, Handling, Closing };

    void readAvailable();
    // The client took (part of) an answer: a request held back meanwhile
    // is read once the whole answer is out.
    void answerTaken();
    bool parseHead(qsizetype headEnd);
    void checkBody();
    void bodyChecked(const std::optional<ServerResponse> &refusal);
    void dispatch();
    void send(const ServerResponse &response, bool close);
    void recordAnswer(int status);
    void fail(int status, const QString &message);
    void refuse(const ServerResponse &response);
    void closeAfterWriting();
    void startRequestTimer();
    void startHeadTimer();
    void startIdleTimer();
    void timedOut();

    QTcpSocket *m_socket;
    QPointer<HttpServer> m_server;
    State m_state = State::Head;
    QByteArray m_buffer;
    // How much of m_buffer was searched for the end of a head in vain.
    qsizetype m_headSearched = 0;
    ServerRequest m_request;
    QByteArray m_method; // of the request being answered
    QString m_path; // likewise; null until a request line was read
    QByteArray m_requestId;
    QElapsedTimer m_requestClock;
    qsizetype m_contentLength = 0;
    bool m_keepAlive = true;
    QTimer m_timer;
    QDeadlineTimer m_drainDeadline;
    QDeadlineTimer m_requestDeadline;
    bool m_fromTrustedProxy = false;
    QHostAddress m_forwardedClient; // counted while its request is handled
};
