/*
 * Checks keyboard use of the main window: the order in which Tab visits the controls, and what
 * Space, Enter and Delete do on the focused one. Both tests build the same scene through open(),
 * find a control by the name nameOf() gives it, focus it and send real key events. Results are
 * compared as text, either a list of names passed or a one-line summary of the state, so a failure
 * shows what differed. The positions in those names depend on the order in which open() adds the
 * clipboard items and products.
 */
#include "FakeOdoo.h"
#include "ScreenFixture.h"
#include "TestPictures.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/main/ProductPage.h"
#include "ui/product/ProductFieldEditors.h"
#include "ui/product/ProductFormView.h"
#include "ui/productlist/ProductCard.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// A control as the test names it: its object name, and for clipboard items
// (and the fetch button of an address card) the item's position, for product
// cards the product's.
QString nameOf(const QWidget *widget)
{
    // Lost focus becomes readable text, so it shows up in a failed comparison instead of being
    // dereferenced.
    if (!widget)
        return QStringLiteral("(none)");
    if (const auto *card = qobject_cast<const ProductCard *>(widget))
        return QStringLiteral("productCard@%1").arg(card->index());
    // The walk begins at the widget itself, so an item and a control inside it both get the item's
    // position: the fetch button in item 1 is "fetchProductButton@1". The position is read at the
    // time of the call, so an item's name changes when one before it is removed.
    for (const QWidget *item = widget; item; item = item->parentWidget()) {
        if (const auto *clipboardItem = qobject_cast<const ClipboardItemWidget *>(item))
            return QStringLiteral("%1@%2").arg(widget->objectName()).arg(clipboardItem->position());
    }
    return widget->objectName();
}

// Null when no widget of the application has the focus. Callers ask again for each key, because
// the previous key may have moved it.
QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

class TestWorkingAreaKeys : public QObject
{
    Q_OBJECT

private:
    // The main window over the fake backend's catalogue: two products, and
    // a clipboard with two notes, an address and two pictures.
    struct Screen
    {
        // The window is owned here, while page and products are plain pointers to what it shows
        // and must not be used after it. Tests declare the fixture before the Screen, so the
        // window is destroyed first.
        std::unique_ptr<MarbleweftApp> window;
        ProductPage *page = nullptr;
        std::shared_ptr<ClipboardViewModel> clipboard;
        ProductViewModel *products = nullptr;

        // Takes names in the form nameOf() gives, such as "clipboardChip@2". Hidden widgets are
        // passed over, since they could not take the focus; null means that nothing visible has
        // the name.
        QWidget *find(const QString &name) const
        {
            for (QWidget *widget : window->findChildren<QWidget *>()) {
                if (widget->isVisible() && nameOf(widget) == name)
                    return widget;
            }
            return nullptr;
        }
    };

