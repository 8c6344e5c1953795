#pragma once

#include <QString>

#include <optional>

// Where the error hooks deliver: the error reporting service when the
// registry holds one, otherwise nowhere (the hooks have printed already).
namespace ErrorSink {
void report(const std::optional<QString> &context, const QString &message, const QString &severity,
            const std::optional<QString> &stackTrace);
}
