/*
 * Checks which repository a new product list is given. Installing a connection makes its direct
 * repository the active one, the backend's serves when there is none, and a view model takes the
 * repository active at its creation and keeps it. The connector table is checked as well. All of
 * this runs through the global service locator, so each test sets it up with replaced network and
 * credential services and resets it afterwards.
 */
#include "InMemorySecureStore.h"
#include "app/ServiceLocator.h"
#include "backend/BackendApiClient.h"
#include "crm/BackendRepository.h"
#include "crm/CrmConnector.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QtTest>

namespace {

// Credentials as each system stores them, for the system of `type`.
StoredCredentials storedFor(const QString &type)
{
    // The keys must be the ones the Odoo connector reads in open(); any other type falls through
    // to the Shopify set below.
    if (type == QLatin1String("odoo"))
        return { { QStringLiteral("crm_api_key"), QStringLiteral("pw") },
                 { QStringLiteral("crm_uid"), QStringLiteral("2") },
                 { QStringLiteral("crm_url"), QStringLiteral("https://odoo.example") },
                 { QStringLiteral("crm_db_name"), QStringLiteral("weft") } };
    return { { QStringLiteral("shopify_access_token"), QStringLiteral("shpua_x") },
             { QStringLiteral("shopify_shop_domain"), QStringLiteral("weft.myshopify.com") } };
}

// One description serves both systems: it carries the Odoo and the Shopify fields together, and
// only "crmType" differs.
nlohmann::ordered_json infoFor(const QString &type)
{
    return { { "crmType", type.toStdString() },
             { "url", "https://odoo.example" },
             { "dbName", "weft" },
             { "shopDomain", "weft.myshopify.com" } };
}

void install(const QString &type)
{
    // QVERIFY leaves only this helper, but it does so before the pointer is used, so an unknown
    // type fails the test instead of crashing it.
    const CrmConnector *connector = CrmConnectors::find(type);
    QVERIFY(connector);
    registerCrmConnection(*connector, connector->open(storedFor(type), infoFor(type)));
}

} // namespace

class TestProductRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The standard setup comes first because the two registrations below replace services it
        // has put in place.
        setupServiceLocatorWithBackend();
        // Nothing here may reach the system keychain or a real backend.
        serviceLocator().registerSingleton<BackendApiClient>(std::make_shared<BackendApiClient>(
            QUrl(QStringLiteral("http://127.0.0.1:1")), std::make_unique<InMemorySecureStore>()));
        serviceLocator().registerSingleton<SecureStorageService>(
            std::make_shared<SecureStorageService>(
                std::make_shared<SecureStorage>(std::make_unique<InMemorySecureStore>())));
    }
    // The locator is global; without the reset a connection installed by one row would still be
    // active in the next.
    void cleanup() { serviceLocator().reset(); }

    void activeRepository_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList {} << "BackendRepository";
        QTest::newRow("odoo") << QStringList { "odoo" } << "OdooDirectRepository";
        QTest::newRow("shopify") << QStringList { "shopify" } << "ShopifyDirectRepository";
        // Only one connection is active at a time, so the order of the two names matters.
        QTest::newRow("the later replaces the earlier")
            << QStringList { "shopify", "odoo" } << "OdooDirectRepository";
    }
    void activeRepository()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, expected);
        for (const QString &type : std::as_const(installed))
            install(type);
        QCOMPARE(getActiveRepository()->kindName(), expected);
        // Asked twice on purpose: the locator's answer and the repository the view model was
        // really given must agree.
        const auto viewModel = createProductViewModel(nlohmann::ordered_json::object());
        QCOMPARE(viewModel->repository()->kindName(), expected);
    }

    void everySystemIsInTheTableOnce()
    {
        QStringList types;
        for (const CrmConnector *connector : CrmConnectors::all()) {
            QVERIFY(!types.contains(connector->type()));
            types.append(connector->type());
            // The type is found whatever its case, and as the same object, not an equal one.
            QCOMPARE(CrmConnectors::find(connector->type().toUpper()), connector);
            // Its credentials never share a key with another system's.
            for (const CrmConnector *other : CrmConnectors::all()) {
                if (other == connector)
                    continue;
                // A shared key would let storing or clearing one system's credentials touch the
                // other's.
                for (const QString &key : connector->credentialKeys().all())
                    QVERIFY(!other->credentialKeys().all().contains(key));
            }
        }
        QVERIFY(!CrmConnectors::find(QStringLiteral("nothing")));
        // A connection naming no known system gets the first one's form.
        QCOMPARE(CrmConnectors::forConnection({ { "crmType", "crm" } }),
                 CrmConnectors::all().first());
    }

    void logoutDropsTheDirectConnection()
    {
        install(QStringLiteral("odoo"));
        const auto viewModel = createProductViewModel(nlohmann::ordered_json::object());
        // Emitting the signal directly tests what createProductViewModel has connected to it,
        // without the requests a real logout makes.
        Q_EMIT viewModel->loggedOut();
        QVERIFY(!activeCrmConnection());
        QCOMPARE(getActiveRepository()->kindName(), QStringLiteral("BackendRepository"));
        // The window that was open keeps its repository until it goes.
        QCOMPARE(viewModel->repository()->kindName(), QStringLiteral("OdooDirectRepository"));
    }
};

QTEST_MAIN(TestProductRegistry)
#include "tst_productregistry.moc"
