#pragma once

#include "backend/QueuedInterceptor.h"

class BackendApiClient;

// Adds the bearer token to every request of the main backend client and, on
// 401, renews the access token once and repeats the request. Failures are
// handled one at a time, so concurrent 401s cause a single renewal; the
// requests that failed meanwhile are repeated with the renewed token.
class AuthInterceptor : public QueuedInterceptor
{
public:
    explicit AuthInterceptor(BackendApiClient &client);

protected:
    QCoro::Task<ApiRequest> handleRequest(ApiRequest request) override;
    QCoro::Task<ErrorDecision> handleError(ApiError error) override;

private:
    QCoro::Task<ErrorDecision> renewAndRepeat(ApiError error);
    QByteArray currentBearer() const;

    BackendApiClient &m_client;
};
