#pragma once

#include <QByteArray>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(serverLog)
// One line per answered request; written only with the JSON log format.
Q_DECLARE_LOGGING_CATEGORY(accessLog)

enum class LogFormat { Text, Json };

// Text keeps Qt's plain lines. Json writes one object a line to standard
// error: time (UTC), level, component (the logging category), message and,
// for lines written while a request is handled, request_id.
void installLogFormat(LogFormat format);
bool accessLogEnabled();

// The request a log line belongs to, for the lines written in its scope.
class RequestLogScope
{
public:
    explicit RequestLogScope(const QByteArray &requestId);
    ~RequestLogScope();
    RequestLogScope(const RequestLogScope &) = delete;
    RequestLogScope &operator=(const RequestLogScope &) = delete;

private:
    QByteArray m_previous;
};
