/*
 * Stands between the sign-in screens and the OAuth service. Each request is a coroutine that
 * awaits the service, then announces the outcome through changed() if the view model still exists.
 * Invitation links take a separate path: they are stored, announced, and wait until someone takes
 * them.
 */
#include "viewmodels/auth/AuthViewModel.h"

#include "auth/OAuthService.h"
#include "auth/UrlSchemeListener.h"

#include <QPointer>

AuthViewModel::AuthViewModel(OAuthService *service, UrlSchemeListener *links, QObject *parent)
    : QObject(parent)
    , m_service(service)
{
    if (links)
        connect(links, &UrlSchemeListener::callbackReceived, this, [this](const QUrl &url) {
            // Callback addresses that are not invitations are ignored here.
            if (auto invitation = InvitationLink::fromUrl(url))
                offerInvitation(std::move(*invitation));
        });
}

// A newer invitation replaces one not yet taken. It is stored before the signal, so a slot can
// take it straight away.
void AuthViewModel::offerInvitation(InvitationLink invitation)
{
    m_invitation = std::move(invitation);
    Q_EMIT invitationOffered();
}

std::optional<InvitationLink> AuthViewModel::takeInvitation()
{
    // Empties the store while reading it, so an invitation is handed out once; a second call gets
    // nullopt.
    return std::exchange(m_invitation, std::nullopt);
}

QCoro::Task<QList<OAuthProvider>> AuthViewModel::loadOAuthProviders()
{
    // The view model may be destroyed while the request is pending. This guard lives in the
    // coroutine and shows after the await whether members may still be touched.
    QPointer<AuthViewModel> self(this);
    QList<OAuthProvider> providers = co_await m_service->getAvailableProviders();
    if (self) {
        m_providers = providers;
        Q_EMIT changed();
    }
    // Returns the local list, which is valid even when the view model is gone.
    co_return providers;
}

// The arguments are taken by value because the coroutine outlives the call expression; references
// could dangle across the await.
QCoro::Task<AuthResult> AuthViewModel::signInWithEmailPassword(QString email, QString password,
                                                               bool rememberMe)
{
    QPointer<AuthViewModel> self(this);
    AuthResult result = co_await m_service->signInWithEmailPassword(email, password, rememberMe);
    co_return self ? notifyOnSuccess(std::move(result)) : result;
}

// The invitation code comes from the caller; the stored invitation is neither read nor cleared
// here.
QCoro::Task<AuthResult> AuthViewModel::registerWithEmailPassword(ConsentRecord consent,
                                                                 QString email, QString name,
                                                                 QString password,
                                                                 QString invitationCode)
{
    QPointer<AuthViewModel> self(this);
    AuthResult result = co_await m_service->registerWithEmailPassword(consent, email, name,
                                                                      password, invitationCode);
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

// Listeners connected directly hear changed() before the awaiting caller receives the result. An
// unsuccessful result passes through without a signal.
AuthResult AuthViewModel::notifyOnSuccess(AuthResult result)
{
    if (result.success())
        Q_EMIT changed();
    return result;
}
