/*
 * Runs a scripted HTTP server on the loopback interface for tests. Each incoming request is copied
 * into a FakeRequest, recorded, announced by signal and matched against the routes; the handler's
 * FakeResponse then goes to respond(). From there a closed gate may hold the answer, a timer
 * applies its delay, and only then are bytes written to the socket. Sockets and the server itself
 * may vanish while an answer waits, so the pending callbacks hold QPointers to them.
 */
#include "FakeHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QtHttpServer/QHttpServerRequest>

namespace {

// A status not listed gets the placeholder "Status", so tests can still send it; clients go by the
// number.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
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
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// The names are upper case because findRoute() compares them exactly with methods that route() has
// upper-cased.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

QByteArray serialise(const FakeResponse &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + reasonPhrase(response.status) + "\r\n";
    bool hasContentType = false;
    for (const auto &[name, value] : response.headers) {
        hasContentType |= name.compare("content-type", Qt::CaseInsensitive) == 0;
        out += name + ": " + value + "\r\n";
    }
    // A content type given by the test wins, whatever its letter case; the fallback is added only
    // when there is a body to describe.
    if (!hasContentType && !response.body.isEmpty())
        out += "Content-Type: application/octet-stream\r\n";
    // On a kept-alive connection the length is what tells the client where the body ends.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    out += response.body;
    return out;
}

} // namespace

void ResponseGate::release()
{
    m_released = true;
    // The list is emptied before the callbacks run, so each held answer is sent once. They only
    // start timers, so an answer's own delay counts from the release.
    const QList<std::function<void()>> held = std::exchange(m_held, {});
    for (const auto &send : held)
        send();
}

namespace {

// Writes the head, then one body byte per interval until the body is out or
// the socket is gone.
void trickle(QTcpSocket *socket, const FakeResponse &response)
{
    const QByteArray whole = serialise(response);
    // The body is the tail of the serialised bytes, so the difference in size is where it starts.
    const qsizetype headSize = whole.size() - response.body.size();
    socket->write(whole.left(headSize));
    // As a child of the socket, the timer is deleted with it and no tick can reach a dead socket.
    auto *timer = new QTimer(socket);
    // Shared because the position must outlive this call and a non-mutable lambda cannot change
    // its own copy.
    auto next = std::make_shared<qsizetype>(headSize);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, whole, next] {
        // A 5-byte body takes five ticks; the sixth finds nothing left and stops the timer.
        if (*next >= whole.size()) {
            timer->stop();
            return;
        }
        socket->write(whole.mid((*next)++, 1));
    });
    timer->start(response.trickleInterval);
}

} // namespace

QByteArray FakeRequest::header(const QByteArray &name) const
{
    // When a header is repeated, the first one received is returned.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

nlohmann::ordered_json FakeRequest::json() const
{
    // The final `false` turns off exceptions: a malformed body gives a value for which
    // is_discarded() is true.
    return nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr,
                                         false);
}

FakeResponse FakeResponse::json(const nlohmann::ordered_json &value, int status)
{
    return text(QByteArray::fromStdString(value.dump()), "application/json", status);
}

FakeResponse FakeResponse::text(const QByteArray &body, const QByteArray &contentType, int status)
{
    FakeResponse response;
    response.status = status;
    response.body = body;
    response.headers.append({ "Content-Type", contentType });
    return response;
}

FakeResponse FakeResponse::html(const QByteArray &body, int status)
{
    return text(body, "text/html; charset=utf-8", status);
}

FakeHttpServer::FakeHttpServer(QObject *parent)
    : QAbstractHttpServer(parent)
{
    // Port 0 lets the system choose a free port, so servers can run side by side; listen() returns
    // 0 on failure.
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        qFatal("FakeHttpServer: cannot listen on 127.0.0.1");
}

QUrl FakeHttpServer::url(const QString &path) const
{
    QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
    if (path.isEmpty())
        return base;
    return base.resolved(QUrl(path));
}

void FakeHttpServer::route(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.append({ method.toUpper(), path, std::move(handler) });
}

void FakeHttpServer::route(const QByteArray &method, const QString &path,
                           const FakeResponse &response)
{
    // The lambda keeps a copy of the response, but copies share one gate, so a single release
    // frees all answers of this route.
    route(method, path, [response](const FakeRequest &) { return response; });
}

int FakeHttpServer::requestCount(const QString &path) const
{
    // Counts by exact path, ignoring method and query, and includes requests that no route
    // matched.
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(),
                             [&](const FakeRequest &r) { return r.path == path; }));
}

const FakeHttpServer::Route *FakeHttpServer::findRoute(const FakeRequest &request) const
{
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it) {
        if (it->method != "*" && it->method != request.method)
            continue;
        const bool matches = it->path.endsWith(QLatin1Char('*'))
            ? request.path.startsWith(it->path.chopped(1))
            : request.path == it->path;
        if (matches)
            return &*it;
    }
    return nullptr;
}

bool FakeHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    FakeRequest received;
    received.method = methodName(request.method());
    received.path = request.url().path();
    received.query = request.query();
    received.headers = request.headers();
    received.body = request.body();
    // Recorded and announced before the lookup, so a directly connected slot can still add the
    // route that answers this request.
    m_requests.append(received);
    Q_EMIT requestReceived(received);

    const Route *route = findRoute(received);
    // The handler runs on arrival, even when its answer is gated or delayed; the content is fixed
    // at this point.
    const FakeResponse response = route ? route->handler(received)
                                        : FakeResponse::json(nlohmann::ordered_json::object(), 404);
    respond(socket, response);
    return true;
}

void FakeHttpServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    respond(socket, FakeResponse::json(nlohmann::ordered_json::object(), 404));
}

void FakeHttpServer::respond(QTcpSocket *socket, const FakeResponse &response)
{
    QPointer<QTcpSocket> target(socket);
    auto send = [target, response] {
        if (!target)
            return;
        // The order sets the precedence: dropping the connection beats trickling, and trickling
        // beats `raw`.
        if (response.dropConnection) {
            target->abort();
            return;
        }
        if (response.trickleInterval.count() > 0) {
            trickle(target, response);
            return;
        }
        // Raw bytes may carry no usable length, so the connection is closed after them;
        // disconnectFromHost() first lets pending data go out.
        target->write(response.raw.isEmpty() ? serialise(response) : response.raw);
        if (!response.raw.isEmpty())
            target->disconnectFromHost();
    };
    // Even an immediate answer leaves through the event loop, as a real
    // server's would.
    QPointer<FakeHttpServer> self(this);
    // A gate can be released after the server is gone, hence the check; passing `self` as context
    // also cancels a timer already running when the server is destroyed.
    auto schedule = [self, send, delay = response.delay] {
        if (self)
            QTimer::singleShot(delay, self, send);
    };
    if (response.gate && !response.gate->isReleased())
        response.gate->m_held.append(schedule);
    else
        schedule();
}
