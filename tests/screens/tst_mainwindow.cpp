/*
 * Tests the main window around the product page: logging out, an expired session, saving, the user
 * chip, narrow layouts, language and theme switches, and the remembered window size. Tests that go
 * through mainWindow() work on the fixture's fake product list, whose values they preset and whose
 * call counters they read. Tests that create the fixture with `false` use openSignedIn() and the
 * program's own ProductViewModel instead. Both helpers store a sign-in before they open the main
 * window. Actions that stop at a dialog are started with launch(), so the test can go on, find the
 * dialog and answer it.
 */
#include "ScreenFixture.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "backend/BackendApiClient.h"
#include "clipboard/ClipboardService.h"
#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "storage/Preferences.h"
#include "storage/StorageKeys.h"
#include "theme/ThemeProvider.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/SegmentedButton.h"
#include "theme/widgets/SnackBar.h"
#include "ui/dialogs/LogoutWarningDialog.h"
#include "ui/dialogs/WidgetSaveScreen.h"
#include "ui/main/ProductPage.h"
#include "ui/main/SettingsDialogs.h"
#include "ui/main/UserMenuChip.h"
#include "ui/widgets/ListTile.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Returns a shown window whose page has already asked the fake list for the user's data. A
    // test that wants to preset the list must set fixture.prepareProductList before calling this,
    // because the list is made while the window opens.
    static std::unique_ptr<MarbleweftApp> mainWindow(ScreenFixture &fixture,
                                                     QSize size = { 1440, 900 })
    {
        fixture.storeSignIn();
        auto window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        window->resize(size);
        window->openMainWindow(std::nullopt, std::nullopt);
        window->show();
        // productList() is checked first because it can still be null while the page is being set
        // up.
        waitFor(
            [&] { return fixture.productList() && fixture.productList()->loadUserInfoCalls > 0; });
        return window;
    }

    static ProductPage *page(MarbleweftApp &window)
    {
        return qobject_cast<ProductPage *>(window.currentScreen());
    }

    // Opens the main window with the program's own product list for
    // `account`, once the list has read the signed-in user.
    static void openSignedIn(ScreenFixture &fixture, MarbleweftApp &window, const QString &account)
    {
        fixture.storeSignIn(account);
        window.openMainWindow(std::nullopt, std::nullopt);
        // The comparison is case sensitive, so with an upper-case account the wait ends only when
        // the list reports the address exactly as it was stored.
        waitFor([&] {
            return page(window) && page(window)->productList()
                && page(window)->productList()->userEmail() == account;
        });
    }

    // Gives null when there is no product page or its list is not a ProductViewModel, so callers
    // check the result before using it.
    static ProductViewModel *products(MarbleweftApp &window)
    {
        return page(window) ? qobject_cast<ProductViewModel *>(page(window)->productList())
                            : nullptr;
    }

    // Returns void because QVERIFY leaves a function with a plain return. A failure here is
    // recorded and ends this helper, but not the test that called it.
    static void confirmSessionExpired(MarbleweftApp &window)
    {
        QPushButton *ok = nullptr;
        QVERIFY(waitFor([&] {
            return (ok = window.findChild<QPushButton *>(QStringLiteral("sessionExpiredOkButton")))
                && ok->isVisible();
        }));
        ok->click();
        QVERIFY(waitFor([&] { return window.currentRoute() == MarbleweftApp::loginRoute; }));
    }

    // A product without a name gives an empty string, which is what the "another user" row further
    // down expects.
    static QString nameOf(const Product &product)
    {
        return QString::fromStdString(product.fieldValues.value("name", std::string()));
    }

