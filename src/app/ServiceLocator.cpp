/*
 * Fills the global registry and hands out objects built from it. setupServiceLocatorWithBackend()
 * records factories, and these fetch their dependencies from the registry when they run, so one
 * lookup can make a whole chain of services. Long-lived services are lazy singletons, while the
 * product list, fetch queue, listing checklist and CRM connection state are made on request from a
 * parameter. The active CRM connection is an entry that changes at run time:
 * registerCrmConnection() sets it, getActiveRepository() reads it, and logging out of a product
 * list removes it.
 */
#include "app/ServiceLocator.h"

#include "ai/AIAnalysisService.h"
#include "app/AIServiceRegistration.h"
#include "app/AppConfig.h"
#include "app/AppSessionHooks.h"
#include "app/DesktopLinkOpener.h"
#include "auth/BrowserAuthSession.h"
#include "auth/OAuthService.h"
#include "auth/UrlSchemeListener.h"
#include "backend/BackendApiClient.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "common/ErrorZone.h"
#include "crm/BackendRepository.h"
#include "crm/CrmConnector.h"
#include "crm/PriceRules.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/WebViewProductExtractor.h"
#include "l10n/LocaleProvider.h"
#include "net/HttpClient.h"
#include "reporting/AnalyticsService.h"
#include "reporting/ErrorReportingService.h"
#include "storage/DraftStore.h"
#include "storage/PlatformStorage.h"
#include "storage/Preferences.h"
#include "storage/SecureStorageService.h"
#include "theme/ThemeProvider.h"
#include "ui/guidance/GuidanceHooks.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/auth/SignInViewModel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/crm/CrmConnectionViewModel.h"
#include "viewmodels/product/FetchQueue.h"
#include "viewmodels/product/LearnedSourceBook.h"
#include "viewmodels/product/ListingChecklist.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/product/ShopTeacher.h"
#include "viewmodels/session/ProductListAccess.h"
#include "viewmodels/session/SessionHooks.h"
#include "viewmodels/session/SessionViewModel.h"
#include "viewmodels/support/SupportViewModels.h"
#include "viewmodels/tutorial/TutorialService.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QUrl>

