/*
 * Runs the sign-in, registration and second-factor attempts for the screens and turns thrown
 * errors into texts they can show. Each attempt awaits the matching AuthViewModel call and gives
 * back either its answer or a failure text. The later steps, for the field schema and the AI, are
 * handed to the session hooks. The object keeps nothing but its services, so no attempt leaves
 * state behind for the next one.
 */
#include "viewmodels/auth/SignInViewModel.h"

#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "viewmodels/session/SessionHooks.h"

SignInViewModel::SignInViewModel(SignInServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{ }

QCoro::Task<ProviderList> SignInViewModel::loadProviders()
{
    // On failure the provider list stays empty and only the failure text is set.
    ProviderList list;
    try {
        list.providers = co_await m_services.auth->loadOAuthProviders();
    } catch (const std::exception &error) {
        list.failure = getUserFriendlyErrorMessage(error);
    }
    co_return list;
}

QCoro::Task<std::optional<QString>> SignInViewModel::rememberedEmail()
{
    // Copied before the first wait, so the second call does not go through this object.
    BackendApiClient *client = m_services.client;
    try {
        // If loading the tokens fails, the address is not asked for and the caller gets nothing.
        co_await client->loadTokens();
        co_return co_await client->getRememberedEmail();
    } catch (...) {
        co_return std::nullopt;
    }
}

// The result stays empty here, so a caller can tell a thrown error from an answer. A result that
// is set only means the call returned, whatever that answer says.
SignInAttempt SignInViewModel::failedAttempt(const std::exception &error)
{
    return { std::nullopt, getUserFriendlyErrorMessage(error) };
}

// Each attempt holds the view model it acts through, as a sign-in may end
// after the screen that started it is gone.
QCoro::Task<SignInAttempt> SignInViewModel::signIn(QString email, QString password, bool rememberMe)
{
    const std::shared_ptr<AuthViewModel> auth = m_services.auth;
    try {
        AuthResult result = co_await auth->signInWithEmailPassword(email, password, rememberMe);
        co_return SignInAttempt { std::move(result), QString() };
    } catch (const std::exception &error) {
        // failedAttempt is static, so this works even when the view model has gone during the
        // wait.
        co_return failedAttempt(error);
    }
}

QCoro::Task<SignInAttempt> SignInViewModel::registerAccount(ConsentRecord consent, QString email,
                                                            QString name, QString password,
                                                            QString invitationCode)
{
    const std::shared_ptr<AuthViewModel> auth = m_services.auth;
    try {
        AuthResult result = co_await auth->registerWithEmailPassword(consent, email, name, password,
                                                                     invitationCode);
        co_return SignInAttempt { std::move(result), QString() };
    } catch (const std::exception &error) {
        co_return failedAttempt(error);
    }
}

QCoro::Task<SignInAttempt> SignInViewModel::signInWithProvider(QString providerId,
                                                               std::optional<ConsentRecord> consent)
{
    const std::shared_ptr<AuthViewModel> auth = m_services.auth;
    try {
        AuthResult result = co_await auth->signInWithOAuth(providerId, consent);
        co_return SignInAttempt { std::move(result), QString() };
    } catch (const std::exception &error) {
        co_return failedAttempt(error);
    }
}

// The caller must hand in the temporary token again, as it is not remembered here.
QCoro::Task<SignInAttempt> SignInViewModel::verifyTwoFactor(QString code, QString tempToken)
{
    const std::shared_ptr<AuthViewModel> auth = m_services.auth;
    try {
        AuthResult result = co_await auth->verify2FA(code, tempToken);
        co_return SignInAttempt { std::move(result), QString() };
    } catch (const std::exception &error) {
        co_return failedAttempt(error);
    }
}

QCoro::Task<FieldSchema> SignInViewModel::loadFieldSchema(bool crmConfigured)
{
    if (!crmConfigured)
        co_return FieldSchema::object();
    co_return co_await m_services.hooks->loadSignInFieldSchema(*m_services.client);
}

// Nothing is caught, so an error from the hooks reaches whoever awaits this.
QCoro::Task<> SignInViewModel::loadAIConfiguration()
{
    co_await m_services.hooks->registerAIAnalysisService();
}

// An empty schema is skipped, which leaves any field definitions set earlier in place.
void SignInViewModel::useFieldsForAI(const FieldSchema &schema)
{
    if (!schema.empty())
        m_services.hooks->setAIFieldDefinitions(schema);
}
