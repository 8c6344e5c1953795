/*
 * Follows a sign-in callback from the operating system to the waiting attempt. A second program
 * start finds the address in its arguments and sends it over a local socket to the running
 * instance; there UrlSchemeListener emits callbackReceived, which ends the attempt
 * BrowserAuthSession has open. An open-address event leads to the same signal without the socket.
 * The tests pass a function in place of the browser and look at the real wait dialog, and those
 * that need a socket use a fresh name. Reading invitation links, which share the scheme, is tested
 * separately.
 */
#include "TestSupport.h"
#include "auth/BrowserAuthSession.h"
#include "auth/BrowserWaitDialog.h"
#include "auth/InvitationLink.h"
#include "auth/LocalPeer.h"
#include "auth/UrlSchemeForwarder.h"
#include "auth/UrlSchemeListener.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QUrl callbackUrl(QStringLiteral("marbleweft://oauth/callback?code=c0de&state=s1"));

// The process id keeps parallel runs apart and the random number keeps the tests of one run apart,
// so no test meets another one's socket.
QString uniqueServerName()
{
    return QStringLiteral("marbleweft-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate());
}

// The session does not hand out its dialog, so it is looked up among the top-level windows. A
// hidden one counts as closed, even if it has not been deleted yet. Gives null when there is none.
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
    void invitationLinksAreRead_data();
    void invitationLinksAreRead();
    void secondInstanceForwardsToTheRunningOne();
    void forwardingFailsWithoutRunningInstance();
    void listenerIgnoresForeignAndOversizedMessages();
    void urlOpenEventReachesTheListener();
    void sessionEndsWithTheCallback();
    void cancelEndsTheAttempt();
    void browserThatCannotOpenFails();
    void callbackSocketIsPrivateToTheUser();
    void listenerRefusesOtherUsers();
    void signInFailsAtOnceWhenCallbacksCannotArrive();
};

void TestBrowserSignIn::callbackArgumentIsFound_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QUrl>("expected");

    QTest::newRow("desktop entry call")
        << QStringList { "marbleweft", callbackUrl.toString() } << callbackUrl;
    // Schemes are case-insensitive, and QUrl turns them into lower case when it parses an address.
    QTest::newRow("upper-case scheme")
        << QStringList { "marbleweft", "MARBLEWEFT://oauth/callback?code=1" }
        << QUrl("marbleweft://oauth/callback?code=1");
    QTest::newRow("plain start") << QStringList { "marbleweft" } << QUrl();
    // Carries a code like a real callback, so the scheme alone has to rule it out.
    QTest::newRow("other scheme") << QStringList { "marbleweft", "https://example.com/?code=1" }
                                  << QUrl();
}

void TestBrowserSignIn::callbackArgumentIsFound()
{
    QFETCH(QStringList, arguments);
    QFETCH(QUrl, expected);
    const auto url = UrlSchemeForwarder::callbackUrlIn(arguments);
    // A missing result becomes an empty QUrl, which matches the empty expected value of the rows
    // without a callback.
    QCOMPARE(url.value_or(QUrl()).toString().toLower(), expected.toString().toLower());
}

void TestBrowserSignIn::invitationLinksAreRead_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("email"); // empty with no code: not an invitation
    QTest::addColumn<QString>("code");
    auto row = [](const char *name, const QString &link, const char *email, const char *code) {
        QTest::newRow(name) << link << QString::fromLatin1(email) << QString::fromLatin1(code);
    };
    row("as the server prints it",
        "marbleweft://invite?email=boss%40corp.test&code=ABCD-EFGH-JKMN-PQRS", "boss@corp.test",
        "ABCD-EFGH-JKMN-PQRS");
    // The e-mail is optional, and the code is passed on as typed, with its space and in lower
    // case.
    row("code only", "marbleweft://invite?code=abcd efgh", "", "abcd efgh");
    // Has the right scheme and a code, but the host is oauth and not invite.
    row("sign-in callback", "marbleweft://oauth/callback?code=1", "", "");
    row("no code", "marbleweft://invite?email=boss%40corp.test", "", "");
    // The markup appears once the percent signs are decoded.
    row("code with markup", "marbleweft://invite?code=%3Cb%3E1%3C%2Fb%3E", "", "");
    // 65 letters are refused, while the 19 characters of the first row pass.
    row("oversized code", "marbleweft://invite?code=" + QString(65, QLatin1Char('A')), "", "");
    // A link without e-mail is accepted, but a malformed e-mail rejects the whole link instead of
    // being left out.
    row("not an address", "marbleweft://invite?email=boss&code=ABCD", "", "");
    row("other scheme", "https://invite?code=ABCD", "", "");
}

