#include "app/ErrorHooks.h"
#include "app/MarbleweftApplication.h"
#include "app/ServiceLocator.h"
#include "reporting/ErrorReportingService.h"
#include "common/ErrorZone.h"

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include <stdexcept>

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
        ErrorZone::setHandler([this](const QString &error, const QString &) { m_reported << error; });
    }

    void detachedTaskFailureIsPrintedAndReported()
    {
        QTest::ignoreMessage(QtWarningMsg, "[ErrorReporting] Uncaught error: lost connection");
        launch(failingLater());
        QTRY_COMPARE(m_reported, QStringList{QStringLiteral("lost connection")});
    }

    void eventHandlerFailureKeepsTheProgramRunning()
    {
        QTest::ignoreMessage(QtWarningMsg, "[ErrorReporting] Uncaught error: handler failed");
        QTimer::singleShot(0, this, [] { throw std::runtime_error("handler failed"); });
        QTRY_COMPARE(m_reported, QStringList{QStringLiteral("handler failed")});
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
        reportFrameworkError(QStringLiteral("paint"), QStringLiteral("toolkit failed"), std::nullopt);
        QCOMPARE(reporting->bufferedReports().size(), 2);
        const auto &zone = reporting->bufferedReports().at(0);
        QCOMPARE(zone.value("context", ""), "Uncaught async error");
        QCOMPARE(zone.value("severity", ""), "error");
        QCOMPARE(reporting->bufferedReports().at(1).value("severity", ""), "critical");
        serviceLocator().reset();
    }

private:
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
