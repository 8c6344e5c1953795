#include "HttpServer.h"

#include "Metrics.h"
#include "ServerLog.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <sys/resource.h>
#include <sys/socket.h>

using Json = nlohmann::ordered_json;

namespace {

// Names one request in the answer and the logs; not a secret.
QByteArray newRequestId()
{
    const quint64 value = QRandomGenerator::global()->generate64();
    return QByteArray::number(value, 16).rightJustified(16, '0');
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Socket buffer per connection: while a request is being handled the rest
// stays in the kernel, so a fast sender cannot grow the server's memory.
constexpr qint64 socketReadBuffer = 256 * 1024;
// How long a closing connection waits for more of what the client still
// sends; a client that goes on sending (the rest of a refused upload on a
// slow line) is read for up to the request time limit, so it still gets
// the answer instead of a reset.
constexpr std::chrono::milliseconds lingerTime { 2000 };
// Bodies larger than this get their whole room at once.
constexpr qsizetype defaultReadReserve = 64 * 1024;
// Connections Qt accepts ahead of the server taking them; once that many
// wait, Qt stops accepting until the server takes one.
constexpr int acceptedAhead = 64;
// Open files kept free for the database, its journal, logs and key files.
constexpr int filesForTheRest = 64;
// After a failed accept (no file left), the next attempt waits this long
// instead of failing again at once.
constexpr std::chrono::milliseconds acceptRetry { 100 };

} // namespace

ServerResponse ServerResponse::json(const Json &value, int status)
{
    ServerResponse response;
    response.status = status;
    response.body = QByteArray::fromStdString(value.dump());
    return response;
}

ServerResponse ServerResponse::error(int status, const QString &message)
{
    return json(Json { { "success", false }, { "message", message.toStdString() } }, status);
}

ServerResponse ServerResponse::redirect(const QByteArray &location)
{
    ServerResponse response;
    response.status = 302;
    response.contentType = "text/plain";
    response.headers.append({ "Location", location });
    return response;
}

int connectionCapForOpenFileLimit(int wanted)
{
    rlimit files {};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0)
        return wanted;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY)
        return wanted;
    const auto room = qint64(files.rlim_cur) - filesForTheRest - acceptedAhead;
    return int(std::clamp<qint64>(room, 1, wanted));
}