namespace {

// Registering again would replace (and dispose) what is there: the setup
// keeps what earlier runs of it, tests or tools registered.
template<typename T>
void registerIfAbsent(ServiceLocator &locator, std::function<std::shared_ptr<T>()> make,
                      std::function<void(T &)> dispose = {})
{
    // When T is already present, make and dispose are dropped uncalled, so the earlier entry keeps
    // both its object and its own dispose function.
    if (!locator.isRegistered<T>())
        locator.registerLazySingleton<T>(std::move(make), std::move(dispose));
}

template<typename T>
void registerIfAbsent(std::function<std::shared_ptr<T>()> make,
                      std::function<void(T &)> dispose = {})
{
    registerIfAbsent<T>(serviceLocator(), std::move(make), std::move(dispose));
}

// The browser, where the setup made one; view models made without it open nothing.
std::shared_ptr<LinkOpener> registeredLinkOpener()
{
    // Null is an expected answer: crmConnectionServices() then sets no openUrl, and
    // createProductViewModel() passes the null on to setLinkOpener().
    auto &registry = serviceLocator();
    return registry.isRegistered<LinkOpener>() ? registry.get<LinkOpener>() : nullptr;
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
    // The browser every "Open" goes to; tests record instead.
    registerIfAbsent<LinkOpener>([] { return std::make_shared<DesktopLinkOpener>(); });
    registerIfAbsent<ClipboardService>([] { return std::make_shared<ClipboardService>(); });
    registerIfAbsent<ClipboardManager>([] { return std::make_shared<ClipboardManager>(); });
    // The portal address is read when this factory runs, at the first lookup of the client, and
    // not during setup.
    registerIfAbsent<BackendApiClient>(
        [] { return std::make_shared<BackendApiClient>(QUrl(AppConfig::adminPortalUrl())); });
    registerIfAbsent<AnalyticsService>([] {
        // The lookup makes the client first if need be, so this entry does not depend on the
        // client's being registered above it. The service gets a bare pointer, and the client
        // stays owned by the registry.
        return std::make_shared<AnalyticsService>(serviceLocator().get<BackendApiClient>().get());
    });
    registerIfAbsent<ErrorReportingService>(
        [] {
            return std::make_shared<ErrorReportingService>(
                serviceLocator().get<BackendApiClient>().get());
        },
        [](ErrorReportingService &service) { service.dispose(); });
    registerIfAbsent<OAuthService>([] {
        // The callback listener is made by main, beside the application object;
        // without one (tests, tools) the browser's answer cannot come back.
        UrlSchemeListener *listener = serviceLocator().isRegistered<UrlSchemeListener>()
            ? serviceLocator().get<UrlSchemeListener>().get()
            : nullptr;
        // The same scheme string is set as callbackScheme in crmConnectionServices(). Both
        // sign-ins can answer through the one registered UrlSchemeListener, so the two strings
        // belong together.
        return std::make_shared<OAuthService>(serviceLocator().get<BackendApiClient>().get(),
                                              QStringLiteral("marbleweft"),
                                              std::make_shared<BrowserAuthSession>(listener));
    });
    registerIfAbsent<BackendRepository>([] {
        return std::make_shared<BackendRepository>(serviceLocator().get<BackendApiClient>().get());
    });
    // One instance is shared: AppSessionHooks::priceRules() returns it and the fetch queues are
    // given the same object, so rules changed through the hook are the ones the queues hold.
    registerIfAbsent<CompanyPriceRules>([] { return std::make_shared<CompanyPriceRules>(); });
    registerExtractionServices(locator);
    registerIfAbsent<DraftStore>(
        [] { return std::make_shared<DraftStore>(DraftStore::defaultRoot()); });
    registerIfAbsent<AuthViewModel>([] {
        // Invitation links come through the same listener as sign-in callbacks.
        UrlSchemeListener *links = serviceLocator().isRegistered<UrlSchemeListener>()
            ? serviceLocator().get<UrlSchemeListener>().get()
            : nullptr;
        return std::make_shared<AuthViewModel>(serviceLocator().get<OAuthService>().get(), links);
    });
    registerIfAbsent<SessionHooks>([] { return std::make_shared<AppSessionHooks>(); });
    registerIfAbsent<SessionViewModel>([] {
        auto &registry = serviceLocator();
        SessionServices services;
        services.client = registry.get<BackendApiClient>().get();
        services.analytics = registry.get<AnalyticsService>().get();
        services.reporting = registry.get<ErrorReportingService>().get();
        // The locale provider is optional, unlike the three services above, which setup registers
        // itself. Without it setLocale is left unset.
        if (registry.isRegistered<LocaleProvider>()) {
            // Weak: the provider goes with the registry (and the preferences
            // it reads), however long the session view model lives.
            services.setLocale
                = [weak = std::weak_ptr(registry.get<LocaleProvider>())](const QLocale &locale) {
                      if (const auto provider = weak.lock())
                          provider->setLocale(locale);
                  };
        }
        return std::make_shared<SessionViewModel>(std::move(services));
    });
    registerIfAbsent<SignInViewModel>([] {
        auto &registry = serviceLocator();
        return std::make_shared<SignInViewModel>(
            SignInServices { registry.get<AuthViewModel>(), registry.get<BackendApiClient>().get(),
                             registry.get<SessionHooks>(), registry.get<SessionViewModel>() });
    });
    registerIfAbsent<SupportViewModels>([] {
        return std::make_shared<SupportViewModels>(serviceLocator().get<BackendApiClient>().get());
    });
    registerIfAbsent<TutorialService>([] {
        auto &registry = serviceLocator();
        // Without a registered store the tutorial gets a Preferences object of its own, which no
        // registry lookup returns.
        return std::make_shared<TutorialService>(registry.isRegistered<Preferences>()
                                                     ? registry.get<Preferences>()
                                                     : std::make_shared<Preferences>());
    });
    registerIfAbsent<AutoUpdateService>([] {
        auto service = std::make_shared<AutoUpdateService>();
        // Initialised before it is returned, so code that gets it from the registry does not see
        // it half set up.
        service->initialize();
        return service;
    });
    registerIfAbsent<MainWindowHooks>([] {
        auto &registry = serviceLocator();
        // The version lambda below keeps this bare pointer, so the client has to outlive the
        // hooks' use of it.
        BackendApiClient *client = registry.get<BackendApiClient>().get();
        return std::make_shared<GuidanceHooks>(
            registry.get<TutorialService>(), registry.get<AutoUpdateService>(),
            [client] { return client->getLatestVersion(); }, GuidanceHooks::defaultTutorialDelay,
            registry.isRegistered<ThemeProvider>() ? registry.get<ThemeProvider>() : nullptr,
            client->baseUrl());
    });
    // One product list per main window, made from the field schema against
    // the repository active when the window opens.
    if (!locator.isRegistered<ProductListAccess>()) {
        locator.registerFactoryParam<ProductListAccess, FieldSchema>(
            std::function<std::shared_ptr<ProductListAccess>(FieldSchema)>(
                [](FieldSchema fieldSchema) -> std::shared_ptr<ProductListAccess> {
                    return createProductViewModel(std::move(fieldSchema));
                }));
    }
    // One page-reading queue per main window, over its product list.
    if (!locator.isRegistered<FetchQueue>()) {
        locator.registerFactoryParam<FetchQueue, FetchQueue::Window>(
            std::function<std::shared_ptr<FetchQueue>(FetchQueue::Window)>(
                [](FetchQueue::Window window) {
                    auto &registry = serviceLocator();
                    FetchQueue::Services services;
                    services.clipboard = registry.get<ClipboardViewModel>();
                    services.products = std::move(window.products);
                    services.images = registry.get<ProductImageLoader>();
                    services.pageTimeLimit = UrlProductExtractor::defaultResponseTimeout;
                    // Each window reads the company's learned sources afresh.
                    auto book = registry.get<LearnedSourceBook>();
                    // Not awaited: the queue is returned without waiting for the refresh, and a
                    // page read before it ends is read with what the book holds by then.
                    launch(book->refresh());
                    // crmType is read here, before the return statement moves it into the queue;
                    // after the move its value could not be relied on.
                    services.teacher = std::make_shared<ShopTeacher>(book, window.crmType);
                    services.priceRules = registry.get<CompanyPriceRules>();
                    return std::make_shared<FetchQueue>(std::move(services),
                                                        std::move(window.crmType));
                }));
    }
    // One listing checklist per "Read the products of this page", over the
    // window's fetch queue.
    if (!locator.isRegistered<ListingChecklist>()) {
        locator.registerFactoryParam<ListingChecklist, std::weak_ptr<FetchQueue>>(
            std::function<std::shared_ptr<ListingChecklist>(std::weak_ptr<FetchQueue>)>(
                [](std::weak_ptr<FetchQueue> queue) {
                    // The read function below holds this shared pointer, so the extractor exists
                    // for as long as the checklist can call it.
                    auto extractor = serviceLocator().get<UrlProductExtractor>();
                    ListingChecklist::Services services;
                    services.read
                        = [extractor](QString url, std::shared_ptr<RequestCancel> cancel) {
                              return extractor->readListingPage(std::move(url), std::move(cancel));
                          };
                    // The queue is held weakly, so an open checklist does not keep a closed
                    // window's queue alive. Given three addresses when the queue is gone, nothing
                    // is fetched and the answer is 0; otherwise the answer is that of fetchAll().
                    services.queue = [queue](const QStringList &urls) {
                        const auto target = queue.lock();
                        return target ? target->fetchAll(urls) : 0;
                    };
                    services.pageTimeLimit = UrlProductExtractor::defaultResponseTimeout;
                    return std::make_shared<ListingChecklist>(std::move(services));
                }));
    }
    // One CRM connection state per main window, for its connection information.
    if (!locator.isRegistered<CrmConnectionViewModel>()) {
        locator.registerFactoryParam<CrmConnectionViewModel, std::optional<nlohmann::ordered_json>>(
            std::function<std::shared_ptr<CrmConnectionViewModel>(
                std::optional<nlohmann::ordered_json>)>(
                [](std::optional<nlohmann::ordered_json> connectionInfo) {
                    return createCrmConnectionViewModel(std::move(connectionInfo));
                }));
    }
}

// Gathers the parts a connection view model works with. The storage and the backend client are
// required entries, while the browser session and the link opener depend on what is registered.
// The installed and install functions lead back to the registry's connection entry, so the view
// model need not know where that is kept.
CrmConnectionServices crmConnectionServices()
{
    auto &registry = serviceLocator();
    CrmConnectionServices services;
    services.storage = registry.get<SecureStorageService>();
    services.signIn.backend = registry.get<BackendApiClient>().get();
    services.signIn.callbackScheme = QStringLiteral("marbleweft");
    // Tests and tools register their own browser; the program answers
    // through the URL scheme listener that main made.
    if (registry.isRegistered<WebAuthSession>()) {
        services.signIn.browser = registry.get<WebAuthSession>();
    } else {
        UrlSchemeListener *listener = registry.isRegistered<UrlSchemeListener>()
            ? registry.get<UrlSchemeListener>().get()
            : nullptr;
        services.signIn.browser = std::make_shared<BrowserAuthSession>(listener);
    }
    // Asked afresh at each call, so a connection registered or removed after the view model was
    // made is seen.
    services.installed = [] { return activeCrmConnection(); };
    services.install
        = [](const CrmConnector &connector, std::shared_ptr<ProductRepository> repository) {
              registerCrmConnection(connector, std::move(repository));
          };
    services.adminPortalUrl = AppConfig::adminPortalUrl();
    if (const auto links = registeredLinkOpener())
        services.openUrl = [links](const QUrl &url) { return links->open(url); };
    return services;
}

std::shared_ptr<CrmConnectionViewModel>
createCrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo)
{
    return std::make_shared<CrmConnectionViewModel>(std::move(connectionInfo),
                                                    crmConnectionServices());
}