    // Brings the window to the scene both tests rely on: five clipboard items, two products with
    // the second current, and the window active. The connection info decides whether the CRM
    // connection form stands in for the product form.
    static void open(ScreenFixture &fixture, Screen &screen,
                     std::optional<Json> connectionInfo = std::nullopt)
    {
        fixture.storeSignIn();
        fixture.backend.setFieldSchema(FakeBackend::catalogueFieldSchema());
        // Built on the login route and then sent to the main window by hand, so the schema and
        // connection are the ones passed here.
        screen.window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        screen.window->resize(1440, 900);
        screen.window->show();
        screen.window->openMainWindow(ScreenFixture::catalogueSchema(), connectionInfo);
        // The page is looked up again on each poll, as the current screen may still be changing.
        // The list alone is not enough: the wait goes on until the signed-in user's address has
        // reached it.
        QVERIFY(waitFor([&] {
            screen.page = qobject_cast<ProductPage *>(screen.window->currentScreen());
            return screen.page && screen.page->productList()
                && screen.page->productList()->userEmail() == ScreenFixture::email;
        }));
        screen.products = qobject_cast<ProductViewModel *>(screen.page->productList());
        QVERIFY(screen.products && screen.page->productForm());
        // The name goes to the first product, as the second does not exist yet. Adding that one
        // makes it current, hence "product 1 of 2" in the expected states, counted from 0.
        screen.products->updateProduct(QStringLiteral("name"), "Linen shirt");
        screen.products->addProduct();
        // The clipboard model comes from the service locator, not from the page. Its monitoring
        // call is a toggle, so it is made only when monitoring is running; otherwise it would
        // switch it back on.
        screen.clipboard = serviceLocator().get<ClipboardViewModel>();
        // Counted items are the ones added here: the emptied system clipboard
        // would come back as a hidden empty item whenever a slow run lets the
        // poll tick.
        if (!screen.clipboard->isMonitoringPaused())
            screen.clipboard->toggleMonitoring();
        // Starts from an empty list, which gives the items below fixed positions: 0 a chip, 1 an
        // address card, 2 a chip, then the pictures at 3 and 4.
        screen.clipboard->clearAllClipboardItems();
        for (const char *text : { "Linen shirt", "https://shop.example.org/p/4412", "49.90" })
            screen.clipboard->addClipboardItem(ClipboardItem::fromText(QString::fromUtf8(text)));
        screen.clipboard->addClipboardItem(ClipboardItem::fromImage(pngOf(QSize(40, 30), Qt::red)));
        screen.clipboard->addClipboardItem(
            ClipboardItem::fromImage(pngOf(QSize(30, 40), Qt::blue)));
        QApplication::setActiveWindow(screen.window.get());
        // Keyboard focus needs an active window; without it focusWidget() could be null and the
        // keys would have no target.
        QVERIFY(QTest::qWaitForWindowActive(screen.window.get()));
        waitFor([] { return false; }, 50);
    }

    // Presses `key` on the focused control until `last` has the focus; the
    // names of the controls passed, `last` included.
    static QStringList walk(Qt::Key key, const QString &last)
    {
        QStringList passed;
        // The control the walk starts from is not recorded, only those reached. Eighty steps are
        // well above the length of the longest expected order, so a focus loop that misses `last`
        // ends in a failed comparison instead of running forever. The empty check comes first
        // because last() needs an element.
        for (int step = 0; step < 80 && (passed.isEmpty() || passed.last() != last); ++step) {
            QTest::keyClick(focused(), key);
            passed.append(nameOf(focused()));
        }
        return passed;
    }

private Q_SLOTS:
    void tabFollowsTheWorkingArea_data()
    {
        QTest::addColumn<bool>("crmForm");
        QTest::addColumn<QString>("formPart");

        // Shared by both rows, as the left columns do not depend on the form. The trailing space
        // separates it from the form's part; the test splits on single spaces, so a doubled one
        // would add an empty name.
        const QString clipboardAndList = QStringLiteral(
            "clearCopyBoardButton fetchAllButton clipboardChip@0 clipboardUrlCard@1 "
            "readListingButton@1 fetchProductButton@1 "
            "clipboardChip@2 clipboardImageTile@3 clipboardImageTile@4 "
            "productCard@0 productCard@1 addProductButtonKey ");
        QTest::newRow("product form") << false
                                      << clipboardAndList
                + "fieldSearchBox input_name input_list_price input_default_code input_barcode "
                  "input_categ_id input_brand_id input_detailed_type input_uom_id "
                  "input_description_sale input_weight input_sale_ok input_purchase_ok "
                  "input_invoice_policy attributeNameInput attributeValuesInput "
                  "addAttributeButton picture_image_1920 picture_x_image_back "
                  "saveButtonKey saveAllButtonKey clearAllButton";
        QTest::newRow("Odoo connection form in the form's place") << true
                                                                  << clipboardAndList
                + "crmConnectionLink crmUserNameInput crmUseApiKeySwitch crmPasswordInput "
                  "crmPasswordVisibilityToggle connectToCrmButton";
    }

