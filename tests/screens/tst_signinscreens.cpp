/*
 * Drives the sign-in window through its widgets against a fake backend, from typed keys and clicks
 * to the route the window ends on and the requests the backend has counted. Each test builds its
 * fixture first, adjusts the backend's answers, and only then opens the window, because the window
 * asks for providers as it starts. The small helpers find fields by object name, type into them
 * and wait for the home route. The cases cover password, two-factor and registration paths,
 * consent, language choice and a window closed in the middle of a sign-in.
 */
#include "ScreenFixture.h"
#include "TestSupport.h"
#include "ai/AIFieldDefinition.h"
#include "app/MarbleweftApp.h"
#include "backend/BackendApiClient.h"
#include "common/ServiceLocator.h"
#include "ui/auth/LoginPage.h"
#include "ui/auth/TwoFactorPage.h"
#include "ui/consent/ConsentDialog.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace {

// Shared by the whole program because a Qt message handler is a plain function and cannot carry
// state of its own. A test that uses it clears it first.
QStringList capturedLog;

void captureMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

} // namespace

class TestSignInScreens : public QObject
{
    Q_OBJECT

private:
    // A window on the sign-in screen whose provider buttons have arrived.
    static std::unique_ptr<MarbleweftApp> signInWindow()
    {
        // The Google button serves as the sign that the provider answer has been handled, so a
        // fixture whose providers lack it would make this wait run out. The result of the wait is
        // not checked here; the window is returned either way.
        auto window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        window->show();
        waitFor([&] {
            return window->findChild<QPushButton *>(QStringLiteral("providerButton_google"))
                != nullptr;
        });
        return window;
    }

