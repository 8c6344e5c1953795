#pragma once

#include <QStringList>

// The command line of marbleweft-server: serve, and the administration
// commands user, invite, schema, crm, ai, oauth, version and export.
// Gives the process exit status.
int runCommandLine(const QStringList &arguments);
