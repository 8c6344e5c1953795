// The program's session steps against the fakes: the schema read the same
// way on both paths, the AI service and its field list, and the direct CRM
// connector installed only for credentials that match the connection.

#include "CrmCredentials.h"
#include "FakeOdoo.h"
#include "FakeShopify.h"
#include "ScreenFixture.h"
#include "TestSupport.h"
#include "ai/AIAnalysisService.h"
#include "ai/AIFieldDefinition.h"
#include "app/AIServiceRegistration.h"
#include "app/ServiceLocator.h"
#include "backend/BackendApiClient.h"
#include "crm/CrmConnector.h"
#include "crm/ProductRepository.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/odoo/OdooDirectService.h"
#include "crm/shopify/ShopifyDirectService.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/session/SessionHooks.h"

#include <QtTest>

using Json = nlohmann::ordered_json;
// Lets a Json value travel through QVariant, which the addColumn and QFETCH of a data-driven test
// need.
Q_DECLARE_METATYPE(Json)

namespace {

// Three fields with different gaps: "barcode" is hidden and has no type, while "list_price" says
// nothing about visibility. The tests expect two fields to remain, so a missing "visible" counts
// as shown.
Json schemaAnswer()
{
    return {
        { "fieldSchema",
          { { "fields",
              Json::array({ Json { { "name", "name" }, { "type", "char" }, { "visible", true } },
                            Json { { "name", "barcode" }, { "visible", false } },
                            Json { { "name", "list_price" }, { "type", "float" } } }) } } }
    };
}

// Looked up afresh on each call, so a test gets the hooks that are registered at that moment and
// not ones left from an earlier fixture.
std::shared_ptr<SessionHooks> hooks()
{
    return serviceLocator().get<SessionHooks>();
}

} // namespace

class TestSessionHooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothPathsReadTheSchemaAlike()
    {
        ScreenFixture fixture;
        fixture.storeSignIn();
        fixture.backend.setFieldSchema(schemaAnswer());
        const FieldSchema atStart = await(hooks()->fetchFieldSchema(fixture.client()));
        const FieldSchema afterSignIn = await(hooks()->loadSignInFieldSchema(fixture.client()));
        QCOMPARE(atStart, afterSignIn);
        // Three fields were sent; the hidden "barcode" is dropped, which leaves "name" and
        // "list_price".
        QCOMPARE(atStart.size(), size_t(2));
        QVERIFY(!atStart.contains("barcode"));
        // The normalised record, not the backend's entry.
        QVERIFY(atStart["list_price"].contains("required"));
        QCOMPARE(atStart["list_price"]["type"], "float");
    }

    void unusableSchemaIsEmpty()
    {
        ScreenFixture fixture;
        fixture.storeSignIn();
        // Valid JSON of the wrong shape: the list holds a bare string where a field object is
        // expected.
        fixture.backend.setFieldSchema(
            { { "fieldSchema", { { "fields", Json::array({ "name" }) } } } });
        QVERIFY(await(hooks()->loadSignInFieldSchema(fixture.client())).empty());
        fixture.backend.setMalformed(QStringLiteral("/api/config/fields"));
        // An answer that cannot be read also ends in an empty schema. The await would pass on an
        // exception, so this shows that none is thrown.
        QVERIFY(await(hooks()->fetchFieldSchema(fixture.client())).empty());
    }

    void aiServiceAndFieldList()
    {
        ScreenFixture fixture;
        fixture.storeSignIn();
        fixture.backend.setFieldSchema(schemaAnswer());
        await(hooks()->registerAIAnalysisService());
        QVERIFY(getAIAnalysisService());

        const FieldSchema schema = await(hooks()->fetchFieldSchema(fixture.client()));
        QVERIFY(!schema.empty());
        // Passes the schema on to the clipboard view model, which is expected to hold the same
        // list that fromBackendFields makes from it.
        hooks()->setAIFieldDefinitions(schema);
        auto clipboard = serviceLocator().get<ClipboardViewModel>();
        QCOMPARE(clipboard->aiFieldDefinitions(),
                 std::optional(AIFieldDefinition::fromBackendFields(schema)));
        // An empty schema clears the list: the view model then holds no value at all, which is not
        // the same as an empty list.
        hooks()->setAIFieldDefinitions(FieldSchema::object());
        QVERIFY(!clipboard->aiFieldDefinitions());

        // A service is registered by now, yet the call asks the backend again and lets the 500
        // reach the caller. Bad schema data, by contrast, is turned into an empty schema.
        fixture.backend.setFailing(QStringLiteral("/api/config/ai"), 500);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(hooks()->registerAIAnalysisService()));
    }

    // The rows vary the stored side, while the connection side stays the same: the fake's address
    // with a slash added, and database "weft". A slash at the end and the case of the database
    // name must not matter; a further path or another name must.
    void odooConnectorFromStoredCredentials_data()
    {
        QTest::addColumn<QString>("storedUrlSuffix"); // after the fake's address
        QTest::addColumn<QString>("storedDb");
        QTest::addColumn<bool>("installed");

        QTest::newRow("same address and database") << ""
                                                   << "weft" << true;
        QTest::newRow("trailing slash, database in capitals") << "/"
                                                              << "WEFT" << true;
        QTest::newRow("another database") << ""
                                          << "other" << false;
        QTest::newRow("another address") << "/odoo"
                                         << "weft" << false;
    }

    void odooConnectorFromStoredCredentials()
    {
        QFETCH(QString, storedUrlSuffix);
        QFETCH(QString, storedDb);
        QFETCH(bool, installed);
        ScreenFixture fixture;
        FakeOdoo odoo;
        const qint64 uid = odoo.addUser(QStringLiteral("admin"), QStringLiteral("api-key"));
        const QString url = odoo.url().toString();
        auto storage = serviceLocator().get<SecureStorageService>();
        await(storeOdooCredentials(*storage, QStringLiteral("api-key"), QString::number(uid),
                                   url + storedUrlSuffix, storedDb));

        await(hooks()->installDirectCrmConnector(
            { { "crmType", "odoo" }, { "url", url.toStdString() + "/" }, { "dbName", "weft" } }));
        QCOMPARE(activeCrmConnection() != nullptr, installed);
        QCOMPARE(getActiveRepository()->kindName(),
                 installed ? QStringLiteral("OdooDirectRepository")
                           : QStringLiteral("BackendRepository"));
        if (!installed)
            return;
        auto service
            = std::dynamic_pointer_cast<OdooDirectRepository>(getActiveRepository())->service();
        QCOMPARE(service->url(), url);
        QVERIFY(await(service->validateCredentials()));
    }

    void shopifyConnectorFromStoredCredentials_data()
    {
        QTest::addColumn<QString>("connectionShop"); // empty: the fake's shop
        QTest::addColumn<bool>("installed");

        QTest::newRow("the stored shop") << "" << true;
        QTest::newRow("another shop") << "other.myshopify.com" << false;
        // Host names do not differ by case: the token goes to the same shop.
        QTest::newRow("same shop, other case") << "WEFT-TEST.myshopify.com" << true;
    }

    void shopifyConnectorFromStoredCredentials()
    {
        QFETCH(QString, connectionShop);
        QFETCH(bool, installed);
        ScreenFixture fixture;
        FakeShopify shopify;
        ShopifyAddress::setOriginOverride(shopify.url());
        auto storage = serviceLocator().get<SecureStorageService>();
        await(storeShopifyCredentials(*storage, shopify.issueAccessToken(), shopify.shopDomain()));
        const QString shop = connectionShop.isEmpty() ? shopify.shopDomain() : connectionShop;

        await(hooks()->installDirectCrmConnector(
            { { "crmType", "shopify" }, { "shopDomain", shop.toStdString() } }));
        QCOMPARE(activeCrmConnection() != nullptr, installed);
        if (installed) {
            QCOMPARE(getActiveRepository()->kindName(), QStringLiteral("ShopifyDirectRepository"));
            QVERIFY(await(getActiveRepository()->checkCredentials()));
        }
        ShopifyAddress::setOriginOverride(QUrl());
    }

    void incompleteConnectionInstallsNothing_data()
    {
        QTest::addColumn<Json>("connectionInfo");
        QTest::newRow("odoo without database") << Json { { "crmType", "odoo" }, { "url", "x" } };
        QTest::newRow("shopify without shop") << Json { { "crmType", "shopify" } };
        // Has a database but no "crmType", and its address is a number. Reading that number as a
        // string would throw in the JSON library, so the type has to be checked first.
        QTest::newRow("address not text") << Json { { "url", 5 }, { "dbName", "weft" } };
        QTest::newRow("not an object") << Json::array();
    }

    void incompleteConnectionInstallsNothing()
    {
        QFETCH(Json, connectionInfo);
        ScreenFixture fixture;
        auto storage = serviceLocator().get<SecureStorageService>();
        await(storeOdooCredentials(*storage, "k", "2", "x", "weft"));
        await(storeShopifyCredentials(*storage, "t", "weft-test.myshopify.com"));
        await(hooks()->installDirectCrmConnector(connectionInfo));
        QVERIFY(!activeCrmConnection());
    }
};

QTEST_MAIN(TestSessionHooks)
#include "tst_sessionhooks.moc"
