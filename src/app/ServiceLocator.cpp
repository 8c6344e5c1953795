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

#include <QUrl>

ServiceLocator &serviceLocator()
{
    static ServiceLocator locator;
    return locator;
}

ServiceLocator::Entry &ServiceLocator::find(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw NotRegistered(std::string("Service not registered: ") + type.name());
    return it->second;
}

void ServiceLocator::unregister(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        return;
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    if (entry.instance && entry.dispose)
        entry.dispose(entry.instance.get());
    // The registry's share of the instance goes here, before the next entry
    // is disposed.
    entry.instance.reset();
}

void ServiceLocator::replace(std::type_index type, Entry entry)
{
    unregister(type);
    m_entries.emplace(type, std::move(entry));
}

void ServiceLocator::reset()
{
    // A disposal action may still look up services made before its own.
    while (!m_entries.empty()) {
        auto last = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.madeAs > last->second.madeAs)
                last = it;
        }
        unregister(last->first);
    }
}

void setupServiceLocatorWithBackend()
{
    auto &locator = serviceLocator();
    if (locator.isRegistered<BackendApiClient>())
        return;

    locator.registerLazySingleton<SecureStorageService>([] {
        return std::make_shared<SecureStorageService>(
            std::make_shared<SecureStorage>(PlatformStorage::create()));
    });
    locator.registerLazySingleton<ClipboardService>([] { return std::make_shared<ClipboardService>(); });
    locator.registerLazySingleton<ClipboardManager>([] { return std::make_shared<ClipboardManager>(); });
    locator.registerLazySingleton<BackendApiClient>(
        [] { return std::make_shared<BackendApiClient>(QUrl(AppConfig::adminPortalUrl())); });
    locator.registerLazySingleton<AnalyticsService>([] {
        return std::make_shared<AnalyticsService>(serviceLocator().get<BackendApiClient>().get());
    });
    locator.registerLazySingleton<ErrorReportingService>(
        [] {
            return std::make_shared<ErrorReportingService>(serviceLocator().get<BackendApiClient>().get());
        },
        [](ErrorReportingService &service) { service.dispose(); });
    locator.registerLazySingleton<OAuthService>([] {
        // The callback listener is made by main, beside the application object;
        // without one (tests, tools) the browser's answer cannot come back.
        UrlSchemeListener *listener = serviceLocator().isRegistered<UrlSchemeListener>()
                                          ? serviceLocator().get<UrlSchemeListener>().get()
                                          : nullptr;
        return std::make_shared<OAuthService>(serviceLocator().get<BackendApiClient>().get(),
                                              QStringLiteral("marbleweft"),
                                              std::make_shared<BrowserAuthSession>(listener));
    });
    locator.registerLazySingleton<AuthViewModel>([] {
        return std::make_shared<AuthViewModel>(serviceLocator().get<OAuthService>().get());
    });
}