void registerCrmConnection(const CrmConnector &connector,
                           std::shared_ptr<ProductRepository> repository)
{
    auto &locator = serviceLocator();
    // Removing first makes reconnecting a replacement: with connection A registered, a call for B
    // leaves B as the single entry. Whoever still holds A's shared pointer keeps that object until
    // they let go. On the first connection there is nothing to remove, so unregister() has to
    // accept an absent entry.
    locator.unregister<ActiveCrmConnection>();
    // The entry keeps the connector's address without owning it, so the connector has to outlive
    // the entry; ownership of the repository is shared.
    locator.registerSingleton<ActiveCrmConnection>(std::make_shared<ActiveCrmConnection>(
        ActiveCrmConnection { &connector, std::move(repository) }));
}

// Null when no connection is registered, which the callers here test before use. The shared
// pointer keeps the record valid for its holder even if the entry is replaced meanwhile.
std::shared_ptr<ActiveCrmConnection> activeCrmConnection()
{
    auto &locator = serviceLocator();
    return locator.isRegistered<ActiveCrmConnection>() ? locator.get<ActiveCrmConnection>()
                                                       : nullptr;
}

void unregisterCrmConnection()
{
    // New product lists get the backend's repository from here on; those already made are not
    // touched by this call.
    serviceLocator().unregister<ActiveCrmConnection>();
}

