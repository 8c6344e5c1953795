/*
 * Defines the logging category that ThemeProvider's failed-write warning uses.
 */
#include "theme/ThemeLog.h"

Q_LOGGING_CATEGORY(lcTheme, "marbleweft.theme")
