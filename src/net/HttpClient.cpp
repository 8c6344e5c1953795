/*
 * Sends one HTTP exchange per call of send() and turns Qt's outcome into either a response or a
 * thrown TransportError. The request becomes a QNetworkRequest, then a timer, the caller's cancel
 * object and a size check watch the reply, each ending it through abort(). An abort finishes the
 * reply, which resumes the waiting coroutine, and flags set before the abort tell the causes
 * apart. Those flags are read before Qt's own error code, which would report a cancelled operation
 * for each of them.
 */
#include "net/HttpClient.h"

#include "net/RequestCancel.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace {

// Folds Qt's error codes into the kinds callers can act on. Codes not listed, such as a refused
// connection or an unknown host, count as Connection.
TransportErrorKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return TransportErrorKind::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportErrorKind::Certificate;
    case QNetworkReply::OperationCanceledError:
        return TransportErrorKind::Cancelled;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return TransportErrorKind::BadResponse;
    default:
        return TransportErrorKind::Connection;
    }
}

// followRedirects is looked at first: when it is false, sameOriginRedirectsOnly has no effect.
QNetworkRequest::RedirectPolicy redirectPolicyOf(const HttpRequest &request)
{
    if (!request.followRedirects)
        return QNetworkRequest::ManualRedirectPolicy;
    return request.sameOriginRedirectsOnly ? QNetworkRequest::SameOriginRedirectPolicy
                                           : QNetworkRequest::NoLessSafeRedirectPolicy;
}

QNetworkRequest toNetworkRequest(const HttpRequest &request)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                redirectPolicyOf(request));
    networkRequest.setMaximumRedirectsAllowed(10);
    // HTTP/2 negotiation does not help short API calls and hides protocol
    // details from test servers.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return networkRequest;
}

} // namespace

// The first matching header wins when a name occurs more than once.
QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// runtime_error holds bytes, so the text is kept as UTF-8 and message() converts it back.
TransportError::TransportError(TransportErrorKind kind, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
{ }

// Only a manager created here belongs to the client; one passed in stays the caller's to delete
// and must outlive the requests sent through it.
HttpClient::HttpClient(QNetworkAccessManager *manager)
    : m_manager(manager ? manager : new QNetworkAccessManager)
    , m_ownsManager(manager == nullptr)
{ }

HttpClient::~HttpClient()
{
    if (m_ownsManager)
        m_manager->deleteLater();
}

// The request is taken by value so that the coroutine frame keeps it while the reply is awaited; a
// reference could dangle after the first suspension.
QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // RequestCancel emits its signal once, so a connection made after that emission would not hear
    // it; the flag has to be asked first.
    if (request.cancel && request.cancel->isCancelled())
        throw TransportError(TransportErrorKind::Cancelled,
                             QStringLiteral("Request to %1 cancelled").arg(request.url.host()));
    // A request without a body sends none: given even an empty body, Qt
    // announces "Content-Length: 0", which a GET must not carry.
    const bool bodiless
        = request.body.isEmpty() && (request.method == "GET" || request.method == "HEAD");
    // A POST with an empty body is not bodiless and still announces its zero length. The method is
    // compared case-sensitively.
    QPointer<QNetworkReply> reply = bodiless
        ? m_manager->sendCustomRequest(toNetworkRequest(request), request.method)
        : m_manager->sendCustomRequest(toNetworkRequest(request), request.method, request.body);
    // Releases the reply on return and on each throw below. Deletion is deferred because the
    // coroutine may be running inside the reply's own finished signal.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(
        reply.data(), [](QNetworkReply *r) { r->deleteLater(); });

    bool timedOut = false;
    bool tooLarge = false;
    QTimer timer;
    if (request.timeout) {
        timer.setSingleShot(true);
        // The flag is set before abort(), since abort() can emit finished at once and resume the
        // code that reads it. The timer is not restarted by arriving data, so it bounds the whole
        // exchange.
        QObject::connect(&timer, &QTimer::timeout, reply, [&] {
            timedOut = true;
            reply->abort();
        });
        timer.start(*request.timeout);
    }
    // No flag is needed here: Qt's OperationCanceledError is mapped to Cancelled below. With the
    // reply as context, the connection ends when the reply is destroyed.
    if (request.cancel)
        QObject::connect(request.cancel.get(), &RequestCancel::cancelled, reply,
                         [r = reply.data()] { r->abort(); });
    // Stop reading as soon as the announced or received size passes the bound,
    // so a hostile server cannot make us buffer without limit.
    const qint64 maxBytes = request.maxBodyBytes;
    // A missing Content-Length reads as 0, so such a body is caught by the received size alone.
    // Nothing is read before the end, which makes bytesAvailable() the total so far. With a limit
    // of 20971520, a body of exactly that size passes and one byte more aborts.
    auto checkSize = [&, r = reply.data()] {
        const qint64 announced = r->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maxBytes || r->bytesAvailable() > maxBytes) {
            tooLarge = true;
            r->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, checkSize);

    // A reply that has already finished will not emit finished again, and waiting for it would
    // hang.
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    timer.stop();

    if (timedOut)
        throw TransportError(TransportErrorKind::Timeout,
                             QStringLiteral("Request to %1 timed out").arg(request.url.host()));
    if (tooLarge)
        throw TransportError(TransportErrorKind::BadResponse,
                             QStringLiteral("Response from %1 is larger than %2 bytes")
                                 .arg(request.url.host())
                                 .arg(maxBytes));

    // Once a status line arrived, whatever Qt thinks of the status (it calls a
    // 400 an invalid operation and a 407 a proxy failure) is an answer for the
    // caller to judge; only an exchange without one failed in transport.
    const auto error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An abort after the status line leaves a valid status beside a partial body, so cancellation
    // is tested apart from the status. A 404 sets an error too, but its valid status lets it
    // through as a response.
    if (error == QNetworkReply::SslHandshakeFailedError
        || error == QNetworkReply::OperationCanceledError
        || (error != QNetworkReply::NoError && !status.isValid()))
        throw TransportError(kindOf(error), reply->errorString());
    if (!status.isValid())
        throw TransportError(TransportErrorKind::BadResponse,
                             QStringLiteral("No HTTP status from %1").arg(request.url.host()));

    HttpResponse response;
    response.status = status.toInt();
    response.url = reply->url();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}