void TestBrowserSignIn::invitationLinksAreRead()
{
    QFETCH(QString, link);
    QFETCH(QString, email);
    QFETCH(QString, code);
    const auto invitation = InvitationLink::fromUrl(QUrl(link));
    // The code column also says whether an invitation is expected at all, so rows with an empty
    // code end here.
    QCOMPARE(invitation.has_value(), !code.isEmpty());
    if (invitation) {
        QCOMPARE(invitation->email, email);
        QCOMPARE(invitation->code, code);
    }
}

void TestBrowserSignIn::secondInstanceForwardsToTheRunningOne()
{
    const QString name = uniqueServerName();
    UrlSchemeListener listener(name);
    // Has to come before the forwarding, which needs a socket to connect to.
    QVERIFY(listener.listen());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);

    QVERIFY(UrlSchemeForwarder::forwardToRunningInstance({ "marbleweft", callbackUrl.toString() },
                                                         name));
    // Forwarding can return before the listener has read the message, as both live in this thread;
    // QTRY_COMPARE runs the event loop until the signal arrives.
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toUrl(), callbackUrl);

    // An instance is listening, but the arguments hold no callback. The result is false, the same
    // as when nobody listens.
    QVERIFY(!UrlSchemeForwarder::forwardToRunningInstance({ "marbleweft" }, name));
}

void TestBrowserSignIn::forwardingFailsWithoutRunningInstance()
{
    // Nobody listens under a fresh name. The 200 ms limit keeps the test short should the
    // connection attempt wait.
    QVERIFY(!UrlSchemeForwarder::forwardToRunningInstance({ "marbleweft", callbackUrl.toString() },
                                                          uniqueServerName(),
                                                          std::chrono::milliseconds(200)));
}

void TestBrowserSignIn::listenerIgnoresForeignAndOversizedMessages()
{
    const QString name = uniqueServerName();
    UrlSchemeListener listener(name);
    QVERIFY(listener.listen());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);

    // Writes raw bytes, past any check the forwarder makes, and waits until the listener hangs up,
    // so the messages are handled one after the other. A failing QVERIFY in here leaves just the
    // lambda, not the test.
    const auto send = [&name](const QByteArray &bytes) {
        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(1000));
        QTRY_VERIFY(socket.state() == QLocalSocket::UnconnectedState);
    };
    send("https://evil.example/?code=1\n");
    // Longer than the limit and without a line end: the listener has to give up because of the
    // size and not wait for the rest.
    send(QByteArray(UrlSchemeForwarder::maxUrlBytes + 100, 'a'));
    // Sent last on purpose: a count of 1 with this address shows that the two before it were
    // dropped and that the listener still works after them.
    send("marbleweft://oauth/callback?code=ok\n");
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toUrl(), QUrl("marbleweft://oauth/callback?code=ok"));
}

void TestBrowserSignIn::urlOpenEventReachesTheListener()
{
    // listen() is not called, because events sent to the application do not pass through the
    // socket.
    UrlSchemeListener listener(uniqueServerName());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);
    QFileOpenEvent foreign(QUrl("https://example.com/"));
    QCoreApplication::sendEvent(qApp, &foreign);
    QFileOpenEvent own(callbackUrl);
    QCoreApplication::sendEvent(qApp, &own);
    // sendEvent delivers at once, so no waiting is needed. A count of 1 means that the https
    // address was ignored.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toUrl(), callbackUrl);
}

