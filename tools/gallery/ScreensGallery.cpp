/*
 * Renders the program's screens to PNG files, one for each theme, language and picture name asked
 * for. renderScreens walks the table that screenShots builds; for each entry it makes a new
 * ScreenFixture, applies the look, lets the entry's function bring a window into the wanted state,
 * and saves a grab of that window with its dialogs and menus laid on top. The entries share the
 * service locator and the application's focus and top-level windows, so one window is deleted
 * before the next picture starts. What the fake backend is to answer is set before the window
 * opens.
 */
#include "ScreensGallery.h"

#include "CrmGallery.h"
#include "FetchGallery.h"
#include "ProductFormGallery.h"
#include "ProductListGallery.h"
#include "ScreenFixture.h"
#include "SupportGallery.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "backend/BackendApiClient.h"
#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "l10n/LocaleProvider.h"
#include "theme/AppTheme.h"
#include "theme/ThemeProvider.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/SnackBar.h"
#include "ui/auth/LoginPage.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/WidgetSaveScreen.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/auth/AuthViewModel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/tutorial/TutorialService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The size of a picture unless an entry asks for another. Entries that want the fake product list
// also pass it explicitly, because the size comes before that argument in mainWindow.
constexpr QSize shotSize(1440, 900);

using Json = nlohmann::ordered_json;

// One picture: sets up the fixture, opens the window in the state to show
// and gives it. Adding a screen to the gallery is adding one of these.
struct ScreenShot
{
    // Selects the picture in the `only` filter and forms the first part of the file name, so it
    // must be unique across the whole table, the appended lists included; a second entry with the
    // same name would overwrite the first one's file.
    QString name;
    // Hands ownership of the window to the caller, which deletes it after the grab. The fixture
    // outlives the window, and the result must not be null, since it is grabbed without a check.
    std::function<MarbleweftApp *(ScreenFixture &)> show;
};

// Waits the full `ms`, because the condition given to waitFor is never true. Meant for changes
// that leave nothing definite to test for; where a widget or state can be tested, the entries wait
// for that first and settle afterwards.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// Opens a window directly on `route`, without the stored sign-in and schema that mainWindow
// prepares. The window has no parent, so whoever receives it must delete it.
MarbleweftApp *openWindow(const QString &route, QSize size = shotSize)
{
    auto *window = new MarbleweftApp(nullptr, route);
    // QWidget::resize stays within the minimum size, so a larger minimum would make the picture
    // bigger than `size`. It has to be lifted before the resize.
    window->setMinimumSize(QSize(0, 0));
    window->resize(size);
    window->show();
    settle(50);
    return window;
}

// Looks for the child again and again for up to three seconds, and gives null if it has not
// appeared by then. The entries ignore the result and use the call as a wait for something that
// comes with a backend answer; after a time-out they carry on with whatever the window shows.
template<typename T> T *find(QWidget *window, const QString &name)
{
    T *found = nullptr;
    waitFor([&] { return (found = window->findChild<T *>(name)) != nullptr; }, 3000);
    return found;
}

// The cast gives null while another screen, such as the sign-in page, is current. Callers use the
// result unchecked, so this is for windows that mainWindow has opened.
ProductPage *productPage(MarbleweftApp *window)
{
    return qobject_cast<ProductPage *>(window->currentScreen());
}

// A sign-in screen whose provider buttons have arrived.
MarbleweftApp *signInScreen(ScreenFixture &)
{
    MarbleweftApp *window = openWindow(MarbleweftApp::loginRoute);
    // Any of three outcomes ends the wait: the Google button is there, the error notice is there,
    // or the provider area has been hidden. With the first test alone, a picture without a Google
    // button would always wait for the whole time limit.
    waitFor([window] {
        const auto *area = window->findChild<QWidget *>(QStringLiteral("providerArea"));
        return window->findChild<QWidget *>(QStringLiteral("providerButton_google"))
            || window->findChild<QWidget *>(QStringLiteral("providersError"))
            || (area && area->isHidden());
    });
    settle();
    return window;
}

