#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAI)
// The Claude provider's diagnostic lines, under their own name so they can be
// switched off alone.
Q_DECLARE_LOGGING_CATEGORY(lcClaudeProvider)
