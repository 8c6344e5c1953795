/*
 * Runs the CRM connection view model against in-process fakes of the backend, an Odoo server and a
 * Shopify shop, and checks how a sign-in or a stored credential becomes a registered connection.
 * init() builds fresh fakes and puts the services into the global locator, and cleanup() empties
 * it, so the helpers work only between the two. A test builds a view model from a connection JSON
 * and drives signIn() or checkCrmCredentials() to its end with await(). It then compares the view
 * model's state, the secure storage and the active connection, which have to agree.
 */
#include "CrmCredentials.h"
#include "FakeBackend.h"
#include "FakeOdoo.h"
#include "FakeShopify.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "app/ServiceLocator.h"
#include "auth/FakeWebAuthSession.h"
#include "backend/BackendApiClient.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/odoo/OdooDirectService.h"
#include "crm/shopify/ShopifyDirectRepository.h"
#include "crm/shopify/ShopifyDirectService.h"
#include "crm/shopify/ShopifyOAuthService.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/crm/CrmConnectionViewModel.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

class TestCrmConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<FakeOdoo> m_odoo;
    std::unique_ptr<FakeShopify> m_shop;
    // Shared with the store behind SecureStorageService, so a test can read raw keys that the
    // service has written.
    std::shared_ptr<InMemorySecureStore::State> m_store;
    std::shared_ptr<FakeWebAuthSession> m_browser;
    // Filled by the replaced openUrl, so a test sees which addresses would have opened and no
    // browser starts.
    QList<QUrl> m_opened;
    // Number the fake Odoo gave the admin user; stored credentials and the connected service must
    // carry it as text.
    qint64 m_uid = 0;

    static inline const QString password = QStringLiteral("s3cret-Pa55");

    SecureStorageService &storage() { return *serviceLocator().get<SecureStorageService>(); }

    // Built at each call from the running fake. A test gets an incomplete configuration by erasing
    // a key from the returned copy.
    Json odooConnection() const
    {
        return Json { { "crmType", "odoo" },
                      { "url", m_odoo->url().toString().toStdString() },
                      { "dbName", m_odoo->dbName().toStdString() } };
    }
    Json shopifyConnection() const
    {
        return Json { { "crmType", "shopify" },
                      { "shopDomain", m_shop->shopDomain().toStdString() },
                      { "clientId", m_shop->clientId().toStdString() } };
    }

    // Takes the real set of services and swaps only openUrl. The lambda captures the fixture, so
    // the view model must not outlive it. Passing nullopt gives a view model without any
    // configured CRM.
    std::unique_ptr<CrmConnectionViewModel> makeViewModel(std::optional<Json> connectionInfo)
    {
        CrmConnectionServices services = crmConnectionServices();
        services.openUrl = [this](const QUrl &url) {
            m_opened.append(url);
            return true;
        };
        return std::make_unique<CrmConnectionViewModel>(std::move(connectionInfo),
                                                        std::move(services));
    }

    // Null both when nothing is registered and when the active connection belongs to another CRM,
    // since the cast then fails. Tests for a failed sign-in rely on that null.
    std::shared_ptr<OdooDirectService> registeredOdoo()
    {
        const auto connection = activeCrmConnection();
        const auto repository = connection
            ? std::dynamic_pointer_cast<OdooDirectRepository>(connection->repository)
            : nullptr;
        return repository ? repository->service() : nullptr;
    }
    std::shared_ptr<ShopifyDirectService> registeredShopify()
    {
        const auto connection = activeCrmConnection();
        const auto repository = connection
            ? std::dynamic_pointer_cast<ShopifyDirectRepository>(connection->repository)
            : nullptr;
        return repository ? repository->service() : nullptr;
    }
    // Reads through the storage service with the connector's own key list instead of looking into
    // m_store, so it sees the credentials the way the program does.
    std::optional<StoredCredentials> storedOdoo()
    {
        return await(storage().getCredentials(OdooConnector().credentialKeys()));
    }
    std::optional<StoredCredentials> storedShopify()
    {
        return await(storage().getCredentials(ShopifyConnector().credentialKeys()));
    }
    // The strings are taken by value so that they live in the coroutine frame across the
    // suspension. The view model is only referenced, and one test destroys it while signIn() is
    // waiting, so nothing after the co_await may touch it.
    static QCoro::Task<> login(CrmConnectionViewModel &viewModel, QString userName, QString typed)
    {
        ConnectionValues values;
        values.insert(OdooConnector::userNameField, userName);
        values.insert(OdooConnector::passwordField, typed);
        co_await viewModel.signIn(values);
    }

