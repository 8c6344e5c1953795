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
#include "crm/BackendRepository.h"
#include "crm/OdooDirectRepository.h"
#include "crm/OdooDirectService.h"
#include "crm/ShopifyDirectRepository.h"
#include "crm/ShopifyDirectService.h"
#include "crm/ShopifyOAuthService.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/WebViewProductExtractor.h"
#include "net/HttpClient.h"
#include "storage/PlatformStorage.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/product/KeptProducts.h"
#include "viewmodels/product/ProductViewModel.h"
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
    locator.registerLazySingleton<ShopifyOAuthService>([] {
        UrlSchemeListener *listener = serviceLocator().isRegistered<UrlSchemeListener>()
                                          ? serviceLocator().get<UrlSchemeListener>().get()
                                          : nullptr;
        return std::make_shared<ShopifyOAuthService>(serviceLocator().get<BackendApiClient>().get(),
                                                     QStringLiteral("marbleweft"),
                                                     std::make_shared<BrowserAuthSession>(listener));
    });
    locator.registerLazySingleton<BackendRepository>([] {
        return std::make_shared<BackendRepository>(serviceLocator().get<BackendApiClient>().get());
    });
    locator.registerLazySingleton<AuthViewModel>([] {
        return std::make_shared<AuthViewModel>(serviceLocator().get<OAuthService>().get());
    });
    registerExtractionServices(locator);
    locator.registerLazySingleton<KeptProducts>([] { return std::make_shared<KeptProducts>(); });
    // The main window uses createProductViewModel, which picks the active repository.
    locator.registerFactoryParam<ProductViewModel, nlohmann::ordered_json>([](nlohmann::ordered_json fieldSchema) {
        auto &registry = serviceLocator();
        return std::make_shared<ProductViewModel>(
            registry.get<BackendApiClient>().get(), ProductViewModel::RemoveUsedClipboardItems(),
            std::move(fieldSchema), registry.get<BackendRepository>(), registry.get<SecureStorageService>(),
            registry.get<KeptProducts>(), registry.get<ErrorReportingService>().get());
    });
}

void registerOdooDirectService(std::optional<QString> apiKey, QString dbName, std::optional<QString> uid,
                               QString url)
{
    auto &locator = serviceLocator();
    locator.unregister<OdooDirectService>();
    locator.unregister<OdooDirectRepository>();
    auto service = std::make_shared<OdooDirectService>(std::move(url), std::move(dbName));
    if (apiKey && uid)
        service->setCredentials(*apiKey, *uid);
    locator.registerSingleton<OdooDirectService>(service);
    locator.registerSingleton<OdooDirectRepository>(std::make_shared<OdooDirectRepository>(service));
}

void registerShopifyDirectService(std::optional<QString> accessToken, QString shopDomain)
{
    auto &locator = serviceLocator();
    locator.unregister<ShopifyDirectService>();
    locator.unregister<ShopifyDirectRepository>();
    auto service = std::make_shared<ShopifyDirectService>(std::move(shopDomain), ShopifyDirectService::defaultApiVersion,
                                                          std::move(accessToken));
    locator.registerSingleton<ShopifyDirectService>(service);
    locator.registerSingleton<ShopifyDirectRepository>(std::make_shared<ShopifyDirectRepository>(service));
}

void unregisterDirectServices()
{
    auto &locator = serviceLocator();
    locator.unregister<ShopifyDirectRepository>();
    locator.unregister<ShopifyDirectService>();
    locator.unregister<OdooDirectRepository>();
    locator.unregister<OdooDirectService>();
}

std::shared_ptr<ProductRepository> getActiveRepository()
{
    auto &locator = serviceLocator();
    if (locator.isRegistered<ShopifyDirectRepository>())
        return locator.get<ShopifyDirectRepository>();
    if (locator.isRegistered<OdooDirectRepository>())
        return locator.get<OdooDirectRepository>();
    return locator.get<BackendRepository>();
}

std::shared_ptr<ProductViewModel> createProductViewModel(nlohmann::ordered_json fieldSchema)
{
    auto &registry = serviceLocator();
    // The clipboard view model's used-item removal is passed here once that
    // view model is in the registry.
    auto viewModel = std::make_shared<ProductViewModel>(
        registry.get<BackendApiClient>().get(), ProductViewModel::RemoveUsedClipboardItems(), std::move(fieldSchema),
        getActiveRepository(), registry.get<SecureStorageService>(), registry.get<KeptProducts>(),
        registry.get<ErrorReportingService>().get());
    QObject::connect(viewModel.get(), &ProductViewModel::loggedOut, viewModel.get(), [] { unregisterDirectServices(); });
    return viewModel;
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
