#include "TestSupport.h"

#include "auth/BrowserAuthSession.h"
#include "auth/BrowserWaitDialog.h"
#include "auth/UrlSchemeForwarder.h"
#include "auth/UrlSchemeListener.h"

#include <QApplication>
#include <QFileOpenEvent>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QUrl callbackUrl(QStringLiteral("marbleweft://oauth/callback?code=c0de&state=s1"));

QString uniqueServerName()
{
    return QStringLiteral("marbleweft-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate());
}

BrowserWaitDialog *openWaitDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<BrowserWaitDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestBrowserSignIn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callbackArgumentIsFound_data();
    void callbackArgumentIsFound();
    void secondInstanceForwardsToTheRunningOne();
    void forwardingFailsWithoutRunningInstance();
    void listenerIgnoresForeignAndOversizedMessages();
    void urlOpenEventReachesTheListener();
    void sessionEndsWithTheCallback();
    void cancelEndsTheAttempt();
    void browserThatCannotOpenFails();
};

void TestBrowserSignIn::callbackArgumentIsFound_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QUrl>("expected");

    QTest::newRow("desktop entry call") << QStringList{"marbleweft", callbackUrl.toString()} << callbackUrl;
    QTest::newRow("upper-case scheme")
        << QStringList{"marbleweft", "MARBLEWEFT://oauth/callback?code=1"}
        << QUrl("marbleweft://oauth/callback?code=1");
    QTest::newRow("plain start") << QStringList{"marbleweft"} << QUrl();
    QTest::newRow("other scheme") << QStringList{"marbleweft", "https://example.com/?code=1"} << QUrl();
}

void TestBrowserSignIn::callbackArgumentIsFound()
{
    QFETCH(QStringList, arguments);
    QFETCH(QUrl, expected);
    const auto url = UrlSchemeForwarder::callbackUrlIn(arguments);
    QCOMPARE(url.value_or(QUrl()).toString().toLower(), expected.toString().toLower());
}

void TestBrowserSignIn::secondInstanceForwardsToTheRunningOne()
{
    const QString name = uniqueServerName();
    UrlSchemeListener listener(name);
    QVERIFY(listener.listen());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);

    QVERIFY(UrlSchemeForwarder::forwardToRunningInstance({"marbleweft", callbackUrl.toString()}, name));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toUrl(), callbackUrl);

    QVERIFY(!UrlSchemeForwarder::forwardToRunningInstance({"marbleweft"}, name));
}

void TestBrowserSignIn::forwardingFailsWithoutRunningInstance()
{
    QVERIFY(!UrlSchemeForwarder::forwardToRunningInstance({"marbleweft", callbackUrl.toString()},
                                                          uniqueServerName(),
                                                          std::chrono::milliseconds(200)));
}

void TestBrowserSignIn::listenerIgnoresForeignAndOversizedMessages()
{
    const QString name = uniqueServerName();
    UrlSchemeListener listener(name);
    QVERIFY(listener.listen());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);

    const auto send = [&name](const QByteArray &bytes) {
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(1000));
        QTRY_VERIFY(socket.state() == QLocalSocket::UnconnectedState);
    };
    send("https://evil.example/?code=1\n");
    send(QByteArray(UrlSchemeForwarder::maxUrlBytes + 100, 'a'));
    send("marbleweft://oauth/callback?code=ok\n");
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toUrl(), QUrl("marbleweft://oauth/callback?code=ok"));
}

void TestBrowserSignIn::urlOpenEventReachesTheListener()
{
    UrlSchemeListener listener(uniqueServerName());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);
    QFileOpenEvent foreign(QUrl("https://example.com/"));
    QCoreApplication::sendEvent(qApp, &foreign);
    QFileOpenEvent own(callbackUrl);
    QCoreApplication::sendEvent(qApp, &own);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toUrl(), callbackUrl);
}

void TestBrowserSignIn::sessionEndsWithTheCallback()
{
    UrlSchemeListener listener(uniqueServerName());
    QList<QUrl> opened;
    BrowserAuthSession session(&listener, [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const QUrl authUrl("http://127.0.0.1:1/api/auth/oauth/google/authorize?state=s1");
    auto attempt = session.authenticate(authUrl, QStringLiteral("marbleweft"));

    QCOMPARE(opened, QList<QUrl>{authUrl});
    QVERIFY(openWaitDialog());
    Q_EMIT listener.callbackReceived(QUrl("other://oauth/callback?code=no"));
    Q_EMIT listener.callbackReceived(callbackUrl);
    QCOMPARE(await(std::move(attempt)), callbackUrl);
    QTRY_VERIFY(!openWaitDialog());
}

void TestBrowserSignIn::cancelEndsTheAttempt()
{
    UrlSchemeListener listener(uniqueServerName());
    BrowserAuthSession session(&listener, [](const QUrl &) { return true; });
    auto attempt = session.authenticate(QUrl("http://127.0.0.1:1/authorize"), QStringLiteral("marbleweft"));

    BrowserWaitDialog *dialog = openWaitDialog();
    QVERIFY(dialog);
    auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QVERIFY(cancel);
    cancel->click();

    const auto outcome = run(std::move(attempt));
    QVERIFY(outcome.errorAs<WebAuthCancelled>());
    QCOMPARE(outcome.errorText(), QStringLiteral("Authentication cancelled"));
    // A late callback after the attempt ended is harmless.
    Q_EMIT listener.callbackReceived(callbackUrl);
}

void TestBrowserSignIn::browserThatCannotOpenFails()
{
    UrlSchemeListener listener(uniqueServerName());
    BrowserAuthSession session(&listener, [](const QUrl &) { return false; });
    QCOMPARE(failureOf(session.authenticate(QUrl("http://127.0.0.1:1/authorize"), QStringLiteral("marbleweft"))),
             QStringLiteral("Could not open the browser"));
    QTRY_VERIFY(!openWaitDialog());
}

QTEST_MAIN(TestBrowserSignIn)
#include "tst_browsersignin.moc"
