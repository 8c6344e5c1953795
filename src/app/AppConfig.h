#pragma once

#include <QString>
#include <QStringList>

// The service origin: base address of the backend API and of the
// administration portal. Built in at compile time; for development it can be
// overridden by the MARBLEWEFT_SERVICE_ORIGIN environment variable or the
// --service-origin command-line option (the option wins).
class AppConfig
{
public:
    static QString adminPortalUrl();

    // Reads the overrides; called once by main before anything asks.
    static void initialise(const QStringList &arguments);
    static void setAdminPortalUrl(const QString &origin);

    static QString builtInOrigin();
};
