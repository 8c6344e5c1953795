#include "FakeHttpServer.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "reporting/ErrorReportingService.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

using json = nlohmann::ordered_json;
using namespace std::chrono_literals;

class TestErrorReporting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bufferKeepsTheNewest50();
    void infoReportsNeedTheFlag_data();
    void infoReportsNeedTheFlag();
    void recordsAreCut_data();
    void recordsAreCut();
    void recordShape();
    void credentialsAreRedacted_data();
    void credentialsAreRedacted();
    void longTokenLikeTextIsScrubbedWithoutFreezing_data();
    void longTokenLikeTextIsScrubbedWithoutFreezing();
    void flushWithoutTokenKeepsEverything();
    void flushSendsAndEmpties();
    void failedFlushReturnsBehindNewerReports();
    void timerFlushesUntilStopped();
    void disposeSendsWhatIsLeft();

private:
    void signIn() { await(m_client->saveTokens("access-token-123", "refresh-token-456")); }
    QStringList messages() const;

    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<BackendApiClient> m_client;
    std::unique_ptr<ErrorReportingService> m_service;
};

void TestErrorReporting::init()
{
    m_server = std::make_unique<FakeHttpServer>();
    m_server->route("POST", QStringLiteral("/api/error-reports"),
                    FakeResponse::json({ { "success", true } }));
    m_client = std::make_unique<BackendApiClient>(m_server->url(),
                                                  std::make_unique<InMemorySecureStore>());
    m_service = std::make_unique<ErrorReportingService>(m_client.get());
}

void TestErrorReporting::cleanup()
{
    m_service.reset();
    m_client.reset();
    m_server.reset();
}

QStringList TestErrorReporting::messages() const
{
    QStringList result;
    for (const json &report : m_service->bufferedReports())
        result.append(QString::fromStdString(report["message"].get<std::string>()));
    return result;
}

void TestErrorReporting::bufferKeepsTheNewest50()
{
    for (int i = 1; i <= 51; ++i)
        m_service->reportError(std::nullopt, QString::number(i), "error");
    QCOMPARE(m_service->bufferedReports().size(), 50);
    QCOMPARE(messages().first(), QStringLiteral("2"));
    QCOMPARE(messages().last(), QStringLiteral("51"));
}

void TestErrorReporting::infoReportsNeedTheFlag_data()
{
    QTest::addColumn<QString>("severity");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("kept");

    QTest::newRow("info, flag off") << "info" << false << false;
    QTest::newRow("info, flag on") << "info" << true << true;
    QTest::newRow("warning, flag off") << "warning" << false << true;
    QTest::newRow("critical, flag off") << "critical" << false << true;
}

void TestErrorReporting::infoReportsNeedTheFlag()
{
    QFETCH(QString, severity);
    QFETCH(bool, flag);
    m_service->setIncludeInfoReports(flag);
    m_service->reportError(std::nullopt, "m", severity);
    QTEST(m_service->bufferedReports().size() == 1, "kept");
}

void TestErrorReporting::recordsAreCut_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");

    QTest::newRow("message of 1001") << "message" << 1001 << 1000;
    QTest::newRow("message of 1000") << "message" << 1000 << 1000;
    QTest::newRow("stack trace of exactly 10000") << "stackTrace" << 10000 << 10000;
    QTest::newRow("stack trace of 10001") << "stackTrace" << 10001 << 10000;
    QTest::newRow("context of 501") << "context" << 501 << 500;
}

void TestErrorReporting::recordsAreCut()
{
    QFETCH(QString, key);
    QFETCH(int, length);
    // UTF-16 units count: "é" is one, as the backend's limits mean.
    const QString text(length, QChar(u'é'));
    m_service->reportError(key == "context" ? std::optional(text) : std::nullopt,
                           key == "message" ? text : QStringLiteral("m"), "error",
                           key == "stackTrace" ? std::optional(text) : std::nullopt);
    const json &report = m_service->bufferedReports().first();
    QTEST(int(QString::fromStdString(report[key.toStdString()].get<std::string>()).size()), "kept");
}

void TestErrorReporting::recordShape()
{
    m_service->reportError(std::nullopt, "before init", "error");
    m_service->init();
    m_service->reportError("Saving product", "after init", "critical", "#0 main");

    const json first = m_service->bufferedReports().at(0);
    QCOMPARE(first.dump(),
             json({ { "source", "desktop" },
                    { "severity", "error" },
                    { "message", "before init" },
                    { "environment", json::object() },
                    { "metadata", first["metadata"] } })
                 .dump());

    const json second = m_service->bufferedReports().at(1);
    QStringList keys;
    for (const auto &[key, value] : second.items())
        keys.append(QString::fromStdString(key));
    QCOMPARE(keys,
             (QStringList { "source", "severity", "message", "stackTrace", "context", "environment",
                            "metadata" }));
    QCOMPARE(second["environment"]["platform"], "macos");
    QCOMPARE(second["environment"]["qtVersion"], qVersion());
    QVERIFY(second["environment"].contains("osVersion"));
    QVERIFY(second["environment"].contains("locale"));
    static const QRegularExpression localTime(
        QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)"));
    const QString timestamp
        = QString::fromStdString(second["metadata"]["timestamp"].get<std::string>());
    QVERIFY2(localTime.match(timestamp).hasMatch(), qPrintable(timestamp));
}