std::shared_ptr<ProductRepository> getActiveRepository()
{
    // Both checks are needed: an entry whose repository is null counts as no connection, and the
    // answer falls through to BackendRepository just as it does without an entry.
    if (const auto connection = activeCrmConnection(); connection && connection->repository)
        return connection->repository;
    return serviceLocator().get<BackendRepository>();
}

std::shared_ptr<ProductViewModel> createProductViewModel(nlohmann::ordered_json fieldSchema)
{
    auto &registry = serviceLocator();
    // Looked up when a save succeeds, so making the list does not start the
    // clipboard monitor and the extractors behind it.
    const ProductViewModel::RemoveUsedClipboardItems removeUsedClipboardItems = [] {
        if (serviceLocator().isRegistered<ClipboardViewModel>())
            serviceLocator().get<ClipboardViewModel>()->removeClipboardItems();
    };
    // The repository is chosen once, at this call. A list made before a connection is registered
    // is given BackendRepository, so a direct connection has to be registered before the list that
    // should use it is made.
    auto viewModel = std::make_shared<ProductViewModel>(
        registry.get<BackendApiClient>().get(), removeUsedClipboardItems, std::move(fieldSchema),
        getActiveRepository(), registry.get<SecureStorageService>(), registry.get<DraftStore>(),
        registry.get<ErrorReportingService>().get());
    viewModel->setLinkOpener(registeredLinkOpener());
    if (const auto connection = activeCrmConnection(); connection && connection->connector)
        viewModel->setShopSystemName(connection->connector->displayName());
    // The view model is sender and context at once, so the link ends with it. The lambda captures
    // nothing, which leaves no shared pointer that would keep the view model alive.
    QObject::connect(viewModel.get(), &ProductViewModel::loggedOut, viewModel.get(),
                     [] { unregisterCrmConnection(); });
    return viewModel;
}

