#include "app/MarbleweftApplication.h"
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

private:
    QStringList m_reported;
};

int main(int argc, char *argv[])
{
    MarbleweftApplication app(argc, argv);
    TestErrorZone test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorzone.moc"
