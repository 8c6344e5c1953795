#include "ui/auth/SignInCompletion.h"

#include "ui/consent/ConsentDialog.h"
#include "viewmodels/auth/SignInViewModel.h"

#include <QDebug>

namespace {

// Asks for consent when the backend says it is missing; a failed question
// counts as missing with both choices off.
QCoro::Task<> askConsentWhenRequired(QPointer<QWidget> screen, SessionViewModel &session)
{
    const ConsentState consent = co_await session.loadConsent();
    if (!consent.required || !screen)
        co_return;
    const std::optional<ConsentChoices> choices
        = co_await ConsentDialog::show(screen, false, consent.analytics, consent.marketing);
    if (!choices || !screen)
        co_return;
    co_await session.recordConsent(choices->analytics, choices->marketing);
}

} // namespace

QCoro::Task<std::optional<FieldSchema>> completeSignIn(QPointer<QWidget> screen,
                                                       std::shared_ptr<SignInViewModel> signIn,
                                                       SignInPath path, bool crmConfigured,
                                                       bool analyticsChoice)
{
    if (path == SignInPath::SignIn) {
        try {
            co_await askConsentWhenRequired(screen, signIn->session());
        } catch (const std::exception &error) {
            qWarning().noquote() << "[Auth] Consent not recorded:" << error.what();
        }
    }
    if (!screen)
        co_return std::nullopt;

    const FieldSchema schema = co_await signIn->loadFieldSchema(crmConfigured);
    if (!screen)
        co_return std::nullopt;
    co_await signIn->session().startAnalytics(path, analyticsChoice);

    if (!screen)
        co_return std::nullopt;
    try {
        co_await signIn->loadAIConfiguration();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Auth] AI configuration not loaded:" << error.what();
    }
    if (!screen)
        co_return std::nullopt;
    // The AI fills the fields the form shows, as after a start with a stored sign-in.
    signIn->useFieldsForAI(schema);
    co_return schema;
}
