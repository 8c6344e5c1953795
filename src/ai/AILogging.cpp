/*
 * Defines the logging categories through which the AI code reports.
 */
#include "ai/AILogging.h"

Q_LOGGING_CATEGORY(lcAI, "marbleweft.ai")
Q_LOGGING_CATEGORY(lcClaudeProvider, "ClaudeProvider")