void TestBrowserSignIn::sessionEndsWithTheCallback()
{
    UrlSchemeListener listener(uniqueServerName());
    QVERIFY(listener.listen());
    QList<QUrl> opened;
    // Takes the place of the browser: it notes the address and reports success by returning true.
    BrowserAuthSession session(&listener, [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const QUrl authUrl("http://127.0.0.1:1/api/auth/oauth/google/authorize?state=s1");
    // A QCoro task runs at once up to its first wait, so the opened address and the dialog can be
    // checked before the task is awaited.
    auto attempt = session.authenticate(authUrl, QStringLiteral("marbleweft"));

    QCOMPARE(opened, QList<QUrl> { authUrl });
    QVERIFY(openWaitDialog());
    // A foreign scheme must leave the attempt open. If it ended the attempt, the await below would
    // return this address instead of callbackUrl.
    Q_EMIT listener.callbackReceived(QUrl("other://oauth/callback?code=no"));
    Q_EMIT listener.callbackReceived(callbackUrl);
    QCOMPARE(await(std::move(attempt)), callbackUrl);
    // The window may disappear a little later than the task ends, hence the repeated check.
    QTRY_VERIFY(!openWaitDialog());
}

void TestBrowserSignIn::cancelEndsTheAttempt()
{
    UrlSchemeListener listener(uniqueServerName());
    QVERIFY(listener.listen());
    // The browser seems to open but no callback follows, so Cancel is what has to end the attempt.
    BrowserAuthSession session(&listener, [](const QUrl &) { return true; });
    auto attempt
        = session.authenticate(QUrl("http://127.0.0.1:1/authorize"), QStringLiteral("marbleweft"));

    BrowserWaitDialog *dialog = openWaitDialog();
    QVERIFY(dialog);
    // The button is looked up by its object name, so renaming it in the dialog breaks this test.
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
    QVERIFY(listener.listen());
    // Returning false tells the session that the browser did not start. It must fail with its own
    // text and not leave the dialog waiting.
    BrowserAuthSession session(&listener, [](const QUrl &) { return false; });
    QCOMPARE(failureOf(session.authenticate(QUrl("http://127.0.0.1:1/authorize"),
                                            QStringLiteral("marbleweft"))),
             QStringLiteral("Could not open the browser"));
    QTRY_VERIFY(!openWaitDialog());
}

// The running instance listens where no other user can make the socket
// first: an absolute path in the user's own runtime folder.
void TestBrowserSignIn::callbackSocketIsPrivateToTheUser()
{
    const QString name = UrlSchemeForwarder::defaultServerName();
    const QFileInfo socket(name);
    QVERIFY2(socket.isAbsolute(), qPrintable(name));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QVERIFY(!folder.isEmpty());
    // Both paths are made absolute in the same way, so a different spelling of the folder, such as
    // a trailing slash, does not matter.
    QCOMPARE(socket.absolutePath(), QDir(folder).absolutePath());
    const QFileInfo folderInfo(folder);
    QVERIFY(folderInfo.isDir());
    // Where there are no user ids the owner is compared with itself and the check passes.
    QCOMPARE(folderInfo.ownerId(), uint(LocalPeer::currentUserId().value_or(folderInfo.ownerId())));
    // Any one of these bits fails the test: a folder with mode 0700 passes, one with 0750 does
    // not, because of ReadGroup and ExeGroup.
    const QFile::Permissions shared = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QVERIFY(!(folderInfo.permissions() & shared));
}

void TestBrowserSignIn::listenerRefusesOtherUsers()
{
    const auto me = LocalPeer::currentUserId();
    if (!me)
        QSKIP("no user ids on this system");
    const QString name = uniqueServerName();
    UrlSchemeListener listener(name);
    listener.setExpectedPeerUser(*me + 1); // as if this test ran as someone else
    QVERIFY(listener.listen());
    QSignalSpy received(&listener, &UrlSchemeListener::callbackReceived);
    // Registered before connecting, as the warning comes while the listener handles the
    // connection.
    QTest::ignoreMessage(QtWarningMsg,
                         "[OAuthService] Refused a sign-in callback from another user");

    QLocalSocket socket;
    socket.connectToServer(name);
    QVERIFY(socket.waitForConnected(1000));
    // The test waits for the hang-up and not for the write, since the listener may close the
    // connection before it has read anything.
    socket.write(callbackUrl.toEncoded() + '\n');
    socket.flush();
    QTRY_VERIFY(socket.state() == QLocalSocket::UnconnectedState);
    QCOMPARE(received.size(), 0);

    // The same user gets through.
    listener.setExpectedPeerUser(me);
    // The changed user id applies to the listener that is already running; listen() is not called
    // again.
    QVERIFY(UrlSchemeForwarder::forwardToRunningInstance({ "marbleweft", callbackUrl.toString() },
                                                         name));
    // The spy has been counting since before the refusal, so 1 also shows that the refused message
    // was not delivered late.
    QTRY_COMPARE(received.size(), 1);
}

// Another live instance holds the socket, so the answer would go there: the
// attempt fails at once with a clear text instead of waiting forever.
void TestBrowserSignIn::signInFailsAtOnceWhenCallbacksCannotArrive()
{
#if defined(Q_OS_MACOS)
    QSKIP("macOS delivers the callback as an event");
#endif
    const QString name = uniqueServerName();
    QLocalServer other;
    // A plain server takes the name first, which makes the listener's own listen() fail.
    QVERIFY(other.listen(name));
    UrlSchemeListener listener(name);
    QTest::ignoreMessage(QtWarningMsg,
                         "[OAuthService] Another instance receives the sign-in callbacks");
    QVERIFY(!listener.listen());

    QList<QUrl> opened;
    BrowserAuthSession session(&listener, [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // The limit of five seconds turns an attempt that hangs into a failed test.
    const auto outcome = run(
        session.authenticate(QUrl("http://127.0.0.1:1/authorize"), QStringLiteral("marbleweft")),
        std::chrono::seconds(5));
    QCOMPARE(outcome.errorText(),
             QStringLiteral("The program cannot receive the sign-in callback. Close other "
                            "Marbleweft windows and try again."));
    // The failure has to come before the browser opens, or the user would sign in on a page whose
    // answer cannot arrive.
    QVERIFY(opened.isEmpty());
    QVERIFY(!openWaitDialog());
}

// The wait dialog is a widget and needs a QApplication, which this macro creates.
QTEST_MAIN(TestBrowserSignIn)
#include "tst_browsersignin.moc"