    // Looks for a line edit unless another type is given. A missing child is named in a warning
    // before null is returned, which tells the reader of a crashed test which name was wrong.
    template<typename T = QLineEdit> static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    // Sends real key events one by one, so validators and change signals run as they do for a
    // user. The text is added to what the field already holds; nothing is cleared first.
    static void typeInto(QWidget *window, const char *name, const QString &text)
    {
        QLineEdit *edit = child(window, name);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    // Polls the route until it is home and returns false if the wait runs out, so callers have to
    // check the result.
    static bool reachesHome(MarbleweftApp &window)
    {
        return waitFor([&] { return window.currentRoute() == MarbleweftApp::homeRoute; });
    }

private Q_SLOTS:
    void enterInPasswordSignsIn()
    {
        ScreenFixture fixture;
        auto window = signInWindow();
        // The two leading spaces must not keep the address from matching the account.
        typeInto(window.get(), "emailInput", QStringLiteral("  ") + ScreenFixture::email);
        typeInto(window.get(), "passwordInput", ScreenFixture::password);
        QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
        QVERIFY(reachesHome(*window));
        // Exactly one request: Enter must not submit both through the field and through the
        // button.
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/auth/login")), 1);
    }

    // The schema is read as at a start (hidden fields left out), and the AI
    // is asked for the fields the form shows.
    void signInGivesTheFormAndTheAIOneSchema()
    {
        ScreenFixture fixture;
        using Json = nlohmann::ordered_json;
        // The first field says nothing about visibility and is expected to stay; the second is
        // marked as not visible and is expected to be dropped.
        fixture.backend.setFieldSchema(Json {
            { "fieldSchema",
              { { "fields",
                  Json::array({ Json { { "name", "name" }, { "type", "char" } },
                                Json { { "name", "barcode" }, { "visible", false } } }) } } } });
        auto window = signInWindow();
        typeInto(window.get(), "emailInput", ScreenFixture::email);
        typeInto(window.get(), "passwordInput", ScreenFixture::password);
        QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
        QVERIFY(reachesHome(*window));
        auto *page = qobject_cast<ProductPage *>(window->currentScreen());
        QVERIFY(page);
        QVERIFY(page->fieldSchema().contains("name"));
        QVERIFY(!page->fieldSchema().contains("barcode"));
        // Comparing with a filled optional also fails when no definitions were set at all, not
        // only when they differ.
        QCOMPARE(serviceLocator().get<ClipboardViewModel>()->aiFieldDefinitions(),
                 std::optional(AIFieldDefinition::fromBackendFields(page->fieldSchema())));
    }

    // A service without identity providers shows the e-mail form alone: no
    // "or" line, no provider section, no words for developers.
    void noProvidersShowNoProviderSection()
    {
        ScreenFixture fixture;
        fixture.backend.setProviders(Json::array());
        MarbleweftApp window(nullptr, MarbleweftApp::loginRoute);
        window.show();
        QVERIFY(waitFor([&] {
            // The count shows that the request arrived, and the missing spinner that its answer
            // was handled. Either one alone could be true too early.
            return fixture.backend.requestCount(QStringLiteral("/api/auth/providers")) == 1
                && !window.findChild<QWidget *>(QStringLiteral("providersSpinner"));
        }));
        auto *area = child<QWidget>(&window, "providerArea");
        // isHidden asks about the widget's own state, so the check does not pass merely because a
        // parent is invisible.
        QTRY_VERIFY(area->isHidden());
        QVERIFY(child<QWidget>(&window, "orRow")->isHidden());
        QVERIFY(area->findChildren<QLabel *>().isEmpty());
        QVERIFY(child<QWidget>(&window, "submitButton")->isVisible());

        // With providers the section is there again.
        fixture.backend.setProviders(
            Json::array({ Json { { "id", "google" }, { "name", "Google" } } }));
        // The first window has already had its empty answer, so a second one is opened to ask
        // again.
        auto withProviders = signInWindow();
        QVERIFY(child<QWidget>(withProviders.get(), "providerArea")->isVisible());
        QVERIFY(child<QWidget>(withProviders.get(), "orRow")->isVisible());
    }

    void twoFactorAcceptsPastedCodeAndKeepsSecretsOutOfTheLog()
    {
        ScreenFixture fixture;
        // The third argument decides which two-factor method the page must report further down.
        fixture.backend.addAccount(QStringLiteral("grace@example.com"), ScreenFixture::password,
                                   QStringLiteral("email"));
        capturedLog.clear();
        // Installed before the window is made, so messages from its start are captured too. The
        // former handler is kept to be put back.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        auto window = signInWindow();
        typeInto(window.get(), "emailInput", QStringLiteral("grace@example.com"));
        typeInto(window.get(), "passwordInput", ScreenFixture::password);
        QTest::mouseClick(child<QPushButton>(window.get(), "submitButton"), Qt::LeftButton);
        TwoFactorPage *page = nullptr;
        // The condition also stores the page it finds, so the pointer is set exactly when the wait
        // succeeds.
        QVERIFY(waitFor([&] { return (page = window->findChild<TwoFactorPage *>()) != nullptr; }));
        QCOMPARE(page->method(), QStringLiteral("email"));

        QLineEdit *code = child(window.get(), "twoFactorCodeInput");
        code->setFocus();
        // The pasted text has spaces at both ends and in the middle. The field must end up with
        // the bare six digits, 123456, to equal the backend's code.
        QGuiApplication::clipboard()->setText(QStringLiteral(" 123 456 "));
        code->paste();
        QCOMPARE(code->text(), fixture.backend.twoFactorCode());
        QTest::keyClick(code, Qt::Key_Return);
        QVERIFY(reachesHome(*window));
        // Put back before the loop, so the list cannot grow while it is being walked.
        qInstallMessageHandler(previous);
        for (const QString &line : std::as_const(capturedLog)) {
            QVERIFY2(!line.contains(ScreenFixture::password), "the password reached the log");
            QVERIFY2(!line.contains(fixture.backend.twoFactorCode()), "the code reached the log");
        }
    }

    void shortCodeIsRefusedWithoutRequest()
    {
        ScreenFixture fixture;
        fixture.backend.addAccount(QStringLiteral("grace@example.com"), ScreenFixture::password,
                                   QStringLiteral("authenticator"));
        auto window = signInWindow();
        typeInto(window.get(), "emailInput", QStringLiteral("grace@example.com"));
        typeInto(window.get(), "passwordInput", ScreenFixture::password);
        QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
        QVERIFY(waitFor([&] { return window->findChild<TwoFactorPage *>() != nullptr; }));
        // Five digits, one short of the six-digit code the other test pastes.
        typeInto(window.get(), "twoFactorCodeInput", QStringLiteral("12345"));
        QTest::mouseClick(child<QPushButton>(window.get(), "verifyButton"), Qt::LeftButton);
        // The error message is awaited first, because a count of zero means little until the click
        // has been dealt with.
        QVERIFY(waitFor([&] {
            return window->findChild<QWidget *>(QStringLiteral("authErrorMessage")) != nullptr;
        }));
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/auth/2fa/verify")), 0);

        QTest::mouseClick(child<QPushButton>(window.get(), "backToLoginButton"), Qt::LeftButton);
        // The two-factor page has to be gone from the window, not just covered, before the e-mail
        // field is checked.
        QVERIFY(waitFor([&] { return window->findChild<TwoFactorPage *>() == nullptr; }));
        QVERIFY(child(window.get(), "emailInput")->isVisible());
    }

    void wrongPasswordOffersToCreateAccount()
    {
        ScreenFixture fixture;
        auto window = signInWindow();
        auto *page = qobject_cast<LoginPage *>(window->currentScreen());
        typeInto(window.get(), "emailInput", ScreenFixture::email);
        typeInto(window.get(), "passwordInput", QStringLiteral("not the password"));
        QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
        QWidget *message = nullptr;
        QVERIFY(waitFor([&] {
            return (message = window->findChild<QWidget *>(QStringLiteral("authErrorMessage")))
                != nullptr;
        }));
        // By the time the message is up the page must accept input again, and the address must
        // still be there for another try.
        QVERIFY(!page->isBusy());
        QCOMPARE(child(window.get(), "emailInput")->text(), ScreenFixture::email);
        auto *action = message->findChild<QPushButton *>();
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Create Account"));
        // Taking the offer changes the mode of the same page: the rejected password is cleared
        // while the address is carried over.
        action->click();
        QVERIFY(page->isRegisterMode());
        QVERIFY(child(window.get(), "passwordInput")->text().isEmpty());
        QCOMPARE(child(window.get(), "emailInput")->text(), ScreenFixture::email);
    }

    void registrationSendsConsent()
    {
        ScreenFixture fixture;
        auto window = signInWindow();
        auto *page = qobject_cast<LoginPage *>(window->currentScreen());
        QTest::mouseClick(child<QPushButton>(window.get(), "modeSwitchButton"), Qt::LeftButton);
        QVERIFY(page->isRegisterMode());
        // The spaces around the name must be gone when it reaches the backend, which is compared
        // with "Grace Hopper" below.
        typeInto(window.get(), "nameInput", QStringLiteral(" Grace Hopper "));
        typeInto(window.get(), "emailInput", QStringLiteral("grace@example.com"));
        typeInto(window.get(), "passwordInput", QStringLiteral("cobol-compiler-59"));
        // Enter in the password field moves on in register mode; it does not submit.
        QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
        QVERIFY(child(window.get(), "confirmPasswordInput")->hasFocus());
        typeInto(window.get(), "confirmPasswordInput", QStringLiteral("cobol-compiler-59"));
        // The technical box cannot be changed by the user, yet its consent is still expected as
        // true in the request.
        QVERIFY(!child<QCheckBox>(window.get(), "technicalConsentBox")->isEnabled());
        child<QCheckBox>(window.get(), "analyticsConsentBox")->click();
        QTest::keyClick(child(window.get(), "confirmPasswordInput"), Qt::Key_Return);
        QVERIFY(reachesHome(*window));
        QCOMPARE(fixture.backend.registrations().size(), size_t(1));
        const Json &registration = fixture.backend.registrations().back();
        QCOMPARE(registration.value("name", std::string()), std::string("Grace Hopper"));
        // Each fallback is the opposite of the expected value, so a consent entry missing from the
        // request fails the comparison instead of passing by default.
        QCOMPARE(registration["consent"].value("technical", false), true);
        QCOMPARE(registration["consent"].value("analytics", false), true);
        QCOMPARE(registration["consent"].value("marketing", true), false);
    }

    void anInvitationLinkOpensTheRegistrationWithItsCode()
    {
        ScreenFixture fixture;
        auto window = signInWindow();
        auto *page = qobject_cast<LoginPage *>(window->currentScreen());
        // The code field shows only when there is a code to give.
        QTest::mouseClick(child<QPushButton>(window.get(), "modeSwitchButton"), Qt::LeftButton);
        QVERIFY(!child(window.get(), "invitationCodeInput")->isVisible());
        // The page is in register mode already, so the offer must fill the form and leave the mode
        // alone; a plain toggle would switch back to sign-in.
        serviceLocator().get<AuthViewModel>()->offerInvitation(
            { QStringLiteral("grace@example.com"), QStringLiteral("ABCD-EFGH-JKMN-PQRS") });
        QVERIFY(page->isRegisterMode());
        QVERIFY(child(window.get(), "invitationCodeInput")->isVisible());
        QCOMPARE(child(window.get(), "emailInput")->text(), QStringLiteral("grace@example.com"));
        typeInto(window.get(), "nameInput", QStringLiteral("Grace Hopper"));
        typeInto(window.get(), "passwordInput", QStringLiteral("cobol-compiler-59"));
        typeInto(window.get(), "confirmPasswordInput", QStringLiteral("cobol-compiler-59"));
        // Enter in the code field submits the form, unlike Enter in the password field, which only
        // moves on.
        QTest::keyClick(child(window.get(), "invitationCodeInput"), Qt::Key_Return);
        QVERIFY(reachesHome(*window));
        QCOMPARE(fixture.backend.registrations().back().value("invitationCode", std::string()),
                 std::string("ABCD-EFGH-JKMN-PQRS"));
    }

    // Three things are wrong at once: the name is empty, the address has no @ sign and the
    // password has five characters. The checks below read the name and password errors.
    void registrationFormErrorsSendNothing()
    {
        ScreenFixture fixture;
        auto window = signInWindow();
        qobject_cast<LoginPage *>(window->currentScreen())->setRegisterMode(true);
        typeInto(window.get(), "emailInput", QStringLiteral("grace.example.com"));
        typeInto(window.get(), "passwordInput", QStringLiteral("short"));
        QTest::mouseClick(child<QPushButton>(window.get(), "submitButton"), Qt::LeftButton);
        // A condition that is never true turns the wait into a fixed pause of 100 ms with events
        // running, which gives an unwanted request time to show up in the count.
        waitFor([] { return false; }, 100);
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/auth/register")), 0);
        // The last label inside each field's container is taken as its error text, so a label
        // added after it would break this lookup. Both texts are joined so that a failure prints
        // them together.
        const QString errors = window->findChild<QWidget *>(QStringLiteral("nameField"))
                                   ->findChildren<QLabel *>()
                                   .last()
                                   ->text()
            + window->findChild<QWidget *>(QStringLiteral("passwordField"))
                  ->findChildren<QLabel *>()
                  .last()
                  ->text();
        QVERIFY2(errors.contains(QStringLiteral("Please enter your name")), qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("12 characters")), qPrintable(errors));
    }