void TestErrorReporting::credentialsAreRedacted_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("secret");

    QTest::newRow("held access token") << "token access-token-123 rejected"
                                       << "access-token-123";
    QTest::newRow("held refresh token") << "refresh-token-456"
                                        << "refresh-token-456";
    QTest::newRow("bearer header") << "Authorization: Bearer abc.def-ghi"
                                   << "abc.def-ghi";
    QTest::newRow("json member") << R"({"refreshToken": "r-secret-1", "x": 1})"
                                 << "r-secret-1";
    QTest::newRow("password field") << "password=hunter22&email=a"
                                    << "hunter22";
    QTest::newRow("temporary token") << R"(tempToken: "tmp-secret")"
                                     << "tmp-secret";
    QTest::newRow("callback code") << "marbleweft://cb?code=c0de-secret&state=s"
                                   << "c0de-secret";
    QTest::newRow("jwt") << "got eyJhbGciOiJIUzI1.eyJzdWIiOiIxMjM0.sig_nature here"
                         << "eyJhbGciOiJIUzI1.eyJzdWIiOiIxMjM0.sig_nature";
}

void TestErrorReporting::credentialsAreRedacted()
{
    QFETCH(QString, message);
    QFETCH(QString, secret);
    signIn();
    m_service->reportError(message, message, "error", message);
    const QString dumped = QString::fromStdString(m_service->bufferedReports().first().dump());
    const QString leaks = leakedSecrets(dumped, { secret });
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
    QVERIFY(dumped.contains(QLatin1String("[redacted]")));
}

void TestErrorReporting::longTokenLikeTextIsScrubbedWithoutFreezing_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("JWT headers") << "eyJhbGciOiJIUzI1NiJ9";
    QTest::newRow("JWT headers and bodies") << "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0";
    QTest::newRow("bearer words") << "Bearer Bearer ";
    QTest::newRow("named secrets") << "password:\"password= ";
    QTest::newRow("callback queries") << "?code=&state=";
}

// A long error text full of token-like runs: each record is kept within the
// same moment as any other, not after seconds with the window frozen. The
// limit is a guard against a freeze, far above the few milliseconds this takes.
void TestErrorReporting::longTokenLikeTextIsScrubbedWithoutFreezing()
{
    QFETCH(QString, unit);
    QString text;
    while (text.size() < 600000)
        text += unit;
    QElapsedTimer clock;
    clock.start();
    m_service->reportError(text, text, "error", text);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
    QCOMPARE(m_service->bufferedReports().size(), 1);
}

void TestErrorReporting::flushWithoutTokenKeepsEverything()
{
    m_service->reportError(std::nullopt, "m", "error");
    await(m_service->flush());
    QCOMPARE(m_service->bufferedReports().size(), 1);
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/error-reports")), 0);
}

void TestErrorReporting::flushSendsAndEmpties()
{
    signIn();
    for (int i = 0; i < 3; ++i)
        m_service->reportError(std::nullopt, QString::number(i), "error");
    await(m_service->flush());
    QVERIFY(m_service->bufferedReports().isEmpty());
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/error-reports")), 1);
    const json body = m_server->requests().last().json();
    QCOMPARE(body["errors"].size(), 3u);
    QCOMPARE(body["errors"][2]["message"], "2");

    await(m_service->flush()); // nothing left: nothing sent
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/error-reports")), 1);
}

void TestErrorReporting::failedFlushReturnsBehindNewerReports()
{
    signIn();
    m_server->route("POST", QStringLiteral("/api/error-reports"),
                    FakeResponse::json({ { "message", "down" } }, 500).withDelay(100ms));
    for (int i = 0; i < 20; ++i)
        m_service->reportError(std::nullopt, QStringLiteral("old %1").arg(i), "error");

    auto flushing = m_service->flush();
    QVERIFY(m_service->bufferedReports().isEmpty()); // emptied before sending
    for (int i = 0; i < 45; ++i)
        m_service->reportError(std::nullopt, QStringLiteral("new %1").arg(i), "error");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[ErrorReporting\\] Flush failed: "));
    await(std::move(flushing));

    const QStringList kept = messages();
    QCOMPARE(kept.size(), 50);
    QCOMPARE(kept.at(0), QStringLiteral("new 0"));
    QCOMPARE(kept.at(44), QStringLiteral("new 44"));
    QCOMPARE(kept.mid(45), (QStringList { "old 0", "old 1", "old 2", "old 3", "old 4" }));
}

void TestErrorReporting::timerFlushesUntilStopped()
{
    signIn();
    QCOMPARE(ErrorReportingService::defaultFlushInterval, 30000ms);
    m_service->setFlushInterval(20ms);
    m_service->start();
    QVERIFY(m_service->isStarted());
    m_service->reportError(std::nullopt, "one", "error");
    QTRY_COMPARE(m_server->requestCount(QStringLiteral("/api/error-reports")), 1);

    m_service->stop();
    QVERIFY(!m_service->isStarted());
    // No timer of the service is left to fire.
    for (const QTimer *timer : m_service->findChildren<QTimer *>())
        QVERIFY(!timer->isActive());
    m_service->reportError(std::nullopt, "two", "error");
    QCoreApplication::processEvents();
    QCOMPARE(m_server->requestCount(QStringLiteral("/api/error-reports")), 1);
}

void TestErrorReporting::disposeSendsWhatIsLeft()
{
    signIn();
    m_service->start();
    m_service->reportError(std::nullopt, "last words", "critical");
    m_service->dispose();
    QVERIFY(!m_service->isStarted());
    QTRY_COMPARE(m_server->requestCount(QStringLiteral("/api/error-reports")), 1);
    QTRY_VERIFY(m_service->bufferedReports().isEmpty());
}

QTEST_GUILESS_MAIN(TestErrorReporting)
#include "tst_errorreporting.moc"