private Q_SLOTS:
    void init()
    {
        m_backend = std::make_unique<FakeBackend>();
        m_odoo = std::make_unique<FakeOdoo>();
        m_shop = std::make_unique<FakeShopify>();
        // The user has to exist before a test signs in; the returned uid is what a successful
        // sign-in must store.
        m_uid = m_odoo->addUser(QStringLiteral("admin"), password);
        // Sends Shopify traffic to the local fake while the shop domain in the connection stays as
        // it is. The override is global, which is why cleanup() sets it back to an empty URL.
        ShopifyAddress::setOriginOverride(m_shop->url());
        m_store = std::make_shared<InMemorySecureStore::State>();
        m_browser = std::make_shared<FakeWebAuthSession>();
        m_opened.clear();

        m_backend->addAccount(QStringLiteral("ada@example.com"), QStringLiteral("pw"));
        // This client gets a secure store of its own, so the backend tokens do not mix with the
        // CRM credentials that tests look up in m_store.
        auto client = std::make_shared<BackendApiClient>(m_backend->url(),
                                                         std::make_unique<InMemorySecureStore>());
        const auto [access, refresh] = m_backend->issueTokens(QStringLiteral("ada@example.com"));
        await(client->saveTokens(access, refresh));
        // The fake backend trades the OAuth code by asking the fake shop. The resulting token is
        // therefore one the shop knows, which shopifyAttempt() needs when it validates the
        // credentials afterwards.
        m_backend->setShopifyExchange(
            [this](const QString &code, const QString &) { return m_shop->exchangeCode(code); });

        auto &locator = serviceLocator();
        locator.registerSingleton<BackendApiClient>(client);
        locator.registerSingleton<SecureStorageService>(std::make_shared<SecureStorageService>(
            std::make_shared<SecureStorage>(std::make_unique<InMemorySecureStore>(m_store))));
        // The fixture keeps the same object, so a test can set userCancels before an attempt and
        // count authUrls after it.
        locator.registerSingleton<WebAuthSession>(m_browser);
    }
    // Locator and origin override outlive a single test; left in place, they would hand the next
    // one services and addresses from this one.
    void cleanup()
    {
        serviceLocator().reset();
        ShopifyAddress::setOriginOverride(QUrl());
    }

    // The refusal travels as an int, so the enum needs no registration with Qt's meta-type system;
    // odooSignIn() casts it back.
    void odooSignIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<QString>("expectedError");
        // The same wrong password gives two different messages: a uid of false leads to the short
        // text, while an access error brings the server's words and a checklist naming the
        // database.
        QTest::newRow("wrong password, uid false")
            << "wrong" << int(FakeOdoo::RefusedSignIn::UidFalse) << false
            << "Invalid username or password.\n\nPlease verify your credentials and try again.";
        QTest::newRow("wrong password, access denied")
            << "wrong" << int(FakeOdoo::RefusedSignIn::AccessDenied) << false
            << "Authentication failed: Access Denied\n\nPlease verify:\n1. Your username and "
               "password are "
               "correct\n2. The database name is correct: weft\n3. Your account is active";
        QTest::newRow("right password") << password << 0 << true << QString();
    }
    void odooSignIn()
    {
        QFETCH(QString, typed);
        QFETCH(int, refusal);
        QFETCH(bool, connects);
        QFETCH(QString, expectedError);
        m_odoo->setRefusedSignIn(FakeOdoo::RefusedSignIn(refusal));
        auto viewModel = makeViewModel(odooConnection());
        QVERIFY(viewModel->needsLoginForm());
        // Must be attached before the attempt starts, or the change to busy would be missed and
        // the count would fall short of two.
        QSignalSpy changes(viewModel.get(), &CrmConnectionViewModel::changed);

        // The account was added as "admin" without spaces, so the right-password row also shows
        // that blanks around a typed name do no harm.
        await(login(*viewModel, QStringLiteral("  admin "), typed));

        QVERIFY(!viewModel->isBusy());
        QCOMPARE(viewModel->isCrmConnected(), connects);
        QCOMPARE(viewModel->needsLoginForm(), !connects);
        QVERIFY(changes.size() >= 2); // busy, then the outcome
        const std::optional<StoredCredentials> stored = storedOdoo();
        if (!connects) {
            QCOMPARE(viewModel->errorMessage().value_or(QString()), expectedError);
            // A refused attempt leaves no trace: neither a stored password nor a registered
            // service.
            QVERIFY(!stored);
            QVERIFY(!registeredOdoo());
            return;
        }
        QVERIFY(!viewModel->errorMessage());
        QVERIFY(stored);
        QCOMPARE(stored->value(OdooConnector::uidKey), QString::number(m_uid));
        QCOMPARE(stored->value(OdooConnector::urlKey), m_odoo->url().toString());
        QCOMPARE(stored->value(OdooConnector::dbNameKey), m_odoo->dbName());
        // A failing QCOMPARE would print both values and so put the password into the test log;
        // this form prints only the fixed message.
        QVERIFY2(stored->value(OdooConnector::apiKeyKey) == password,
                 "the stored credential is not the typed password");
        QVERIFY(m_store->values.contains(QStringLiteral("crm_ttl")));
        const auto odoo = registeredOdoo();
        QVERIFY(odoo && odoo->hasCredentials());
        QCOMPARE(odoo->uid(), std::optional(QString::number(m_uid)));
        QVERIFY(await(odoo->validateCredentials()));
    }

    // Without a database name the attempt ends with the configuration message. The request count
    // of zero shows that the typed password was not sent to the Odoo server.
    void odooAttemptWithoutDatabaseContactsNoServer()
    {
        Json connection = odooConnection();
        connection.erase("dbName");
        auto viewModel = makeViewModel(connection);
        await(login(*viewModel, QStringLiteral("admin"), password));
        QCOMPARE(viewModel->errorMessage().value_or(QString()),
                 OdooConnector::notConfiguredMessage);
        QVERIFY(!viewModel->isBusy());
        QCOMPARE(m_odoo->server().requests().size(), 0);
    }

    // A name made only of blanks and an empty password both end quietly. Unlike a missing
    // database, they produce no message, and the server sees no request.
    void emptyInputsStartNoAttempt()
    {
        auto viewModel = makeViewModel(odooConnection());
        await(login(*viewModel, QStringLiteral("   "), password));
        await(login(*viewModel, QStringLiteral("admin"), QString()));
        QVERIFY(!viewModel->errorMessage());
        QCOMPARE(m_odoo->server().requests().size(), 0);
    }

    // connects and keptStored are separate because an unused credential is not always a bad one: a
    // mismatching database leaves it stored, while a rejected password gets it deleted.
    void storedOdooCredentials_data()
    {
        QTest::addColumn<QString>("storedUrlSuffix");
        QTest::addColumn<QString>("storedDb");
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<bool>("keptStored");
        // Stored are the address plus "/" and "WEFT " with a trailing blank; configured are the
        // bare address and "weft". The comparison must see these as the same connection.
        QTest::newRow("trailing slash and capitals match") << "/"
                                                           << "WEFT " << password << true << true;
        QTest::newRow("another database is not used") << ""
                                                      << "other" << password << false << true;
        QTest::newRow("no longer valid: removed") << ""
                                                  << "weft"
                                                  << "old-password" << false << false;
    }
    void storedOdooCredentials()
    {
        QFETCH(QString, storedUrlSuffix);
        QFETCH(QString, storedDb);
        QFETCH(QString, storedKey);
        QFETCH(bool, connects);
        QFETCH(bool, keptStored);
        await(storeOdooCredentials(storage(), storedKey, QString::number(m_uid),
                                   m_odoo->url().toString() + storedUrlSuffix, storedDb));
        auto viewModel = makeViewModel(odooConnection());
        await(viewModel->checkCrmCredentials());

        QCOMPARE(viewModel->isCrmConnected(), connects);
        // Holds for the rejected password as well: the user has not tried to sign in, so the check
        // stays silent.
        QVERIFY(!viewModel->errorMessage());
        QCOMPARE(storedOdoo().has_value(), keptStored);
        const auto odoo = registeredOdoo();
        QCOMPARE(odoo && odoo->hasCredentials(), connects);
        // The service works with the configured address, not with the stored spelling that has the
        // extra slash.
        if (connects)
            QCOMPARE(odoo->url(), m_odoo->url().toString());
        // The mismatch is settled by comparing names alone, so the stored password does not go to
        // the server for a database it was not meant for.
        if (storedDb == QStringLiteral("other"))
            QCOMPARE(m_odoo->server().requests().size(), 0);
    }

    void registeredConnectorThatNoLongerWorksIsCleared()
    {
        await(storeOdooCredentials(storage(), QStringLiteral("old-password"),
                                   QString::number(m_uid), m_odoo->url().toString(),
                                   m_odoo->dbName()));
        const OdooConnector odoo;
        // Registers a connection from credentials the server will reject, so the check starts with
        // an active connection instead of none.
        registerCrmConnection(odoo, odoo.open(*storedOdoo(), odooConnection()));
        auto viewModel = makeViewModel(odooConnection());
        await(viewModel->checkCrmCredentials());
        QVERIFY(!viewModel->isCrmConnected());
        // The service object itself stays registered and only loses its credentials, so code that
        // still holds it sees that it is no longer usable. A null here would crash the test.
        QVERIFY(!registeredOdoo()->hasCredentials());
        QVERIFY(!storedOdoo());
    }

    void shopifyAttempt_data()
    {
        QTest::addColumn<bool>("withClientId");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("expectedError");
        QTest::newRow("authorised") << true << false << QString();
        QTest::newRow("no client id") << false << false << ShopifyConnector::clientIdMissingMessage;
        QTest::newRow("cancelled") << true << true << QStringLiteral("Authentication cancelled");
    }
    void shopifyAttempt()
    {
        QFETCH(bool, withClientId);
        QFETCH(bool, cancel);
        QFETCH(QString, expectedError);
        Json connection = shopifyConnection();
        if (!withClientId)
            connection.erase("clientId");
        m_browser->userCancels = cancel;
        auto viewModel = makeViewModel(connection);
        QVERIFY(viewModel->signsInThroughBrowser());

        await(viewModel->signIn());

        QVERIFY(!viewModel->isBusy());
        const std::optional<StoredCredentials> stored = storedShopify();
        if (!expectedError.isEmpty()) {
            QCOMPARE(viewModel->errorMessage().value_or(QString()), expectedError);
            QVERIFY(!viewModel->isCrmConnected());
            QVERIFY(!stored);
            QVERIFY(!registeredShopify());
            // A missing client id has to be noticed before the browser is opened, hence no
            // authorisation address; a cancelled sign-in has opened it once.
            QCOMPARE(m_browser->authUrls.size(), withClientId ? 1 : 0);
            return;
        }
        QVERIFY2(!viewModel->errorMessage(),
                 qPrintable(viewModel->errorMessage().value_or(QString())));
        QVERIFY(viewModel->isCrmConnected());
        QVERIFY(stored);
        QCOMPARE(stored->value(ShopifyConnector::shopDomainKey), m_shop->shopDomain());
        QCOMPARE(stored->value(ShopifyConnector::scopeKey), ShopifyOAuthService::scopes);
        const auto store = registeredShopify();
        QVERIFY(store && store->hasAccessToken());
        QCOMPARE(store->shopDomain(), m_shop->shopDomain());
        QVERIFY(await(store->validateCredentials()));

        // The next main window finds the stored token and skips the form.
        auto next = makeViewModel(connection);
        // With the active connection dropped, the second view model can connect only through the
        // token in secure storage.
        unregisterCrmConnection();
        await(next->checkCrmCredentials());
        QVERIFY(next->isCrmConnected());
    }

    // The fake shop issued this token itself, so the only thing that speaks against using it is
    // the other shop's domain stored beside it.
    void storedShopifyTokenForAnotherShopIsNotUsed()
    {
        await(storeShopifyCredentials(storage(), m_shop->issueAccessToken(),
                                      QStringLiteral("old-shop.myshopify.com")));
        auto viewModel = makeViewModel(shopifyConnection());
        await(viewModel->checkCrmCredentials());
        QVERIFY(!viewModel->isCrmConnected());
        QVERIFY(!registeredShopify());
    }

    void closingDuringAnAttemptIsSafe()
    {
        // Holds the server's answer back, so the view model can be destroyed at a known moment:
        // after the request arrived and before its reply.
        auto gate = std::make_shared<ResponseGate>();
        m_odoo->server().route(
            "POST", QStringLiteral("/web/session/authenticate"),
            FakeResponse::json(
                Json { { "jsonrpc", "2.0" }, { "id", 1 }, { "result", Json { { "uid", m_uid } } } })
                .heldBy(gate));
        auto viewModel = makeViewModel(odooConnection());
        auto attempt = capture(login(*viewModel, QStringLiteral("admin"), password));
        // Waits until the request is really held. Destroying the view model earlier would test a
        // different case, an attempt that has not reached the server.
        QTRY_COMPARE(gate->heldCount(), 1);
        viewModel.reset();
        gate->release();
        QVERIFY(await(std::move(attempt)).ok());
        // The sign-in finished after its form went: the connection still counts.
        QVERIFY(registeredOdoo());
    }

    void links()
    {
        // The host name is one that Docker containers use for their host machine. Outside a
        // container the link has to point to localhost instead, as checked below. "Odoo" with a
        // capital shows that the type's spelling does not matter.
        auto viewModel = makeViewModel(Json { { "crmType", "Odoo" },
                                              { "url", "http://host.docker.internal:8069/" },
                                              { "dbName", "weft" } });
        QCOMPARE(viewModel->connectionLine(), QStringLiteral("ODOO - weft"));
        viewModel->openConnectionLink();
        viewModel->openCrmConfiguration();
        QCOMPARE(m_opened.size(), 2);
        QCOMPARE(m_opened.at(0).host(), QStringLiteral("localhost"));
        QVERIFY(m_opened.at(1).toString().endsWith(QStringLiteral("/dashboard/crm")));

        // Only web addresses become links; a file address from the configuration must not be
        // offered for opening.
        auto notWeb
            = makeViewModel(Json { { "crmType", "odoo" }, { "url", "file:///etc/passwd" } });
        QVERIFY(!notWeb->connectionLink());
        auto shop = makeViewModel(shopifyConnection());
        QCOMPARE(shop->connectionLine(), QStringLiteral("SHOPIFY - ") + m_shop->shopDomain());
        QCOMPARE(shop->connectionLink(),
                 std::optional(QUrl(QStringLiteral("https://") + m_shop->shopDomain())));
        // Without connection data there is nothing to sign in to, so no form appears and the line
        // falls back to "CRM" with an empty name.
        auto none = makeViewModel(std::nullopt);
        QVERIFY(!none->needsLoginForm());
        QCOMPARE(none->connectionLine(), QStringLiteral("CRM - "));
    }
};

QTEST_GUILESS_MAIN(TestCrmConnection)
#include "tst_crmconnection.moc"