    void requiredConsentCannotBeEscaped()
    {
        ScreenFixture fixture;
        fixture.backend.setConsent(true, false, false);
        auto window = signInWindow();
        typeInto(window.get(), "emailInput", ScreenFixture::email);
        typeInto(window.get(), "passwordInput", ScreenFixture::password);
        QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
        ConsentDialog *dialog = nullptr;
        QVERIFY(waitFor([&] {
            // Being found is not enough: the dialog may exist before it is shown, and Escape is
            // meant for the visible one.
            return (dialog = window->findChild<ConsentDialog *>()) && dialog->isVisible();
        }));
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Gives a close that was only scheduled time to happen; checking at once could miss it.
        waitFor([] { return false; }, 50);
        QVERIFY(dialog->isVisible());
        dialog->findChild<QCheckBox *>(QStringLiteral("analyticsBox"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        // Home is reached only after saving, and the ticked analytics box must have arrived at the
        // backend by then.
        QVERIFY(reachesHome(*window));
        QCOMPARE(fixture.backend.consent()["analytics"].value("accepted", false), true);
    }

    void languageChoiceRebuildsTheScreen()
    {
        ScreenFixture fixture;
        auto window = signInWindow();
        auto *language = child<QToolButton>(window.get(), "languageButton");
        QCOMPARE(language->text(), QStringLiteral("EN"));
        // The action is triggered directly, without opening the menu, whose own event loop could
        // block the test.
        language->menu()->findChild<QAction *>(QStringLiteral("language_de"))->trigger();
        // The same button pointer is read after the switch, so the button has to survive it and
        // only change its text. The submit button is looked up afresh.
        QVERIFY(waitFor([&] { return language->text() == QLatin1String("DE"); }));
        QCOMPARE(child<QPushButton>(window.get(), "submitButton")->text(),
                 QStringLiteral("Anmelden"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Marbleweft"));
    }

    void closingDuringSignInIsHarmless()
    {
        ScreenFixture fixture;
        // The delayed answer leaves time to destroy the window while the request is still under
        // way. The busy check inside the block confirms that it was.
        fixture.backend.setSlow(QStringLiteral("/api/auth/login"), std::chrono::milliseconds(300));
        {
            auto window = signInWindow();
            typeInto(window.get(), "emailInput", ScreenFixture::email);
            typeInto(window.get(), "passwordInput", ScreenFixture::password);
            QTest::keyClick(child(window.get(), "passwordInput"), Qt::Key_Return);
            QVERIFY(qobject_cast<LoginPage *>(window->currentScreen())->isBusy());
        }
        // The window is gone by now, yet the answer must still be taken in: the client, which
        // belongs to the fixture, receives its token.
        QVERIFY(waitFor([&] { return fixture.client().accessToken().has_value(); }));
        // Keeps events running a little longer, so that a late callback into the destroyed window
        // would show up inside this test.
        waitFor([] { return false; }, 200);
    }
};

QTEST_MAIN(TestSignInScreens)
#include "tst_signinscreens.moc"
