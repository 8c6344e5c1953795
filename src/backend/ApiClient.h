#pragma once

#include "net/HttpClient.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

class QNetworkAccessManager;

// One request to the backend, before the base address is applied.
struct ApiRequest
{
    QByteArray method = "GET";
    QString path; // relative to the base address, starts with "/"
    QUrlQuery query;
    std::optional<nlohmann::ordered_json> body; // sent as JSON when set
    QList<QPair<QByteArray, QByteArray>> headers;

    // Case-insensitive; absent when the request has no such header.
    std::optional<QByteArray> header(const QByteArray &name) const;
    // Replaces every value the header had.
    void setHeader(const QByteArray &name, const QByteArray &value);
    void removeHeader(const QByteArray &name);
};

struct ApiResponse
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The body as JSON; a discarded value (is_discarded()) when it is not
    // JSON or nests deeper than BoundedJson allows, null when the body is empty.
    nlohmann::ordered_json json() const;
    QByteArray header(const QByteArray &name) const;
};

enum class ApiErrorKind {
    Timeout, // connect or receive time limit passed
    Certificate, // TLS handshake or certificate refused
    BadResponse, // status outside 200-299, or an answer the program cannot read
    Cancelled,
    Connection, // refused, reset, host not found, network down
    Unknown,
};

// A backend request that did not give a usable answer. Carries the request
// as it was sent and, when the server answered, its response. The message
// names the method, path and status only; never headers or bodies. The
// request keeps its headers and body (bearer token, password) so it can be
// repeated: never log or report them.
class ApiError : public std::runtime_error
{
public:
    ApiError(ApiErrorKind kind, ApiRequest request, std::optional<ApiResponse> response,
             const QString &message);

    ApiErrorKind kind() const { return m_kind; }
    const ApiRequest &request() const { return m_request; }
    const std::optional<ApiResponse> &response() const { return m_response; }
    // Status of the response; 0 when there was none.
    int status() const { return m_response ? m_response->status : 0; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    ApiErrorKind m_kind;
    ApiRequest m_request;
    std::optional<ApiResponse> m_response;
};

// What an error interceptor decided: complete the request with a response,
// or pass an error on (to the next interceptor, finally to the caller).
class ErrorDecision
{
public:
    static ErrorDecision resolve(ApiResponse response);
    static ErrorDecision next(ApiError error);

    bool isResolved() const { return m_response.has_value(); }
    const ApiResponse &response() const { return *m_response; }
    const ApiError &error() const { return *m_error; }

private:
    std::optional<ApiResponse> m_response;
    std::optional<ApiError> m_error;
};

class ApiClient;

// Sees every request before it leaves and every failure before the caller
// does. Interceptors run in the order they were added.
class ApiInterceptor
{
public:
    virtual ~ApiInterceptor() = default;

    // Gives the request to send (possibly changed).
    virtual QCoro::Task<ApiRequest> onRequest(ApiRequest request);
    // Gives a response that completes the request, or the error to pass on.
    virtual QCoro::Task<ErrorDecision> onError(ApiError error);
};

// JSON client of one service: base address, time limits, interceptors.
// Every status outside 200-299 fails with an ApiError that carries the
// response; certificate errors are never ignored; redirects are followed only
// within the base address's origin (a redirect elsewhere is an error status).
class ApiClient
{
public:
    static constexpr std::chrono::milliseconds defaultConnectTimeout { 30000 };
    static constexpr std::chrono::milliseconds defaultReceiveTimeout { 30000 };

    explicit ApiClient(QUrl baseUrl, QNetworkAccessManager *manager = nullptr);
    ~ApiClient();
    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    const QUrl &baseUrl() const { return m_baseUrl; }

    // Absent means no limit. The transport only knows a limit for the whole
    // exchange, so a request may take the connect and the receive time together.
    void setConnectTimeout(std::optional<std::chrono::milliseconds> timeout)
    {
        m_connectTimeout = timeout;
    }
    void setReceiveTimeout(std::optional<std::chrono::milliseconds> timeout)
    {
        m_receiveTimeout = timeout;
    }
    std::optional<std::chrono::milliseconds> connectTimeout() const { return m_connectTimeout; }
    std::optional<std::chrono::milliseconds> receiveTimeout() const { return m_receiveTimeout; }

    void addInterceptor(std::unique_ptr<ApiInterceptor> interceptor);

    // Runs the request interceptors, sends, and on failure runs the error
    // interceptors. Throws ApiError (or what an interceptor raised).
    QCoro::Task<ApiResponse> send(ApiRequest request);

    // Sends exactly this request, past every interceptor. Interceptors use it
    // to repeat a request so that its failure comes straight back to them.
    QCoro::Task<ApiResponse> sendDirect(ApiRequest request);

    // The address a request goes to (base address + path + query).
    QUrl urlFor(const ApiRequest &request) const;

private:
    QUrl m_baseUrl;
    std::unique_ptr<HttpClient> m_http;
    std::optional<std::chrono::milliseconds> m_connectTimeout;
    std::optional<std::chrono::milliseconds> m_receiveTimeout;
    std::vector<std::unique_ptr<ApiInterceptor>> m_interceptors;
};
