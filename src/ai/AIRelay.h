#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// The signed-in user's backend access token, read afresh for every relayed
// provider request: the backend client renews tokens while the program
// runs, so a copy taken at sign-in would expire.
class AccessTokenSource
{
public:
    virtual ~AccessTokenSource() = default;
    // Absent when nobody is signed in.
    virtual std::optional<QString> accessToken() const = 0;
    // After the backend refused `refused` (401): renews the token unless it
    // was renewed meanwhile. True when a token other than `refused` is now
    // there to try.
    virtual QCoro::Task<bool> renewAccessToken(QString refused) = 0;
};

// Where a backend that keeps the AI keys relays the provider calls: the
// backend's origin and the signed-in user's token.
struct AIRelayAccess
{
    QUrl backend;
    std::shared_ptr<AccessTokenSource> tokens;

    // "<backend>/api/ai/relay/<providerId>", the provider's base address.
    QString originFor(const QString &providerId) const;
};

// What a provider sends through the relay instead of its key.
struct AIRelayRoute
{
    QString origin;
    std::shared_ptr<AccessTokenSource> tokens;
};

namespace AIRelayHeaders {
// Marks an answer as the provider's own (passed on by the relay), so a
// provider's 401 (its key refused) is told from the backend's (the session
// expired).
inline constexpr const char *relayed = "x-ai-relay";
} // namespace AIRelayHeaders