// Replaces the whole text of the field in one go; setText emits textChanged but not textEdited. A
// field that does not exist is skipped silently, so steps that create it must come first.
void type(QWidget *window, const QString &input, const QString &text)
{
    if (auto *edit = window->findChild<QLineEdit *>(input))
        edit->setText(text);
}

// QAbstractButton::click does nothing on a disabled button, and a missing button is skipped. What
// the click starts may still be running on return, so callers wait for its effect.
void click(QWidget *window, const QString &button)
{
    if (auto *target = window->findChild<QAbstractButton *>(button))
        target->click();
}

// The main window as a signed-in administrator sees it: the program's own
// product list over the fake backend's catalogue schema, so the product form
// shows. `fakeList`: a FakeProductList instead, for the pictures that script
// the list (unsaved work, an expired session).
MarbleweftApp *mainWindow(ScreenFixture &fixture, QSize size = shotSize, bool fakeList = false)
{
    fixture.storeSignIn();
    // The tour would cover the window; its own pictures start it.
    serviceLocator().get<TutorialService>()->markTutorialCompleted();
    // With the program's own list, the backend and the window are both given the catalogue schema.
    // With the fake list this stays empty and openMainWindow gets no schema.
    std::optional<Json> schema;
    if (!fakeList) {
        fixture.useProgramProductList();
        fixture.backend.setFieldSchema(FakeBackend::catalogueFieldSchema());
        schema = ScreenFixture::catalogueSchema();
    }
    // Built on the sign-in route but moved on to the main page before show(), so the sign-in page
    // is not what appears first.
    auto *window = new MarbleweftApp(nullptr, MarbleweftApp::loginRoute);
    // The narrow pictures ask for widths of 880 and 1000, which a larger minimum would override.
    window->setMinimumSize(QSize(0, 0));
    window->resize(size);
    window->openMainWindow(schema, std::nullopt); // no outside CRM, as with the local service
    window->show();
    settle(300);
    return window;
}

// A product photograph stand-in: a shaded square with a rounded "product".
QByteArray samplePicture(int index)
{
    // Every third picture, starting with index 0, is upright at 900 by 1200 and the others are
    // square, so the panel has to cope with both shapes. Of the dozen used here, 0, 3, 6 and 9 are
    // upright.
    QImage image(900, index % 3 == 0 ? 1200 : 900, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, image.height());
    // Steps of 29 degrees keep a dozen pictures apart: index 11 gives hue 319, so none of them
    // wraps round to an earlier colour. The remainder keeps larger indexes within the 0 to 359
    // that fromHsv accepts.
    shade.setColorAt(0, QColor::fromHsv((index * 29) % 360, 40, 250));
    shade.setColorAt(1, QColor::fromHsv((index * 29) % 360, 90, 200));
    painter.fillRect(image.rect(), shade);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a turn from the background's hue, so the shape stands out. For index 7 the background
    // is 203 and the shape (203 + 180) % 360 = 23.
    painter.setBrush(QColor::fromHsv((index * 29 + 180) % 360, 160, 160));
    painter.setPen(Qt::NoPen);
    // The margins are fixed, so the shape follows the picture's format: 460 by 420 in a square
    // picture, 460 by 720 in an upright one.
    painter.drawRoundedRect(image.rect().adjusted(220, 260, -220, -220), 60, 60);
    // Painting has to be finished before the image is read for encoding.
    painter.end();
    return encodedAs(image, "JPEG", 85);
}

// The main window with a working day's clipboard: notes, addresses (one
// picked) and a dozen pictures.
MarbleweftApp *clipboardPanel(ScreenFixture &fixture)
{
    MarbleweftApp *window = mainWindow(fixture);
    auto clipboard = serviceLocator().get<ClipboardViewModel>();
    // Starts from an empty list, so that the index picked below counts from the items added here.
    clipboard->clearAllClipboardItems();
    const QStringList texts = {
        QStringLiteral("Linen shirt, relaxed fit"),
        QStringLiteral(
            "https://www.example-shop.com/en/men/shirts/linen-shirt-relaxed-fit-blue-4412"),
        QStringLiteral("49.90"),
        QStringLiteral(
            "100 % European linen, garment-washed for a soft hand. Machine wash at 30 °C, "
            "hang to dry, iron on medium heat while still slightly damp."),
        QStringLiteral("LS-4412-BLU"),
        QStringLiteral("https://shop.example.org/products/oak-side-table?variant=31"),
        QStringLiteral("Blue"),
    };
    for (const QString &text : texts)
        clipboard->addClipboardItem(ClipboardItem::fromText(text));
    for (int index = 0; index < 12; ++index)
        clipboard->addClipboardItem(ClipboardItem::fromImage(samplePicture(index)));
    // Means texts[1], the shirt's address, as long as the list keeps the order in which items were
    // added.
    clipboard->setSelectedClipboardItemIndex(1);
    settle();
    return window;
}

