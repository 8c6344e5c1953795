/*
 * Switches the process's log between Qt's own text lines and JSON lines on standard error.
 * installLogFormat puts writeJsonLine in place as Qt's message handler and turns access lines on
 * with it, while RequestLogScope keeps the current request's id in a thread-local for
 * writeJsonLine to add.
 */
#include "ServerLog.h"

#include <QDateTime>
#include <cstdio>
#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(serverLog, "marbleweft.server")
Q_LOGGING_CATEGORY(accessLog, "marbleweft.server.access")

namespace {

thread_local QByteArray currentRequestId;
bool accessLines = false;

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "info";
}

void writeJsonLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    nlohmann::ordered_json line {
        { "time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString() },
        { "level", levelName(type) },
        { "component", context.category ? context.category : "default" },
        { "message", message.toStdString() },
    };
    if (!currentRequestId.isEmpty())
        line["request_id"] = currentRequestId.toStdString();
    // Replacement characters for invalid UTF-8 rather than an exception in a log call.
    const std::string text
        = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Qt ends the process once the handler of a fatal message returns, so the line is flushed now.
    std::fflush(stderr);
}

} // namespace

void installLogFormat(LogFormat format)
{
    accessLines = format == LogFormat::Json;
    qInstallMessageHandler(format == LogFormat::Json ? writeJsonLine : nullptr);
}

bool accessLogEnabled()
{
    return accessLines;
}

// The id found on entry comes back on exit, so scopes nest on one thread: after B inside A, lines
// carry A again.
RequestLogScope::RequestLogScope(const QByteArray &requestId)
    : m_previous(currentRequestId)
{
    currentRequestId = requestId;
}

RequestLogScope::~RequestLogScope()
{
    currentRequestId = m_previous;
}
