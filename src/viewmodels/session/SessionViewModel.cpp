/*
 * Carries the screens' session steps to the backend client, the analytics service and error
 * reporting. Consent is read from the backend's JSON, where only a literal true counts as yes, and
 * a recorded choice reaches the local services after the backend has taken it. Reading consent,
 * starting analytics and forgetting tokens swallow their failures; recordConsent() passes them on.
 */
#include "viewmodels/session/SessionViewModel.h"

#include "backend/BackendApiClient.h"
#include "common/ErrorZone.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"

#include <QLocale>

namespace {

bool accepted(const nlohmann::ordered_json &consent, const char *kind)
{
    // The key is checked first because operator[] on a const JSON object must not be given a
    // missing key.
    if (!consent.is_object() || !consent.contains(kind) || !consent[kind].is_object())
        return false;
    return consent[kind].value("accepted", nlohmann::ordered_json()) == true;
}

ConsentState consentFromAnswer(const nlohmann::ordered_json &answer)
{
    // value() throws on anything but an object. An answer of another shape therefore means no
    // consent is required, unlike a failed request, which loadConsent() reports as required.
    if (!answer.is_object())
        return { false, false, false };
    const auto consent = answer.value("consent", nlohmann::ordered_json());
    return { answer.value("consentRequired", nlohmann::ordered_json()) == true,
             accepted(consent, "analytics"), accepted(consent, "marketing") };
}

} // namespace

SessionViewModel::SessionViewModel(SessionServices services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{ }

void SessionViewModel::chooseLanguage(const QString &code)
{
    // Calling an empty std::function would throw.
    if (m_services.setLocale)
        m_services.setLocale(QLocale(code));
}

QCoro::Task<ConsentState> SessionViewModel::loadConsent()
{
    try {
        co_return consentFromAnswer(co_await m_services.client->getConsent());
    } catch (...) {
        co_return ConsentState {};
    }
}

QCoro::Task<> SessionViewModel::recordConsent(bool analytics, bool marketing)
{
    // Held before the wait: the answer may come after the registry let go of this.
    const SessionServices services = m_services;
    co_await services.client->updateConsent(analytics, marketing);
    services.analytics->setConsent(analytics);
    services.reporting->setIncludeInfoReports(analytics);
}

QCoro::Task<> SessionViewModel::startAnalytics(SignInPath path, bool analyticsChoice)
{
    AnalyticsService *analytics = m_services.analytics;
    ErrorReportingService *reporting = m_services.reporting;
    try {
        switch (path) {
        case SignInPath::Registration:
            analytics->setConsent(analyticsChoice);
            reporting->setIncludeInfoReports(analyticsChoice);
            break;
        case SignInPath::SignIn:
            // The fetch completes before the setter runs, so a failed fetch leaves the reporting
            // flag as it was and also skips the session start below.
            reporting->setIncludeInfoReports(co_await analytics->fetchConsent());
            break;
        case SignInPath::TwoFactor:
            // The result is dropped on purpose: this path leaves the reporting flag alone.
            co_await analytics->fetchConsent();
            break;
        }
        launch(analytics->trackSessionStart());
    } catch (...) { }
}

QCoro::Task<> SessionViewModel::forgetExpiredSession()
{
    try {
        // Awaited inside the try, so a failure during the wait is caught here too.
        co_await m_services.client->clearTokens();
    } catch (...) { }
}