// Entries go into `locator`, but their factories find dependencies through serviceLocator() when
// they run. Filling another locator therefore still draws the dependencies from the global
// registry.
void registerExtractionServices(ServiceLocator &locator)
{
    // The plain HTTP client for shop pages and AI services.
    registerIfAbsent<HttpClient>(locator, [] { return std::make_shared<HttpClient>(); });
    // The company's learned sources, kept for offline use.
    registerIfAbsent<LearnedSourceBook>(locator, [] {
        auto &registry = serviceLocator();
        // Null is passed when no backend is registered, so the book and the plain page extractor
        // can be made without the rest of the setup.
        BackendApiClient *client = registry.isRegistered<BackendApiClient>()
            ? registry.get<BackendApiClient>().get()
            : nullptr;
        return std::make_shared<LearnedSourceBook>(client, LearnedSourceBook::defaultCacheFile());
    });
    registerIfAbsent<UrlProductExtractor>(locator, [] {
        auto &registry = serviceLocator();
        auto extractor = std::make_shared<UrlProductExtractor>(registry.get<HttpClient>().get());
        // Weak: the book goes with the registry, however long pages are read.
        extractor->setLearnedSources(
            [book = std::weak_ptr(registry.get<LearnedSourceBook>())](const QString &host) {
                // The book is asked at each call, so the extractor sees its sources as they are
                // then; with the book gone the list is empty and the page is read without learned
                // sources.
                const auto kept = book.lock();
                return kept ? kept->sourcesFor(host) : QList<extraction::LearnedSource>();
            });
        return extractor;
    });
    // The web engine itself starts only when a shop that needs it is read.
    registerIfAbsent<ProductExtractorService>(
        locator,
        [] {
            // One plain extractor stands behind both: the service receives it directly and the web
            // view extractor is made with it, each as a bare pointer to the registry's object.
            const UrlProductExtractor *plain = serviceLocator().get<UrlProductExtractor>().get();
            return std::make_shared<ProductExtractorService>(
                plain, std::make_shared<WebViewProductExtractor>(plain));
        },
        [](ProductExtractorService &service) { service.dispose(); });
    // Product pictures for the form and the clipboard, over the same client.
    registerIfAbsent<ProductImageLoader>(locator, [] {
        auto http = serviceLocator().get<HttpClient>();
        // Downloads still running after their result was chosen use the
        // client until they end; it stays with the loader until then.
        return std::shared_ptr<ProductImageLoader>(
            new ProductImageLoader(*http), [http](ProductImageLoader *made) { delete made; });
    });
    registerIfAbsent<ClipboardViewModel>(
        locator,
        [] {
            auto &registry = serviceLocator();
            // Both functions run at the time of use, so an AI service registered after this view
            // model was made can be found. The first calls the free function, which returns its
            // failure as an optional text, and not the throwing method of AppSessionHooks.
            ClipboardViewModel::AIServiceAccess ai { [] { return registerAIAnalysisService(); },
                                                     [] { return getAIAnalysisService(); } };
            auto monitor = registry.get<ClipboardService>();
            auto selection = registry.get<ClipboardManager>();
            auto extractor = registry.get<ProductExtractorService>();
            auto reporting = registry.get<ErrorReportingService>();
            // The view model gets bare pointers to its services, and the deleter below holds the
            // shared ones. make_shared takes no deleter, hence the plain new.
            auto *viewModel = new ClipboardViewModel(
                monitor.get(), selection.get(), extractor.get(), std::move(ai), reporting.get());
            // The registry disposes in no particular order: what the view
            // model uses lives until the view model is gone.
            return std::shared_ptr<ClipboardViewModel>(
                viewModel, [monitor, selection, extractor, reporting](ClipboardViewModel *made) {
                    // The captured pointers are released with the deleter, after this line, so all
                    // four services still exist while the view model is destroyed.
                    delete made;
                });
        },
        [](ClipboardViewModel &viewModel) { viewModel.dispose(); });
}