    // Tab goes column by column, as the page shows them: the clipboard's
    // header, items and pictures, the product cards and Add Product, then
    // the form (search box, fields, attribute editor, pictures and the action
    // row) or the CRM connection form in its place; Shift+Tab walks the same
    // way back.
    void tabFollowsTheWorkingArea()
    {
        QFETCH(bool, crmForm);
        QFETCH(QString, formPart);
        ScreenFixture fixture(false);
        FakeOdoo odoo;
        Screen screen;
        // The explicit std::optional<Json> gives the conditional a common type with std::nullopt.
        open(fixture, screen,
             crmForm ? std::optional<Json>(Json { { "crmType", "odoo" },
                                                  { "url", odoo.url().toString().toStdString() },
                                                  { "dbName", "weft" } })
                     : std::nullopt);
        QCOMPARE(bool(screen.page->crmLoginForm()), crmForm);
        QWidget *pause = screen.find(QStringLiteral("clipboardPauseButtonKey"));
        QVERIFY(pause);
        // The pause button is the anchor just before the first expected control. It is absent from
        // the forward list, but the way back ends on it.
        pause->setFocus(Qt::TabFocusReason);

        const QStringList expected = formPart.split(QLatin1Char(' '));
        const QStringList forward = walk(Qt::Key_Tab, expected.last());
        QCOMPARE(forward, expected);

        QStringList backward = walk(Qt::Key_Backtab, QStringLiteral("clipboardPauseButtonKey"));
        std::reverse(backward.begin(), backward.end());
        // The way back starts on the last control, so that one is not recorded, while the anchor
        // is. For an anchor P and controls A B C, forward is A B C and backward B A P. Reversed
        // that is P A B; dropping P and appending C gives A B C again.
        QCOMPARE(backward.mid(1) + QStringList { expected.last() }, forward);
    }

    void keysActOnTheFocusedControl_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("keys"); // pressed on whatever has the focus then
        QTest::addColumn<int>("picked"); // the clipboard item picked before; -1: none
        QTest::addColumn<bool>("pictureBefore"); // the current product has a picture
        // The whole state as one line, in the form the test's `state` builds, so a row also
        // catches side effects on things its key should leave alone.
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("focusAfter");

