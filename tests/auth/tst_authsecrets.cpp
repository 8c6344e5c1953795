/*
 * Walks through password, second-factor and OAuth sign-in and token renewal with debug logging on,
 * then searches the captured log lines and the reports received by the backend for the secrets
 * used on the way. The secrets are gathered in one list while the steps run, because tokens are
 * handed out at several points. The search comes last, once the reports have been flushed and the
 * previous message handler is back.
 */
#include "FakeBackend.h"
#include "FakeWebAuthSession.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "auth/OAuthService.h"
#include "backend/BackendApiClient.h"
#include "reporting/ErrorReportingService.h"

#include <QLoggingCategory>
#include <QtTest>

// Every console line of the run, debug included.
static QStringList capturedLines;

// qInstallMessageHandler takes a plain function pointer, so the lines go to a file-level list. The
// category may be null; it is put before the text and searched with it.
static void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    capturedLines.append(QString::fromUtf8(context.category ? context.category : "") + u' '
                         + message);
}

class TestAuthSecrets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secretsStayOutOfLogsAndReports();
};

void TestAuthSecrets::secretsStayOutOfLogsAndReports()
{
    const QString password = QStringLiteral("Corr3ct-Horse-Battery");
    FakeBackend backend;
    backend.addAccount("ada@example.com", password);
    backend.addAccount("two@example.com", password, QStringLiteral("authenticator"));
    backend.setOAuthProfile(QStringLiteral("google"),
                            { { "email", "ada@example.com" }, { "providerId", "g-1" } });
    BackendApiClient client(backend.url(), std::make_unique<InMemorySecureStore>());
    ErrorReportingService reporting(&client);
    reporting.init();
    reporting.setIncludeInfoReports(true);
    auto session = std::make_shared<FakeWebAuthSession>();
    OAuthService service(&client, QStringLiteral("marbleweft"), session);

    QStringList secrets { password, backend.twoFactorCode() };
    // Has to run after a sign-in or renewal and before the next one, or the tokens in between
    // would be missing from the search. Absent tokens are skipped.
    const auto rememberTokens = [&] {
        for (const auto &token : { client.accessToken(), client.refreshToken() }) {
            if (token)
                secrets.append(*token);
        }
    };
    // Used here just to read the callback: the address goes back unchanged, and its code and state
    // join the secrets.
    session->tamper = [&secrets](QUrl callback) {
        secrets.append(QUrlQuery(callback).queryItemValue(QStringLiteral("code")));
        secrets.append(QUrlQuery(callback).queryItemValue(QStringLiteral("state")));
        return callback;
    };
    // The error text is passed both as the message and as the last argument, so a secret inside it
    // would reach the report. A result without error is reported as "none".
    const auto report = [&reporting](const QString &context, const std::optional<QString> &text) {
        reporting.reportError(context, text.value_or(QStringLiteral("none")),
                              QStringLiteral("error"), text);
    };

    // Later rules override earlier ones: debug output is on for all categories, then off again for
    // Qt's own.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.*.debug=false"));
    capturedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    // Refused, then accepted sign-in.
    AuthResult result
        = await(service.signInWithEmailPassword("ada@example.com", "wrong-Passw0rd-1", false));
    QCOMPARE(result.httpStatus(), std::optional(401));
    // A refused password counts as a secret too, since a typo is often close to the real one.
    secrets.append(QStringLiteral("wrong-Passw0rd-1"));
    report("Sign-in refused", result.error());
    result = await(service.signInWithEmailPassword("ada@example.com", password, true));
    QVERIFY(result.success());
    rememberTokens();

    // Second factor.
    result = await(service.signInWithEmailPassword("two@example.com", password, false));
    QVERIFY(result.requiresTwoFactor());
    secrets.append(*result.tempToken());
    result = await(service.verify2FA("000000", *result.tempToken()));
    QVERIFY(!result.success());
    report("Second factor refused", result.error());

    // OAuth, then the renewal of an expired token.
    result = await(service.signInWithOAuth(QStringLiteral("google"), std::nullopt));
    report("OAuth", result.error());
    QVERIFY(result.success());
    rememberTokens();
    // The client still holds the old token, so the next request succeeds only if it renews the
    // token by itself.
    backend.expireAccessTokens();
    QVERIFY(failureOf(client.getCurrentUser()).isEmpty());
    rememberTokens();

    // A renewal that fails.
    backend.expireAccessTokens();
    // With the refresh address answering 401 the renewal cannot succeed, and the client has to
    // drop its access token, as checked below.
    backend.setFailing(QStringLiteral("/api/auth/token/refresh"), 401,
                       { { "message", "refresh refused" } });
    const QString failure = failureOf(client.getCurrentUser());
    QVERIFY(!failure.isEmpty());
    report("Expired session", failure);
    QVERIFY(!client.accessToken());

    // Sign in again so the reports can be sent.
    backend.clearSwitches();
    QVERIFY(await(service.signInWithEmailPassword("ada@example.com", password, false)).success());
    rememberTokens();
    await(reporting.flush());

    // Capturing ends here, so the list no longer grows while it is searched.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // One for each call of report above: refused sign-in, refused second factor, OAuth and expired
    // session.
    QCOMPARE(backend.errorReports().size(), 4u);
    const QString sentReports = QString::fromStdString(backend.errorReports().dump());
    // Without any captured line the loop below would pass with nothing checked.
    QVERIFY(!capturedLines.isEmpty());
    // QString() also equals an empty string, so both kinds go; an empty text is contained in any
    // line.
    secrets.removeAll(QString());
    // Password, second-factor code, wrong password, temporary token, OAuth code and state make 6;
    // one pair of tokens makes 8. Fewer would mean that a step did not deliver its secret.
    QVERIFY(secrets.size() >= 8);
    const QString reportLeaks = leakedSecrets(sentReports, secrets);
    QVERIFY2(reportLeaks.isEmpty(), qPrintable(QStringLiteral("sent reports hold ") + reportLeaks));
    for (qsizetype i = 0; i < capturedLines.size(); ++i) {
        const QString lineLeaks = leakedSecrets(capturedLines.at(i), secrets);
        QVERIFY2(lineLeaks.isEmpty(),
                 qPrintable(QStringLiteral("log line %1 holds ").arg(i) + lineLeaks));
    }
}

QTEST_GUILESS_MAIN(TestAuthSecrets)
#include "tst_authsecrets.moc"
