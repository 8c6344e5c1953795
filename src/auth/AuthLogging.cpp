/*
 * Defines the logging category under which sign-in code writes its warnings.
 */
#include "auth/AuthLogging.h"

Q_LOGGING_CATEGORY(lcAuth, "marbleweft.auth")
