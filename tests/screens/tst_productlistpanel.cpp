/*
 * Drives the product list panel, the attribute editor and the action row with real clicks and
 * keys, then compares the view model, the cards and the requests that reached the fake backend.
 * Every test but the duplicate banner's goes through open, which signs in, waits for the main page
 * and adds the editor and the action row to it; most then name their products with fill. Screen
 * holds the window and raw pointers into it, so these may not be used once the window is reset.
 * Results that arrive through the event loop are polled for with waitFor before they are compared.
 */
#include "RecordingLinkOpener.h"
#include "ScreenFixture.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "backend/BackendApiClient.h"
#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "crm/JsonText.h"
#include "storage/StorageKeys.h"
#include "theme/widgets/SnackBar.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/main/ProductPage.h"
#include "ui/productlist/ActionButtons.h"
#include "ui/productlist/AttributesTab.h"
#include "ui/productlist/DuplicateBanner.h"
#include "ui/productlist/ProductCard.h"
#include "ui/productlist/ProductListPanel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;

// Lets QTest::addColumn and QFETCH carry Json values, which travel as QVariants. The macro
// specialises a Qt template and so must stand outside the anonymous namespace below.
Q_DECLARE_METATYPE(Json)

namespace {

QString pngBase64()
{
    return QString::fromLatin1(pngOf(QSize(40, 30), Qt::darkCyan).toBase64());
}

// A name that is missing, null or not a string gives an empty string, so a fresh product can be
// compared like a named one.
QString nameOf(const Product &product)
{
    const Json &name = product.fieldValues.value("name", Json());
    return name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString();
}

// A catalogue in which every product looked up is there already, with its
// page in the system's administration.
class LinkedCatalogue : public ProductRepository
{
public:
    QString kindName() const override { return QStringLiteral("LinkedCatalogue"); }
    // Refuses every save, so a test that saved through this catalogue by mistake would see a
    // failure and not a silent success.
    QCoro::Task<SaveOutcome> createProduct(Json, Product,
                                           std::shared_ptr<ProgressIndicator>) override
    {
        co_return SaveFailure { SaveFailureKind::Rejected, QStringLiteral("not here"),
                                std::nullopt };
    }
    // Echoes the asked reference as the match's id and as the end of its link: OAK-1 gives a page
    // ending in products/OAK-1. The banner test can therefore tell that the reference travelled
    // the whole way from the product to the link.
    QCoro::Task<DuplicateLookup> findDuplicates(DuplicateQuery query) override
    {
        DuplicateMatch match;
        match.matched = DuplicateMatch::Field::Reference;
        match.existingId = query.reference;
        match.existingName = QStringLiteral("Oak chair (2024)");
        match.link = QUrl(QStringLiteral("https://shop.test/admin/products/") + query.reference);
        co_return DuplicateLookup::found({ match });
    }
    QCoro::Task<> logout() override { co_return; }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestProductListPanel : public QObject
{
    Q_OBJECT

private:
    // The main window with the program's own product list over the fake
    // backend, the list panel the page put in, and the form's attribute
    // editor and action row where the form would put them.
    struct Screen
    {
        // Owns the widgets behind the raw pointers below; resetting it ends their use.
        std::unique_ptr<MarbleweftApp> window;
        ProductPage *page = nullptr;
        ProductViewModel *list = nullptr;
        ProductListPanel *panel = nullptr;
        AttributesTab *attributes = nullptr;
        ActionButtons *actions = nullptr;
        // Read anew at each validation through the page's validator, so a test can flip it at any
        // moment to refuse or allow adding and saving.
        bool formValid = true;
        // Raised by the callback that the action row runs when it finds the session gone.
        int sessionExpiredCalls = 0;
    };

    // Fills the caller's Screen and returns nothing: QVERIFY needs a void function, and the
    // callbacks set here keep a reference to that very object, so it must neither move nor go
    // before the window does.
    static void open(ScreenFixture &fixture, Screen &screen)
    {
        // The sign-in has to be in the store before the window opens, because the wait below ends
        // only when the list reports this user's email.
        fixture.storeSignIn();
        screen.window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        screen.window->resize(1440, 900);
        screen.window->show();
        screen.window->openMainWindow(std::nullopt, std::nullopt);
        // The page appears first and the user's details load after it. Waiting for the email as
        // well keeps a test from starting while that load is still running.
        QVERIFY(waitFor([&] {
            screen.page = qobject_cast<ProductPage *>(screen.window->currentScreen());
            return screen.page && screen.page->productList()
                && screen.page->productList()->userEmail() == ScreenFixture::email;
        }));
        screen.list = qobject_cast<ProductViewModel *>(screen.page->productList());
        QVERIFY(screen.list);
        screen.panel = screen.page->productListPanelSlot()->findChild<ProductListPanel *>();
        QVERIFY(screen.panel);
        screen.page->setFormValidator([&screen] { return screen.formValid; });

        // The shared pointer is a temporary, so this raw pointer is good only as long as the
        // registry keeps its instance.
        auto *clipboard = serviceLocator().get<ClipboardViewModel>().get();
        screen.attributes = new AttributesTab(screen.list, clipboard);
        screen.actions = new ActionButtons(
            screen.list, [page = screen.page] { return page->validateForm(); },
            [&screen] { ++screen.sessionExpiredCalls; }, screen.page->saveScreen());
        // Adding the widgets to the slot's layout gives them a parent inside the window, which
        // then deletes them. No test may delete them itself.
        QLayout *form = screen.page->productFormSlot()->layout();
        form->addWidget(screen.attributes);
        form->addWidget(screen.actions);
        // Shown explicitly so that both can be clicked at once, without waiting for the event loop
        // to show them.
        screen.attributes->show();
        screen.actions->show();
    }

    // Relies on the list starting with one product and on a new product becoming the current one,
    // since updateProduct writes to the current product. Three names thus mean two calls of
    // addProduct, and the product at index 2 is current at the end.
    static void fill(ProductViewModel &list, const QStringList &names)
    {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0)
                list.addProduct();
            list.updateProduct(QStringLiteral("name"), jsonText(names.at(i)));
        }
    }

