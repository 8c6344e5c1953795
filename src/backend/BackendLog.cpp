/*
 * Defines the backend's log category; debug messages are off by default.
 */
#include "backend/BackendLog.h"

Q_LOGGING_CATEGORY(lcBackend, "marbleweft.backend", QtInfoMsg)
