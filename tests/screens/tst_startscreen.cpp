/*
 * Starts the application window against a fake backend and checks which screen it settles on. A
 * case first sets up the backend's answers and stored sign-in, then constructs MarbleweftApp, and
 * polls the current route until start-up has ended. What start-up fetched is read afterwards from
 * the page, the view model, the token store or the backend's request counts. Preparation has to
 * come before the window, because the window begins its start-up without a further call from the
 * test. The last case has no window and drives the lifecycle hook directly.
 */
#include "CrmCredentials.h"
#include "FakeOdoo.h"
#include "ScreenFixture.h"
#include "TestSupport.h"
#include "app/AppInitializer.h"
#include "app/MarbleweftApp.h"
#include "backend/BackendApiClient.h"
#include "common/ServiceLocator.h"
#include "crm/ProductRepository.h"
#include "reporting/ErrorReportingService.h"
#include "storage/SecureStorageService.h"
#include "storage/StorageKeys.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QPointer>
#include <QTest>

using Json = nlohmann::ordered_json;

class TestStartScreen : public QObject
{
    Q_OBJECT

private:
    // Polls the route and returns false at the limit instead of failing, so callers wrap it in
    // QVERIFY. Cases with a 3 s backend delay pass 2500 ms, which makes an arrival proof that the
    // delayed answer was not waited for.
    static bool reaches(MarbleweftApp &window, const QString &route, int limitMs = 5000)
    {
        return waitFor([&] { return window.currentRoute() == route; }, limitMs);
    }

private Q_SLOTS:
    // The limit belongs to AppInitializer, not to a window, so cleanup has to put the default back
    // or it would carry over to whatever runs next. 300 ms lies below the delays used here (400 ms
    // and 3 s), so a slowed request runs into it.
    void init() { AppInitializer::setRequestLimit(std::chrono::milliseconds(300)); }
    void cleanup() { AppInitializer::setRequestLimit(AppInitializer::defaultRequestLimit); }

    void withoutStoredTokenShowsSignInWithoutAsking()
    {
        ScreenFixture fixture;
        MarbleweftApp window;
        QVERIFY(reaches(window, MarbleweftApp::loginRoute));
        // Counted after the sign-in route is reached; before that, a zero would prove nothing.
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/auth/me")), 0);
    }

    void storedTokenOpensMainWindowWithSchemaAndConnection()
    {
        ScreenFixture fixture;
        // One visible and one hidden field: the page's schema must keep "name" and drop "barcode".
        fixture.backend.setFieldSchema(Json {
            { "fieldSchema",
              Json {
                  { "fields",
                    Json::array({ Json { { "name", "name" }, { "visible", true } },
                                  Json { { "name", "barcode" }, { "visible", false } } }) } } } });
        fixture.storeSignIn();
        MarbleweftApp window;
        QVERIFY(reaches(window, MarbleweftApp::homeRoute));
        auto *page = qobject_cast<ProductPage *>(window.currentScreen());
        QVERIFY(page);
        QVERIFY(page->fieldSchema().contains("name"));
        QVERIFY(!page->fieldSchema().contains("barcode"));
        QVERIFY(page->connectionInfo());
        QCOMPARE(page->crmType(), QStringLiteral("odoo"));
        QVERIFY(serviceLocator().get<ErrorReportingService>()->isStarted());
    }

    void storedCrmCredentialsInstallTheDirectConnector_data()
    {
        QTest::addColumn<QString>("storedDb");
        QTest::addColumn<QString>("repository");
        // The backend reports the database as "weft", so "WEFT" also checks that case does not
        // matter. With "other" the stored credentials belong to a different database and the list
        // stays on the backend repository.
        QTest::newRow("same CRM") << "WEFT"
                                  << "OdooDirectRepository";
        QTest::newRow("another database") << "other"
                                          << "BackendRepository";
    }

    void storedCrmCredentialsInstallTheDirectConnector()
    {
        QFETCH(QString, storedDb);
        QFETCH(QString, repository);
        ScreenFixture fixture(false);
        FakeOdoo odoo;
        const qint64 uid = odoo.addUser(QStringLiteral("admin"), QStringLiteral("api-key"));
        const std::string url = odoo.url().toString().toStdString();
        fixture.backend.setCrmConnectionInfo(
            Json { { "configured", true },
                   { "connectionInfo",
                     Json { { "crmType", "odoo" }, { "url", url }, { "dbName", "weft" } } } });
        // The stored address has a trailing slash that the backend's lacks, and the first row
        // still expects a match. Awaited so that the credentials are in storage before the window
        // starts.
        await(storeOdooCredentials(*serviceLocator().get<SecureStorageService>(),
                                   QStringLiteral("api-key"), QString::number(uid),
                                   QString::fromStdString(url) + "/", storedDb));
        fixture.storeSignIn();
        MarbleweftApp window;
        QVERIFY(reaches(window, MarbleweftApp::homeRoute));
        auto *page = qobject_cast<ProductPage *>(window.currentScreen());
        auto *list = qobject_cast<ProductViewModel *>(page->productList());
        QVERIFY(list);
        QCOMPARE(list->repository()->kindName(), repository);
    }

