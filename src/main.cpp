#include "app/AppConfig.h"
#include "app/ErrorHooks.h"
#include "app/ErrorSink.h"
#include "app/MarbleweftApp.h"
#include "app/MarbleweftApplication.h"
#include "app/ServiceLocator.h"
#include "app/VersionReset.h"
#include "auth/UrlSchemeForwarder.h"
#include "auth/UrlSchemeListener.h"
#include "l10n/ApplicationLanguage.h"
#include "l10n/LocaleProvider.h"
#include "l10n/Translations.h"
#include "storage/Preferences.h"
#include "theme/ThemeProvider.h"
#include "theme/ThemeSwitcher.h"

#include <QUrl>

namespace {

// The language and theme view models live for the whole run; each is made
// on first use and reads its stored value without holding up the first screen.
void registerInterfaceState()
{
    auto &locator = serviceLocator();
    locator.registerLazySingleton<Preferences>([] { return std::make_shared<Preferences>(); });
    locator.registerLazySingleton<LocaleProvider>(
        [] { return std::make_shared<LocaleProvider>(serviceLocator().get<Preferences>().get()); });
    locator.registerLazySingleton<ApplicationLanguage>([] {
        return std::make_shared<ApplicationLanguage>(serviceLocator().get<LocaleProvider>().get());
    });
    locator.registerLazySingleton<ThemeProvider>([] {
        return std::make_shared<ThemeProvider>(&serviceLocator().get<Preferences>()->settings());
    });
    locator.registerLazySingleton<ThemeSwitcher>([] {
        return std::make_shared<ThemeSwitcher>(serviceLocator().get<ThemeProvider>().get());
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // The headless web view (started only when a shop needs it) shares its
    // OpenGL contexts; that must be settled before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    MarbleweftApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Marbleweft"));
    QCoreApplication::setApplicationName(QStringLiteral("Marbleweft"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARBLEWEFT_VERSION));

    // Started by the browser with a sign-in callback: hand it to the running
    // instance and leave.
    if (UrlSchemeForwarder::forwardToRunningInstance(QCoreApplication::arguments()))
        return 0;

    // Receives the browser's return after a sign-in, from a second instance or
    // (macOS) as the application's URL-open events.
    auto callbackListener = std::make_shared<UrlSchemeListener>();
    callbackListener->listen();
    serviceLocator().registerSingleton<UrlSchemeListener>(callbackListener);

    AppConfig::initialise(QCoreApplication::arguments());
    Translations::setAdminPortalHost(QUrl(AppConfig::adminPortalUrl()).host());

    {
        Preferences preferences;
        resetCacheOnVersionChange(preferences, currentVersionMarker());
    }

    installErrorHooks();
    // Buffered error reports leave while the event loop still runs.
    app.setBeforeQuit(&ErrorSink::flushBeforeQuit);
    registerInterfaceState();
    serviceLocator().get<ApplicationLanguage>();
    serviceLocator().get<ThemeSwitcher>();

    int status = 0;
    {
        MarbleweftApp window;
        window.show();
        status = QCoreApplication::exec();
    }
    // Services go before the application object they may refer to.
    serviceLocator().reset();
    return status;
}
