#pragma once

#include "reporting/Environment.h"

#include <QCoroTask>
#include <QObject>
#include <nlohmann/json.hpp>
#include <optional>

class BackendApiClient;

// Sends one usage event per start or sign-in, and only when the user
// accepted analytics.
class AnalyticsService : public QObject
{
    Q_OBJECT

public:
    // `client` must outlive the service. `versionSource` reads the program's
    // version information (tests make it fail).
    explicit AnalyticsService(BackendApiClient *client,
                              Environment::VersionSource versionSource = {},
                              QObject *parent = nullptr);

    bool hasConsent() const { return m_consent; }
    void setConsent(bool accepted) { m_consent = accepted; }

    // Asks the backend whether the user accepted analytics; false on any failure.
    QCoro::Task<bool> fetchConsent();
    // Sends "session_start" when the user accepted analytics; never fails.
    QCoro::Task<> trackSessionStart();

    // Computed on first use and kept for the rest of the run.
    const nlohmann::ordered_json &environment();

private:
    BackendApiClient *m_client;
    Environment::VersionSource m_versionSource;
    bool m_consent = false;
    std::optional<nlohmann::ordered_json> m_environment;
};
