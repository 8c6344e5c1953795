/*
 * Drives the CRM sign-in form through its real widgets, which the tests look up by object name.
 * The two Odoo tests open a whole MarbleweftApp window with a connection in JSON and sign in
 * against a FakeOdoo server, while the Shopify test puts the form directly on a view model.
 * Results are read back from the widgets, the server's request log, the secure storage and the
 * active repository. The sign-in has to be stored and the server's users or routes set up before
 * the connect button is used, and the fixture is declared first so that it is destroyed last.
 */
#include "FakeOdoo.h"
#include "ScreenFixture.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "app/ServiceLocator.h"
#include "common/ServiceLocator.h"
#include "crm/odoo/OdooConnector.h"
#include "crm/odoo/OdooDirectService.h"
#include "storage/SecureStorageService.h"
#include "theme/widgets/TextField.h"
#include "ui/crm/CrmLoginForm.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/crm/CrmConnectionViewModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;

class TestCrmLoginForm : public QObject
{
    Q_OBJECT

    static ProductPage *page(MarbleweftApp &window)
    {
        // The cast gives null when another screen is showing, for example the sign-in screen.
        return qobject_cast<ProductPage *>(window.currentScreen());
    }

private Q_SLOTS:
    // The Odoo form as a user meets it: the form stands in the product
    // form's place, Enter walks from the user name to the password and
    // connects, a refused sign-in shows its text in the error box, and the
    // right password connects and hands the area back to the product form.
    void odooFormWithWrongThenRightPassword()
    {
        ScreenFixture fixture;
        FakeOdoo odoo;
        odoo.setRefusedSignIn(FakeOdoo::RefusedSignIn::UidFalse);
        const QString password = QStringLiteral("s3cret-Pa55");
        odoo.addUser(QStringLiteral("admin"), password);
        fixture.storeSignIn();
        MarbleweftApp window(nullptr, MarbleweftApp::loginRoute);
        window.resize(1440, 900);
        // The connection names type, address and database but no user or password, so the page has
        // to ask for them with the form. The link text checked below comes from the same values:
        // "odoo" and "weft" become "ODOO - weft".
        window.openMainWindow(std::nullopt,
                              Json { { "crmType", "odoo" },
                                     { "url", odoo.url().toString().toStdString() },
                                     { "dbName", "weft" } });
        window.show();
        QVERIFY(page(window) && page(window)->crmConnection());
        // A QPointer turns null when the form is deleted, which is how the end of this test
        // notices that the form has gone.
        QPointer<CrmLoginForm> form = page(window)->crmLoginForm();
        QVERIFY(form);
        QVERIFY(waitFor([&] { return form->isVisible(); }));
        auto *link = form->findChild<QPushButton *>(QStringLiteral("crmConnectionLink"));
        QCOMPARE(link->text(), QStringLiteral("ODOO - weft"));

        auto *userName = form->findChild<QLineEdit *>(QStringLiteral("crmUserNameInput"));
        auto *passwordInput = form->findChild<QLineEdit *>(QStringLiteral("crmPasswordInput"));
        auto *errorBox = form->findChild<QWidget *>(QStringLiteral("crmErrorBox"));
        auto *connect = form->findChild<QPushButton *>(QStringLiteral("connectToCrmButton"));
        QCOMPARE(connect->height(), CrmLoginForm::buttonHeight);

        // Nothing typed: the fields say so and Odoo is not asked.
        connect->click();
        QVERIFY(form->findChild<TextField *>(QStringLiteral("crmUserNameField"))->hasError());
        QCOMPARE(odoo.server().requests().size(), 0);

        userName->setFocus();
        QTest::keyClicks(userName, QStringLiteral("admin"));
        QTest::keyClick(userName, Qt::Key_Return);
        // A widget has the focus only once its window is active, so this is waited for and not
        // checked at once.
        QVERIFY(waitFor([&] { return passwordInput->hasFocus(); }));
        QCOMPARE(passwordInput->echoMode(), QLineEdit::Password);
        form->findChild<QToolButton *>(QStringLiteral("crmPasswordVisibilityToggle"))->click();
        QCOMPARE(passwordInput->echoMode(), QLineEdit::Normal);
        QTest::keyClicks(passwordInput, QStringLiteral("wrong"));
        QTest::keyClick(passwordInput, Qt::Key_Return);
        QVERIFY(waitFor([&] { return errorBox->isVisible(); }));
        const QString shown = form->findChild<QLabel *>(QStringLiteral("crmErrorText"))->text();
        // Only the part up to the blank line is fixed; the detail after it may vary and is printed
        // in full on a failure.
        QVERIFY2(shown.startsWith(QStringLiteral("Invalid username or password.\n\n")),
                 qPrintable(shown));
        // The second attempt depends on this, because a disabled widget drops the keys sent to it.
        QVERIFY(userName->isEnabled() && passwordInput->isEnabled() && connect->isEnabled());
        // A refused sign-in must leave nothing under the connector's credential keys. The same
        // read after the successful sign-in has to find something.
        QVERIFY(!await(serviceLocator().get<SecureStorageService>()->getCredentials(
            OdooConnector().credentialKeys())));

        // Text still in the field would be put before the new keys, giving "wrongs3cret-Pa55".
        passwordInput->clear();
        QTest::keyClicks(passwordInput, password);
        QTest::keyClick(passwordInput, Qt::Key_Return);
        // From here on the child pointers taken from the form, such as userName and errorBox, must
        // not be used.
        QVERIFY(waitFor([&] { return form.isNull(); }));
        QVERIFY(page(window)->crmConnection()->isCrmConnected());
        QVERIFY(getActiveRepository()->hasCredentials());
        QCOMPARE(getActiveRepository()->kindName(), QStringLiteral("OdooDirectRepository"));
        QVERIFY(await(serviceLocator().get<SecureStorageService>()->getCredentials(
            OdooConnector().credentialKeys())));
    }

