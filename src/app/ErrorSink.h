#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Where the error hooks deliver: the error reporting service when the
// registry holds one, otherwise nowhere (the hooks have printed already).
namespace ErrorSink {
void report(const std::optional<QString> &context, const QString &message, const QString &severity,
            const std::optional<QString> &stackTrace);

// Sends the buffered reports one last time, when the program is about to end:
// stops the periodic flush and flushes (nothing when no service is registered).
QCoro::Task<> flushBeforeQuit();
} // namespace ErrorSink