    // Keeps the order of the cards, so a comparison checks their order as well as their text.
    static QStringList labels(const ProductListPanel &panel)
    {
        QStringList shown;
        for (const ProductCard *card : panel.cards())
            shown.append(card->label());
        return shown;
    }

    // Gives the index the card itself holds, not its place in the loop, so a card left with an old
    // index after a removal shows up as a wrong result. Without a current card the result is -1.
    static int currentCard(const ProductListPanel &panel)
    {
        for (const ProductCard *card : panel.cards()) {
            if (card->isCurrent())
                return card->index();
        }
        return -1;
    }

    // Searches again on each poll because the dialog may not exist yet when the wait begins. The
    // result is null on a timeout, so callers must check it before use.
    static QDialog *visibleDialog(QWidget *window, const QString &name)
    {
        QDialog *dialog = nullptr;
        waitFor([&] {
            dialog = window->findChild<QDialog *>(name);
            return dialog && dialog->isVisible();
        });
        // The wait can also time out with a dialog that exists but is hidden; that counts as not
        // found.
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

private Q_SLOTS:
    // The banner's Open, from the keyboard, reaches the browser service
    // through the list's view model with the existing product's page.
    void duplicateBannerOpensThroughTheViewModel()
    {
        ProductViewModel list(nullptr, {}, Json::object(), std::make_shared<LinkedCatalogue>(),
                              nullptr);
        const auto browser = std::make_shared<RecordingLinkOpener>();
        // Set before anything can be opened, so the links end up in the recorder's list and no
        // browser starts.
        list.setLinkOpener(browser);
        list.updateProduct(QStringLiteral("name"), "Oak chair");
        // The stub builds its link from this reference, so the address expected at the end depends
        // on it.
        list.updateProduct(QStringLiteral("default_code"), "OAK-1");
        ProductListPanel panel(&list, {});
        panel.resize(400, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Runs the check directly and waits for its answer, so the test does not depend on the
        // delay that follows typing.
        await(list.checkForDuplicates(list.productIdAt(0)));
        QCOMPARE(panel.duplicateBanners().size(), 1);
        DuplicateBanner *banner = panel.duplicateBanners()[0];
        QTRY_VERIFY(banner->openButton()->isVisible());

        banner->openButton()->setFocus();
        // Space presses a focused button in Qt, which makes this the keyboard's way to the same
        // action as a click.
        QTest::keyClick(banner->openButton(), Qt::Key_Space);
        QCOMPARE(browser->opened,
                 QList { QUrl(QStringLiteral("https://shop.test/admin/products/OAK-1")) });
    }

    void cardShowsLabelAndPicture_data()
    {
        // The values are written to the first product; current says whether that product stays the
        // current one; label and picture are what its card must then show.
        QTest::addColumn<Json>("values");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("picture");

        const std::string png = pngBase64().toStdString();
        // An empty title counts as no title, so the name is used.
        QTest::newRow("empty title, name Chair")
            << Json { { "title", "" }, { "name", "Chair" } } << false << "Chair" << false;
        QTest::newRow("title before name")
            << Json { { "title", "Lamp" }, { "name", "Chair" } } << true << "Lamp" << false;
        QTest::newRow("number as name") << Json { { "name", 42 } } << false << "42" << false;
        // With neither title nor name, the text depends on whether the card is current; the next
        // row is the other half of the pair.
        QTest::newRow("nothing, current")
            << Json { { "title", "" }, { "name", nullptr } } << true << "Current product" << false;
        QTest::newRow("nothing, not current")
            << Json { { "title", "" }, { "name", "" } } << false << "Untitled" << false;
        QTest::newRow("picture in image_1920")
            << Json { { "name", "Vase" }, { "image_1920", png } } << true << "Vase" << true;
        // Null counts as no picture, so the card goes on to the image field.
        QTest::newRow("null image_1920, picture in image")
            << Json { { "name", "Vase" }, { "image_1920", nullptr }, { "image", png } } << true
            << "Vase" << true;
        // Text that is not null ends the search even when it cannot be decoded: the good picture
        // in image is not used.
        QTest::newRow("image_1920 not Base64") << Json {
            { "name", "Vase" }, { "image_1920", "<html>Not found</html>" }, { "image", png }
        } << true << "Vase" << false;
        // Decoding is not enough; the bytes must also load as a picture.
        QTest::newRow("Base64 that is no picture")
            << Json { { "name", "Vase" }, { "image_1920", "aGVsbG8gd29ybGQ=" } } << true << "Vase"
            << false;
        // A list under images is not a source for the card's picture.
        QTest::newRow("images as a list")
            << Json { { "name", "Vase" }, { "images", Json::array({ png }) } } << true << "Vase"
            << false;
    }

    void cardShowsLabelAndPicture()
    {
        QFETCH(Json, values);
        QFETCH(bool, current);
        QFETCH(QString, label);
        QFETCH(bool, picture);
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        for (auto it = values.begin(); it != values.end(); ++it)
            screen.list->updateProduct(QString::fromStdString(it.key()), it.value());
        // The added product becomes current, which leaves the one just filled as card 0 without
        // the mark.
        if (!current)
            screen.list->addProduct();
        // Gives null when there are no cards, so the next check fails cleanly where at(0) would
        // stop the program.
        const ProductCard *card = screen.panel->cards().value(0);
        QVERIFY(card);
        QCOMPARE(card->isCurrent(), current);
        QCOMPARE(card->label(), label);
        QCOMPARE(card->hasPicture(), picture);
    }

    void removingTheCurrentCardOfThree_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("newCurrent");

        // The index stays and the next product moves up into it, unless the last one was removed.
        // Removing B at 1 makes C current at 1; removing C at 2 leaves no index 2, so B at 1
        // becomes current.
        QTest::newRow("middle, its button") << 1 << false << QStringList { "A", "C" } << 1;
        QTest::newRow("last, its button") << 2 << false << QStringList { "A", "B" } << 1;
        QTest::newRow("first, Delete key") << 0 << true << QStringList { "B", "C" } << 0;
    }

    void removingTheCurrentCardOfThree()
    {
        QFETCH(int, current);
        QFETCH(bool, byKeyboard);
        QFETCH(QStringList, left);
        QFETCH(int, newCurrent);
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        fill(*screen.list, { "A", "B", "C" });
        QTest::mouseClick(screen.panel->cards().at(current), Qt::LeftButton);
        QCOMPARE(screen.list->currentProductIndex(), current);

        // Fetched after the click and not kept from before it, so the pointer is right even if
        // selecting replaced the cards.
        ProductCard *card = screen.panel->cards().at(current);
        if (byKeyboard) {
            card->setFocus();
            QTest::keyClick(card, Qt::Key_Delete);
        } else {
            card->removeButton()->click();
        }
        QCOMPARE(labels(*screen.panel), left);
        QCOMPARE(screen.list->currentProductIndex(), newCurrent);
        // The mark on the cards is checked apart from the list's own index, since the two could
        // disagree.
        QCOMPARE(currentCard(*screen.panel), newCurrent);
    }

    void cardsFollowTheListAndKeepTheScrollPosition()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        QStringList names;
        for (int i = 1; i <= 14; ++i)
            names.append(QStringLiteral("Product %1").arg(i));
        fill(*screen.list, names);
        QScrollBar *scroll = screen.panel->cardColumn()->verticalScrollBar();
        // Fourteen cards must overflow the column by more than 100, otherwise the position 60 set
        // below could be cut to a smaller maximum.
        QVERIFY(waitFor([&] { return scroll->maximum() > 100; }));

        // Enter on a focused card selects it; typing in the form leaves the column where it is.
        scroll->setValue(60);
        ProductCard *third = screen.panel->cards().at(2);
        third->setFocus();
        QTest::keyClick(third, Qt::Key_Return);
        QCOMPARE(screen.list->currentProductIndex(), 2);
        // Set again because focusing and selecting a card may have moved the column; the check
        // concerns the rename alone.
        scroll->setValue(60);
        screen.list->updateProduct(QStringLiteral("name"), "Renamed");
        // Gives queued layout work time to run, so an unchanged position means that nothing
        // scrolled late.
        QTest::qWait(20);
        QCOMPARE(scroll->value(), 60);
        QCOMPARE(screen.panel->cards().at(2)->label(), QStringLiteral("Renamed"));

        // Add Product waits for a valid form, then adds a card.
        screen.formValid = false;
        // Refused by the validator, so the count stays at 14; the same click with a valid form
        // makes it 15 and marks the card at index 14.
        screen.panel->addProductButton()->click();
        QCOMPARE(screen.panel->cards().size(), 14);
        screen.formValid = true;
        screen.panel->addProductButton()->click();
        QCOMPARE(screen.panel->cards().size(), 15);
        QCOMPARE(currentCard(*screen.panel), 14);
    }

