/*
 * Finishes a sign-in once the user is authenticated: consent first, then the field schema,
 * analytics and the AI service. The screen can be closed during any wait, so completeSignIn checks
 * its QPointer between steps and returns nullopt when it is gone. Standard exceptions from
 * consent, analytics and AI setup do not stop the sign-in, while one from loading the schema
 * reaches the caller.
 */
#include "ui/auth/SignInCompletion.h"

#include "backend/BackendApiClient.h"
#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"
#include "ui/consent/ConsentDialog.h"
#include "viewmodels/session/SessionHooks.h"

#include <QDebug>

namespace {

bool accepted(const nlohmann::ordered_json &consent, const char *kind)
{
    // These checks must come first: operator[] on a const object needs an existing key, and
    // value() throws on a non-object. So {"analytics": true} gives false, and {"analytics":
    // {"accepted": true}} gives true.
    if (!consent.is_object() || !consent.contains(kind) || !consent[kind].is_object())
        return false;
    return consent[kind].value("accepted", nlohmann::ordered_json()) == true;
}

// Asks for consent when the backend says it is missing; a failed question
// counts as missing with both choices off.
QCoro::Task<> askConsentWhenRequired(QPointer<QWidget> screen, BackendApiClient &client)
{
    bool required = true;
    bool analytics = false;
    bool marketing = false;
    try {
        const nlohmann::ordered_json answer = co_await client.getConsent();
        // An answer without a boolean true here, such as {}, means no dialog, unlike a failed
        // request, which leaves required at true.
        required = answer.is_object()
            && answer.value("consentRequired", nlohmann::ordered_json()) == true;
        const auto consent = answer.is_object() ? answer.value("consent", nlohmann::ordered_json())
                                                : nlohmann::ordered_json();
        analytics = accepted(consent, "analytics");
        marketing = accepted(consent, "marketing");
    } catch (...) { }
    if (!required || !screen)
        co_return;
    const std::optional<ConsentChoices> choices
        = co_await ConsentDialog::show(screen, false, analytics, marketing);
    if (!choices || !screen)
        co_return;
    // The backend comes first: if this throws, both local services keep their settings and
    // completeSignIn logs the error.
    co_await client.updateConsent(choices->analytics, choices->marketing);
    serviceLocator().get<AnalyticsService>()->setConsent(choices->analytics);
    serviceLocator().get<ErrorReportingService>()->setIncludeInfoReports(choices->analytics);
}

QCoro::Task<> startAnalytics(SignInPath path, bool analyticsChoice)
{
    auto analytics = serviceLocator().get<AnalyticsService>();
    auto reporting = serviceLocator().get<ErrorReportingService>();
    switch (path) {
    case SignInPath::registration:
        analytics->setConsent(analyticsChoice);
        reporting->setIncludeInfoReports(analyticsChoice);
        break;
    case SignInPath::signIn:
        // The fetched consent decides here; analyticsChoice counts only for a registration.
        reporting->setIncludeInfoReports(co_await analytics->fetchConsent());
        break;
    case SignInPath::twoFactor:
        // The result is dropped, so the info report setting stays as it was.
        co_await analytics->fetchConsent();
        break;
    }
    // Started after the switch so that consent is settled, and not awaited, so the sign-in goes on
    // meanwhile.
    launch(analytics->trackSessionStart());
}

} // namespace

QCoro::Task<std::optional<FieldSchema>> completeSignIn(QPointer<QWidget> screen, SignInPath path,
                                                       bool crmConfigured, bool analyticsChoice)
{
    auto client = serviceLocator().get<BackendApiClient>();
    auto hooks = serviceLocator().get<SessionHooks>();

    if (path == SignInPath::signIn) {
        try {
            co_await askConsentWhenRequired(screen, *client);
        } catch (const std::exception &error) {
            qWarning().noquote() << "[Auth] Consent not recorded:" << error.what();
        }
    }
    if (!screen)
        co_return std::nullopt;

    // Without a CRM this stays an empty object, which still means success, unlike nullopt.
    FieldSchema schema = FieldSchema::object();
    if (crmConfigured)
        schema = co_await hooks->loadSignInFieldSchema(*client);

    if (!screen)
        co_return std::nullopt;
    try {
        co_await startAnalytics(path, analyticsChoice);
    } catch (...) { }

    if (!screen)
        co_return std::nullopt;
    try {
        co_await hooks->registerAIAnalysisService();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[Auth] AI configuration not loaded:" << error.what();
    }
    if (!screen)
        co_return std::nullopt;
    // The AI fills the fields the form shows, as after a start with a stored sign-in.
    if (!schema.empty())
        hooks->setAIFieldDefinitions(schema);
    co_return schema;
}
