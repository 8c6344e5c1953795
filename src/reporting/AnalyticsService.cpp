/*
 * Gates a session event on a consent flag held in memory. The flag starts as false and is set by
 * fetchConsent() or setConsent(), so one of them must run before trackSessionStart() can send
 * anything. The event carries the environment, which is built on first use, and failures end in a
 * log line or a fallback value.
 */
#include "reporting/AnalyticsService.h"

#include "backend/BackendApiClient.h"
#include "reporting/ReportingLogging.h"
#include "reporting/SecretScrubber.h"

#include <QPointer>

using json = nlohmann::ordered_json;

namespace {

// Consent must be an explicit boolean true at consent.analytics.accepted. A missing level, a wrong
// type or the string "true" counts as refusal.
bool analyticsAccepted(const json &response)
{
    if (!response.is_object())
        return false;
    const auto consent = response.find("consent");
    if (consent == response.end() || !consent->is_object())
        return false;
    const auto analytics = consent->find("analytics");
    if (analytics == consent->end() || !analytics->is_object())
        return false;
    const auto accepted = analytics->find("accepted");
    return accepted != analytics->end() && accepted->is_boolean() && accepted->get<bool>();
}

} // namespace

// An empty versionSource falls back to the program's own version reader.
AnalyticsService::AnalyticsService(BackendApiClient *client,
                                   Environment::VersionSource versionSource, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_versionSource(versionSource ? std::move(versionSource)
                                    : Environment::VersionSource(&Environment::readVersionInfo))
{ }

QCoro::Task<bool> AnalyticsService::fetchConsent()
{
    // The service may be destroyed while the answer is awaited. The result is therefore kept in a
    // local, and the member is touched only if the service still exists.
    QPointer<AnalyticsService> self(this);
    bool accepted = false;
    try {
        accepted = analyticsAccepted(co_await m_client->getConsent());
    } catch (...) {
        accepted = false;
    }
    if (self)
        m_consent = accepted;
    co_return accepted;
}

QCoro::Task<> AnalyticsService::trackSessionStart()
{
    if (!m_consent)
        co_return;
    try {
        co_await m_client->trackAnalytics(environment());
    } catch (const std::exception &e) {
        qCWarning(lcReporting).noquote() << "[AnalyticsService] Failed to track session_start:"
                                         << scrubSecrets(QString::fromUtf8(e.what()));
    } catch (...) {
        qCWarning(lcReporting).noquote()
            << "[AnalyticsService] Failed to track session_start: unknown error";
    }
}

// The fallback is cached as well: if the version source throws once, the minimal description stays
// for the rest of the run.
const json &AnalyticsService::environment()
{
    if (!m_environment) {
        try {
            m_environment = Environment::forAnalytics(m_versionSource());
        } catch (...) {
            m_environment = Environment::minimal();
        }
    }
    return *m_environment;
}
