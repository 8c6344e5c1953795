#include "ScreenFixture.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "common/ServiceLocator.h"
#include "extraction/UrlProductExtractor.h"
#include "theme/widgets/ToggleSwitch.h"
#include "ui/product/ProductFieldEditors.h"
#include "ui/product/ProductFormView.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/product/ShopTeacher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

using Json = nlohmann::ordered_json;

namespace {

Json field(const char *label, const char *type, int order, bool required = false)
{
    return Json { { "string", label },
                  { "type", type },
                  { "required", required },
                  { "optional", false },
                  { "order", order } };
}

// Two required and three other fields, a picture, a selection, a many2one,
// the record id and an optional field.
Json catalogue()
{
    Json schema = Json::object();
    schema["id"] = field("ID", "integer", 0);
    schema["name"] = field("Product Name", "char", 1, true);
    schema["list_price"] = field("Sales Price", "monetary", 2, true);
    schema["default_code"] = field("Internal Reference", "char", 3);
    schema["weight"] = field("Weight", "float", 4);
    schema["categ_id"] = field("Product Category", "many2one", 5);
    schema["categ_id"]["options"] = Json::array({ Json { { "id", 4 }, { "name", "Furniture" } },
                                                  Json { { "id", 5 }, { "name", "Clothing" } } });
    schema["type"] = field("Product Type", "selection", 6);
    schema["type"]["selection"] = Json::array(
        { Json::array({ "consu", "Consumable" }), Json::array({ "service", "Service" }) });
    schema["image_1920"] = field("Image", "binary", 7);
    schema["hs_code"] = field("HS Code", "char", 8);
    schema["hs_code"]["optional"] = true;
    return schema;
}

// Notches of the wheel as the window system delivers them: handed straight
// to the application (sendEvent would make the event synthesized, and a
// synthesized wheel event goes to its receiver only).
void turnWheel(QWidget *widget, int notches)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

QString pngBase64()
{
    return QString::fromLatin1(pngOf(QSize(64, 48), Qt::darkCyan).toBase64());
}

} // namespace

class TestProductForm : public QObject
{
    Q_OBJECT

private:
    // The form over the program's product list and the registry's clipboard
    // view model, shown and active.
    struct Screen
    {
        std::shared_ptr<ProductViewModel> products;
        std::shared_ptr<ClipboardViewModel> clipboard;
        std::unique_ptr<ProductFormView> form;

        QString value(const char *name) const
        {
            return ProductFormRules::valueText(
                products->currentProduct()->fieldValues.value(name, Json()));
        }
        QLineEdit *input(const char *name) const
        {
            auto *editor = qobject_cast<TextFieldEditor *>(form->editor(QLatin1String(name)));
            return editor ? editor->lineEdit() : nullptr;
        }
    };

