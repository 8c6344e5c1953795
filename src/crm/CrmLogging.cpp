/*
 * Defines the logging category shared by the CRM sources.
 */
#include "crm/CrmLogging.h"

Q_LOGGING_CATEGORY(lcCrm, "marbleweft.crm")
