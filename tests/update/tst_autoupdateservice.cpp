/*
 * Checks how the update service compares versions, when it reports an update and emits changed,
 * and which addresses it accepts for a browser. The service takes one function at construction
 * that gives the installed version, and another with each check that fetches the latest version as
 * JSON. Two tests fetch through a real API client from a fake backend, while others pass a
 * coroutine with a fixed answer. Each check is awaited, so its outcome is in place before the
 * assertions read the service's state.
 */
#include "FakeBackend.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;

class TestAutoUpdateService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparesVersions_data();
    void comparesVersions();
    void checksAgainstBackend_data();
    void checksAgainstBackend();
    void failedCheckChangesNothing();
    void withoutInstalledVersionNoCheck();
    void dismissHidesUntilNextFinding();
    void opensOnlyWebAddresses_data();
    void opensOnlyWebAddresses();
};

// The sign column is -1 when a is older than b, 0 when they are equal and 1 when a is newer.
void TestAutoUpdateService::comparesVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("missing piece is zero") << "1.2"
                                           << "1.2.0" << 0;
    QTest::newRow("patch newer") << "1.2"
                                 << "1.2.1" << -1;
    QTest::newRow("numbers, not text") << "1.10.0"
                                       << "1.9.9" << 1;
    // Split at the dots, the last piece is "3+4", which is not a whole number and counts as 0, so
    // both sides read as 1.2.0.
    QTest::newRow("build suffix counts as zero") << "1.2.3+4"
                                                 << "1.2.0" << 0;
    // The piece "3-beta" counts as 0 too, so 2.0.0 is older than 2.0.1 even though the text says
    // 3.
    QTest::newRow("pre-release suffix counts as zero") << "2.0.3-beta"
                                                       << "2.0.1" << -1;
    QTest::newRow("longer list newer") << "1.0.0"
                                       << "1.0.0.1" << -1;
    QTest::newRow("major decides") << "3.0"
                                   << "2.99.99" << 1;
    QTest::newRow("empty pieces are zero") << "1..2"
                                           << "1.0.2" << 0;
    // The second piece is too large for an integer and falls back to 0 instead of wrapping round,
    // which leaves 1.0 against 1.0.
    QTest::newRow("huge piece is not a number") << "1.99999999999999999999999"
                                                << "1.0" << 0;
}

void TestAutoUpdateService::comparesVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = AutoUpdateService::compareVersionsForTesting(a, b);
    // The size of the result carries no meaning, so it is reduced to -1, 0 or 1 before comparing.
    QCOMPARE((result > 0) - (result < 0), sign);
    const int reverse = AutoUpdateService::compareVersionsForTesting(b, a);
    // Swapping the arguments has to flip the sign: "1.2" against "1.2.1" gives -1, and the other
    // way round gives 1.
    QCOMPARE((reverse > 0) - (reverse < 0), -sign);
}

void TestAutoUpdateService::checksAgainstBackend_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("downloadUrl");
    QTest::newRow("same version") << "1.2"
                                  << R"({"version":"1.2.0","downloadUrl":"https://x.example/d"})"
                                  << false << "https://x.example/d";
    QTest::newRow("newer version") << "1.2"
                                   << R"({"version":"1.2.1","downloadUrl":"https://x.example/d"})"
                                   << true << "https://x.example/d";
    QTest::newRow("older backend version") << "1.10.0"
                                           << R"({"version":"1.9.9"})" << false << "";
    // The address is taken over even when the answer has no version and so no update can be found.
    QTest::newRow("no version") << "1.0.0"
                                << R"({"downloadUrl":"https://x.example/d"})" << false
                                << "https://x.example/d";
    // A missing address does not hold back the finding, so the banner can be visible with no
    // download address to offer.
    QTest::newRow("newer without download address") << "1.0.0"
                                                    << R"({"version":"2.0.0"})" << true << "";
}