    static Screen open(const Json &schema)
    {
        Screen screen;
        auto list = serviceLocator().get<ProductListAccess, FieldSchema>(schema);
        screen.products = std::dynamic_pointer_cast<ProductViewModel>(list);
        screen.clipboard = serviceLocator().get<ClipboardViewModel>();
        screen.clipboard->clearAllClipboardItems();
        screen.form
            = std::make_unique<ProductFormView>(screen.products.get(), screen.clipboard.get());
        screen.form->resize(720, 900);
        screen.form->show();
        screen.form->activateWindow();
        // The focus tests below fail on their own when it does not.
        if (!QTest::qWaitForWindowActive(screen.form.get()))
            qWarning("the form's window did not become active");
        return screen;
    }

private Q_SLOTS:
    // A picked chip goes into the field that gains the focus (its number part
    // for a price), is marked used and unpicked; typing alone writes nothing,
    // Enter writes and moves on, and a notification while typing leaves the
    // field, its focus and its text alone.
    void transferAndWriting()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        QVERIFY(screen.products);
        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Linen shirt")));
        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("EUR 1.299,90")));
        screen.clipboard->setSelectedClipboardItemIndex(1);

        QLineEdit *price = screen.input("list_price");
        QVERIFY(price);
        price->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(price->hasFocus());
        QCOMPARE(price->text(), QStringLiteral("1299.90"));
        QCOMPARE(screen.value("list_price"), QStringLiteral("1299.90"));
        QVERIFY(screen.clipboard->clipboardItems().at(1).isSelected());
        QVERIFY(!screen.clipboard->selectedClipboardItemIndex());

        // Nothing picked now: entering another field transfers nothing.
        QLineEdit *name = screen.input("name");
        name->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(name->hasFocus());
        QVERIFY(name->text().isEmpty());
        QTest::keyClicks(name, QStringLiteral("Linen"));
        QCOMPARE(screen.value("name"), QString());

        screen.products->updateField(0, QStringLiteral("default_code"), "LS-4412");
        QCOMPARE(screen.input("name"), name);
        QVERIFY(name->hasFocus());
        QCOMPARE(name->text(), QStringLiteral("Linen"));
        QCOMPARE(screen.input("default_code")->text(), QStringLiteral("LS-4412"));

        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(screen.value("name"), QStringLiteral("Linen"));
        QTRY_VERIFY(price->hasFocus());

        // The numeric filter refuses a second dot.
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClicks(price, QStringLiteral(".5"));
        QCOMPARE(price->text(), QStringLiteral("1299.905"));

        // A click into the field that kept the focus is the paste gesture too.
        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("12,5 kg")));
        screen.clipboard->setSelectedClipboardItemIndex(2);
        QTest::mouseClick(price, Qt::LeftButton);
        QCOMPARE(price->text(), QStringLiteral("12.5"));
        QCOMPARE(screen.value("list_price"), QStringLiteral("12.5"));
        QVERIFY(!screen.clipboard->selectedClipboardItemIndex());
    }

    // A picked chip that puts another price than the page's into the form
    // teaches the shop; the next product of that shop shows its learned
    // price with the note, and Forget takes the note and the source away.
    void aChoiceTeachesTheShopAndForgetUndoesIt()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        QVERIFY(screen.products);
        auto book = std::make_shared<LearnedSourceBook>(nullptr, QString());
        ShopTeacher teacher(book, QStringLiteral("odoo"));
        screen.form->model()->setTeacher(&teacher);
        const auto page = [](const char *listPrice, const char *salePrice) {
            return std::make_shared<const QString>(
                QStringLiteral("<html><body><h1>Lamp</h1><p class=\"was\">%1 EUR</p>"
                               "<p class=\"now\">%2 EUR</p></body></html>")
                    .arg(QLatin1String(listPrice), QLatin1String(salePrice)));
        };
        const QString url = QStringLiteral("https://shop.example/p/1");
        const auto first = page("30.00", "24.00");
        teacher.remember(screen.products->productIdAt(0), url, first,
                         *UrlProductExtractor::extractFromPage(*first, url));
        screen.products->updateField(0, QStringLiteral("list_price"), "30");

        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("24.00 EUR")));
        screen.clipboard->setSelectedClipboardItemIndex(0);
        QLineEdit *price = screen.input("list_price");
        price->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(book->size(), 1);
        QCOMPARE(book->sourcesFor(QStringLiteral("shop.example")).first().path,
                 QStringLiteral("body > p.now"));
        auto *editor = screen.form->editor(QStringLiteral("list_price"));
        QVERIFY(editor->learnedNote()->isHidden());

        // The shop's next page, read with what was learned.
        screen.products->addProduct();
        const auto second = page("80.00", "59.00");
        const auto read = UrlProductExtractor::extractFromPage(
            *second, {}, url, book->sourcesFor(QStringLiteral("shop.example")));
        QCOMPARE(read->cleanPrice(), QStringLiteral("59"));
        teacher.remember(screen.products->productIdAt(1), url, second, *read);
        screen.products->updateField(1, QStringLiteral("list_price"), "59");
        editor = screen.form->editor(QStringLiteral("list_price"));
        QTRY_VERIFY(editor->learnedNote()->isVisible());
        QVERIFY(screen.form->editor(QStringLiteral("name"))->learnedNote()->isHidden());

        QTest::mouseClick(editor->forgetButton(), Qt::LeftButton);
        QTRY_VERIFY(editor->learnedNote()->isHidden());
        QCOMPARE(book->size(), 0);
        QCOMPARE(screen.value("list_price"), QStringLiteral("59"));
    }

    // Text typed but not yet written follows its product when another one
    // becomes current, and never lands in a product after a removal.
    void typedTextStaysWithItsProduct()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        QLineEdit *name = screen.input("name");
        name->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("Linen shirt"));
        screen.products->addProduct();
        QCOMPARE(screen.products->currentProductIndex(), 1);
        QCOMPARE(ProductFormRules::valueText(screen.products->products().at(0).fieldValues["name"]),
                 QStringLiteral("Linen shirt"));
        QCOMPARE(screen.value("name"), QString());

        name = screen.input("name");
        name->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral("Oak table"));
        screen.products->removeProduct(1);
        QCOMPARE(screen.products->currentProductIndex(), 0);
        QCOMPARE(screen.value("name"), QStringLiteral("Linen shirt"));
        QCOMPARE(screen.input("name")->text(), QStringLiteral("Linen shirt"));
    }

    // A reference typed in the form is looked up in the catalogue (the fake
    // backend on 127.0.0.1) once it rests; an answer about the reference
    // typed before, arriving last, does not overwrite the newer one.
    void typedReferenceIsLookedUpAgain()
    {
        ScreenFixture fixture(false);
        fixture.storeSignIn();
        fixture.backend.addStoredProduct(
            Json { { "name", "Oak chair (2024)" }, { "default_code", "OAK-1" } });
        fixture.backend.addStoredProduct(
            Json { { "name", "Oak bench" }, { "default_code", "OAK-2" } });
        Screen screen = open(catalogue());
        screen.products->setDuplicateRecheckDelay(std::chrono::milliseconds(10));
        const auto typeReference = [&screen](const QString &text) {
            QLineEdit *reference = screen.input("default_code");
            reference->setFocus(Qt::MouseFocusReason);
            reference->selectAll();
            QTest::keyClicks(reference, text);
            QTest::keyClick(reference, Qt::Key_Return);
        };

        typeReference(QStringLiteral("OAK-1"));
        QTRY_COMPARE(screen.products->duplicateNotice(0).kind, DuplicateNotice::Kind::InCatalogue);
        QVERIFY(screen.products->duplicateNotice(0).details.contains(
            QStringLiteral("Same reference (OAK-1) as “Oak chair (2024)”")));

        // OAK-2's lookup (a match) is held; BEECH-2's (none) answers first.
        const int asked = fixture.backend.requestCount(QStringLiteral("/api/products"));
        auto gate = std::make_shared<ResponseGate>();
        fixture.backend.setHeld(QStringLiteral("/api/products"), gate);
        typeReference(QStringLiteral("OAK-2"));
        QTRY_COMPARE(gate->heldCount(), 1);
        fixture.backend.clearSwitches();
        typeReference(QStringLiteral("BEECH-2"));
        QTRY_COMPARE(fixture.backend.requestCount(QStringLiteral("/api/products")), asked + 2);
        QTRY_COMPARE(
            screen.products->duplicateChecks().checkOf(screen.products->productIdAt(0)).state,
            DuplicateChecks::State::Clear);
        gate->release();
        QTest::qWait(100);
        QCOMPARE(screen.products->duplicateNotice(0).kind, DuplicateNotice::Kind::None);
        QCOMPARE(screen.products->duplicateChecks().checkOf(screen.products->productIdAt(0)).state,
                 DuplicateChecks::State::Clear);
    }

    // A picture brought in while a field holds unwritten text rebuilds the
    // form; the text is kept and the field keeps the focus.
    void typingSurvivesARebuild()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        screen.clipboard->addClipboardItem(
            ClipboardItem::fromImage(QByteArray::fromBase64(pngBase64().toLatin1())));
        QLineEdit *reference = screen.input("default_code");
        reference->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(reference->hasFocus());
        QTest::keyClicks(reference, QStringLiteral("LS-4412"));
        screen.clipboard->setSelectedClipboardItemIndex(0);
        auto *picture
            = qobject_cast<ImageFieldEditor *>(screen.form->editor(QStringLiteral("image_1920")));
        QTest::mouseClick(picture->pictureBox(), Qt::LeftButton);
        QCOMPARE(screen.value("image_1920"), pngBase64());
        QCOMPARE(screen.value("default_code"), QStringLiteral("LS-4412"));
        QLineEdit *rebuilt = screen.input("default_code");
        QVERIFY(rebuilt != reference);
        QCOMPARE(rebuilt->text(), QStringLiteral("LS-4412"));
        QTRY_VERIFY(rebuilt->hasFocus());
    }

    void requiredHeaderAndDivider()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        auto *header = screen.form->findChild<QLabel *>(QStringLiteral("requiredFieldsHeader"));
        QVERIFY(header);
        QCOMPARE(header->text(), QStringLiteral("Required fields (2)"));
        QVERIFY(screen.form->findChild<QWidget *>(QStringLiteral("otherFieldsDivider")));
        QVERIFY(!screen.form->editor(QStringLiteral("id")));
        // The optional field is shown but cannot be edited or focused.
        FormFieldEditor *optional = screen.form->editor(QStringLiteral("hs_code"));
        QVERIFY(optional);
        QVERIFY(optional->isReadonly());
        QVERIFY(!optional->focusTarget());
        QCOMPARE(screen.input("hs_code")->focusPolicy(), Qt::NoFocus);

        // Built again while hidden (the language switched before the window
        // showed), the fields still show.
        ProductFormView hidden(screen.products.get(), screen.clipboard.get());
        QEvent languageChange(QEvent::LanguageChange);
        QApplication::sendEvent(&hidden, &languageChange);
        hidden.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hidden));
        QVERIFY(hidden.editor(QStringLiteral("name"))->isVisible());

        Json noneRequired = catalogue();
        noneRequired["name"]["required"] = false;
        noneRequired["list_price"]["required"] = false;
        Screen other = open(noneRequired);
        QVERIFY(!other.form->findChild<QLabel *>(QStringLiteral("requiredFieldsHeader")));
        QVERIFY(!other.form->findChild<QWidget *>(QStringLiteral("otherFieldsDivider")));
    }

    // A click on the empty picture with a picked text does nothing; with a
    // picked picture it fills the field, marks the picture used and unpicks it.
    void pictureClick()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        screen.clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Linen shirt")));
        screen.clipboard->addClipboardItem(
            ClipboardItem::fromImage(QByteArray::fromBase64(pngBase64().toLatin1())));
        auto *editor
            = qobject_cast<ImageFieldEditor *>(screen.form->editor(QStringLiteral("image_1920")));
        QVERIFY(editor);
        QVERIFY(!editor->hasPicture());

        screen.clipboard->setSelectedClipboardItemIndex(0);
        QTest::mouseClick(editor->pictureBox(), Qt::LeftButton);
        QCOMPARE(screen.value("image_1920"), QString());
        QCOMPARE(screen.clipboard->selectedClipboardItemIndex(), std::optional<qsizetype>(0));
        QVERIFY(!screen.clipboard->clipboardItems().at(0).isSelected());

        screen.clipboard->setSelectedClipboardItemIndex(1);
        QTest::mouseClick(editor->pictureBox(), Qt::LeftButton);
        QCOMPARE(screen.value("image_1920"), pngBase64());
        QVERIFY(screen.clipboard->clipboardItems().at(1).isSelected());
        QVERIFY(!screen.clipboard->selectedClipboardItemIndex());
        auto *filled
            = qobject_cast<ImageFieldEditor *>(screen.form->editor(QStringLiteral("image_1920")));
        QVERIFY(filled && filled->hasPicture());
    }

    void validation()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        screen.products->updateField(0, QStringLiteral("name"), "Linen shirt");
        // A search that hides the empty required price does not let it pass.
        screen.form->searchBox()->setText(QStringLiteral("name"));
        QVERIFY(!screen.form->editor(QStringLiteral("list_price")));
        QVERIFY(!screen.form->validate());
        QVERIFY(screen.form->searchBox()->text().isEmpty());
        QCOMPARE(screen.form->editor(QStringLiteral("list_price"))->errorText(),
                 QStringLiteral("This field is required"));
        QCOMPARE(screen.form->editor(QStringLiteral("name"))->errorText(), QString());
        QCOMPARE(screen.form->editor(QStringLiteral("weight"))->errorText(), QString());

        screen.products->updateField(0, QStringLiteral("list_price"), "49.90");
        QVERIFY(screen.form->validate());
    }

    // A many2one value shows by its option's name; an id the options do not
    // know shows empty and stays in the product. An empty type shows
    // "consu" without writing it.
    void dropDowns()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        auto *category
            = qobject_cast<Many2oneFieldEditor *>(screen.form->editor(QStringLiteral("categ_id")));
        QVERIFY(category);
        screen.products->updateField(0, QStringLiteral("categ_id"), "5");
        QCOMPARE(category->comboBox()->currentText(), QStringLiteral("Clothing"));
        screen.products->updateField(0, QStringLiteral("categ_id"), 7);
        QCOMPARE(category->comboBox()->currentText(), QString());
        QCOMPARE(screen.value("categ_id"), QStringLiteral("7"));

        // The popup's items come from the source, after the event loop had its turn.
        category->openPopup();
        QVERIFY(category->popup());
        category->popup()->searchBox()->setText(QStringLiteral("FURN"));
        QTRY_COMPARE(category->popup()->list()->count(), 1);
        QTest::keyClick(category->popup()->searchBox(), Qt::Key_Return);
        QCOMPARE(screen.value("categ_id"), QStringLiteral("4"));
        QCOMPARE(category->comboBox()->currentText(), QStringLiteral("Furniture"));
        // Enter moves on, as in every other field.
        auto *type
            = qobject_cast<SelectionFieldEditor *>(screen.form->editor(QStringLiteral("type")));
        QVERIFY(type);
        QTRY_VERIFY(type->comboBox()->hasFocus());

        QCOMPARE(type->comboBox()->currentText(), QStringLiteral("Consumable"));
        QCOMPARE(screen.value("type"), QString());
    }

    // Scrolling the form over a drop-down it passes scrolls the form; once
    // the user has focused the drop-down, the wheel turns its value.
    void wheelScrollsTheFormPastUnfocusedDropDowns()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        screen.form->resize(720, 260);
        auto *type
            = qobject_cast<SelectionFieldEditor *>(screen.form->editor(QStringLiteral("type")));
        QVERIFY(type);
        QComboBox *combo = type->comboBox();
        auto *scroll = screen.form->findChild<QScrollArea *>(QStringLiteral("productFormScroll"));
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(0);
        QTRY_VERIFY(combo->isVisible());
        QVERIFY(!combo->hasFocus());
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);

        turnWheel(combo, -1);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QCOMPARE(combo->currentText(), QStringLiteral("Consumable"));
        QCOMPARE(screen.value("type"), QString());

        const int scrolled = scroll->verticalScrollBar()->value();
        combo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(combo->hasFocus());
        turnWheel(combo, -1);
        QCOMPARE(combo->currentText(), QStringLiteral("Service"));
        QCOMPARE(screen.value("type"), QStringLiteral("service"));
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
    }

    // A drop-down with fixed entries is a chooser: a click anywhere opens
    // its list, typing writes no text, Enter on the closed chooser moves on.
    void choosersOpenOnAClickAndTakeNoTyping()
    {
        ScreenFixture fixture(false);
        Screen screen = open(catalogue());
        auto *type
            = qobject_cast<SelectionFieldEditor *>(screen.form->editor(QStringLiteral("type")));
        QVERIFY(type);
        QComboBox *combo = type->comboBox();
        QVERIFY(!combo->isEditable());
        QVERIFY(!combo->lineEdit());

        // On the label, well away from the arrow.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(12, combo->height() / 2));
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(screen.value("type"), QStringLiteral("service"));

        combo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClicks(combo, QStringLiteral("xyz"));
        QCOMPARE(combo->currentText(), QStringLiteral("Service"));
        QCOMPARE(screen.value("type"), QStringLiteral("service"));

        QSignalSpy completed(type, &FormFieldEditor::editingCompleted);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(completed.count(), 1);
        QVERIFY(!combo->view()->isVisible());
    }

    // An optional yes/no switch looks enabled and toggles on a click and on
    // Space; a long value put in from elsewhere shows its start.
    void optionalSwitchesToggleAndLongValuesShowTheirStart()
    {
        ScreenFixture fixture(false);
        Json schema = catalogue();
        schema["sale_ok"] = field("Can be Sold", "boolean", 9);
        schema["sale_ok"]["optional"] = true;
        Screen screen = open(schema);
        auto *sold
            = qobject_cast<BooleanFieldEditor *>(screen.form->editor(QStringLiteral("sale_ok")));
        QVERIFY(sold);
        ToggleSwitch *toggle = sold->toggle();
        QVERIFY(toggle->isEnabled());
        QCOMPARE(sold->focusTarget(), toggle);
        const bool before = ProductFormRules::isTrueText(screen.value("sale_ok"));

        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(ProductFormRules::isTrueText(screen.value("sale_ok")), !before);
        // A value moves the field within the optional section: built anew.
        sold = qobject_cast<BooleanFieldEditor *>(screen.form->editor(QStringLiteral("sale_ok")));
        toggle = sold->toggle();
        QCOMPARE(toggle->isChecked(), !before);
        toggle->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(toggle->hasFocus());
        QTest::keyClick(toggle, Qt::Key_Space);
        QCOMPARE(ProductFormRules::isTrueText(screen.value("sale_ok")), before);

        const QString longName = QStringLiteral("KALLAX Shelving unit with 4 inserts, white, "
                                                "147x147 cm, for books, boxes and records");
        screen.products->updateField(0, QStringLiteral("name"), longName.toStdString());
        QCOMPARE(screen.input("name")->text(), longName);
        QCOMPARE(screen.input("name")->cursorPosition(), 0);
    }

    // Without a schema: the administrator is offered the CRM configuration,
    // anyone else is sent to their administrator.
    void noSchemaNotices()
    {
        ScreenFixture fixture(false);
        fixture.storeSignIn();
        Screen screen = open(Json::object());
        await(screen.products->loadUserInfo());
        QVERIFY(screen.form->showsNotice());
        auto *configure
            = screen.form->findChild<QPushButton *>(QStringLiteral("configureCrmButton"));
        QVERIFY(configure && configure->isVisible());
        QSignalSpy requested(screen.form.get(), &ProductFormView::configureCrmRequested);
        configure->click();
        QCOMPARE(requested.count(), 1);

        const auto tokens = fixture.backend.issueTokens(ScreenFixture::email);
        await(fixture.client().saveTokens(tokens.first, tokens.second, ScreenFixture::email,
                                          QStringLiteral("Grace"), QStringLiteral("user")));
        await(screen.products->loadUserInfo());
        QVERIFY(!configure->isVisible());
        QCOMPARE(screen.form->findChild<QLabel *>(QStringLiteral("noSchemaText"))->text(),
                 QStringLiteral("Please contact your admin to configure a CRM connection."));
    }
};

QTEST_MAIN(TestProductForm)
#include "tst_productform.moc"