    void attributeValuesKeepEmptyParts()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        QLineEdit *name = screen.attributes->nameInput();
        QLineEdit *values = screen.attributes->valuesInput();

        // Without a name nothing is added.
        QTest::keyClicks(values, QStringLiteral("red"));
        screen.attributes->addButton()->click();
        QVERIFY(screen.list->currentProduct()->attributes.isEmpty());
        // The refused attempt left its text in the input, and it would otherwise run into the
        // values typed next.
        values->clear();

        QTest::keyClicks(name, QStringLiteral("Size"));
        // Commas split this into four parts and the spaces around them are dropped: S, M, an empty
        // part and L. The empty part is kept and shows on the card as two commas with a space
        // between them.
        QTest::keyClicks(values, QStringLiteral("S, M,, L"));
        // Return in the values input adds the attribute just as the button does, and empties both
        // inputs for the next one.
        QTest::keyClick(values, Qt::Key_Return);
        const ProductAttributes expected { { QStringLiteral("Size"),
                                             { QStringLiteral("S"), QStringLiteral("M"), QString(),
                                               QStringLiteral("L") } } };
        QCOMPARE(screen.list->currentProduct()->attributes, expected);
        QVERIFY(name->text().isEmpty());
        QVERIFY(values->text().isEmpty());

