#pragma once

#include "ai/AIRelay.h"

#include <memory>

class BackendApiClient;

// The backend client's access token for the AI relay. Renewing goes
// through the client's own request path (its interceptor renews once for
// every request refused at the same time), so a relay refusal and the
// client's other requests never spend the refresh token twice.
class BackendTokenSource : public AccessTokenSource
{
public:
    explicit BackendTokenSource(std::weak_ptr<BackendApiClient> client);

    std::optional<QString> accessToken() const override;
    QCoro::Task<bool> renewAccessToken(QString refused) override;

private:
    std::weak_ptr<BackendApiClient> m_client;
};
