#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;
class RequestCancel;

// What went wrong with a request that got no usable answer.
enum class TransportErrorKind {
    Timeout, // the time limit passed before the whole response arrived
    Certificate, // TLS handshake or certificate problem; never ignored
    BadResponse, // the server answered with something that is not HTTP, or too much
    Cancelled, // the request was aborted by the caller
    Connection, // refused, reset, host not found, network down
};

struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Limit for the whole exchange, from sending until the last body byte.
    std::optional<std::chrono::milliseconds> timeout;
    // Largest body accepted; a larger one fails with BadResponse.
    qint64 maxBodyBytes = 20 * 1024 * 1024;
    // Followed never from https to http; with sameOriginRedirectsOnly only to
    // the same scheme, host and port. A redirect not followed is the response.
    bool followRedirects = true;
    bool sameOriginRedirectsOnly = false;
    // Cancelling it aborts the exchange (TransportErrorKind::Cancelled).
    std::shared_ptr<RequestCancel> cancel;
};

struct HttpResponse
{
    int status = 0;
    QUrl url; // final address after redirects
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Case-insensitive header lookup; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool isSuccess() const { return status >= 200 && status < 300; }
};

class TransportError : public std::runtime_error
{
public:
    TransportError(TransportErrorKind kind, const QString &message);
    TransportErrorKind kind() const { return m_kind; }
    QString message() const { return QString::fromStdString(what()); }

private:
    TransportErrorKind m_kind;
};

// The one seam through which the program speaks HTTP. Any status code is a
// response (the caller decides what a 404 means); only transport failures
// throw TransportError. Redirects follow the request's policy; a redirect the
// policy refuses comes back as the redirect response itself.
class HttpClient
{
public:
    explicit HttpClient(QNetworkAccessManager *manager = nullptr);
    ~HttpClient();

    QCoro::Task<HttpResponse> send(HttpRequest request);

    QNetworkAccessManager *manager() const { return m_manager; }

private:
    QNetworkAccessManager *m_manager;
    bool m_ownsManager;
};