private Q_SLOTS:
    // A single product is worth a warning only when something is filled in, while two or more
    // always are: 1 and false logs out at once, 1 and true warns, and 2 and false warns too.
    void logoutWarnings_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("title"); // empty: no warning
        QTest::addColumn<QString>("message");

        QTest::newRow("no products") << 0 << false << QString() << QString();
        QTest::newRow("one empty product") << 1 << false << QString() << QString();
        // QtTest turns plain literals into QString, so they fit the QString columns. The singular
        // message has its own verbs, "stays" and "waits", where the plural rows have "stay" and
        // "wait".
        QTest::newRow("one product with work")
            << 1 << true << "Log out?"
            << "1 product not yet created stays in your list and waits for your next sign-in.";
        QTest::newRow("two products")
            << 2 << false << "Log out?"
            << "2 products not yet created stay in your list and wait for your next sign-in.";
        QTest::newRow("three products")
            << 3 << true << "Log out?"
            << "3 products not yet created stay in your list and wait for your next sign-in.";
    }

    void logoutWarnings()
    {
        QFETCH(int, products);
        QFETCH(bool, filled);
        QFETCH(QString, title);
        QFETCH(QString, message);
        ScreenFixture fixture;
        // Set before mainWindow(), so the fake already holds these values when the page first
        // reads it. The lambda captures by value.
        fixture.prepareProductList = [=](FakeProductList &list) {
            list.products = products;
            list.filledData = filled;
        };
        auto window = mainWindow(fixture);
        // logout() stays unfinished while its warning is open, and the test answers that warning
        // further down.
        launch(page(*window)->logout());
        // Without a warning the logout goes straight through to the sign-in screen, and there is
        // no dialog to look at.
        if (title.isEmpty()) {
            QVERIFY(waitFor([&] { return window->currentRoute() == MarbleweftApp::loginRoute; }));
            return;
        }
        LogoutWarningDialog *dialog = nullptr;
        QVERIFY(waitFor(
            [&] { return (dialog = window->findChild<LogoutWarningDialog *>()) != nullptr; }));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("logoutWarningTitle"))->text(), title);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("logoutWarningMessage"))->text(),
                 message);
        // Escape normally closes a QDialog, but this one has to be answered with one of its
        // buttons.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());

        // Cancel leaves everything as it was; a second try goes through.
        dialog->findChild<QPushButton *>(QStringLiteral("logoutCancelButton"))->click();
        // The condition never holds, so this just runs the event loop for 50 ms. A logout that
        // went ahead in spite of Cancel would have time to show.
        waitFor([] { return false; }, 50);
        QCOMPARE(window->currentRoute(), MarbleweftApp::homeRoute);
        QCOMPARE(fixture.productList()->logoutCalls, 0);

        launch(page(*window)->logout());
        // The cancelled dialog may still be a child of the window, so the search goes on until it
        // finds a visible one.
        QVERIFY(waitFor([&] {
            return (dialog = window->findChild<LogoutWarningDialog *>()) && dialog->isVisible();
        }));
        dialog->findChild<QPushButton *>(QStringLiteral("logoutAnywayButton"))->click();
        QVERIFY(waitFor([&] { return window->currentRoute() == MarbleweftApp::loginRoute; }));
    }

    void expiredSessionClearsTokensAndReturnsToSignIn()
    {
        ScreenFixture fixture;
        auto window = mainWindow(fixture);
        fixture.productList()->raiseAuthError();
        QDialog *dialog = nullptr;
        QVERIFY(waitFor([&] {
            return (dialog = window->findChild<QDialog *>(QStringLiteral("sessionExpiredDialog")))
                != nullptr;
        }));
        // By the time the dialog is up, the page has taken the error back from the list and made
        // the keep call exactly once, so one error is not handled twice.
        QVERIFY(!fixture.productList()->authError);
        QCOMPARE(fixture.productList()->keepCalls, 1);
        // The token has to go while the dialog is still open, not only when OK is pressed.
        QVERIFY(waitFor(
            [&] { return !fixture.store->values.contains(QString(SecureKeys::accessToken)); }));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        dialog->findChild<QPushButton *>(QStringLiteral("sessionExpiredOkButton"))->click();
        QVERIFY(waitFor([&] { return window->currentRoute() == MarbleweftApp::loginRoute; }));
    }

    void preparedProductsOutliveAnExpiredSession_data()
    {
        QTest::addColumn<QString>("nextAccount");
        QTest::addColumn<QStringList>("names"); // of the products the next window shows

        // The first two rows expect both products back, since the account is matched without
        // regard to case. Another user must not see them and gets a fresh list, which holds one
        // product without a name.
        QTest::newRow("same user")
            << ScreenFixture::email << QStringList { "Blue vase", "Red bowl" };
        QTest::newRow("same user, other case")
            << ScreenFixture::email.toUpper() << QStringList { "Blue vase", "Red bowl" };
        QTest::newRow("another user") << QStringLiteral("grace@example.com") << QStringList { "" };
    }

    void preparedProductsOutliveAnExpiredSession()
    {
        QFETCH(QString, nextAccount);
        QFETCH(QStringList, names);
        // With `false` the page gets the program's own list, so the products really are kept and
        // restored.
        ScreenFixture fixture(false);
        auto window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        window->show();
        openSignedIn(fixture, *window, ScreenFixture::email);
        ProductViewModel *list = products(*window);
        QVERIFY(list);
        // A new list already holds one product, and this names it. addProduct() makes the added
        // product the current one, so the next name goes to the second product.
        list->updateProduct(QStringLiteral("name"), "Blue vase");
        list->addProduct();
        list->updateProduct(QStringLiteral("name"), "Red bowl");

        // Calls the page's handler directly, with no failing request needed to get there.
        launch(page(*window)->handleSessionExpired());
        confirmSessionExpired(*window);

        openSignedIn(fixture, *window, nextAccount);
        // The page was opened anew, so the list is fetched again and the earlier pointer is no
        // longer used.
        list = products(*window);
        QVERIFY(list);
        QStringList shown;
        for (const Product &product : list->products())
            shown.append(nameOf(product));
        QCOMPARE(shown, names);
        // Said once, on the window, when the products came back.
        const bool restored = names.size() == 2;
        // One check covers both outcomes. If the products came back, the message has up to 2000 ms
        // to appear and the wait must succeed. For another user the wait must run its full 200 ms
        // without seeing it, so false is compared with false.
        QCOMPARE(waitFor(
                     [&] {
                         auto *snackBar = window->findChild<SnackBar *>();
                         return snackBar && snackBar->isVisible()
                             && snackBar->message() == QStringLiteral("2 products restored");
                     },
                     restored ? 2000 : 200),
                 restored);
    }

    void logoutWarnsAboutTheRealList_data()
    {
        // Counts products added to the one a new list starts with: 0 added gives the text for 1
        // product, 2 added gives the text for 3.
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        QTest::newRow("one product with work")
            << 0 << true << "Log out?"
            << "1 product not yet created stays in your list and waits for your next sign-in.";
        QTest::newRow("three products")
            << 2 << false << "Log out?"
            << "3 products not yet created stay in your list and wait for your next sign-in.";
    }

    // Repeats the warning check with the program's own list, where count and filled state come
    // from real edits and not from preset values.
    void logoutWarnsAboutTheRealList()
    {
        QFETCH(int, added);
        QFETCH(bool, filled);
        QFETCH(QString, title);
        QFETCH(QString, message);
        ScreenFixture fixture(false);
        auto window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        window->show();
        openSignedIn(fixture, *window, ScreenFixture::email);
        ProductViewModel *list = products(*window);
        QVERIFY(list);
        if (filled)
            list->updateProduct(QStringLiteral("name"), "Blue vase");
        for (int i = 0; i < added; ++i)
            list->addProduct();

        launch(page(*window)->logout());
        LogoutWarningDialog *dialog = nullptr;
        QVERIFY(waitFor([&] {
            return (dialog = window->findChild<LogoutWarningDialog *>()) && dialog->isVisible();
        }));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("logoutWarningTitle"))->text(), title);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("logoutWarningMessage"))->text(),
                 message);
        dialog->findChild<QPushButton *>(QStringLiteral("logoutAnywayButton"))->click();
        QVERIFY(waitFor([&] { return window->currentRoute() == MarbleweftApp::loginRoute; }));
        // A logout the user chose must remove the access token as well, just as an expired session
        // does.
        QVERIFY(!fixture.store->values.contains(QString(SecureKeys::accessToken)));
    }

    void saveCoversThePageWhileTheRepositoryWorks()
    {
        ScreenFixture fixture(false);
        auto window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        window->show();
        openSignedIn(fixture, *window, ScreenFixture::email);
        ProductViewModel *list = products(*window);
        QVERIFY(list);
        list->updateProduct(QStringLiteral("name"), "Blue vase");
        // Holds back the backend's answer to the save. Without the gate the reply could arrive
        // before the busy state is looked at.
        auto gate = std::make_shared<ResponseGate>();
        fixture.backend.setHeld(QStringLiteral("/api/products"), gate);
        // The page hands out its save screen through a more general type, and isBusy() is read
        // from the widget version.
        const auto screen
            = std::dynamic_pointer_cast<WidgetSaveScreen>(page(*window)->saveScreen());
        QVERIFY(screen);

        // The clipboard items the product was made from go once it is saved.
        auto clipboard = serviceLocator().get<ClipboardService>();
        ClipboardItem used = ClipboardItem::fromText(QStringLiteral("Blue vase"));
        // The selection marks this item as used for the product. The item left unselected has to
        // survive the save.
        used.setSelected(true);
        clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("unrelated")));
        clipboard->addClipboardItem(used);

        launch(list->saveProduct(screen));
        // The request is now waiting at the backend, so the save is certainly under way when the
        // busy state is checked.
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        QVERIFY(screen->isBusy());
        gate->release();
        QVERIFY(waitFor([&] { return !screen->isBusy(); }));
        // The product is emptied as part of finishing the save, which need not happen at the same
        // moment as the cover going away, so it gets its own wait.
        QVERIFY(waitFor([&] { return !list->hasAnyFilledData(); }));
        QCOMPARE(clipboard->clipboardItems().size(), 1);
        QCOMPARE(clipboard->clipboardItems().first().text(), QStringLiteral("unrelated"));
    }

    // The name wins, then the role, and "user" is the last resort when both are missing.
    void userChipNamesTheUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name") << "Ada Lovelace"
                              << "admin"
                              << "Ada Lovelace";
        QTest::newRow("role without name") << QString() << "admin"
                                           << "admin";
        QTest::newRow("neither") << QString() << QString() << "user";
    }

    void userChipNamesTheUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, role);
        QFETCH(QString, shown);
        ScreenFixture fixture;
        fixture.prepareProductList = [=](FakeProductList &list) {
            // An empty column becomes nullopt, so those rows test a value that is absent and not
            // one that is present but empty.
            list.name = name.isEmpty() ? std::nullopt : std::optional(name);
            list.role = role.isEmpty() ? std::nullopt : std::optional(role);
        };
        auto window = mainWindow(fixture);
        auto *chip = window->findChild<UserMenuChip *>();
        QCOMPARE(chip->nameLabel()->text(), shown);
        QCOMPARE(chip->emailLabel()->text(), ScreenFixture::email);
    }

    // The window gives up space in two steps. At 1440 the language buttons show, at 1000 they are
    // gone but the chip keeps its details, and at 850 the details go too. The exact widths at
    // which this happens are left open.
    void narrowWindowsDropLanguagesThenDetails()
    {
        ScreenFixture fixture;
        auto window = mainWindow(fixture);
        auto *languages = window->findChild<SegmentedButton *>(QStringLiteral("languageSegments"));
        auto *chip = window->findChild<UserMenuChip *>();
        QVERIFY(languages->isVisible());
        window->resize(1000, 800);
        // Gives the layout 50 ms of event loop to follow the new size before the widgets are
        // checked.
        waitFor([] { return false; }, 50);
        QVERIFY(!languages->isVisible());
        QVERIFY(chip->detailsVisible());
        window->resize(850, 800);
        waitFor([] { return false; }, 50);
        QVERIFY(!chip->detailsVisible());
        // The image strip keeps its share of the height.
        auto *strip = window->findChild<QWidget *>(QStringLiteral("clipboardImageAreaKey"));
        // The share is taken from the page's height, not the window's, and rounded to whole
        // pixels.
        QCOMPARE(strip->height(),
                 qRound(page(*window)->height() * ProductPage::imageStripHeightShare));
    }

    void languageAndThemeSwitchesRebuildTheOpenWindow()
    {
        ScreenFixture fixture;
        auto window = mainWindow(fixture);
        auto *feedback = window->findChild<QToolButton *>(QStringLiteral("feedbackButton"));
        QCOMPARE(feedback->toolTip(), QStringLiteral("Send feedback"));
        // Picks the third language. The test asks only that the tooltip stops being the English
        // one, so it does not depend on the translated wording. The same button is read before and
        // after, so its text has to change in place.
        window->findChild<SegmentedButton *>(QStringLiteral("languageSegments"))
            ->setSelectedIndex(2);
        QVERIFY(waitFor([&] { return feedback->toolTip() != QLatin1String("Send feedback"); }));
        // The window title is the program's name and stays the same in another language.
        QCOMPARE(window->windowTitle(), QStringLiteral("Marbleweft"));

        page(*window)->openThemePicker();
        ThemePickerDialog *picker = nullptr;
        QVERIFY(waitFor(
            [&] { return (picker = window->findChild<ThemePickerDialog *>()) != nullptr; }));
        picker->row(AppThemeType::Midnight)->click();
        QVERIFY(waitFor([] { return ThemeStyle::current().isDark; }));
        // Choosing a theme applies it at once but leaves the picker open, with the new theme as
        // its current one.
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->current(), AppThemeType::Midnight);
        QCOMPARE(serviceLocator().get<Preferences>()->string(QString(PreferenceKeys::appTheme)),
                 QStringLiteral("midnight"));
        QCOMPARE(window->palette().color(QPalette::Window), ThemeStyle::current().windowBackground);
        // The current theme is shared beyond this window, so the test leaves the dark one before
        // the next test runs.
        serviceLocator().get<ThemeProvider>()->setTheme(AppThemeType::Mocha);
    }

    void windowRemembersItsGeometry()
    {
        ScreenFixture fixture;
        {
            // The inner block closes and destroys the first window before the second is made, so
            // the second can get the size only from what was saved.
            MarbleweftApp window(nullptr, MarbleweftApp::loginRoute);
            window.show();
            window.resize(1100, 720);
            window.close();
        }
        MarbleweftApp again(nullptr, MarbleweftApp::loginRoute);
        // The second window is never shown, so the saved size must already be applied when it is
        // constructed.
        QCOMPARE(again.size(), QSize(1100, 720));
        QVERIFY(again.minimumSize().width() >= 800);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
