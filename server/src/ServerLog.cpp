/*
 * Defines the logging category behind the server's qCInfo and qCWarning lines.
 */
#include "ServerLog.h"

Q_LOGGING_CATEGORY(serverLog, "marbleweft.server")
