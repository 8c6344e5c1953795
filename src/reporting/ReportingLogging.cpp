/*
 * Defines the logging category that the reporting code writes its warnings to.
 */
#include "reporting/ReportingLogging.h"

Q_LOGGING_CATEGORY(lcReporting, "marbleweft.reporting")