        QWidget *card = nullptr;
        QVERIFY(waitFor([&] {
            card = screen.attributes->findChild<QWidget *>(QStringLiteral("attributeCard"));
            return card && card->isVisible();
        }));
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("attributeValues"))->text(),
                 QStringLiteral("S, M, , L"));
        card->findChild<QToolButton *>(QStringLiteral("deleteAttributeButton"))->click();
        QVERIFY(screen.list->currentProduct()->attributes.isEmpty());
    }

    void selectedChipGoesIntoTheClickedInput()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        auto clipboard = serviceLocator().get<ClipboardViewModel>();
        // Starts from an empty clipboard, so the chips looked for below can only come from the two
        // items added here.
        clipboard->clearAllClipboardItems();
        clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Colour")));
        clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Other note")));

        ClipboardChip *chip = nullptr;
        QVERIFY(waitFor([&] {
            // The chips are looked up on each poll, since their widgets may be built after the
            // items were added. Visibility matters because a mouse click needs a chip on screen.
            for (ClipboardChip *candidate : screen.window->findChildren<ClipboardChip *>()) {
                if (candidate->text() == QStringLiteral("Colour") && candidate->isVisible())
                    chip = candidate;
            }
            return chip != nullptr;
        }));
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(clipboard->selectedClipboardItemIndex().has_value());
        // Copied now because the selection is cleared later, while the item must still be checked
        // for its used mark.
        const qsizetype picked = *clipboard->selectedClipboardItemIndex();

        QLineEdit *name = screen.attributes->nameInput();
        // The click lands near the left edge, where it would normally put the cursor at the start.
        // A cursor at 6 shows that it was set behind the six letters of the pasted text.
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(4, name->height() / 2));
        QCOMPARE(name->text(), QStringLiteral("Colour"));
        QCOMPARE(name->cursorPosition(), 6);
        QVERIFY(clipboard->clipboardItems().at(picked).isSelected());
        // Still picked right after the click: the selection is cleared only after a delay. The
        // wait that follows allows twenty times that delay, so a slow machine does not fail the
        // test.
        QVERIFY(clipboard->selectedClipboardItemIndex().has_value());
        QVERIFY(waitFor([&] { return !clipboard->selectedClipboardItemIndex().has_value(); },
                        int(AttributesTab::clipboardSelectionClearDelay.count()) * 20));

        // Nothing picked: a click changes nothing.
        QLineEdit *values = screen.attributes->valuesInput();
        QTest::mouseClick(values, Qt::LeftButton);
        QVERIFY(values->text().isEmpty());
    }

    void clipWithARequiredFieldEmptySavesNothing()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        fill(*screen.list, { "Blue vase" });
        screen.formValid = false;
        screen.actions->clipButton()->click();

        SnackBar *notice = nullptr;
        QVERIFY(waitFor([&] {
            notice = screen.window->findChild<SnackBar *>();
            return notice && notice->isVisible();
        }));
        // Collected as a list so that a failure prints every text the notice did show.
        QStringList texts;
        for (const QLabel *label : notice->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY2(texts.contains(QStringLiteral("Please fill in all required fields before saving")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // A request sent by mistake would need a moment to arrive; counting at once could miss it.
        QTest::qWait(100);
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/products")), 0);
        QCOMPARE(screen.list->products().size(), 1);
        QVERIFY(screen.actions->clipButton()->isEnabled());
    }

    void clipWithoutASessionRunsTheExpiryHandler()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        fill(*screen.list, { "Blue vase" });
        // The session ended as the program ends one: in memory and in the store.
        await(serviceLocator().get<BackendApiClient>()->clearTokens());
        QVERIFY(!fixture.store->values.contains(QString(SecureKeys::accessToken)));
        screen.actions->clipAllButton()->click();
        // The handler's call and the enabling of the row are awaited separately, so the test does
        // not depend on which comes first.
        QVERIFY(waitFor([&] { return screen.sessionExpiredCalls == 1; }));
        QVERIFY(waitFor([&] { return screen.actions->clipAllButton()->isEnabled(); }));
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/products")), 0);
        QCOMPARE(screen.list->products().size(), 1);
    }

    void clipAllWithAFailureInTheMiddle()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        fill(*screen.list, { "Blue vase", "Red bowl", "Green jug" });
        // A returned text makes the backend refuse the product and nullopt accepts it. Refusing
        // the second of three shows that a failure does not keep the later product from being
        // saved.
        fixture.backend.setProductCheck([](const Json &product) -> std::optional<QString> {
            if (product.value("name", std::string()) == "Red bowl")
                return QStringLiteral("Invalid field");
            return std::nullopt;
        });

        screen.actions->clipAllButton()->click();
        // The row is disabled at once: a second click starts no second save.
        QVERIFY(!screen.actions->clipAllButton()->isEnabled());
        screen.actions->clipAllButton()->click();
        screen.actions->clipButton()->click();

        QDialog *popup = visibleDialog(screen.window.get(), QStringLiteral("popupDialog"));
        QVERIFY(popup);
        QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("popupTitle"))->text(),
                 QStringLiteral("Partial Success"));
        const QString message = popup->findChild<QLabel *>(QStringLiteral("popupMessage"))->text();
        // The start and the end of the message are compared separately, which leaves room for
        // further error detail between them.
        QVERIFY2(message.startsWith(
                     QStringLiteral("2 products saved successfully.\n1 failed:\n• Red bowl: "
                                    "POST /api/products failed with status 400: Invalid field")),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("\nFailed products remain in the list.")),
                 qPrintable(message));

        // One request for each product: the two extra clicks on the disabled row sent none.
        QCOMPARE(fixture.backend.requestCount(QStringLiteral("/api/products")), 3);
        QStringList saved;
        for (const Json &product : fixture.backend.products())
            saved.append(QString::fromStdString(product.value("name", std::string())));
        QCOMPARE(saved, QStringList({ "Blue vase", "Green jug" }));
        // Saved products leave the list and the failed one stays, so it can be corrected and
        // clipped again.
        QCOMPARE(screen.list->products().size(), 1);
        QCOMPARE(nameOf(screen.list->products().first()), QStringLiteral("Red bowl"));
        QCOMPARE(labels(*screen.panel), QStringList({ "Red bowl" }));
        QVERIFY(screen.actions->clipAllButton()->isEnabled());
    }

    void closingTheWindowDuringASaveIsSafe()
    {
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        fill(*screen.list, { "Blue vase", "Red bowl" });
        auto gate = std::make_shared<ResponseGate>();
        fixture.backend.setHeld(QStringLiteral("/api/products"), gate);
        screen.actions->clipAllButton()->click();
        // Two products are to be saved but a single request is held, so the window closes while
        // the first save is still unanswered.
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        screen.window.reset();
        gate->release();
        // The held answer arrives after the screen and its list have gone.
        QVERIFY(waitFor([&] { return fixture.backend.products().size() == 1; }));
        // Nothing is compared after this. The wait lets the late answer reach whatever still
        // listens, and a crash there would fail the test.
        QTest::qWait(100);
    }

    void clearAllAsksFirst_data()
    {
        // The object name of the button to click in the dialog; the Escape row names none.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");

        // Clearing leaves one fresh product, not an empty list, so one card is expected too.
        QTest::newRow("Clear All") << "confirmClearAllButton" << QStringList { "" };
        QTest::newRow("Cancel") << "confirmCancelButton" << QStringList { "A", "B", "C" };
        QTest::newRow("Escape") << "" << QStringList { "A", "B", "C" };
    }

    void clearAllAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        ScreenFixture fixture(false);
        Screen screen;
        open(fixture, screen);
        fill(*screen.list, { "A", "B", "C" });
        screen.actions->clearAllButton()->click();
        QDialog *dialog
            = visibleDialog(screen.window.get(), QStringLiteral("confirmClearAllDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("confirmMessage"))->text(),
                 QStringLiteral("Are you sure you want to clear all data?"));
        // Nothing may be cleared while the question is still open.
        QCOMPARE(screen.list->products().size(), 3);
        if (answer.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>(answer)->click();
        // Waits until the dialog is no longer among the window's children, which means deleted and
        // not just hidden.
        QVERIFY(waitFor([&] {
            return !screen.window->findChild<QDialog *>(QStringLiteral("confirmClearAllDialog"));
        }));
        QStringList names;
        for (const Product &product : screen.list->products())
            names.append(nameOf(product));
        QCOMPARE(names, left);
        QCOMPARE(screen.panel->cards().size(), left.size());
    }
};

// Supplies a main that creates the application object and runs the slots. The moc file has to be
// included after the class because a Q_OBJECT class defined in a .cpp file has no header from
// which its meta-object code could be built.
QTEST_MAIN(TestProductListPanel)
#include "tst_productlistpanel.moc"