void TestAutoUpdateService::checksAgainstBackend()
{
    QFETCH(QString, installed);
    QFETCH(QString, answer);
    QFETCH(bool, available);
    QFETCH(QString, downloadUrl);

    FakeBackend backend;
    backend.setLatestVersion(Json::parse(answer.toStdString()));
    BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
    AutoUpdateService service([installed] { return std::optional<QString>(installed); });
    QSignalSpy changed(&service, &AutoUpdateService::changed);

    QCOMPARE(await(service.checkForUpdates([&client] { return client.getLatestVersion(); })),
             available);
    QCOMPARE(service.updateAvailable(), available);
    QCOMPARE(service.bannerVisible(), available);
    // The signal marks a finding. A check that finds nothing newer emits none, even though it may
    // have stored a download address.
    QCOMPARE(changed.size(), available ? 1 : 0);
    // value_or makes a missing address equal to an empty one, which is how the rows with ""
    // express that there is none.
    QCOMPARE(service.downloadUrl().value_or(QString()), downloadUrl);
    QCOMPARE(service.currentVersion().value_or(QString()), installed);
}

void TestAutoUpdateService::failedCheckChangesNothing()
{
    FakeBackend backend;
    BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
    AutoUpdateService service([] { return std::optional<QString>(QStringLiteral("1.0.0")); });
    backend.setLatestVersion(
        Json { { "version", "1.1.0" }, { "downloadUrl", "https://x.example/a" } });
    auto fetch = [&client] { return client.getLatestVersion(); };
    // This first success sets the state that the two failing checks below must leave alone.
    QVERIFY(await(service.checkForUpdates(fetch)));

    // The version is a number here, not a string. The whole answer is refused, so its address
    // ending in /b is not taken over either.
    backend.setLatestVersion(Json { { "version", 2 }, { "downloadUrl", "https://x.example/b" } });
    QVERIFY(!await(service.checkForUpdates(fetch)));
    backend.setMalformed(QStringLiteral("/api/config/app-version"));
    QVERIFY(!await(service.checkForUpdates(fetch)));
    // A false result means that this check found nothing. It does not withdraw the earlier
    // finding.
    QVERIFY(service.updateAvailable());
    QCOMPARE(service.latestVersion().value_or(QString()), QStringLiteral("1.1.0"));
    QCOMPARE(service.downloadUrl().value_or(QString()), QStringLiteral("https://x.example/a"));
}

void TestAutoUpdateService::withoutInstalledVersionNoCheck()
{
    AutoUpdateService service([] { return std::optional<QString>(); });
    bool fetched = false;
    // The explicit return type makes this lambda a coroutine. Its 9.9.9 would beat an ordinary
    // installed version, and the flag shows whether it ran at all.
    auto fetch = [&fetched]() -> QCoro::Task<Json> {
        fetched = true;
        co_return Json { { "version", "9.9.9" } };
    };
    QVERIFY(!await(service.checkForUpdates(fetch)));
    QVERIFY(!fetched);
    QVERIFY(!service.bannerVisible());
}

void TestAutoUpdateService::dismissHidesUntilNextFinding()
{
    AutoUpdateService service([] { return std::optional<QString>(QStringLiteral("1.0.0")); });
    auto fetch = []() -> QCoro::Task<Json> { co_return Json { { "version", "1.0.1" } }; };
    QVERIFY(await(service.checkForUpdates(fetch)));
    QVERIFY(service.bannerVisible());
    // Created after the first check, so it counts the dismissal alone and not the earlier finding.
    QSignalSpy changed(&service, &AutoUpdateService::changed);
    service.dismissUpdate();
    QCOMPARE(changed.size(), 1);
    QVERIFY(!service.bannerVisible());
    QVERIFY(service.updateAvailable());
    // The same version 1.0.1 brings the banner back, so a dismissal lasts until the next check
    // that finds an update, not for that version for good.
    QVERIFY(await(service.checkForUpdates(fetch)));
    QVERIFY(service.bannerVisible());
}

void TestAutoUpdateService::opensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://portal.example.com/download/Marbleweft.dmg" << true;
    // QUrl lower-cases the scheme while parsing, so a capital HTTP still counts as a web address.
    QTest::newRow("http, upper-case scheme") << "HTTP://portal.example.com/d" << true;
    QTest::newRow("file") << "file:///Applications/Calculator.app" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "smb://share/tool.pkg" << false;
    QTest::newRow("relative") << "/download" << false;
    // Three slashes leave the host empty, so the right scheme alone is not enough.
    QTest::newRow("https without host") << "https:///path" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAutoUpdateService::opensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QCOMPARE(AutoUpdateService::browserOpenableUrl(address).has_value(), opens);
}

QTEST_GUILESS_MAIN(TestAutoUpdateService)
#include "tst_autoupdateservice.moc"