    // Closing the window while Odoo has not answered yet: the late answer
    // meets no form and no view model, and nothing breaks.
    void closingTheWindowDuringAnAttempt()
    {
        ScreenFixture fixture;
        FakeOdoo odoo;
        const qint64 uid = odoo.addUser(QStringLiteral("admin"), QStringLiteral("pw"));
        auto gate = std::make_shared<ResponseGate>();
        // The reply is a successful sign-in with the uid of the user added above, but the gate
        // holds it back until the test lets it go.
        odoo.server().route(
            "POST", QStringLiteral("/web/session/authenticate"),
            FakeResponse::json(
                Json { { "jsonrpc", "2.0" }, { "id", 1 }, { "result", Json { { "uid", uid } } } })
                .heldBy(gate));
        fixture.storeSignIn();
        // Held by pointer so that the test can destroy the window in the middle of the attempt.
        auto window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        window->openMainWindow(std::nullopt,
                               Json { { "crmType", "odoo" },
                                      { "url", odoo.url().toString().toStdString() },
                                      { "dbName", "weft" } });
        window->show();
        CrmLoginForm *form = page(*window)->crmLoginForm();
        form->findChild<QLineEdit *>(QStringLiteral("crmUserNameInput"))
            ->setText(QStringLiteral("admin"));
        form->findChild<QLineEdit *>(QStringLiteral("crmPasswordInput"))
            ->setText(QStringLiteral("pw"));
        form->findChild<QPushButton *>(QStringLiteral("connectToCrmButton"))->click();
        // One held reply means the request has reached the server, so the window really closes
        // during an attempt and not before it.
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("crmPasswordInput"))->isEnabled()
                == false);
        // The window has to go before the gate opens; the other way round the answer could still
        // find the form. `form` dangles after this line.
        window.reset();
        gate->release();
        // The attempt outlives the window that started it and still ends with an active
        // connection.
        QVERIFY(waitFor([] { return activeCrmConnection() != nullptr; }));
    }

    // The Shopify form shows its own header and button; without a client id
    // the attempt stops with the text in the error box below the button.
    void shopifyFormWithoutClientId()
    {
        ScreenFixture fixture;
        // Declared before the form, so the view model is destroyed after the form that was given
        // its plain pointer.
        auto viewModel = createCrmConnectionViewModel(
            Json { { "crmType", "Shopify" }, { "shopDomain", "weft-test.myshopify.com" } });
        CrmLoginForm form(viewModel.get());
        form.resize(600, 700);
        form.show();
        QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("crmConnectionLink"))->text(),
                 QStringLiteral("SHOPIFY - weft-test.myshopify.com"));
        auto *button = form.findChild<QPushButton *>(QStringLiteral("connectInBrowserButton"));
        QVERIFY(button);
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("connectInBrowserLabel"))->text(),
                 QStringLiteral("Connect with Shopify"));
        button->click();
        auto *errorBox = form.findChild<QWidget *>(QStringLiteral("crmErrorBox"));
        QVERIFY(waitFor([&] { return errorBox->isVisible(); }));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("crmErrorText"))->text(),
                 QStringLiteral("Shopify client ID not configured"));
        QVERIFY(errorBox->y() > button->y());
        // The failed attempt must not leave the button locked, so the user can try again.
        QVERIFY(button->isEnabled());
    }
};

// Makes a main() with a QApplication that runs the private slots in turn. The moc include below is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCrmLoginForm)
#include "tst_crmloginform.moc"
