#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

class BackendApiClient;
class QTimer;

// Collects error reports from the whole program and sends them to the
// backend in batches. Reporting never fails and never waits for the network:
// reports wait in a buffer of at most 50 until a flush finds the user signed
// in. Whatever looks like a credential is redacted before a report is kept.
class ErrorReportingService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultFlushInterval { 30000 };
    static constexpr qsizetype maxBufferedReports = 50;
    static constexpr qsizetype maxMessageLength = 1000;
    static constexpr qsizetype maxStackTraceLength = 10000;
    static constexpr qsizetype maxContextLength = 500;

    // `client` must outlive the service.
    explicit ErrorReportingService(BackendApiClient *client, QObject *parent = nullptr);
    ~ErrorReportingService() override;

    // Severity is "info", "warning", "error" or "critical". "info" reports are
    // kept only while the user accepts analytics (includeInfoReports).
    void reportError(const std::optional<QString> &context, const QString &message,
                     const QString &severity,
                     const std::optional<QString> &stackTrace = std::nullopt) noexcept;

    // Sends what is buffered, when there is something and the user is signed
    // in. The buffer is emptied before sending; a batch that fails goes back
    // behind the reports that arrived meanwhile.
    QCoro::Task<> flush();

    void init(); // fixes the environment sent with every later report
    void start(); // flushes every flushInterval from now on
    void stop(); // no more periodic flushes
    void dispose(); // stop, then one last flush (not awaited)

    // The information-level flag: the service's copy of the analytics consent.
    void setIncludeInfoReports(bool include) { m_includeInfoReports = include; }
    bool includesInfoReports() const { return m_includeInfoReports; }

    void setFlushInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds flushInterval() const { return m_flushInterval; }
    bool isStarted() const { return m_timer != nullptr; }

    const QList<nlohmann::ordered_json> &bufferedReports() const { return m_buffer; }
    const nlohmann::ordered_json &environment() const { return m_environment; }

private:
    nlohmann::ordered_json buildReport(const std::optional<QString> &context,
                                       const QString &message, const QString &severity,
                                       const std::optional<QString> &stackTrace) const;
    QString scrubbed(const QString &text, qsizetype maxLength) const;

    BackendApiClient *m_client;
    QList<nlohmann::ordered_json> m_buffer;
    QTimer *m_timer = nullptr;
    nlohmann::ordered_json m_environment = nlohmann::ordered_json::object();
    bool m_includeInfoReports = false;
    std::chrono::milliseconds m_flushInterval = defaultFlushInterval;
};
