#include "FakeHttpServer.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "app/ErrorHooks.h"
#include "app/ErrorSink.h"
#include "app/MarbleweftApplication.h"
#include "app/ServiceLocator.h"
#include "backend/BackendApiClient.h"
#include "common/ErrorZone.h"
#include "reporting/ErrorReportingService.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(lcTestToolkit, "marbleweft.test.toolkit")
// Where the web engine logs a page's console when the page has no handling of its own.
Q_LOGGING_CATEGORY(lcPageConsole, "js")

namespace {

QCoro::Task<> failingLater()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5);
    co_await timer;
    throw std::runtime_error("lost connection");
}

} // namespace

class TestErrorZone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_reported.clear();
        ErrorZone::setHandler(
            [this](const QString &error, const QString &) { m_reported << error; });
    }

    void detachedTaskFailureIsPrintedAndReported()
    {
        QTest::ignoreMessage(QtWarningMsg, "[ErrorReporting] Uncaught error: lost connection");
        launch(failingLater());
        QTRY_COMPARE(m_reported, QStringList { QStringLiteral("lost connection") });
    }

    void eventHandlerFailureKeepsTheProgramRunning()
    {
        QTest::ignoreMessage(QtWarningMsg, "[ErrorReporting] Uncaught error: handler failed");
        QTimer::singleShot(0, this, [] { throw std::runtime_error("handler failed"); });
        QTRY_COMPARE(m_reported, QStringList { QStringLiteral("handler failed") });
        bool stillRunning = false;
        QTimer::singleShot(0, this, [&] { stillRunning = true; });
        QTRY_VERIFY(stillRunning);
    }

    void hooksReportOnlyOnceTheRegistryHoldsTheService()
    {
        ErrorZone::setHandler(reportZoneError);
        QTest::ignoreMessage(QtWarningMsg, "[ErrorReporting] Uncaught error: too early");
        launch(failingWith("too early"));
        QCoreApplication::processEvents();

        setupServiceLocatorWithBackend();
        auto reporting = serviceLocator().get<ErrorReportingService>();
        QVERIFY(reporting->bufferedReports().isEmpty());

        QTest::ignoreMessage(QtWarningMsg, "[ErrorReporting] Uncaught error: later");
        launch(failingWith("later"));
        reportFrameworkError(QStringLiteral("paint"), QStringLiteral("toolkit failed"),
                             std::nullopt);
        QCOMPARE(reporting->bufferedReports().size(), 2);
        const auto &zone = reporting->bufferedReports().at(0);
        QCOMPARE(zone.value("context", ""), "Uncaught async error");
        QCOMPARE(zone.value("severity", ""), "error");
        QCOMPARE(reporting->bufferedReports().at(1).value("severity", ""), "critical");
        serviceLocator().reset();
    }

    // The hook as main installs it: critical messages are printed by the
    // handler that was there before and reported with severity "critical";
    // warnings are only printed.
    void toolkitMessagesAreReported()
    {
        installErrorHooks();
        setupServiceLocatorWithBackend();
        auto reporting = serviceLocator().get<ErrorReportingService>();

        QTest::ignoreMessage(QtCriticalMsg, "paint device gone");
        qCCritical(lcTestToolkit) << "paint device gone";
        QTest::ignoreMessage(QtWarningMsg, "only a warning");
        qWarning("only a warning");
        QTest::ignoreMessage(QtCriticalMsg, "Uncaught TypeError: a shop's script");
        qCCritical(lcPageConsole) << "Uncaught TypeError: a shop's script";

        QCOMPARE(reporting->bufferedReports().size(), 1);
        const auto &report = reporting->bufferedReports().first();
        QCOMPARE(report.value("severity", ""), "critical");
        QCOMPARE(report.value("message", ""), "paint device gone");
        QVERIFY(QString::fromStdString(report.value("context", ""))
                    .startsWith(QLatin1String("marbleweft.test.toolkit")));
        serviceLocator().reset();
    }

    // A message logged by another thread reaches the registry and the report
    // buffer only on the interface thread.
    void toolkitMessagesFromOtherThreadsAreForwarded()
    {
        installErrorHooks();
        setupServiceLocatorWithBackend();
        auto reporting = serviceLocator().get<ErrorReportingService>();

        QTest::ignoreMessage(QtCriticalMsg, "worker failed");
        std::thread worker([] { qCritical("worker failed"); });
        worker.join();
        QVERIFY(reporting->bufferedReports().isEmpty()); // nothing touched from the worker
        QTRY_COMPARE(reporting->bufferedReports().size(), 1);
        QCOMPARE(reporting->bufferedReports().first().value("message", ""), "worker failed");
        serviceLocator().reset();
    }

    // Reports buffered when the program is told to quit still leave: the quit
    // waits for the flush while the event loop runs.
    void quitWaitsForTheLastReports()
    {
        FakeHttpServer server;
        server.route("POST", QStringLiteral("/api/error-reports"),
                     FakeResponse::json({ { "success", true } }));
        auto reporting = registerReporting(server);
        reporting->reportError(std::nullopt, QStringLiteral("last words"), QStringLiteral("error"));

        auto *app = static_cast<MarbleweftApplication *>(QCoreApplication::instance());
        app->setBeforeQuit(&ErrorSink::flushBeforeQuit, 10s);
        QCOMPARE(runUntilQuit(), 0);
        QCOMPARE(server.requestCount(QStringLiteral("/api/error-reports")), 1);
        QVERIFY(reporting->bufferedReports().isEmpty());
        serviceLocator().reset();
    }

    // A server that does not answer holds the quit up for the limit only.
    void quitWaitsNoLongerThanItsLimit()
    {
        FakeHttpServer server;
        auto gate = std::make_shared<ResponseGate>();
        server.route("POST", QStringLiteral("/api/error-reports"),
                     FakeResponse::json({ { "success", true } }).heldBy(gate));
        auto reporting = registerReporting(server);
        reporting->reportError(std::nullopt, QStringLiteral("unheard"), QStringLiteral("error"));

        auto *app = static_cast<MarbleweftApplication *>(QCoreApplication::instance());
        app->setBeforeQuit(&ErrorSink::flushBeforeQuit, 50ms);
        QCOMPARE(runUntilQuit(), 0);
        QCOMPARE(server.requestCount(QStringLiteral("/api/error-reports")), 1);
        QCOMPARE(gate->heldCount(), 1);
        serviceLocator().reset();
    }

private:
    std::shared_ptr<ErrorReportingService> registerReporting(FakeHttpServer &server)
    {
        auto client = std::make_shared<BackendApiClient>(server.url(),
                                                         std::make_unique<InMemorySecureStore>());
        await(client->saveTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        serviceLocator().registerSingleton<BackendApiClient>(client);
        auto reporting = std::make_shared<ErrorReportingService>(client.get());
        serviceLocator().registerSingleton<ErrorReportingService>(reporting);
        return reporting;
    }

    // Runs the program's event loop and asks it to quit at once; gives the
    // loop's exit code (2 when it had to be stopped after ten seconds).
    static int runUntilQuit()
    {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        stuck.start(10s);
        return QCoreApplication::exec();
    }

    static QCoro::Task<> failingWith(const char *message)
    {
        throw std::runtime_error(message);
        co_return;
    }

    QStringList m_reported;
};

int main(int argc, char *argv[])
{
    MarbleweftApplication app(argc, argv);
    TestErrorZone test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorzone.moc"
