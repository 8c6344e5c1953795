/*
 * Lends the backend client's token to relayed requests without keeping the client alive; once the
 * client is gone, there is no token and renewal reports false.
 */
#include "ai/BackendTokenSource.h"

#include "backend/BackendApiClient.h"

#include <exception>

BackendTokenSource::BackendTokenSource(std::weak_ptr<BackendApiClient> client)
    : m_client(std::move(client))
{ }

std::optional<QString> BackendTokenSource::accessToken() const
{
    const std::shared_ptr<BackendApiClient> client = m_client.lock();
    return client ? client->accessToken() : std::nullopt;
}

QCoro::Task<bool> BackendTokenSource::renewAccessToken(QString refused)
{
    // Held across the co_await below, so the client cannot vanish during the request.
    const std::shared_ptr<BackendApiClient> client = m_client.lock();
    if (!client)
        co_return false;
    const auto renewed = [&] { return client->accessToken() && *client->accessToken() != refused; };
    if (renewed())
        co_return true;
    // Any signed-in request renews an expired token on the way; the
    // account's own record is the smallest.
    try {
        co_await client->getCurrentUser();
    } catch (const std::exception &) {
        co_return false;
    }
    // Checked again, because a successful request alone does not prove that the token changed.
    co_return renewed();
}
