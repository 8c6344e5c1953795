/*
 * Fills the shared service locator for a test and empties it again afterwards. Both constructors
 * end in setUp(), which registers makers first, then builds the language objects and waits until
 * they report English. Product lists made later come from the registered factory, either a fake
 * one or the program's own. Since there is one locator and each setUp() resets it, two fixtures
 * must not be alive at once.
 */
#include "ScreenFixture.h"

#include "TestSupport.h"
#include "app/ServiceLocator.h"
#include "auth/OAuthService.h"
#include "backend/BackendApiClient.h"
#include "crm/FieldSchema.h"
#include "l10n/ApplicationLanguage.h"
#include "l10n/LocaleProvider.h"
#include "reporting/AnalyticsService.h"
#include "storage/DraftStore.h"
#include "storage/Preferences.h"
#include "storage/SecureStorage.h"
#include "storage/SecureStorageService.h"
#include "storage/StorageKeys.h"
#include "theme/ThemeProvider.h"
#include "theme/ThemeSwitcher.h"
#include "ui/main/MainWindowHooks.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/session/FieldSchema.h"
#include "viewmodels/session/SessionHooks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QThread>

ScreenFixture::ScreenFixture(bool useFakeProductList)
{
    setUp(backend.url(), useFakeProductList);
}

ScreenFixture::ScreenFixture(Backend realBackend)
{
    setUp(realBackend.origin, false);
}

void ScreenFixture::setUp(const QUrl &backendOrigin, bool useFakeProductList)
{
    // Sends whatever asks QStandardPaths for a writable location to test directories, away from
    // the user's real files.
    QStandardPaths::setTestModeEnabled(true);
    serviceLocator().reset();
    backend.addAccount(email, password);
    auto &locator = serviceLocator();
    const QString ini = preferencesFile();
    locator.registerLazySingleton<Preferences>(
        [ini] { return std::make_shared<Preferences>(ini); });
    {
        // English unless a test chooses otherwise: the provider starts in French.
        Preferences preferences(ini);
        // Written through a short-lived object on the same file, before the registered Preferences
        // is first made, so the provider finds English stored when it reads.
        preferences.setString(QString(PreferenceKeys::appLocale), QStringLiteral("en"));
    }
    locator.registerLazySingleton<LocaleProvider>(
        [] { return std::make_shared<LocaleProvider>(serviceLocator().get<Preferences>().get()); });
    locator.registerLazySingleton<ApplicationLanguage>([] {
        return std::make_shared<ApplicationLanguage>(serviceLocator().get<LocaleProvider>().get());
    });
    locator.registerLazySingleton<ThemeProvider>([] {
        // A raw pointer into the registry's Preferences: it stays valid because the locator holds
        // that object as a singleton, not because of the temporary returned here.
        return std::make_shared<ThemeProvider>(&serviceLocator().get<Preferences>()->settings());
    });
    locator.registerLazySingleton<ThemeSwitcher>([] {
        return std::make_shared<ThemeSwitcher>(serviceLocator().get<ThemeProvider>().get(), nullptr,
                                               std::chrono::milliseconds(0));
    });
    // The kept product lists of this fixture's users only.
    const QString drafts = m_dir.path() + QStringLiteral("/drafts");
    locator.registerLazySingleton<DraftStore>(
        [drafts] { return std::make_shared<DraftStore>(drafts); });
    const QUrl url = backendOrigin;
    // Both makers below capture this shared state by value, so the client and the credential
    // storage work on the same entries, and a test can look at them through `store`.
    const auto state = store;
    locator.registerLazySingleton<BackendApiClient>([url, state] {
        return std::make_shared<BackendApiClient>(url,
                                                  std::make_unique<InMemorySecureStore>(state));
    });
    // The CRM credentials the product list reads and clears sit beside the
    // client's tokens, never in the platform keychain.
    locator.registerLazySingleton<SecureStorageService>([state] {
        return std::make_shared<SecureStorageService>(
            std::make_shared<SecureStorage>(std::make_unique<InMemorySecureStore>(state)));
    });
    if (useFakeProductList) {
        locator.registerFactoryParam<ProductListAccess, FieldSchema>(
            std::function<std::shared_ptr<ProductListAccess>(FieldSchema)>([this](FieldSchema) {
                // Runs for each list requested. The hook gets the new list before m_productList
                // points to it, so productList() called inside the hook still gives the previous
                // one. The QPointer does not own the list and turns null when it is destroyed.
                auto list = std::make_shared<FakeProductList>();
                if (prepareProductList)
                    prepareProductList(*list);
                m_productList = list.get();
                return std::static_pointer_cast<ProductListAccess>(list);
            }));
    }
    setupServiceLocatorWithBackend();
    // Registration alone builds nothing; this call makes the language object, and with it the
    // provider it depends on, so that the wait below has something to watch.
    serviceLocator().get<ApplicationLanguage>();
    // The provider reads the stored language just after it is made.
    waitFor(
        [] {
            return serviceLocator().get<ApplicationLanguage>()->locale().language()
                == QLocale::English;
        },
        1000);
}

