#pragma once

#include "auth/AuthResult.h"
#include "auth/InvitationLink.h"
#include "auth/OAuthProvider.h"
#include "backend/BackendApiClient.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

class OAuthService;
class UrlSchemeListener;

// What the sign-in screens talk to. Listeners hear `changed` when the
// provider list was reloaded and after every successful sign-in.
class AuthViewModel : public QObject
{
    Q_OBJECT

public:
    // `service` must outlive the view model. Invitation links arrive through
    // `links` when given (the program's address listener).
    explicit AuthViewModel(OAuthService *service, UrlSchemeListener *links = nullptr,
                           QObject *parent = nullptr);

    // An invitation link that was opened and not yet taken up by the
    // registration form; the form takes it (and it is gone).
    void offerInvitation(InvitationLink invitation);
    std::optional<InvitationLink> takeInvitation();

    const QList<OAuthProvider> &providers() const { return m_providers; }

    QCoro::Task<QList<OAuthProvider>> loadOAuthProviders();
    QCoro::Task<AuthResult> signInWithEmailPassword(QString email, QString password,
                                                    bool rememberMe);
    QCoro::Task<AuthResult> registerWithEmailPassword(ConsentRecord consent, QString email,
                                                      QString name, QString password,
                                                      QString invitationCode = {});
    QCoro::Task<AuthResult> signInWithOAuth(QString providerId,
                                            std::optional<ConsentRecord> consent);
    QCoro::Task<AuthResult> verify2FA(QString code, QString tempToken);

Q_SIGNALS:
    void changed();
    void invitationOffered();

private:
    AuthResult notifyOnSuccess(AuthResult result);

    OAuthService *m_service;
    QList<OAuthProvider> m_providers;
    std::optional<InvitationLink> m_invitation;
};
