/*
 * Buffers scrubbed error reports in memory and sends them as one batch when a flush finds an
 * access token. reportError() builds and queues a report without touching the network; flush() is
 * driven by the timer or by dispose(). init() should come before the first report, since each
 * report copies the environment at the time it is built.
 */
#include "reporting/ErrorReportingService.h"

#include "backend/BackendApiClient.h"
#include "common/ErrorZone.h"
#include "reporting/Environment.h"
#include "reporting/ReportingLogging.h"
#include "reporting/SecretScrubber.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

using json = nlohmann::ordered_json;

ErrorReportingService::ErrorReportingService(BackendApiClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{ }

ErrorReportingService::~ErrorReportingService() = default;

void ErrorReportingService::reportError(const std::optional<QString> &context,
                                        const QString &message, const QString &severity,
                                        const std::optional<QString> &stackTrace) noexcept
{
    // The function is noexcept, so an exception that escaped would terminate the program.
    try {
        if (severity == QLatin1String("info") && !m_includeInfoReports)
            return;
        json report = buildReport(context, message, severity, stackTrace);
        // Makes room by dropping the oldest: with 50 reports held, the first goes before the new
        // one is added.
        while (m_buffer.size() >= maxBufferedReports)
            m_buffer.removeFirst();
        m_buffer.append(std::move(report));
    } catch (...) {
        // Reporting a failure must never become one.
    }
}

json ErrorReportingService::buildReport(const std::optional<QString> &context,
                                        const QString &message, const QString &severity,
                                        const std::optional<QString> &stackTrace) const
{
    json report;
    report["source"] = "desktop";
    report["severity"] = severity.toStdString();
    report["message"] = scrubbed(message, maxMessageLength).toStdString();
    // Absent optional parts leave their key out instead of sending null.
    if (stackTrace)
        report["stackTrace"] = scrubbed(*stackTrace, maxStackTraceLength).toStdString();
    if (context)
        report["context"] = scrubbed(*context, maxContextLength).toStdString();
    report["environment"] = m_environment;
    report["metadata"] = {
        { "timestamp",
          QDateTime::currentDateTime()
              .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
              .toStdString() },
    };
    return report;
}

// Scrubbing comes before cutting. Cut first, a token straddling the limit would leave a fragment
// that matches neither the known tokens nor a pattern.
QString ErrorReportingService::scrubbed(const QString &text, qsizetype maxLength) const
{
    QStringList tokens;
    if (m_client) {
        if (const auto &access = m_client->accessToken())
            tokens.append(*access);
        if (const auto &refresh = m_client->refreshToken())
            tokens.append(*refresh);
    }
    return scrubSecrets(text, tokens).left(maxLength);
}

QCoro::Task<> ErrorReportingService::flush()
{
    // Without an access token the reports stay buffered for a later flush.
    if (m_buffer.isEmpty() || !m_client || !m_client->accessToken())
        co_return;

    // Taking the buffer before the await keeps an overlapping flush from sending the same reports
    // twice and leaves new reports a buffer of their own.
    const QList<json> batch = std::exchange(m_buffer, {});
    json errors = json::array();
    for (const json &report : batch)
        errors.push_back(report);

    // After the await the service may be gone; the batch is a local, but the buffer is a member.
    QPointer<ErrorReportingService> self(this);
    QString failure;
    try {
        co_await m_client->reportErrors(std::move(errors));
        co_return;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!self)
        co_return;
    // Only as many return as still fit. If 50 were sent and 10 arrived meanwhile, the first 40 of
    // the batch go back and its last 10 are dropped.
    for (const json &report : batch) {
        if (m_buffer.size() >= maxBufferedReports)
            break;
        m_buffer.append(report);
    }
    qCWarning(lcReporting).noquote() << "[ErrorReporting] Flush failed:" << scrubSecrets(failure);
}

void ErrorReportingService::init()
{
    m_environment = Environment::forErrorReports();
}

void ErrorReportingService::start()
{
    // A second start() replaces the timer, so two never run side by side.
    stop();
    m_timer = new QTimer(this);
    m_timer->setInterval(m_flushInterval);
    connect(m_timer, &QTimer::timeout, this, [this] { launch(flush()); });
    m_timer->start();
}

void ErrorReportingService::stop()
{
    // Deleting null is harmless, so stop() may be called when nothing runs; the null pointer is
    // also what isStarted() tests.
    delete m_timer;
    m_timer = nullptr;
}

void ErrorReportingService::dispose()
{
    stop();
    launch(flush());
}

void ErrorReportingService::setFlushInterval(std::chrono::milliseconds interval)
{
    m_flushInterval = interval;
    // A running timer takes the new interval at once; otherwise start() picks it up.
    if (m_timer)
        m_timer->setInterval(interval);
}
