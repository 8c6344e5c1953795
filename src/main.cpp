#include "app/AppConfig.h"
#include "app/ErrorHooks.h"
#include "app/MarbleweftApp.h"
#include "app/MarbleweftApplication.h"
#include "app/VersionReset.h"
#include "storage/Preferences.h"

int main(int argc, char *argv[])
{
    MarbleweftApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Marbleweft"));
    QCoreApplication::setApplicationName(QStringLiteral("Marbleweft"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARBLEWEFT_VERSION));
    AppConfig::initialise(QCoreApplication::arguments());

    {
        Preferences preferences;
        resetCacheOnVersionChange(preferences, currentVersionMarker());
    }

    installErrorHooks();

    MarbleweftApp window;
    window.show();
    return QCoreApplication::exec();
}