HttpServer::HttpServer(Handler handler, BodyCheck bodyCheck, HttpLimits limits, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_bodyCheck(std::move(bodyCheck))
    , m_limits(limits)
{
    m_server.setMaxPendingConnections(acceptedAhead);
    // Many clients connecting at once wait in the kernel instead of being
    // dropped and retrying seconds later.
    m_server.setListenBacklogSize(1024);
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
    connect(&m_server, &QTcpServer::acceptError, this, &HttpServer::acceptFailed);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void HttpServer::close()
{
    m_server.close();
}

bool HttpServer::isTrustedProxy(const QHostAddress &peer) const
{
    return m_limits.trustedProxies.contains(peer);
}

void HttpServer::acceptConnections()
{
    // At the cap an idle kept-alive connection makes room for one that
    // waits; without one the rest stay with Qt (which stops accepting once
    // `acceptedAhead` wait) and in the kernel's queue.
    while (m_openConnections < m_limits.maxConnections
           || (m_server.hasPendingConnections() && closeIdleConnection())) {
        if (m_openConnections >= m_limits.maxConnections)
            return; // the closed one makes room once it is gone
        QTcpSocket *socket = m_server.nextPendingConnection();
        if (!socket)
            return;
        const QHostAddress peer = limitedAddress(socket->peerAddress());
        const bool counted = !isTrustedProxy(socket->peerAddress());
        if (counted && m_perPeer.value(peer) >= m_limits.maxConnectionsPerPeer
            && !closeIdleConnection(peer)) {
            refuseConnection(socket);
            continue;
        }
        ++m_openConnections;
        Metrics::instance().connectionOpened();
        if (counted)
            ++m_perPeer[peer];
        auto *connection = new HttpConnection(socket, this);
        connect(connection, &QObject::destroyed, this,
                [this, peer, counted] { connectionClosed(peer, counted); });
    }
    if (!m_warnedFull && m_server.hasPendingConnections()) {
        m_warnedFull = true;
        qCWarning(serverLog) << "[http] serving" << m_openConnections
                             << "connections, the most at once; others wait until one closes";
    }
}

void HttpServer::refuseConnection(QTcpSocket *socket)
{
    if (!m_warnedPeer) {
        m_warnedPeer = true;
        qCWarning(serverLog) << "[http] an address has" << m_limits.maxConnectionsPerPeer
                             << "connections, the most one address may; more are refused";
    }
    const QByteArray body
        = ServerResponse::error(503, QStringLiteral("Too many connections from your address")).body;
    socket->setParent(this);
    socket->write("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                  "Retry-After: 1\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

bool HttpServer::closeIdleConnection(const QHostAddress &peer)
{
    for (HttpConnection *connection : std::as_const(m_idle)) {
        if (peer.isNull() || limitedAddress(connection->m_socket->peerAddress()) == peer) {
            becameBusy(connection);
            connection->m_state = HttpConnection::State::Closing;
            connection->m_socket->abort();
            connection->deleteLater();
            return true;
        }
    }
    return false;
}

void HttpServer::becameIdle(HttpConnection *connection)
{
    if (!m_idle.contains(connection))
        m_idle.append(connection);
}

void HttpServer::becameBusy(HttpConnection *connection)
{
    m_idle.removeOne(connection);
}

bool HttpServer::startForwardedRequest(const QHostAddress &client)
{
    int &requests = m_perForwardedClient[client];
    if (requests >= m_limits.maxConnectionsPerPeer)
        return false;
    ++requests;
    return true;
}

void HttpServer::finishForwardedRequest(const QHostAddress &client)
{
    auto it = m_perForwardedClient.find(client);
    if (it != m_perForwardedClient.end() && --*it <= 0)
        m_perForwardedClient.erase(it);
}

void HttpServer::connectionClosed(const QHostAddress &peer, bool counted)
{
    --m_openConnections;
    Metrics::instance().connectionClosed();
    if (counted) {
        auto it = m_perPeer.find(peer);
        if (it != m_perPeer.end() && --*it <= 0)
            m_perPeer.erase(it);
    }
    if (m_server.hasPendingConnections())
        QTimer::singleShot(0, this, &HttpServer::acceptConnections);
}

void HttpServer::acceptFailed(QAbstractSocket::SocketError error)
{
    // Typically no file left for a new socket: Qt has stopped accepting;
    // try again shortly rather than never, or at once and in a loop.
    qCWarning(serverLog) << "[http] accepting a connection failed:" << error
                         << m_server.errorString();
    m_server.pauseAccepting();
    QTimer::singleShot(acceptRetry, this, [this] { m_server.resumeAccepting(); });
}

HttpConnection::HttpConnection(QTcpSocket *socket, HttpServer *server)
    : QObject(server)
    , m_socket(socket)
    , m_server(server)
{
    m_socket->setParent(this);
    m_socket->setReadBufferSize(socketReadBuffer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpConnection::timedOut);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::answerTaken);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_fromTrustedProxy = server->isTrustedProxy(m_socket->peerAddress());
    // The first request's head is due soon after connecting; idle waiting
    // is for kept-alive connections between requests. A new connection is
    // not idle (and not closed to make room): its request may be on its way.
    startHeadTimer();
    readAvailable();
}

HttpConnection::~HttpConnection()
{
    if (!m_server)
        return;
    m_server->becameBusy(this);
    if (!m_forwardedClient.isNull())
        m_server->finishForwardedRequest(m_forwardedClient);
}

void HttpConnection::startRequestTimer()
{
    m_requestDeadline.setRemainingTime(m_server->m_limits.requestTimeout);
    startHeadTimer();
}

void HttpConnection::startHeadTimer()
{
    m_timer.start(std::min(m_server->m_limits.headTimeout, m_server->m_limits.requestTimeout));
}

void HttpConnection::startIdleTimer()
{
    m_timer.start(m_server->m_limits.idleTimeout);
}

void HttpConnection::timedOut()
{
    if (m_state == State::Closing) {
        m_socket->abort();
        deleteLater();
        return;
    }
    if (m_state == State::Handling || m_state == State::Checking)
        return; // the handler answers; the server itself never stalls
    if (m_state == State::Body || !m_buffer.isEmpty()) {
        fail(408, QStringLiteral("Request took too long"));
        return;
    }
    if (m_socket->bytesToWrite() > 0) {
        // The client left its answer unread for the whole idle time: a
        // graceful close would wait for it to read for ever.
        m_state = State::Closing;
        m_socket->abort();
        deleteLater();
        return;
    }
    m_socket->disconnectFromHost();
}

void HttpConnection::answerTaken()
{
    if (m_state == State::Head && m_socket->bytesToWrite() == 0
        && (!m_buffer.isEmpty() || m_socket->bytesAvailable() > 0))
        readAvailable();
}

// Closes the way HTTP asks for: the answer goes out, the sending side is shut,
// and whatever the client still sends (the rest of a refused body) is read
// and dropped for a moment, so the client gets the answer instead of a reset.
void HttpConnection::closeAfterWriting()
{
    m_state = State::Closing;
    if (m_server)
        m_server->becameBusy(this);
    m_drainDeadline.setRemainingTime(m_server ? m_server->m_limits.requestTimeout : lingerTime);
    m_timer.start(lingerTime);
    auto shutWhenWritten = [this] {
        if (m_socket->bytesToWrite() == 0 && m_socket->state() == QAbstractSocket::ConnectedState)
            ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    };
    connect(m_socket, &QTcpSocket::bytesWritten, this, shutWhenWritten);
    shutWhenWritten();
}

void HttpConnection::readAvailable()
{
    if (m_state == State::Closing) {
        if (!m_socket->readAll().isEmpty() && !m_drainDeadline.hasExpired())
            m_timer.start(
                std::min(lingerTime, std::chrono::milliseconds(m_drainDeadline.remainingTime())));
        return;
    }
    if (m_state == State::Handling || m_state == State::Checking || !m_server)
        return;
    // One answer at a time: the next request waits until the client has
    // taken the last answer (all of it handed to the system). A client
    // that sends requests without reading the answers otherwise has them
    // pile up in the server's memory: a few hundred bytes of requests for
    // megabytes of answers. Its requests stay in the socket meanwhile (the
    // read buffer is bounded), and the time limits end the wait: the head
    // time for a request already read, the idle time otherwise.
    if (m_state == State::Head && m_socket->bytesToWrite() > 0)
        return;
    const bool wasEmpty = m_buffer.isEmpty();
    m_buffer += m_socket->readAll();
    if (m_state == State::Head) {
        if (m_buffer.isEmpty())
            return;
        if (wasEmpty) {
            startRequestTimer();
            m_server->becameBusy(this);
        }
        // Only the bytes not searched yet (and the three before them) can
        // complete the head's end: a head trickling in a byte at a time is
        // searched once, not once per byte.
        const qsizetype headEnd
            = m_buffer.indexOf("\r\n\r\n", std::max<qsizetype>(0, m_headSearched - 3));
        if (headEnd < 0) {
            m_headSearched = m_buffer.size();
            if (m_buffer.size() > m_server->m_limits.maxHeadSize)
                fail(431, QStringLiteral("Request head too large"));
            return;
        }
        // What follows this head is searched anew for the next one.
        m_headSearched = 0;
        if (headEnd > m_server->m_limits.maxHeadSize) {
            fail(431, QStringLiteral("Request head too large"));
            return;
        }
        if (!parseHead(headEnd))
            return;
        m_buffer.remove(0, headEnd + 4);
        checkBody();
        return;
    }
    if (m_state == State::Body && m_buffer.size() >= m_contentLength) {
        if (m_buffer.size() == m_contentLength) {
            // Handed on whole, not copied: a body may be 25 MB.
            m_request.body = std::exchange(m_buffer, QByteArray());
        } else {
            m_request.body = m_buffer.left(m_contentLength);
            m_buffer.remove(0, m_contentLength);
        }
        dispatch();
    }
}

bool HttpConnection::parseHead(qsizetype headEnd)
{
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        fail(400, QStringLiteral("Malformed request line"));
        return false;
    }
    m_request = ServerRequest {};
    m_request.method = requestLine[0].toUpper();
    m_request.peer = m_socket->peerAddress();
    m_request.id = m_requestId = newRequestId();
    m_method = m_request.method;
    m_requestClock.start();
    const QUrl target = QUrl::fromEncoded(requestLine[1]);
    if (!target.isValid() || !requestLine[1].startsWith('/')) {
        fail(400, QStringLiteral("Malformed request target"));
        return false;
    }
    m_request.path = m_path = target.path(QUrl::FullyDecoded);
    m_request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    bool conflictingLengths = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Two different lengths would let a proxy in front and this server
        // split the stream into different requests.
        if (name == "content-length" && m_request.headers.contains(name)
            && m_request.headers.value(name) != value)
            conflictingLengths = true;
        m_request.headers.insert(name, value);
    }
    const bool http10 = requestLine[2] == "HTTP/1.0";
    const QByteArray connection = m_request.header("connection").toLower();
    m_keepAlive = http10 ? connection == "keep-alive" : connection != "close";

    if (m_request.headers.contains("transfer-encoding")) {
        fail(411, QStringLiteral("Send the body with a Content-Length"));
        return false;
    }
    bool ok = true;
    const QByteArray length = m_request.header("content-length");
    m_contentLength = length.isEmpty() ? 0 : length.toLongLong(&ok);
    // Digits only: no sign, no spaces, as every proxy reads it.
    const bool digitsOnly
        = std::all_of(length.cbegin(), length.cend(), [](char c) { return c >= '0' && c <= '9'; });
    if (!ok || !digitsOnly || conflictingLengths) {
        fail(400, QStringLiteral("Malformed Content-Length"));
        return false;
    }
    return true;
}

void HttpConnection::checkBody()
{
    m_state = State::Checking;
    auto run = [](QPointer<HttpConnection> self, HttpServer::BodyCheck check, ServerRequest head,
                  qsizetype bodySize) -> QCoro::Task<> {
        std::optional<ServerResponse> refusal;
        try {
            refusal = co_await check(std::move(head), bodySize);
        } catch (const std::exception &error) {
            qCWarning(serverLog) << "[server] checking a request failed:" << error.what();
            refusal = ServerResponse::error(500, QStringLiteral("Internal server error"));
        }
        if (self)
            self->bodyChecked(refusal);
    };
    run(this, m_server->m_bodyCheck, m_request, m_contentLength);
}

void HttpConnection::bodyChecked(const std::optional<ServerResponse> &refusal)
{
    if (refusal) {
        refuse(*refusal);
        return;
    }
    if (m_request.header("expect").toLower() == "100-continue")
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    m_state = State::Body;
    // Room for the whole body at once, rather than growing (and copying)
    // the buffer as it comes in; its size was checked against its limit.
    if (m_contentLength > defaultReadReserve)
        m_buffer.reserve(m_buffer.size() + m_contentLength);
    // The body has what is left of the request's time.
    m_timer.start(std::max<qint64>(1, m_requestDeadline.remainingTime()));
    readAvailable();
}

void HttpConnection::dispatch()
{
    m_state = State::Handling;
    m_method = m_request.method;
    if (m_fromTrustedProxy) {
        const QHostAddress client
            = limitedAddress(clientAddress(m_request.peer, m_request.header("x-forwarded-for"),
                                           m_server->m_limits.trustedProxies));
        if (!m_server->startForwardedRequest(client)) {
            m_state = State::Head;
            fail(503, QStringLiteral("Too many requests from your address at once"));
            return;
        }
        m_forwardedClient = client;
    }
    auto run = [](QPointer<HttpConnection> self, HttpServer::Handler handler,
                  ServerRequest request) -> QCoro::Task<> {
        ServerResponse response;
        try {
            response = co_await handler(std::move(request));
        } catch (const std::exception &error) {
            qCWarning(serverLog) << "[server] request failed:" << error.what();
            response = ServerResponse::error(500, QStringLiteral("Internal server error"));
        }
        if (self)
            self->send(response, !self->m_keepAlive);
    };
    const RequestLogScope scope(m_requestId);
    run(this, m_server->m_handler, std::move(m_request));
}

void HttpConnection::send(const ServerResponse &response, bool close)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + reasonPhrase(response.status) + "\r\nContent-Type: " + response.contentType
        + "\r\nContent-Length: " + QByteArray::number(response.body.size())
        + "\r\nCache-Control: no-store";
    if (m_requestId.isEmpty())
        m_requestId = newRequestId();
    out += "\r\nX-Request-Id: " + m_requestId;
    for (const auto &[name, value] : response.headers)
        out += "\r\n" + name + ": " + value;
    out += close ? "\r\nConnection: close\r\n\r\n" : "\r\nConnection: keep-alive\r\n\r\n";
    // An answer to HEAD has no body: the client would read it as the start
    // of the next answer.
    if (m_method != "HEAD")
        out += response.body;
    m_socket->write(out);
    recordAnswer(response.status);
    if (!m_forwardedClient.isNull() && m_server) {
        m_server->finishForwardedRequest(m_forwardedClient);
        m_forwardedClient.clear();
    }
    if (close) {
        closeAfterWriting();
        return;
    }
    m_state = State::Head;
    m_request = ServerRequest {};
    startIdleTimer();
    if (m_server)
        m_server->becameIdle(this);
    if (!m_buffer.isEmpty() || m_socket->bytesAvailable() > 0) {
        const bool pending = !m_buffer.isEmpty();
        if (pending) {
            startRequestTimer();
            if (m_server)
                m_server->becameBusy(this);
        }
        QMetaObject::invokeMethod(this, &HttpConnection::readAvailable, Qt::QueuedConnection);
    }
}

// Counts the answer and, where the operator asked for it, logs it with its
// request id; then forgets the request.
void HttpConnection::recordAnswer(int status)
{
    const QByteArray route = m_path.isNull() ? QByteArray("unparsed") : routeLabel(m_path);
    const auto took = m_requestClock.isValid()
        ? std::chrono::nanoseconds(m_requestClock.nsecsElapsed())
        : std::chrono::nanoseconds(0);
    Metrics::instance().recordRequest(route, m_method, status, took);
    if (accessLogEnabled()) {
        const RequestLogScope scope(m_requestId);
        qCInfo(accessLog).noquote() << m_method << route << status
                                    << QString::number(double(took.count()) / 1e6, 'f', 1) + "ms";
    }
    m_path = QString();
    m_requestId.clear();
    m_requestClock.invalidate();
}

void HttpConnection::fail(int status, const QString &message)
{
    refuse(ServerResponse::error(status, message));
}

void HttpConnection::refuse(const ServerResponse &response)
{
    m_keepAlive = false;
    m_buffer.clear();
    m_headSearched = 0;
    m_method = m_request.method;
    send(response, true);
}
