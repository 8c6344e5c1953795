#pragma once

#include "auth/AuthResult.h"
#include "auth/OAuthProvider.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/session/FieldSchema.h"
#include "viewmodels/session/SessionViewModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

class BackendApiClient;
class SessionHooks;

// How an attempt to get in ended: the service's answer, or the failure that
// stopped it, as a text for the user.
struct SignInAttempt
{
    std::optional<AuthResult> result;
    QString failure;
};

// The identity providers offered, or why they could not be read.
struct ProviderList
{
    QList<OAuthProvider> providers;
    std::optional<QString> failure;
};

// The services the sign-in screens act through, handed in by the registry.
struct SignInServices
{
    std::shared_ptr<AuthViewModel> auth;
    BackendApiClient *client = nullptr;
    std::shared_ptr<SessionHooks> hooks;
    std::shared_ptr<SessionViewModel> session;
};

// What the sign-in, registration and second-factor screens do: the
// attempts themselves, the remembered address, and the steps between a
// successful sign-in and the main window (consent, schema, analytics, AI).
class SignInViewModel : public QObject
{
    Q_OBJECT

public:
    explicit SignInViewModel(SignInServices services, QObject *parent = nullptr);

    SessionViewModel &session() const { return *m_services.session; }

    QCoro::Task<ProviderList> loadProviders();
    // The address remembered with "remember me"; nothing on any failure.
    QCoro::Task<std::optional<QString>> rememberedEmail();

    QCoro::Task<SignInAttempt> signIn(QString email, QString password, bool rememberMe);
    QCoro::Task<SignInAttempt> registerAccount(ConsentRecord consent, QString email, QString name,
                                               QString password, QString invitationCode = {});
    // Where invitation links arrive (invitationOffered, takeInvitation).
    AuthViewModel *authViewModel() const { return m_services.auth.get(); }
    QCoro::Task<SignInAttempt> signInWithProvider(QString providerId,
                                                  std::optional<ConsentRecord> consent);
    QCoro::Task<SignInAttempt> verifyTwoFactor(QString code, QString tempToken);

    // The schema after a sign-in (an empty object without a CRM); never throws.
    QCoro::Task<FieldSchema> loadFieldSchema(bool crmConfigured);
    // Reads the AI configuration and installs the AI service; may throw.
    QCoro::Task<> loadAIConfiguration();
    // The AI fills the fields the form shows.
    void useFieldsForAI(const FieldSchema &schema);

private:
    static SignInAttempt failedAttempt(const std::exception &error);

    SignInServices m_services;
};
