#include "backend/ApiClient.h"

#include "backend/BackendLog.h"
#include "common/BoundedJson.h"

namespace {

// Has no default case, so a compiler can warn when a new transport kind is missing here; a value
// outside the enumeration ends as Unknown.
ApiErrorKind toApiErrorKind(TransportErrorKind kind)
{
    switch (kind) {
    case TransportErrorKind::Timeout:
        return ApiErrorKind::Timeout;
    case TransportErrorKind::Certificate:
        return ApiErrorKind::Certificate;
    case TransportErrorKind::BadResponse:
        return ApiErrorKind::BadResponse;
    case TransportErrorKind::Cancelled:
        return ApiErrorKind::Cancelled;
    case TransportErrorKind::Connection:
        return ApiErrorKind::Connection;
    }
    return ApiErrorKind::Unknown;
}

QString describeKind(ApiErrorKind kind)
{
    switch (kind) {
    case ApiErrorKind::Timeout:
        return QStringLiteral("timed out");
    case ApiErrorKind::Certificate:
        return QStringLiteral("certificate refused");
    case ApiErrorKind::BadResponse:
        return QStringLiteral("bad response");
    case ApiErrorKind::Cancelled:
        return QStringLiteral("cancelled");
    case ApiErrorKind::Connection:
        return QStringLiteral("connection failed");
    case ApiErrorKind::Unknown:
        break;
    }
    return QStringLiteral("failed");
}

// Names the request without its query: OAuth codes and states travel there.
QString describeRequest(const ApiRequest &request)
{
    return QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
}

bool sameHeaderName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QByteArray> ApiRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (sameHeaderName(key, name))
            return value;
    }
    return std::nullopt;
}

void ApiRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    removeHeader(name);
    headers.append({ name, value });
}

void ApiRequest::removeHeader(const QByteArray &name)
{
    headers.removeIf([&](const auto &entry) { return sameHeaderName(entry.first, name); });
}

nlohmann::ordered_json ApiResponse::json() const
{
    if (body.trimmed().isEmpty())
        return nullptr;
    return BoundedJson::parse(body);
}

QByteArray ApiResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (sameHeaderName(key, name))
            return value;
    }
    return {};
}

ApiError::ApiError(ApiErrorKind kind, ApiRequest request, std::optional<ApiResponse> response,
                   const QString &message)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response))
{ }

// Sets only the response, as next() sets only the error; the accessors dereference without a
// check, so call isResolved() first and read the matching one.
ErrorDecision ErrorDecision::resolve(ApiResponse response)
{
    ErrorDecision decision;
    decision.m_response = std::move(response);
    return decision;
}

ErrorDecision ErrorDecision::next(ApiError error)
{
    ErrorDecision decision;
    decision.m_error = std::move(error);
    return decision;
}

QCoro::Task<ApiRequest> ApiInterceptor::onRequest(ApiRequest request)
{
    co_return request;
}

QCoro::Task<ErrorDecision> ApiInterceptor::onError(ApiError error)
{
    co_return ErrorDecision::next(std::move(error));
}

ApiClient::ApiClient(QUrl baseUrl, QNetworkAccessManager *manager)
    : m_baseUrl(std::move(baseUrl))
    , m_http(std::make_unique<HttpClient>(manager))
{ }

ApiClient::~ApiClient() = default;

// Not to be called while a send() is in progress: its loops hold iterators into this list across
// suspensions, and growing the list may invalidate them.
void ApiClient::addInterceptor(std::unique_ptr<ApiInterceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

QUrl ApiClient::urlFor(const ApiRequest &request) const
{
    // Joined as text because QUrl::resolved() would drop the base path for a request path starting
    // with a slash; here /api/ and /users give /api/users.
    QString base = m_baseUrl.toString(QUrl::StripTrailingSlash);
    QUrl url(base + request.path);
    if (!request.query.isEmpty())
        url.setQuery(request.query);
    return url;
}

QCoro::Task<ApiResponse> ApiClient::send(ApiRequest request)
{
    // An exception thrown here leaves send() at once; onError() sees only failures of
    // sendDirect().
    for (const auto &interceptor : m_interceptors)
        request = co_await interceptor->onRequest(std::move(request));

    // co_await is not allowed inside a catch handler, so the error is copied out and the
    // interceptors run after it.
    std::optional<ApiError> failure;
    try {
        co_return co_await sendDirect(request);
    } catch (const ApiError &error) {
        failure = error;
    }

    // Each interceptor gets the error the one before it passed on, possibly a different one; the
    // first response ends the loop.
    for (const auto &interceptor : m_interceptors) {
        ErrorDecision decision = co_await interceptor->onError(std::move(*failure));
        if (decision.isResolved())
            co_return decision.response();
        failure = decision.error();
    }
    throw *failure;
}

QCoro::Task<ApiResponse> ApiClient::sendDirect(ApiRequest request)
{
    HttpRequest http;
    http.method = request.method;
    http.url = urlFor(request);
    http.headers = request.headers;
    // The bearer header and the refresh token must never reach another
    // origin, whatever the service answers.
    http.followRedirects = true;
    http.sameOriginRedirectsOnly = true;
    if (request.body) {
        // Text taken from web pages may hold broken UTF-8; send it repaired
        // rather than fail the whole request.
        http.body = QByteArray::fromStdString(
            request.body->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        if (!request.header("Content-Type"))
            http.headers.append(
                qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    }
    if (!request.header("Accept"))
        http.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    if (m_connectTimeout || m_receiveTimeout)
        http.timeout = m_connectTimeout.value_or(std::chrono::milliseconds { 0 })
            + m_receiveTimeout.value_or(std::chrono::milliseconds { 0 });

    HttpResponse answer;
    try {
        answer = co_await m_http->send(std::move(http));
    } catch (const TransportError &error) {
        const ApiErrorKind kind = toApiErrorKind(error.kind());
        qCInfo(lcBackend).noquote()
            << "[BackendApiClient]" << describeRequest(request) << describeKind(kind);
        const QString message = describeRequest(request) + QStringLiteral(" ") + describeKind(kind);
        throw ApiError(kind, std::move(request), std::nullopt, message);
    }

    ApiResponse response;
    response.status = answer.status;
    response.headers = std::move(answer.headers);
    response.body = std::move(answer.body);
    qCDebug(lcBackend).noquote() << "[BackendApiClient]" << describeRequest(request)
                                 << response.status;

    if (response.status < 200 || response.status > 299) {
        const QString message = describeRequest(request) + QStringLiteral(" failed with status ")
            + QString::number(response.status);
        throw ApiError(ApiErrorKind::BadResponse, std::move(request), std::move(response), message);
    }
    co_return response;
}
