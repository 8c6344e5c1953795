/*
 * Checks how the service locator chooses a product repository and what the registration helpers
 * put in it. Each test starts from a locator set up in init, registers direct connectors through
 * the register functions, then asks getActiveRepository or createProductViewModel which repository
 * they ended up with. The locator is state shared by the whole process, so cleanup resets it
 * between tests and between data rows. Repositories are identified by their kindName text.
 */
#include "InMemorySecureStore.h"
#include "app/ServiceLocator.h"
#include "backend/BackendApiClient.h"
#include "crm/BackendRepository.h"
#include "crm/OdooDirectRepository.h"
#include "crm/OdooDirectService.h"
#include "crm/ShopifyDirectRepository.h"
#include "crm/ShopifyDirectService.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QtTest>

class TestProductRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Must come before the two registrations below: a later registration for a type takes the
        // place of an earlier one, so the in-memory versions have to be registered last.
        setupServiceLocatorWithBackend();
        // Nothing here may reach the system keychain or a real backend.
        serviceLocator().registerSingleton<BackendApiClient>(std::make_shared<BackendApiClient>(
            QUrl(QStringLiteral("http://127.0.0.1:1")), std::make_unique<InMemorySecureStore>()));
        serviceLocator().registerSingleton<SecureStorageService>(
            std::make_shared<SecureStorageService>(
                std::make_shared<SecureStorage>(std::make_unique<InMemorySecureStore>())));
    }
    void cleanup() { serviceLocator().reset(); }

    void activeRepository_data()
    {
        QTest::addColumn<bool>("odoo");
        QTest::addColumn<bool>("shopify");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << false << false << "BackendRepository";
        QTest::newRow("odoo") << true << false << "OdooDirectRepository";
        QTest::newRow("shopify") << false << true << "ShopifyDirectRepository";
        // With both connectors registered the choice must still be definite. Registration order
        // cannot decide it by accident, because activeRepository registers Odoo first and Shopify
        // second in this row.
        QTest::newRow("both: shopify wins") << true << true << "ShopifyDirectRepository";
    }
    void activeRepository()
    {
        QFETCH(bool, odoo);
        QFETCH(bool, shopify);
        QFETCH(QString, expected);
        if (odoo)
            registerOdooDirectService(QStringLiteral("pw"), QStringLiteral("weft"),
                                      QStringLiteral("2"), QStringLiteral("https://odoo.example"));
        if (shopify)
            registerShopifyDirectService(QStringLiteral("shpua_x"),
                                         QStringLiteral("weft.myshopify.com"));
        // The locator's answer and the repository handed to a new view model are checked
        // separately, since a window must work with the same repository that the rest of the
        // program sees.
        QCOMPARE(getActiveRepository()->kindName(), expected);
        const auto viewModel = createProductViewModel(nlohmann::ordered_json::object());
        QCOMPARE(viewModel->repository()->kindName(), expected);
    }

    void registrationsReplaceEarlierOnes()
    {
        registerShopifyDirectService(QStringLiteral("first"), QStringLiteral("one.myshopify.com"));
        // The second call gives no token. If any part of the first registration survived, the
        // token "first" would still be found with the new domain.
        registerShopifyDirectService(std::nullopt, QStringLiteral("two.myshopify.com"));
        auto &locator = serviceLocator();
        QCOMPARE(locator.get<ShopifyDirectService>()->shopDomain(),
                 QStringLiteral("two.myshopify.com"));
        QVERIFY(!locator.get<ShopifyDirectService>()->hasAccessToken());
        // Registering replaces service and repository as a pair. A repository left over from the
        // first call would still talk to the old shop.
        QCOMPARE(locator.get<ShopifyDirectRepository>()->service(),
                 locator.get<ShopifyDirectService>());

        registerOdooDirectService(QStringLiteral("pw"), QStringLiteral("weft"), std::nullopt,
                                  QStringLiteral("https://odoo.example"));
        // The service is registered even though the third argument is missing, but it must report
        // itself as lacking credentials.
        QVERIFY(!locator.get<OdooDirectService>()->hasCredentials());
        QCOMPARE(locator.get<OdooDirectRepository>()->service(), locator.get<OdooDirectService>());
    }

    void logoutDropsTheDirectConnectors()
    {
        registerOdooDirectService(QStringLiteral("pw"), QStringLiteral("weft"), QStringLiteral("2"),
                                  QStringLiteral("https://odoo.example"));
        const auto viewModel = createProductViewModel(nlohmann::ordered_json::object());
        // Emitting the signal directly tests only what createProductViewModel connected to it,
        // without running the view model's own logout.
        Q_EMIT viewModel->loggedOut();
        QVERIFY(!serviceLocator().isRegistered<OdooDirectRepository>());
        QVERIFY(!serviceLocator().isRegistered<OdooDirectService>());
        QCOMPARE(getActiveRepository()->kindName(), QStringLiteral("BackendRepository"));
        // The window that was open keeps its repository until it goes.
        QCOMPARE(viewModel->repository()->kindName(), QStringLiteral("OdooDirectRepository"));
    }
};

QTEST_MAIN(TestProductRegistry)
#include "tst_productregistry.moc"