ScreenFixture::~ScreenFixture()
{
    // Requests a test left running (a slow fake answer, a window closed
    // mid-sign-in) resume later inside the client and the sign-in service.
    // The program keeps both for its whole run; here they are kept for the
    // rest of the process, so such a late answer meets live objects.
    static QList<std::shared_ptr<void>> keptForLateAnswers;
    auto &locator = serviceLocator();
    // The null pointer arguments only carry the type for T to be deduced from. Each
    // shared_ptr<void> still destroys its object through the right type. This has to happen before
    // reset(), after which the locator has nothing left to hand over.
    const auto keep = [&locator]<typename T>(T *) {
        if (locator.isRegistered<T>())
            keptForLateAnswers.append(locator.get<T>());
    };
    keep(static_cast<BackendApiClient *>(nullptr));
    keep(static_cast<OAuthService *>(nullptr));
    keep(static_cast<AuthViewModel *>(nullptr));
    keep(static_cast<AnalyticsService *>(nullptr));
    keep(static_cast<SessionHooks *>(nullptr));
    locator.reset();
}

void ScreenFixture::useProgramProductList()
{
    auto &locator = serviceLocator();
    // The old factory goes before the new one takes its place. Lists already handed out are
    // untouched, and productList() no longer follows the lists made from here on.
    locator.unregister<ProductListAccess>();
    locator.registerFactoryParam<ProductListAccess, FieldSchema>(
        std::function<std::shared_ptr<ProductListAccess>(FieldSchema)>(
            [](FieldSchema schema) -> std::shared_ptr<ProductListAccess> {
                return createProductViewModel(std::move(schema));
            }));
}

nlohmann::ordered_json ScreenFixture::catalogueSchema()
{
    return normalizeFieldSchema(FakeBackend::catalogueFieldSchema());
}

QString ScreenFixture::preferencesFile() const
{
    return m_dir.filePath(QStringLiteral("preferences.ini"));
}

BackendApiClient &ScreenFixture::client()
{
    return *serviceLocator().get<BackendApiClient>();
}

void ScreenFixture::storeSignIn(const QString &account)
{
    // The pair comes from the fake backend itself, so it is one that backend issued. Name and role
    // are the same whatever account is passed.
    const auto tokens = backend.issueTokens(account);
    await(client().saveTokens(tokens.first, tokens.second, account, QStringLiteral("Ada Lovelace"),
                              QStringLiteral("admin")));
}

bool waitFor(const std::function<bool()> &done, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    // The condition is tested first, so one that already holds returns without running any events.
    // The limit is checked between rounds only, so a slow handler can overrun it.
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deleteLater() requests made at this loop level pending, so they
        // are delivered here; otherwise a condition waiting for an object to go might never hold.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    // Asked once more so that a result reached in the last round counts. `done` therefore runs at
    // least twice and should have no side effects.
    return done();
}