// Walks Tab from the clipboard's pause button to the control named `name`,
// as a user without a mouse gets there, so the picture shows its focus mark.
void tabTo(MarbleweftApp *window, const QString &name)
{
    // QApplication::focusWidget() is null while no window of the program is active, and the walk
    // below would then stop at once. The short wait gives the activation time to arrive.
    window->activateWindow();
    settle(50);
    QWidget *start = window->findChild<QWidget *>(QStringLiteral("clipboardPauseButtonKey"));
    if (!start)
        return;
    // The reason travels with the focus event, so a control that marks keyboard focus differently
    // from a mouse click sees this as a Tab.
    start->setFocus(Qt::TabFocusReason);
    // Tab runs round the window in a circle, so a name that is never reached would keep the loop
    // going for ever without the limit of 80. Names may repeat; the walk stops at the first widget
    // that bears the name.
    for (int step = 0; step < 80; ++step) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || focused->objectName() == name)
            break;
        // sendEvent handles the key before it returns, so the next round already sees the new
        // focus. It does not take ownership, which is why the event can live on the stack.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused, &tab);
    }
    settle();
}

// What Clip All shows at its end, with the program's own texts.
void showClipAllSummary(MarbleweftApp *window, const SaveAllTally &tally, const QString &system)
{
    // The WidgetSaveScreen is gone at the end of this statement, while the summary it opened stays
    // up for the picture.
    WidgetSaveScreen(productPage(window)).showRunSummary(saveAllSummary(tally, system));
    settle();
}

// The help, ticket, feedback, tour and update pictures after the others.
QList<ScreenShot> withSupportShots(QList<ScreenShot> shots)
{
    // The other galleries have shot types of their own, so each entry is copied member by member
    // into a ScreenShot. The lambda round mainWindow is needed because a std::function cannot use
    // default arguments: mainWindow itself takes three parameters, the expected signature just the
    // fixture.
    for (const SupportShot &shot :
         supportScreenShots([](ScreenFixture &fixture) { return mainWindow(fixture); })
             + crmScreenShots())
        shots.append({ shot.name, shot.show });
    for (const ProductFormShot &shot :
         productFormScreenShots([](ScreenFixture &fixture) { return mainWindow(fixture); }))
        shots.append({ shot.name, shot.show });
    for (const ProductListShot &shot :
         productListScreenShots([](ScreenFixture &fixture) { return mainWindow(fixture); }))
        shots.append({ shot.name, shot.show });
    for (const SupportShot &shot :
         fetchScreenShots([](ScreenFixture &fixture) { return mainWindow(fixture); }))
        shots.append({ shot.name, shot.show });
    // The order of appending is also the order of rendering.
    return shots;
}

