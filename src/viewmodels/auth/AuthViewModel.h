#pragma once

#include "auth/AuthResult.h"
#include "auth/OAuthProvider.h"
#include "backend/BackendApiClient.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

class OAuthService;

// What the sign-in screens talk to. Listeners hear `changed` when the
// provider list was reloaded and after every successful sign-in.
class AuthViewModel : public QObject
{
    Q_OBJECT

public:
    // `service` must outlive the view model.
    explicit AuthViewModel(OAuthService *service, QObject *parent = nullptr);

    const QList<OAuthProvider> &providers() const { return m_providers; }

    QCoro::Task<QList<OAuthProvider>> loadOAuthProviders();
    QCoro::Task<AuthResult> signInWithEmailPassword(QString email, QString password,
                                                    bool rememberMe);
    QCoro::Task<AuthResult> registerWithEmailPassword(ConsentRecord consent, QString email,
                                                      QString name, QString password);
    QCoro::Task<AuthResult> signInWithOAuth(QString providerId,
                                            std::optional<ConsentRecord> consent);
    QCoro::Task<AuthResult> verify2FA(QString code, QString tempToken);

Q_SIGNALS:
    void changed();

private:
    AuthResult notifyOnSuccess(AuthResult result);

    OAuthService *m_service;
    QList<OAuthProvider> m_providers;
};
