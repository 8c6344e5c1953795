#pragma once

#include "auth/AuthResult.h"
#include "auth/OAuthProvider.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class BackendApiClient;
class WebAuthSession;
struct ConsentRecord;

// Every way of signing in or registering. Each outcome, failures included,
// comes back as an AuthResult; none of the sign-in operations throws.
class OAuthService
{
public:
    // `client` must outlive the service.
    OAuthService(BackendApiClient *client, QString callbackScheme,
                 std::shared_ptr<WebAuthSession> webAuthSession);

    QCoro::Task<AuthResult> signInWithEmailPassword(QString email, QString password,
                                                    bool rememberMe);
    // `invitationCode`: the code of an invitation, when the user has one.
    QCoro::Task<AuthResult> registerWithEmailPassword(ConsentRecord consent, QString email,
                                                      QString name, QString password,
                                                      QString invitationCode = {});
    // `consent` is given only when the user registers through the provider.
    QCoro::Task<AuthResult> signInWithOAuth(QString providerId,
                                            std::optional<ConsentRecord> consent);
    QCoro::Task<AuthResult> verify2FA(QString code, QString tempToken);
    QCoro::Task<QList<OAuthProvider>> getAvailableProviders();

    QString callbackScheme() const { return m_callbackScheme; }

    // A fresh, unguessable value tying a callback to the attempt that asked
    // for it: 32 random bytes, URL-safe Base64 without padding (43 characters).
    static QString generateState();

private:
    QCoro::Task<AuthResult> runOAuthFlow(QString providerId, std::optional<ConsentRecord> consent);
    QCoro::Task<AuthResult> registerFromOAuthProfile(const nlohmann::ordered_json &response,
                                                     const QString &providerId,
                                                     const ConsentRecord &consent);

    BackendApiClient *m_client;
    QString m_callbackScheme;
    std::shared_ptr<WebAuthSession> m_webAuthSession;
};
