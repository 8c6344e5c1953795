#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QtHttpServer/QAbstractHttpServer>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

// One request as the fake server received it.
struct FakeRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const; // case-insensitive, empty when absent
    nlohmann::ordered_json json() const; // body parsed; null when not JSON
};

// Holds answers back until the test releases them, so a test decides when a
// request completes instead of relying on delays:
//
//   auto gate = std::make_shared<ResponseGate>();
//   server.route("POST", "/api/auth/token/refresh", FakeResponse::json(...).heldBy(gate));
//   ... QTRY_COMPARE(gate->heldCount(), 1); ... gate->release();
class ResponseGate
{
public:
    // Sends every answer held so far; later ones are no longer held.
    void release();
    bool isReleased() const { return m_released; }
    int heldCount() const { return int(m_held.size()); }

private:
    friend class FakeHttpServer;
    bool m_released = false;
    QList<std::function<void()>> m_held;
};

// What the fake server answers. `raw`, when set, is written to the socket
// verbatim instead of a well-formed response (for broken servers).
struct FakeResponse
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds delay { 0 };
    bool dropConnection = false; // close the socket without answering
    // When set, the head goes out at once and the body one byte per interval.
    std::chrono::milliseconds trickleInterval { 0 };
    QByteArray raw;
    std::shared_ptr<ResponseGate> gate; // when set, sent only once the gate is released

    static FakeResponse json(const nlohmann::ordered_json &value, int status = 200);
    static FakeResponse text(const QByteArray &body, const QByteArray &contentType = "text/plain",
                             int status = 200);
    static FakeResponse html(const QByteArray &body, int status = 200);
    FakeResponse &withDelay(std::chrono::milliseconds d)
    {
        delay = d;
        return *this;
    }
    FakeResponse &heldBy(std::shared_ptr<ResponseGate> g)
    {
        gate = std::move(g);
        return *this;
    }
    FakeResponse &withHeader(const QByteArray &name, const QByteArray &value)
    {
        headers.append({ name, value });
        return *this;
    }
};

// An HTTP server on 127.0.0.1 with a free port and scripted routes. Answers
// go out asynchronously over the real socket, so ordering bugs show up.
//
//   FakeHttpServer server;
//   server.route("GET", "/api/auth/me", FakeResponse::json({{"success", true}}));
//   server.route("POST", "/api/items/*", [](const FakeRequest &r) { ... });
//   client.setBaseUrl(server.url());
//
// A path ending in "*" matches every path with that prefix. The newest
// matching route wins, so a test can override a default. Unmatched requests
// get 404 with an empty JSON object.
class FakeHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<FakeResponse(const FakeRequest &)>;

    explicit FakeHttpServer(QObject *parent = nullptr);

    QUrl url(const QString &path = QString()) const;
    quint16 port() const { return m_port; }

    void route(const QByteArray &method, const QString &path, Handler handler);
    void route(const QByteArray &method, const QString &path, const FakeResponse &response);

    const QList<FakeRequest> &requests() const { return m_requests; }
    int requestCount(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const FakeRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route
    {
        QByteArray method;
        QString path;
        Handler handler;
    };

    const Route *findRoute(const FakeRequest &request) const;
    void respond(QTcpSocket *socket, const FakeResponse &response);

    quint16 m_port = 0;
    QList<Route> m_routes;
    QList<FakeRequest> m_requests;
};
