#include "backend/AuthInterceptor.h"

#include "backend/BackendApiClient.h"
#include "backend/BackendLog.h"

namespace {

const QByteArray authorizationHeader = QByteArrayLiteral("Authorization");

QByteArray bearer(const QString &token)
{
    return QByteArrayLiteral("Bearer ") + token.toUtf8();
}

} // namespace

AuthInterceptor::AuthInterceptor(BackendApiClient &client)
    : m_client(client)
{ }

QByteArray AuthInterceptor::currentBearer() const
{
    return bearer(*m_client.m_accessToken);
}

QCoro::Task<ApiRequest> AuthInterceptor::handleRequest(ApiRequest request)
{
    if (m_client.m_accessToken)
        request.setHeader(authorizationHeader, currentBearer());
    co_return request;
}

QCoro::Task<ErrorDecision> AuthInterceptor::handleError(ApiError error)
{
    if (error.status() != 401 || !m_client.m_refreshToken)
        co_return ErrorDecision::next(std::move(error));

    // Renewed by an earlier failure after this request left: repeat it with
    // the new token, without renewing again.
    const std::optional<QByteArray> sentWith = error.request().header(authorizationHeader);
    if (sentWith && m_client.m_accessToken && *sentWith != currentBearer()) {
        qCInfo(lcBackend) << "[AuthInterceptor] Token renewed meanwhile, repeating request";
        ApiRequest repeat = error.request();
        repeat.setHeader(authorizationHeader, currentBearer());
        try {
            co_return ErrorDecision::resolve(
                co_await m_client.m_client->sendDirect(std::move(repeat)));
        } catch (const ApiError &repeatError) {
            // The repeat's own failure is the most recent word on this request.
            co_return ErrorDecision::next(repeatError);
        }
    }

    co_return co_await renewAndRepeat(std::move(error));
}

QCoro::Task<ErrorDecision> AuthInterceptor::renewAndRepeat(ApiError error)
{
    const quint64 session = m_client.m_tokenSession;
    bool repeated = false;
    try {
        co_await m_client.refreshAccessToken();
        // Stored and checked by the renewal, but a sign-out may still have
        // come in between: without a token there is nothing to repeat with.
        if (!m_client.m_accessToken)
            throw std::runtime_error("no access token after the renewal");
        ApiRequest repeat = error.request();
        repeat.setHeader(authorizationHeader, currentBearer());
        repeated = true;
        co_return ErrorDecision::resolve(co_await m_client.m_client->sendDirect(std::move(repeat)));
    } catch (const std::exception &) {
        qCInfo(lcBackend) << (repeated
                                  ? "[AuthInterceptor] Repeated request failed after token renewal"
                                  : "[AuthInterceptor] Token renewal failed");
    }

    // Tokens replaced meanwhile (signed out, or signed in again) are not the
    // ones that failed: leave them alone.
    if (m_client.m_tokenSession != session)
        co_return ErrorDecision::next(std::move(error));
    qCInfo(lcBackend) << "[AuthInterceptor] Signing out";
    try {
        co_await m_client.clearTokens();
    } catch (const std::exception &) {
        // The tokens are gone from memory already; the store keeps its
        // error to itself here so the caller still gets its own 401.
        qCWarning(lcBackend) << "[AuthInterceptor] Could not remove the stored tokens";
    }
    co_return ErrorDecision::next(std::move(error));
}
