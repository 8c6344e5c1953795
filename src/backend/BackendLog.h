#pragma once

#include <QLoggingCategory>

// Console lines of the backend client. Never given tokens, passwords or
// request and response bodies.
Q_DECLARE_LOGGING_CATEGORY(lcBackend)
