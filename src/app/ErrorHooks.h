#pragma once

#include <QString>
#include <optional>

// The two error hooks of the entry point. Both hand the failure to the error
// reporting service once the registry holds one; before that the failure is
// only printed. Neither ever throws.
void reportZoneError(const QString &error, const QString &stackTrace);
void reportFrameworkError(const std::optional<QString> &context, const QString &message,
                          const std::optional<QString> &stackTrace);

// Installs the toolkit hook (critical and fatal messages) and the error zone
// handler (exceptions escaping event handlers and detached tasks).
void installErrorHooks();