    void companyWithoutCrmAsksForNeither()
    {
        ScreenFixture fixture;
        // Edits a copy of the fixture's own record, so the flag is the one difference from a
        // normal company.
        Json company = fixture.backend.companyRecord();
        company["isCrmConfigured"] = false;
        fixture.backend.setCompany(company);
        fixture.storeSignIn();
        MarbleweftApp window;
        QVERIFY(reaches(window, MarbleweftApp::homeRoute));
        auto *page = qobject_cast<ProductPage *>(window.currentScreen());
        QVERIFY(!page->connectionInfo());
        QVERIFY(page->fieldSchema().empty());
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/config/fields")), 0);
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/config/crm/connection-info")),
                 0);
    }

    void slowSchemaOpensMainWindowWithoutIt()
    {
        ScreenFixture fixture;
        fixture.backend.setFieldSchema(
            Json { { "fieldSchema",
                     Json { { "fields", Json::array({ Json { { "name", "name" } } }) } } } });
        fixture.backend.setSlow(QStringLiteral("/api/config/fields"), std::chrono::seconds(3));
        fixture.storeSignIn();
        MarbleweftApp window;
        // The schema answer takes 3 s, so reaching the home route within 2.5 s means start-up gave
        // up on it at the request limit and went on with an empty schema.
        QVERIFY(reaches(window, MarbleweftApp::homeRoute, 2500));
        QVERIFY(qobject_cast<ProductPage *>(window.currentScreen())->fieldSchema().empty());
    }

    void unconfirmedSignInClearsTokensAndShowsSignIn_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("user request times out") << "slow";
        QTest::newRow("connection dropped") << "dropped";
        QTest::newRow("server error") << "failing";
    }

    void unconfirmedSignInClearsTokensAndShowsSignIn()
    {
        QFETCH(QString, failure);
        ScreenFixture fixture;
        const QString me = QStringLiteral("/api/auth/me");
        // A late answer, a broken connection and a status 500 are different failures, yet none of
        // them confirms the user, so the same outcome is expected.
        if (failure == QLatin1String("slow"))
            fixture.backend.setSlow(me, std::chrono::seconds(3));
        else if (failure == QLatin1String("dropped"))
            fixture.backend.setDropped(me);
        else
            fixture.backend.setFailing(me, 500);
        fixture.storeSignIn();
        MarbleweftApp window;
        QVERIFY(reaches(window, MarbleweftApp::loginRoute, 2500));
        // Polled separately, since the route may change before the stored entry is gone. The
        // client's copy in memory is checked after it.
        QVERIFY(waitFor(
            [&] { return !fixture.store->values.contains(QString(SecureKeys::accessToken)); }));
        QVERIFY(!fixture.client().accessToken());
    }

    void closingDuringStartIsHarmless()
    {
        ScreenFixture fixture;
        fixture.backend.setSlow(QStringLiteral("/api/config/fields"),
                                std::chrono::milliseconds(400));
        fixture.storeSignIn();
        {
            auto *window = new MarbleweftApp;
            window->show();
            // Deleting only once the backend has seen the schema request puts the deletion in the
            // middle of start-up, with a request under way.
            QVERIFY(waitFor([&] {
                return fixture.backend.requestCount(QStringLiteral("/api/config/fields")) > 0;
            }));
            delete window;
        }
        // The condition is never true, so this simply lets 700 ms pass. Both the 300 ms limit and
        // the 400 ms answer fall due in that time, after the window has gone.
        waitFor([] { return false; }, 700);
    }

    void pauseFlushesBufferedReports()
    {
        ScreenFixture fixture;
        fixture.storeSignIn();
        // There is no window here to load the stored sign-in, so the client is made to do it
        // before the report is filed.
        await(fixture.client().loadTokens());
        serviceLocator().get<ErrorReportingService>()->reportError(
            QStringLiteral("test"), QStringLiteral("boom"), QStringLiteral("error"));
        AppInitializer::installLifecycleHook();
        // Calls the handler with the suspended state directly, as a desktop test run is not
        // suspended by the platform.
        AppInitializer::didChangeAppLifecycleState(Qt::ApplicationSuspended);
        QVERIFY(waitFor([&] { return fixture.backend.errorReports().size() == 1; }));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code is included below,
// after the definition.
QTEST_MAIN(TestStartScreen)
#include "tst_startscreen.moc"
