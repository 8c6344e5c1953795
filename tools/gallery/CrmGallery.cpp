/*
 * Supplies named screenshots of the CRM connection form, each as a function that builds its window
 * only when called. crmMainWindow does the shared work: it prepares the fixture, starts a fake
 * Odoo, opens the main window with the connection it is given and waits for the form. The entries
 * then differ in that connection and in what they type and click, and wait again so that the
 * returned window shows the wanted state.
 */
#include "CrmGallery.h"

#include "FakeOdoo.h"
#include "ScreenFixture.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "viewmodels/tutorial/TutorialService.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

using Json = nlohmann::ordered_json;

constexpr QSize shotSize(1440, 900);

// The condition never holds, so the wait lasts the full time and gives the window a chance to
// finish drawing.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// The main window of a company whose CRM this computer has not connected
// yet; the fake Odoo lives as long as the window.
MarbleweftApp *crmMainWindow(ScreenFixture &fixture,
                             const std::function<Json(FakeOdoo &)> &connection)
{
    serviceLocator().get<TutorialService>()->markTutorialCompleted();
    fixture.storeSignIn();
    // The window as the company's users see it: their catalogue's products
    // beside the connection form.
    fixture.useProgramProductList();
    fixture.backend.setFieldSchema(FakeBackend::catalogueFieldSchema());
    auto *window = new MarbleweftApp(nullptr, MarbleweftApp::loginRoute);
    auto *odoo = new FakeOdoo(QStringLiteral("weft_production"), window);
    odoo->setRefusedSignIn(FakeOdoo::RefusedSignIn::UidFalse);
    odoo->addUser(QStringLiteral("ada"), QStringLiteral("the right one"));
    // A widget cannot be resized below its minimum size, so the minimum is lifted first to get the
    // exact shot size.
    window->setMinimumSize(QSize(0, 0));
    window->resize(shotSize);
    // connection runs before the window opens its main view, so routes it changes on the fake
    // server are in place before the form appears.
    window->openMainWindow(ScreenFixture::catalogueSchema(), connection(*odoo));
    window->show();
    waitFor(
        [window] {
            return window->findChild<QWidget *>(QStringLiteral("crmLoginForm")) != nullptr;
        },
        3000);
    settle(300);
    return window;
}

// Address and database name are read from the running fake, so the form points at the server that
// knows the user "ada".
Json odooConnection(FakeOdoo &odoo)
{
    return Json { { "crmType", "odoo" },
                  { "url", odoo.url().toString().toStdString() },
                  { "dbName", odoo.dbName().toStdString() } };
}

// Needs the form to be on the window already, which crmMainWindow waits for. Only "the right one"
// matches the user registered there; another password leads to the refused state.
void signIn(MarbleweftApp *window, const QString &password)
{
    window->findChild<QLineEdit *>(QStringLiteral("crmUserNameInput"))
        ->setText(QStringLiteral("ada"));
    window->findChild<QLineEdit *>(QStringLiteral("crmPasswordInput"))->setText(password);
    window->findChild<QAbstractButton *>(QStringLiteral("connectToCrmButton"))->click();
}

} // namespace

QList<SupportShot> crmScreenShots()
{
    return {
        { QStringLiteral("crm-odoo"),
          [](ScreenFixture &fixture) { return crmMainWindow(fixture, odooConnection); } },
        { QStringLiteral("crm-odoo-error"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = crmMainWindow(fixture, odooConnection);
              signIn(window, QStringLiteral("wrong"));
              // Visibility is tested as well as existence, so a box that exists but is still
              // hidden does not end the wait.
              waitFor([window] {
                  auto *box = window->findChild<QWidget *>(QStringLiteral("crmErrorBox"));
                  return box && box->isVisible();
              });
              settle();
              return window;
          } },
        { QStringLiteral("crm-odoo-busy"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = crmMainWindow(fixture, [](FakeOdoo &odoo) {
                  // A server that takes its time: the attempt is still running for the picture.
                  odoo.server().route(
                      "POST", QStringLiteral("/web/session/authenticate"),
                      FakeResponse::json(Json::object()).withDelay(std::chrono::minutes(1)));
                  return odooConnection(odoo);
              });
              signIn(window, QStringLiteral("the right one"));
              // There is no end state to wait for here: 400 ms is far less than the one-minute
              // delay, so the attempt is still open when the window is returned.
              settle(400);
              return window;
          } },
        { QStringLiteral("crm-odoo-api-key"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = crmMainWindow(fixture, odooConnection);
              window->findChild<QLineEdit *>(QStringLiteral("crmUserNameInput"))
                  ->setText(QStringLiteral("ada"));
              // Nothing is submitted in this shot; it shows the form as the switch leaves it.
              window->findChild<QAbstractButton *>(QStringLiteral("crmUseApiKeySwitch"))->click();
              settle(400);
              return window;
          } },
        { QStringLiteral("crm-woocommerce"),
          [](ScreenFixture &fixture) {
              // The fake Odoo is created for this shot too, but the connection does not refer to
              // it.
              return crmMainWindow(fixture, [](FakeOdoo &) {
                  return Json { { "crmType", "woocommerce" },
                                { "url", "https://weft-outfitters.example" } };
              });
          } },
        { QStringLiteral("crm-woocommerce-error"),
          [](ScreenFixture &fixture) {
              // A store address nothing answers on: the form says so.
              MarbleweftApp *window = crmMainWindow(fixture, [](FakeOdoo &) {
                  return Json { { "crmType", "woocommerce" }, { "url", "http://127.0.0.1:1" } };
              });
              window->findChild<QLineEdit *>(QStringLiteral("crmConsumerKeyInput"))
                  ->setText(QStringLiteral("ck_5c1e0d4b9f3a"));
              window->findChild<QLineEdit *>(QStringLiteral("crmConsumerSecretInput"))
                  ->setText(QStringLiteral("cs_0a9f8e7d6c5b"));
              // signIn does not fit here, since this form takes a key and a secret instead of a
              // user name and password.
              window->findChild<QAbstractButton *>(QStringLiteral("connectToCrmButton"))->click();
              waitFor([window] {
                  auto *box = window->findChild<QWidget *>(QStringLiteral("crmErrorBox"));
                  return box && box->isVisible();
              });
              settle();
              return window;
          } },
        { QStringLiteral("crm-shopify"),
          [](ScreenFixture &fixture) {
              return crmMainWindow(fixture, [](FakeOdoo &) {
                  return Json { { "crmType", "shopify" },
                                { "shopDomain", "weft-outfitters.myshopify.com" },
                                { "clientId", "gallery-client" } };
              });
          } },
    };
}