        const QString space = QStringLiteral("Space");
        const QString enter = QStringLiteral("Return");
        const QString del = QStringLiteral("Del");
        // Before the key, unless the row says otherwise: nothing picked, five
        // clipboard items, the second of two products current, no picture.
        QTest::newRow("Space picks a chip")
            << "clipboardChip@0" << space << -1 << false
            << "picked 0, items 5, product 1 of 2, picture no, fetches 0"
            << "clipboardChip@0";
        QTest::newRow("Enter picks an address card")
            << "clipboardUrlCard@1" << enter << -1 << false
            << "picked 1, items 5, product 1 of 2, picture no, fetches 0"
            << "clipboardUrlCard@1";
        // The button lies inside address card 1, yet the card stays unpicked: the key must not act
        // on the card as well.
        QTest::newRow("Enter on the fetch button fetches")
            << "fetchProductButton@1" << enter << -1 << false
            << "picked -1, items 5, product 1 of 2, picture no, fetches 1"
            << "fetchProductButton@1";
        QTest::newRow("Space picks a picture")
            << "clipboardImageTile@3" << space << -1 << false
            << "picked 3, items 5, product 1 of 2, picture no, fetches 0"
            << "clipboardImageTile@3";
        // With item 0 gone the address card moves up from position 1 to 0, hence
        // "clipboardUrlCard@0".
        QTest::newRow("Delete removes a chip, the next item takes the focus")
            << "clipboardChip@0" << del << -1 << false
            << "picked -1, items 4, product 1 of 2, picture no, fetches 0"
            << "clipboardUrlCard@0";
        QTest::newRow("Delete removes the last picture, the one before takes the focus")
            << "clipboardImageTile@4" << del << -1 << false
            << "picked -1, items 4, product 1 of 2, picture no, fetches 0"
            << "clipboardImageTile@3";
        // The first Delete moves the second picture from 4 to 3 and gives it the focus, so the
        // second Delete removes that one. Three items are left, and with no picture remaining the
        // focus goes to the last of them, at 2.
        QTest::newRow("Delete on both pictures, the focus goes back to the last chip")
            << "clipboardImageTile@3" << QStringLiteral("Del, Del") << -1 << false
            << "picked -1, items 3, product 1 of 2, picture no, fetches 0"
            << "clipboardChip@2";
        QTest::newRow("Enter on a product card makes it current")
            << "productCard@0" << enter << -1 << false
            << "picked -1, items 5, product 0 of 2, picture no, fetches 0"
            << "productCard@0";
        // Item 3 is a picture picked beforehand. Using it clears the pick but leaves the item in
        // the clipboard, so the count stays at 5.
        QTest::newRow("Enter on a picture field takes the picked picture")
            << "picture_image_1920" << enter << 3 << false
            << "picked -1, items 5, product 1 of 2, picture yes, fetches 0"
            << "picture_image_1920";
        QTest::newRow("Space on a picture field with a text picked does nothing")
            << "picture_image_1920" << space << 0 << false
            << "picked 0, items 5, product 1 of 2, picture no, fetches 0"
            << "picture_image_1920";
        QTest::newRow("Delete on a picture field empties it")
            << "picture_image_1920" << del << -1 << true
            << "picked -1, items 5, product 1 of 2, picture no, fetches 0"
            << "picture_image_1920";
    }

    void keysActOnTheFocusedControl()
    {
        QFETCH(QString, target);
        QFETCH(QString, keys);
        QFETCH(int, picked);
        QFETCH(bool, pictureBefore);
        QFETCH(QString, after);
        QFETCH(QString, focusAfter);
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        // The fetch itself is the product fetch's own test; here only its request counts.
        auto *section = screen.window->findChild<ClipboardSection *>();
        // The null slot cuts every connection of this signal to the page. The spy is a receiver of
        // its own and still counts the requests.
        QObject::disconnect(section, &ClipboardSection::fetchRequested, screen.page, nullptr);
        QSignalSpy fetched(section, &ClipboardSection::fetchRequested);
        if (pictureBefore)
            screen.products->updateProduct(
                QStringLiteral("image_1920"),
                QString::fromLatin1(pngOf(QSize(20, 20), Qt::green).toBase64()).toStdString());
        if (picked >= 0)
            screen.clipboard->setSelectedClipboardItemIndex(picked);
        const auto state = [&] {
            // A missing field falls back to a null value. That and an empty string both count as
            // no picture, so it does not matter which of them Delete leaves behind.
            const auto &picture
                = screen.products->currentProduct()->fieldValues.value("image_1920", Json());
            const bool hasPicture = picture.is_string() && !picture.get<std::string>().empty();
            return QStringLiteral("picked %1, items %2, product %3 of %4, picture %5, fetches %6")
                .arg(screen.clipboard->selectedClipboardItemIndex().value_or(-1))
                .arg(screen.clipboard->clipboardItems().size())
                .arg(screen.products->currentProductIndex())
                .arg(screen.products->productCount())
                .arg(hasPicture ? "yes" : "no")
                .arg(fetched.size());
        };
        QWidget *control = screen.find(target);
        QVERIFY2(control, qPrintable(target));
        control->setFocus(Qt::TabFocusReason);

        const QKeySequence sequence = QKeySequence::fromString(keys);
        // "Del, Del" parses as two key presses. Each goes to the control focused at that moment,
        // which after a removal is no longer `target`.
        for (int index = 0; index < sequence.count(); ++index)
            QTest::keyClick(focused(), sequence[index].key());
        // Compared without waiting, so the effect of a key has to be complete when keyClick
        // returns.
        QCOMPARE(state(), after);
        QCOMPARE(nameOf(focused()), focusAfter);
    }
};

QTEST_MAIN(TestWorkingAreaKeys)
#include "tst_workingareakeys.moc"
