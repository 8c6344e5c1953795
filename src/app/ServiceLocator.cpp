#include "app/ServiceLocator.h"

#include "app/AppConfig.h"
#include "auth/BrowserAuthSession.h"
#include "auth/OAuthService.h"
#include "auth/UrlSchemeListener.h"
#include "backend/BackendApiClient.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "storage/PlatformStorage.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/session/ProductListAccess.h"
#include "viewmodels/session/SessionHooks.h"
#include "viewmodels/session/SessionProductList.h"

#include <QUrl>

namespace {

template<typename T>
void registerIfAbsent(std::function<std::shared_ptr<T>()> make, std::function<void(T &)> dispose = {})
{
    if (!serviceLocator().isRegistered<T>())
        serviceLocator().registerLazySingleton<T>(std::move(make), std::move(dispose));
}

} // namespace

void setupServiceLocatorWithBackend()
{
    auto &locator = serviceLocator();
    // Entries already present stay: tests and tools register their own
    // backend client, store or hooks before the start screen runs this.

    registerIfAbsent<SecureStorageService>([] {
        return std::make_shared<SecureStorageService>(
            std::make_shared<SecureStorage>(PlatformStorage::create()));
    });
    registerIfAbsent<ClipboardService>([] { return std::make_shared<ClipboardService>(); });
    registerIfAbsent<ClipboardManager>([] { return std::make_shared<ClipboardManager>(); });
    registerIfAbsent<BackendApiClient>(
        [] { return std::make_shared<BackendApiClient>(QUrl(AppConfig::adminPortalUrl())); });
    registerIfAbsent<AnalyticsService>([] {
        return std::make_shared<AnalyticsService>(serviceLocator().get<BackendApiClient>().get());
    });
    registerIfAbsent<ErrorReportingService>(
        [] {
            return std::make_shared<ErrorReportingService>(serviceLocator().get<BackendApiClient>().get());
        },
        [](ErrorReportingService &service) { service.dispose(); });
    registerIfAbsent<OAuthService>([] {
        // The callback listener is made by main, beside the application object;
        // without one (tests, tools) the browser's answer cannot come back.
        UrlSchemeListener *listener = serviceLocator().isRegistered<UrlSchemeListener>()
                                          ? serviceLocator().get<UrlSchemeListener>().get()
                                          : nullptr;
        return std::make_shared<OAuthService>(serviceLocator().get<BackendApiClient>().get(),
                                              QStringLiteral("marbleweft"),
                                              std::make_shared<BrowserAuthSession>(listener));
    });
    registerIfAbsent<AuthViewModel>([] {
        return std::make_shared<AuthViewModel>(serviceLocator().get<OAuthService>().get());
    });
    registerIfAbsent<SessionHooks>([] { return std::make_shared<SessionHooks>(); });
    // One product list per main window, made from the field schema.
    if (!locator.isRegistered<ProductListAccess>()) {
        locator.registerFactoryParam<ProductListAccess, FieldSchema>(
            std::function<std::shared_ptr<ProductListAccess>(FieldSchema)>([](FieldSchema) {
                return std::make_shared<SessionProductList>(serviceLocator().get<BackendApiClient>().get());
            }));
    }
}
