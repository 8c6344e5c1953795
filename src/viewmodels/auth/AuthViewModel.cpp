#include "viewmodels/auth/AuthViewModel.h"

#include "auth/OAuthService.h"

#include <QPointer>

AuthViewModel::AuthViewModel(OAuthService *service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{ }

QCoro::Task<QList<OAuthProvider>> AuthViewModel::loadOAuthProviders()
{
    QPointer<AuthViewModel> self(this);
    QList<OAuthProvider> providers = co_await m_service->getAvailableProviders();
    if (self) {
        m_providers = providers;
        Q_EMIT changed();
    }
    co_return providers;
}

QCoro::Task<AuthResult> AuthViewModel::signInWithEmailPassword(QString email, QString password,
                                                               bool rememberMe)
{
    QPointer<AuthViewModel> self(this);
    AuthResult result = co_await m_service->signInWithEmailPassword(email, password, rememberMe);
    co_return self ? notifyOnSuccess(std::move(result)) : result;
}

QCoro::Task<AuthResult> AuthViewModel::registerWithEmailPassword(ConsentRecord consent,
                                                                 QString email, QString name,
                                                                 QString password)
{
    QPointer<AuthViewModel> self(this);
    AuthResult result
        = co_await m_service->registerWithEmailPassword(consent, email, name, password);
    co_return self ? notifyOnSuccess(std::move(result)) : result;
}

QCoro::Task<AuthResult> AuthViewModel::signInWithOAuth(QString providerId,
                                                       std::optional<ConsentRecord> consent)
{
    QPointer<AuthViewModel> self(this);
    AuthResult result = co_await m_service->signInWithOAuth(providerId, consent);
    co_return self ? notifyOnSuccess(std::move(result)) : result;
}

QCoro::Task<AuthResult> AuthViewModel::verify2FA(QString code, QString tempToken)
{
    QPointer<AuthViewModel> self(this);
    AuthResult result = co_await m_service->verify2FA(code, tempToken);
    co_return self ? notifyOnSuccess(std::move(result)) : result;
}

AuthResult AuthViewModel::notifyOnSuccess(AuthResult result)
{
    if (result.success())
        Q_EMIT changed();
    return result;
}