// Builds the table once, at the first call, and returns a reference that stays valid until the
// program ends. An entry's function runs again for every theme and language, so it must set up its
// whole state from the fixture it is given. Translated texts are looked up inside these functions,
// after applyLook; looked up while the table is built, they would stay in the first language.
const QList<ScreenShot> &screenShots()
{
    static const QList<ScreenShot> shots = withSupportShots({
        { QStringLiteral("loading"),
          [](ScreenFixture &fixture) {
              fixture.storeSignIn();
              // The answer takes 30 seconds, while the entry waits about 350 milliseconds in all,
              // so the picture is taken with the request still pending.
              fixture.backend.setSlow(QStringLiteral("/api/auth/me"), std::chrono::seconds(30));
              MarbleweftApp *window = openWindow(MarbleweftApp::initialRoute);
              settle(300);
              return window;
          } },
        { QStringLiteral("sign-in"), signInScreen },
        { QStringLiteral("sign-in-remembered"),
          [](ScreenFixture &fixture) {
              // Signing in and then clearing the tokens leaves no session to resume, but the
              // e-mail address stays remembered. Both steps are awaited, so they are finished
              // before the window opens and fills its field.
              await(fixture.client().login(ScreenFixture::email, ScreenFixture::password, true));
              await(fixture.client().clearTokens());
              MarbleweftApp *window = signInScreen(fixture);
              waitFor([window] {
                  auto *email = window->findChild<QLineEdit *>(QStringLiteral("emailInput"));
                  return email && !email->text().isEmpty();
              });
              return window;
          } },
        { QStringLiteral("sign-in-invalid"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = signInScreen(fixture);
              // The address has no @ and the password stays empty, so the form itself has
              // something to object to. No backend answer is involved, and a plain settle is
              // enough.
              type(window, QStringLiteral("emailInput"), QStringLiteral("ada.example.com"));
              click(window, QStringLiteral("submitButton"));
              settle();
              return window;
          } },
        { QStringLiteral("sign-in-refused"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = signInScreen(fixture);
              type(window, QStringLiteral("emailInput"), ScreenFixture::email);
              type(window, QStringLiteral("passwordInput"), QStringLiteral("wrong password"));
              click(window, QStringLiteral("submitButton"));
              // Waits for the backend's refusal to arrive; a fixed pause could be too short for
              // it.
              find<QWidget>(window, QStringLiteral("authErrorMessage"));
              settle();
              return window;
          } },
        { QStringLiteral("sign-in-busy"),
          [](ScreenFixture &fixture) {
              // Slows the login request alone. The providers still arrive at normal speed, so
              // signInScreen does not run into its time limit.
              fixture.backend.setSlow(QStringLiteral("/api/auth/login"), std::chrono::seconds(30));
              MarbleweftApp *window = signInScreen(fixture);
              type(window, QStringLiteral("emailInput"), ScreenFixture::email);
              type(window, QStringLiteral("passwordInput"), ScreenFixture::password);
              click(window, QStringLiteral("submitButton"));
              settle(300);
              return window;
          } },
        { QStringLiteral("sign-in-no-providers"),
          [](ScreenFixture &fixture) {
              // Has to come before the window opens, because signInScreen returns after the
              // providers have been dealt with.
              fixture.backend.setProviders(Json::array());
              return signInScreen(fixture);
          } },
        { QStringLiteral("sign-in-three-providers"),
          [](ScreenFixture &fixture) {
              fixture.backend.setProviders(
                  Json::array({ Json { { "id", "google" }, { "name", "Google" } },
                                Json { { "id", "microsoft" }, { "name", "Microsoft" } },
                                Json { { "id", "okta" }, { "name", "Okta" } } }));
              return signInScreen(fixture);
          } },
        { QStringLiteral("register"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = signInScreen(fixture);
              // The switch comes before the typing, since type() passes over a field that does not
              // exist yet.
              click(window, QStringLiteral("modeSwitchButton"));
              type(window, QStringLiteral("nameInput"), QStringLiteral("Grace Hopper"));
              type(window, QStringLiteral("emailInput"), QStringLiteral("grace@example.com"));
              type(window, QStringLiteral("passwordInput"), QStringLiteral("cobol-compiler-1959"));
              if (auto *box = window->findChild<QCheckBox *>(QStringLiteral("analyticsConsentBox")))
                  box->setChecked(true);
              settle();
              return window;
          } },
        // Opened from an invitation link: the code field shows, filled in.
        { QStringLiteral("register-invitation"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = signInScreen(fixture);
              // The mode switch is not clicked and the address is not typed here: the invitation
              // brings both the register form and the address, which leaves the name to fill in.
              serviceLocator().get<AuthViewModel>()->offerInvitation(
                  { QStringLiteral("grace@example.com"), QStringLiteral("ABCD-EFGH-JKMN-PQRS") });
              type(window, QStringLiteral("nameInput"), QStringLiteral("Grace Hopper"));
              settle();
              return window;
          } },
        { QStringLiteral("register-invalid"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = signInScreen(fixture);
              click(window, QStringLiteral("modeSwitchButton"));
              type(window, QStringLiteral("emailInput"), QStringLiteral("grace@example.com"));
              // Five characters, and a confirmation below that differs from them, so the submit
              // has both a short password and a mismatch to report.
              type(window, QStringLiteral("passwordInput"), QStringLiteral("short"));
              type(window, QStringLiteral("confirmPasswordInput"), QStringLiteral("shorter"));
              click(window, QStringLiteral("submitButton"));
              settle();
              return window;
          } },
        { QStringLiteral("two-factor"),
          [](ScreenFixture &fixture) {
              // The third argument decides which second step the account asks for; the next entry
              // passes "email" instead. The account must exist before the sign-in is submitted.
              fixture.backend.addAccount(QStringLiteral("grace@example.com"),
                                         ScreenFixture::password, QStringLiteral("authenticator"));
              MarbleweftApp *window = signInScreen(fixture);
              type(window, QStringLiteral("emailInput"), QStringLiteral("grace@example.com"));
              type(window, QStringLiteral("passwordInput"), ScreenFixture::password);
              click(window, QStringLiteral("submitButton"));
              // The page comes with the answer to the login. Typing the code earlier would find no
              // field and leave it empty without notice.
              find<QWidget>(window, QStringLiteral("twoFactorPage"));
              type(window, QStringLiteral("twoFactorCodeInput"), QStringLiteral("123"));
              settle();
              return window;
          } },
        { QStringLiteral("two-factor-email"),
          [](ScreenFixture &fixture) {
              fixture.backend.addAccount(QStringLiteral("grace@example.com"),
                                         ScreenFixture::password, QStringLiteral("email"));
              MarbleweftApp *window = signInScreen(fixture);
              type(window, QStringLiteral("emailInput"), QStringLiteral("grace@example.com"));
              type(window, QStringLiteral("passwordInput"), ScreenFixture::password);
              click(window, QStringLiteral("submitButton"));
              find<QWidget>(window, QStringLiteral("twoFactorPage"));
              settle();
              return window;
          } },
        { QStringLiteral("consent-required"),
          [](ScreenFixture &fixture) {
              fixture.backend.setConsent(true, false, false);
              MarbleweftApp *window = signInScreen(fixture);
              type(window, QStringLiteral("emailInput"), ScreenFixture::email);
              type(window, QStringLiteral("passwordInput"), ScreenFixture::password);
              click(window, QStringLiteral("submitButton"));
              // Waits for a modal QDialog in particular, the kind of window that composite dims
              // the background for and centres.
              waitFor([] {
                  return qobject_cast<QDialog *>(QApplication::activeModalWidget()) != nullptr;
              });
              settle();
              return window;
          } },
        { QStringLiteral("main"), [](ScreenFixture &fixture) { return mainWindow(fixture); } },
        { QStringLiteral("clipboard-panel"), clipboardPanel },
        // The first chip reached by Tab, with its focus mark.
        { QStringLiteral("clipboard-keyboard"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = clipboardPanel(fixture);
              tabTo(window, QStringLiteral("clipboardChip"));
              return window;
          } },
        { QStringLiteral("main-narrow"),
          [](ScreenFixture &fixture) { return mainWindow(fixture, QSize(880, 900)); } },
        { QStringLiteral("main-medium"),
          [](ScreenFixture &fixture) { return mainWindow(fixture, QSize(1000, 900)); } },
        { QStringLiteral("user-menu"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // This must return while the menu is still open, as the settling and the grab come
              // afterwards. The menu is a window of its own, which composite adds to the picture.
              productPage(window)->openUserMenu();
              settle();
              return window;
          } },
        { QStringLiteral("settings"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              productPage(window)->openSettings();
              settle();
              return window;
          } },
        { QStringLiteral("theme-picker"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              productPage(window)->openThemePicker();
              settle();
              return window;
          } },
        { QStringLiteral("consent-settings"),
          [](ScreenFixture &fixture) {
              fixture.backend.setConsent(false, true, false);
              MarbleweftApp *window = mainWindow(fixture);
              // Started with launch and not awaited: the task goes on while the dialog is open,
              // and nobody answers it here, so awaiting it would hold up the picture.
              launch(productPage(window)->showConsentSettings());
              waitFor([] { return QApplication::activeModalWidget() != nullptr; });
              settle();
              return window;
          } },
        { QStringLiteral("about"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              productPage(window)->showAbout();
              settle();
              return window;
          } },
        { QStringLiteral("logout-unsaved-work"),
          [](ScreenFixture &fixture) {
              // The hook works on a FakeProductList, so it has to be set before the window opens
              // and goes together with the `true` passed to mainWindow.
              fixture.prepareProductList = [](FakeProductList &list) { list.filledData = true; };
              MarbleweftApp *window = mainWindow(fixture, shotSize, true);
              launch(productPage(window)->logout());
              settle();
              return window;
          } },
        { QStringLiteral("logout-unsaved-products"),
          [](ScreenFixture &fixture) {
              // Here waiting products give the reason to ask before signing out, where the entry
              // above uses filled-in data.
              fixture.prepareProductList = [](FakeProductList &list) { list.products = 3; };
              MarbleweftApp *window = mainWindow(fixture, shotSize, true);
              launch(productPage(window)->logout());
              settle();
              return window;
          } },
        { QStringLiteral("session-expired"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture, shotSize, true);
              // Raised after the window is up, so that the expiry interrupts a running session as
              // it would for a user.
              fixture.productList()->raiseAuthError();
              waitFor([] { return QApplication::activeModalWidget() != nullptr; });
              settle();
              return window;
          } },
        { QStringLiteral("products-restored"),
          [](ScreenFixture &fixture) {
              fixture.prepareProductList = [](FakeProductList &list) {
                  list.products = 3;
                  list.restored = 3;
              };
              MarbleweftApp *window = mainWindow(fixture, shotSize, true);
              // findChild finds hidden widgets too, so finding the notice is not enough and its
              // visibility is tested as well.
              waitFor([window] {
                  auto *notice = window->findChild<SnackBar *>();
                  return notice && notice->isVisible();
              });
              settle();
              return window;
          } },
        { QStringLiteral("save-stopped-by-session"),
          [](ScreenFixture &fixture) {
              // The message is put up directly, without a save behind it. The texts marked with %
              // are the source texts that Qt's lupdate ties to the qtTrId call after them, so each
              // must stay next to its call; the 2 fills in %n and selects the plural form.
              MarbleweftApp *window = mainWindow(fixture);
              //% "Saving interrupted"
              showPopup(
                  productPage(window), qtTrId("session_stopped_saving_title"),
                  /*% "%n product(s) were created before the session expired. The remaining products are kept for your next sign-in." */
                  qtTrId("saved_before_session_expired", 2), MaterialIcon::Warning,
                  QColor::fromRgba(StatusColors::warning));
              settle();
              return window;
          } },
        { QStringLiteral("popup-success"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // The program's own texts, so each language shows what its user reads.
              showPopup(productPage(window), /*% "Success" */ qtTrId("save_success_title"),
                        /*% "Product saved successfully" */ qtTrId("product_saved_successfully"),
                        MaterialIcon::CheckCircle, QColor::fromRgba(StatusColors::success));
              settle();
              return window;
          } },
        { QStringLiteral("product-created-with-link"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // What a save into a system with product pages leaves on screen.
              WidgetSaveScreen screen(productPage(window));
              // The action is left empty because its button is pictured and never pressed.
              screen.showSnackBarWithAction(
                  /*% "Created in %1." */ qtTrId("crmpolish_created_in").arg(u"Shopify"),
                  /*% "Open in %1" */ qtTrId("crmpolish_open_in").arg(u"Shopify"), {});
              waitFor([window] {
                  auto *notice = window->findChild<SnackBar *>();
                  return notice && notice->isVisible();
              });
              settle();
              return window;
          } },
        // Clip All's summary: counts, and the created products to open.
        { QStringLiteral("clip-all-summary"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // The counts are not worked out from the list below and have to be kept in step by
              // hand: saved is 5 for the five names, and unchecked is 2 for the two entries
              // flagged true.
              SaveAllTally tally;
              tally.saved = 5;
              tally.skipped = 1;
              tally.unchecked = 2;
              const QStringList names { QStringLiteral("Arc desk lamp, brass"),
                                        QStringLiteral("Reading light Nook"),
                                        QStringLiteral("Floor lamp Tall Linen, with a very long "
                                                       "name that does not fit on one line"),
                                        QStringLiteral("Wall lamp Halo"),
                                        QStringLiteral("Pendant Drop, opal") };
              // Positions 1 and 3 carry the flag, so flagged and plain rows alternate in the
              // picture. The addresses end in 1 to 5.
              for (int i = 0; i < names.size(); ++i)
                  tally.created.append({ names[i],
                                         QUrl(QStringLiteral("https://weft.myshopify.com/admin/"
                                                             "products/%1")
                                                  .arg(i + 1)),
                                         i == 1 || i == 3 });
              showClipAllSummary(window, tally, QStringLiteral("Shopify"));
              // Tab from OK to the second product's Open, showing its focus mark.
              int opens = 0;
              // The Open buttons share one object name, so the loop counts arrivals instead of
              // looking for a particular widget. Focus is checked after the key, as the key moves
              // it; the limit of 12 ends the walk if there are fewer than two such buttons.
              for (int step = 0; step < 12 && opens < 2; ++step) {
                  QWidget *focused = QApplication::focusWidget();
                  if (!focused)
                      break;
                  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                  QApplication::sendEvent(focused, &tab);
                  if (QApplication::focusWidget()
                      && QApplication::focusWidget()->objectName()
                          == QLatin1String("runSummaryOpenButton"))
                      ++opens;
              }
              settle();
              return window;
          } },
        { QStringLiteral("clip-all-summary-saved"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // The plain case beside the entry above: two saved, two rows, neither of them
              // flagged.
              SaveAllTally tally;
              tally.saved = 2;
              tally.created
                  = { { QStringLiteral("Linen shirt, relaxed fit"),
                        QUrl(QStringLiteral("https://erp.example/odoo/action-1/7")), false },
                      { QStringLiteral("Leather belt"),
                        QUrl(QStringLiteral("https://erp.example/odoo/action-1/8")), false } };
              showClipAllSummary(window, tally, QStringLiteral("Odoo"));
              return window;
          } },
        { QStringLiteral("popup-partial"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // One name with its reason, matching the 1 passed for the failed count below; the 2
              // saved products appear as a number alone.
              const QList<QPair<QString, QString>> failures {
                  { QStringLiteral("Leather belt"), QStringLiteral("price is required") }
              };
              showPopup(productPage(window), /*% "Partial Success" */ qtTrId("save_partial_title"),
                        /*% "%n product(s) saved successfully." */
                        qtTrId("products_saved_successfully", 2) + u'\n'
                            + (/*% "%n failed:" */ qtTrId("products_failed", 1)) + u'\n'
                            + formatFailedDetails(failures) + u'\n'
                            + (/*% "Failed products remain in the list." */ qtTrId(
                                "failed_products_remain")),
                        MaterialIcon::Warning, QColor::fromRgba(StatusColors::warning));
              settle();
              return window;
          } },
        { QStringLiteral("popup-error"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // A single failure again, so the count passed below is 1 and the singular form of
              // the text is chosen. The reason contains quotation marks, to show how a backend's
              // own wording looks in the popup.
              const QList<QPair<QString, QString>> failures {
                  { QStringLiteral("Linen shirt"),
                    QStringLiteral("The CRM refused the field \"list_price\": not a number") }
              };
              showPopup(productPage(window), /*% "Error" */ qtTrId("save_error_title"),
                        /*% "Failed to save %n product(s):" */
                        qtTrId("products_failed_to_save", 1) + u'\n'
                            + formatFailedDetails(failures),
                        MaterialIcon::ErrorOutline, QColor::fromRgba(StatusColors::error));
              settle();
              return window;
          } },
        { QStringLiteral("loading-dialog"),
          [](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // composite knows this dialog by its object name and draws it where it really
              // stands, not in the middle.
              showLoadingDialog(productPage(window));
              settle();
              return window;
          } },
    });
    return shots;
}

