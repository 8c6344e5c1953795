#include "FakeHttpServer.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "reporting/AnalyticsService.h"

#include <QtTest>

using json = nlohmann::ordered_json;

class TestAnalytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fetchConsent_data();
    void fetchConsent();
    void noEventWithoutConsent();
    void sessionStartEvent();
    void unreadableVersionGivesShortEnvironmentForGood();
    void failedSendIsOnlyPrinted();

private:
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<BackendApiClient> m_client;
};

void TestAnalytics::init()
{
    m_server = std::make_unique<FakeHttpServer>();
    m_server->route("POST", QStringLiteral("/api/analytics/track"),
                    FakeResponse::json({ { "success", true } }));
    m_client = std::make_unique<BackendApiClient>(m_server->url(),
                                                  std::make_unique<InMemorySecureStore>());
}

void TestAnalytics::cleanup()
{
    // The client goes before the server it talks to.
    m_client.reset();
    m_server.reset();
}

void TestAnalytics::fetchConsent_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("accepted") << QByteArray(
        R"({"consentRequired":false,"consent":{"analytics":{"accepted":true}}})")
                              << 200 << true;
    QTest::newRow("refused") << QByteArray(R"({"consent":{"analytics":{"accepted":false}}})") << 200
                             << false;
    QTest::newRow("accepted as text is not accepted")
        << QByteArray(R"({"consent":{"analytics":{"accepted":"true"}}})") << 200 << false;
    QTest::newRow("no consent member") << QByteArray("{}") << 200 << false;
    QTest::newRow("server failure") << QByteArray() << 500 << false;
}

void TestAnalytics::fetchConsent()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    m_server->route("GET", QStringLiteral("/api/auth/consent"),
                    FakeResponse::text(body, "application/json", status));
    AnalyticsService analytics(m_client.get());
    // Starts from a yes, so the rows that expect false show that the fetch replaces an older
    // consent, even when the server fails.
    analytics.setConsent(true);
    // QTEST compares with the named column of the current row, which is why "accepted" is not
    // fetched above.
    QTEST(await(analytics.fetchConsent()), "accepted");
    QTEST(analytics.hasConsent(), "accepted");
}

void TestAnalytics::noEventWithoutConsent()
{
    // Consent is never set here, so this also checks that a new service starts without it. The
    // await must still finish although nothing is sent.
    AnalyticsService analytics(m_client.get());
    await(analytics.trackSessionStart());
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/analytics/track")), 0);
}

void TestAnalytics::sessionStartEvent()
{
    AnalyticsService analytics(m_client.get(), [] {
        return Environment::VersionInfo { "1.2.0", "42" };
    });
    analytics.setConsent(true);
    await(analytics.trackSessionStart());
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/analytics/track")), 1);
    const json body = m_server->requests().last().json();
    QCOMPARE(body["event"], "session_start");
    QCOMPARE(body["source"], "desktop");
    const json &environment = body["environment"];
    QCOMPARE(environment["platform"], "macos");
    QCOMPARE(environment["appVersion"], "1.2.0");
    QCOMPARE(environment["buildNumber"], "42");
    QVERIFY(environment.contains("osVersion") && environment.contains("locale"));
}

void TestAnalytics::unreadableVersionGivesShortEnvironmentForGood()
{
    int reads = 0;
    AnalyticsService analytics(m_client.get(), [&reads]() -> Environment::VersionInfo {
        if (++reads == 1)
            throw std::runtime_error("no version");
        return { "1.2.0", "42" };
    });
    analytics.setConsent(true);
    await(analytics.trackSessionStart());
    await(analytics.trackSessionStart());
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/analytics/track")), 2);
    for (const FakeRequest &request : m_server->requests()) {
        const json environment = request.json()["environment"];
        QStringList keys;
        for (const auto &[key, value] : environment.items())
            keys.append(QString::fromStdString(key));
        QCOMPARE(keys, (QStringList { "platform", "locale" }));
    }
    QCOMPARE(reads, 1);
}

void TestAnalytics::failedSendIsOnlyPrinted()
{
    m_server->route("POST", QStringLiteral("/api/analytics/track"), FakeResponse::json({}, 500));
    AnalyticsService analytics(m_client.get());
    analytics.setConsent(true);
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression("^\\[AnalyticsService\\] Failed to track session_start: "));
    await(analytics.trackSessionStart());
}

QTEST_GUILESS_MAIN(TestAnalytics)
#include "tst_analytics.moc"
