#include "app/ServiceLocator.h"

#include "ai/AIAnalysisService.h"
#include "app/AIServiceRegistration.h"
#include "app/AppConfig.h"
#include "auth/BrowserAuthSession.h"
#include "auth/OAuthService.h"
#include "auth/UrlSchemeListener.h"
#include "backend/BackendApiClient.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/WebViewProductExtractor.h"
#include "net/HttpClient.h"
#include "storage/PlatformStorage.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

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
}

void ServiceLocator::reset()
{
    while (!m_entries.empty())
        unregister(m_entries.begin()->first);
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
    registerExtractionServices(locator);
}

void registerExtractionServices(ServiceLocator &locator)
{
    // The plain HTTP client for shop pages and AI services.
    locator.registerLazySingleton<HttpClient>([] { return std::make_shared<HttpClient>(); });
    locator.registerLazySingleton<UrlProductExtractor>(
        [] { return std::make_shared<UrlProductExtractor>(serviceLocator().get<HttpClient>().get()); });
    // The web engine itself starts only when a shop that needs it is read.
    locator.registerLazySingleton<ProductExtractorService>(
        [] {
            const UrlProductExtractor *plain = serviceLocator().get<UrlProductExtractor>().get();
            return std::make_shared<ProductExtractorService>(plain,
                                                             std::make_shared<WebViewProductExtractor>(plain));
        },
        [](ProductExtractorService &service) { service.dispose(); });
    locator.registerLazySingleton<ClipboardViewModel>(
        [] {
            auto &registry = serviceLocator();
            ClipboardViewModel::AIServiceAccess ai{[] { return registerAIAnalysisService(); },
                                                   [] { return getAIAnalysisService(); }};
            auto monitor = registry.get<ClipboardService>();
            auto selection = registry.get<ClipboardManager>();
            auto extractor = registry.get<ProductExtractorService>();
            auto reporting = registry.get<ErrorReportingService>();
            auto *viewModel = new ClipboardViewModel(monitor.get(), selection.get(), extractor.get(), std::move(ai),
                                                     reporting.get());
            // The registry disposes in no particular order: what the view
            // model uses lives until the view model is gone.
            return std::shared_ptr<ClipboardViewModel>(
                viewModel, [monitor, selection, extractor, reporting](ClipboardViewModel *made) { delete made; });
        },
        [](ClipboardViewModel &viewModel) { viewModel.dispose(); });
}
