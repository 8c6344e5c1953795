#include "app/AppConfig.h"
#include "app/ErrorHooks.h"
#include "app/ErrorSink.h"
#include "app/MarbleweftApp.h"
#include "app/MarbleweftApplication.h"
#include "app/ServiceLocator.h"
#include "app/VersionReset.h"
#include "auth/InvitationLink.h"
#include "auth/UrlSchemeForwarder.h"
#include "auth/UrlSchemeListener.h"
#include "extraction/webview/WebEngineSandbox.h"
#include "l10n/ApplicationLanguage.h"
#include "l10n/LocaleProvider.h"
#include "l10n/Translations.h"
#include "storage/Preferences.h"
#include "theme/ThemeProvider.h"
#include "theme/ThemeSwitcher.h"
#include "viewmodels/auth/AuthViewModel.h"

#include <QTimer>
#include <QUrl>
#include <cstdio>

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

// Started by an invitation link while no instance ran: the registration
// opens with it once the services exist (the window's start sets them up).
void offerStartInvitation()
{
    const auto url = UrlSchemeForwarder::callbackUrlIn(QCoreApplication::arguments());
    auto invitation = url ? InvitationLink::fromUrl(*url) : std::nullopt;
    if (!invitation)
        return;
    QTimer::singleShot(0, qApp, [invitation = *invitation] {
        if (serviceLocator().isRegistered<AuthViewModel>())
            serviceLocator().get<AuthViewModel>()->offerInvitation(invitation);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before any window system is needed, so it works over ssh and in scripts.
    if (argc == 2 && (qstrcmp(argv[1], "--version") == 0 || qstrcmp(argv[1], "-v") == 0)) {
        std::printf("marbleweft %s\n", MARBLEWEFT_VERSION);
        return 0;
    }
    // The headless web view (started only when a shop needs it) shares its
    // OpenGL contexts; that must be settled before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Its sandbox cannot start for root (servers, CI); decided before it starts.
    WebEngineSandbox::applyRootRule();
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
        offerStartInvitation();
        status = QCoreApplication::exec();
    }
    // Services go before the application object they may refer to.
    serviceLocator().reset();
    return status;
}