// The window with its open dialogs and menus laid over it, as the user sees it.
QImage composite(QWidget *window)
{
    // grab() renders the window and the widgets inside it, but not dialogs and menus, which are
    // top-level windows of their own and are drawn on below. The premultiplied format suits
    // painting with transparency.
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // geometry() leaves out the window frame and, for top-level windows, counts in screen
    // coordinates. With the window at (100, 50), a menu at (1200, 110) therefore lands at (1100,
    // 60) in the picture.
    const QPoint origin = window->geometry().topLeft();
    bool dimmed = false;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || top->window() != top)
            continue;
        // The parent may be a button deep inside the page, so its window() is compared and not the
        // parent itself. Windows without a parent, or belonging to another window, are left out.
        QWidget *owner = top->parentWidget() ? top->parentWidget()->window() : nullptr;
        if (owner != window)
            continue;
        // Dims once, however many dialogs are open: the black has an alpha of 82 out of 255, about
        // a third, and a second layer would darken the page further. It is painted before the
        // first dialog, which therefore stays bright.
        if (qobject_cast<QDialog *>(top) && !dimmed) {
            painter.fillRect(image.rect(), QColor(0, 0, 0, 82));
            dimmed = true;
        }
        QPoint at = top->geometry().topLeft() - origin;
        // Dialogs are centred by calculation, so the picture does not depend on where the window
        // system placed them: a 400 by 300 dialog over 1440 by 900 goes to (520, 300). Menus and
        // the loading dialog keep their real offset.
        if (qobject_cast<QDialog *>(top) && top->objectName() != QLatin1String("loadingDialog"))
            at = QPoint((image.width() - top->width()) / 2, (image.height() - top->height()) / 2);
        painter.drawPixmap(at, top->grab());
    }
    return image;
}

// Runs before the window is created, so its widgets start out in the right language and colours. A
// theme name that is not known falls back to Mocha, while the file name still carries the name as
// it was given.
void applyLook(const QString &theme, const QString &language)
{
    serviceLocator().get<LocaleProvider>()->setLocale(QLocale(language));
    const auto type = AppThemeTypes::fromName(theme).value_or(AppThemeType::Mocha);
    // The provider and the application style are set from the same type, so widgets that ask the
    // provider agree with those that follow the style.
    serviceLocator().get<ThemeProvider>()->setTheme(type);
    ThemeStyle::apply(AppTheme::getTheme(type));
    settle(20);
}

} // namespace

// Returns 0 when everything was written and 1 at the first folder or file that fails; pictures
// saved before that stay on disk. An empty `only` means the whole table, and a name in it that
// matches no entry is passed over without a message.
int renderScreens(const QString &outDir, const QStringList &themes, const QStringList &languages,
                  const QStringList &only)
{
    // mkpath creates missing parent folders too and also succeeds when the folder is already
    // there, so repeated runs can use the same one.
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "Cannot create the folder %s\n", qPrintable(outDir));
        return 1;
    }
    for (const QString &theme : themes) {
        for (const QString &language : languages) {
            for (const ScreenShot &shot : screenShots()) {
                if (!only.isEmpty() && !only.contains(shot.name))
                    continue;
                // New for every picture, so that slow answers, extra accounts or provider lists
                // set by one entry do not reach the next. Declared before the window, it is
                // destroyed after it, on the early return as well.
                ScreenFixture fixture;
                applyLook(theme, language);
                std::unique_ptr<MarbleweftApp> window(shot.show(fixture));
                const QImage image = composite(window.get());
                // Gives names such as main-narrow-Mocha-de.png. The three values are filled in
                // together, so a % sign in one is not taken for a placeholder, and the ending
                // tells QImage::save which format to write.
                const QString path = QDir(outDir).filePath(
                    QStringLiteral("%1-%2-%3.png").arg(shot.name, theme, language));
                if (!image.save(path)) {
                    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
                    return 1;
                }
                std::printf("%s\n", qPrintable(path));
                // Passes each path on at once, even when the output goes to a pipe and would
                // otherwise be buffered.
                std::fflush(stdout);
                // Deletes the window, and with it the dialogs and menus it owns, while the fixture
                // is still alive. The short wait lets what is left of it finish before the next
                // picture begins.
                window.reset();
                settle(20);
            }
        }
    }
    return 0;
}
