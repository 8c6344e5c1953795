/*
 * Supplies the named states of the product form that are to be pictured. Each entry pairs a name
 * with a function that opens a window on the given fixture, brings the form into its state and
 * returns the window. The helpers work mostly through the form's view model, as the program would,
 * and pause between steps so that the layout can catch up before it is measured or scrolled. Most
 * entries open the window through the function passed in, while those that need another schema, or
 * none, sign in and build the window themselves. When the current screen is not a product page,
 * the form steps are skipped and the window is returned as it stands.
 */
#include "ProductFormGallery.h"

#include "ScreenFixture.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "backend/BackendApiClient.h"
#include "common/ServiceLocator.h"
#include "crm/FieldSchema.h"
#include "ui/main/ProductPage.h"
#include "ui/product/ProductFieldEditors.h"
#include "ui/product/ProductFormView.h"
#include "viewmodels/product/ShopTeacher.h"
#include "viewmodels/tutorial/TutorialService.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using Json = nlohmann::ordered_json;

// The condition is never true, so waitFor() runs until its timeout and the pause lasts the full
// time. Every call therefore adds its whole length to the run.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// Gives null when another screen, or none, is current, so callers have to test the result before
// they use the form.
ProductFormView *formOf(MarbleweftApp *window)
{
    auto *page = qobject_cast<ProductPage *>(window->currentScreen());
    return page ? page->productForm() : nullptr;
}

// Draws a stand-alone product picture, so no image file is needed: a rounded block of the given
// colour on a lighter ground. The insets leave a block of 360 by 340 in the 640 square, at 140,
// 180.
QString pictureBase64(QColor color)
{
    QImage image(640, 640, QImage::Format_RGB32);
    image.fill(color.lighter(160));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(image.rect().adjusted(140, 180, -140, -120), 48, 48);
    // The painter has to let go of the image before the image is encoded.
    painter.end();
    const QByteArray bytes = encodedAs(image, "JPEG", 85);
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(bytes.toBase64());
}

// Writes one complete product into the entry that is current at the time of the call. All values
// go in as strings, even numbers, record ids and yes/no fields, for example "0.32", "5" and
// "true".
void fill(ProductFormView *form)
{
    ProductViewModel *products = form->model()->products();
    const int index = products->currentProductIndex();
    const auto set = [&](const char *field, const QString &text) {
        // toStdString() yields UTF-8, which the JSON library expects, so the degree sign in the
        // description survives.
        products->updateField(index, QString::fromLatin1(field), text.toStdString());
    };
    set("name", QStringLiteral("Linen shirt, relaxed fit"));
    set("list_price", QStringLiteral("49.90"));
    set("default_code", QStringLiteral("LS-4412-BLU"));
    set("barcode", QStringLiteral("4006381333931"));
    set("categ_id", QStringLiteral("5"));
    set("brand_id", QStringLiteral("7"));
    set("detailed_type", QStringLiteral("product"));
    set("description_sale",
        QStringLiteral("100 % European linen, garment-washed for a soft hand. Relaxed fit with a "
                       "chest pocket and mother-of-pearl buttons. Machine wash at 30 °C."));
    set("weight", QStringLiteral("0.32"));
    set("sale_ok", QStringLiteral("true"));
    set("invoice_policy", QStringLiteral("order"));
    set("image_1920", pictureBase64(QColor(0x3f, 0x6f, 0xb5)));
    set("standard_price", QStringLiteral("18.20"));
    set("hs_code", QStringLiteral("6205.90"));
}

// Opens the main window without a field schema for a user of the given role; the two entries that
// call this differ in nothing but that role. It does not use the window function passed to
// productFormScreenShots(), so it repeats the sign-in, the product list setup and the skipping of
// the tour.
MarbleweftApp *noSchema(ScreenFixture &fixture, const QString &role)
{
    const auto tokens = fixture.backend.issueTokens(ScreenFixture::email);
    // Waits for the sign-in to be stored, so the window created below starts with it in place.
    await(fixture.client().saveTokens(tokens.first, tokens.second, ScreenFixture::email,
                                      QStringLiteral("Ada Lovelace"), role));
    fixture.useProgramProductList();
    serviceLocator().get<TutorialService>()->markTutorialCompleted();
    auto *window = new MarbleweftApp(nullptr, MarbleweftApp::loginRoute);
    // Clears the window's own minimum, which could otherwise keep the resize below from giving
    // exactly 1440 by 900.
    window->setMinimumSize(QSize(0, 0));
    window->resize(1440, 900);
    // The first argument is the field schema. Passing no value is what produces this state.
    window->openMainWindow(std::nullopt, std::nullopt);
    window->show();
    settle(400);
    return window;
}

// Scrolls the form to `share` of its height (0 top, 1 bottom).
void scrollTo(ProductFormView *form, qreal share)
{
    if (auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("productFormScroll"))) {
        // The scroll range follows the laid out content. Without the pause the maximum could still
        // be that of the form before it was filled.
        settle(50);
        QScrollBar *bar = scroll->verticalScrollBar();
        // The maximum is the content height less the visible height. With 2000 and 800 it is 1200,
        // so a share of 0.55 scrolls to 660 and a share of 1 shows the very end.
        bar->setValue(qRound(bar->maximum() * share));
    }
}

// The price came from a source learned on the shop: the form says so
// beside it.
void showLearnedPrice(ProductFormView *form)
{
    ShopTeacher *teacher = form->model()->teacher();
    // A teacher that the form already has is kept. A new one gets the form as its parent and is
    // deleted with it.
    if (!teacher) {
        teacher = new ShopTeacher(nullptr, QStringLiteral("odoo"), form);
        form->model()->setTeacher(teacher);
    }
    ProductViewModel *products = form->model()->products();
    ExtractedProduct read;
    read.name = QStringLiteral("Linen shirt, relaxed fit");
    read.price = QStringLiteral("49.90");
    // This is the name of the field in the page reading, not the form's "list_price". Name and
    // price repeat what fill() enters, so the note agrees with the value shown.
    read.learnedFields = { QStringLiteral("price") };
    // The reading is stored under the id of the current product, so the product must not be
    // switched between fill() and this call.
    teacher->remember(products->productIdAt(products->currentProductIndex()),
                      QStringLiteral("https://shop.example/p/linen-shirt"), nullptr, read);
}

// A shirt read with its sizes and colours; two variants cost more.
void addVariants(ProductFormView *form)
{
    ProductViewModel *products = form->model()->products();
    const int index = products->currentProductIndex();
    const QStringList sizes { "S", "M", "L", "XL" };
    const QStringList colours { "Sky blue", "Sand" };
    // The options of each variant below use the same attribute names and values as these two
    // calls. Spell them alike, or the variants would refer to values the product does not have.
    products->addAttribute(index, QStringLiteral("Size"), sizes);
    products->addAttribute(index, QStringLiteral("Colour"), colours);
    ProductVariants variants;
    // Two colours times four sizes give eight variants, with all sizes of the first colour before
    // those of the second.
    for (const QString &colour : colours) {
        for (const QString &size : sizes) {
            ProductVariant variant;
            variant.options
                = { { QStringLiteral("Size"), size }, { QStringLiteral("Colour"), colour } };
            // Size M in sky blue becomes LS-4412-M-SK. The colour adds just its first two letters,
            // so a new colour has to differ from the others in those to keep the references
            // unique.
            variant.reference = QStringLiteral("LS-4412-") + size + u'-' + colour.left(2).toUpper();
            // The other variants leave their price unset. XL occurs once per colour, which makes
            // the two dearer ones.
            if (size == QLatin1String("XL"))
                variant.price = QStringLiteral("54.90");
            variants.append(variant);
        }
    }
    products->setVariants(index, variants);
}

void scrollToAttributes(ProductFormView *form)
{
    // The editor's position is known only after the rows for the new attributes are laid out.
    settle(100);
    if (auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("productFormScroll")))
        scroll->ensureWidgetVisible(form->attributeEditorSlot(), 0, 0);
}

} // namespace

// Opens nothing itself: the windows are created when the caller runs an entry. Each function holds
// its own copy of what it captures, so the list can be used after this call has returned.
QList<ProductFormShot>
productFormScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> openMainWindow)
{
    // The guided tour would cover the form in these pictures.
    const auto mainWindow = [openMainWindow](ScreenFixture &fixture) {
        serviceLocator().get<TutorialService>()->markTutorialCompleted();
        return openMainWindow(fixture);
    };
    return {
        { QStringLiteral("form-empty"), mainWindow },
        { QStringLiteral("form-filled"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window))
                  fill(form);
              settle();
              return window;
          } },
        { QStringLiteral("form-filled-middle"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window)) {
                  fill(form);
                  // Lets the form take on its filled height before the scroll position is worked
                  // out from it.
                  settle();
                  scrollTo(form, 0.55);
              }
              settle();
              return window;
          } },
        { QStringLiteral("form-filled-bottom"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window)) {
                  fill(form);
                  settle();
                  scrollTo(form, 1);
              }
              settle();
              return window;
          } },
        { QStringLiteral("form-learned-value"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window)) {
                  fill(form);
                  showLearnedPrice(form);
              }
              settle();
              return window;
          } },
        { QStringLiteral("form-variants"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window)) {
                  // The product is filled first, so the variants extend a finished product and
                  // their references continue its LS-4412 code.
                  fill(form);
                  addVariants(form);
                  settle();
                  scrollToAttributes(form);
              }
              settle();
              return window;
          } },
        { QStringLiteral("form-validation"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window)) {
                  // Passes a null value instead of an empty string, so the price is missing when
                  // validate() runs. The pause before that gives the form time to take over the
                  // change.
                  form->model()->products()->updateField(0, QStringLiteral("list_price"), nullptr);
                  settle(50);
                  form->validate();
              }
              settle();
              return window;
          } },
        { QStringLiteral("form-many2one-open"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window)) {
                  fill(form);
                  settle();
                  // The cast also gives null when the field has no editor or one of another kind,
                  // and the picture then shows just the filled form.
                  if (auto *editor = qobject_cast<Many2oneFieldEditor *>(
                          form->editor(QStringLiteral("categ_id")))) {
                      // The popup is opened first and given time to appear, then the text is typed
                      // into its own search box, not into that of the form.
                      editor->openPopup();
                      settle(100);
                      editor->popup()->searchBox()->setText(QStringLiteral("sale"));
                  }
              }
              settle();
              return window;
          } },
        { QStringLiteral("form-search"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              if (ProductFormView *form = formOf(window))
                  form->searchBox()->setText(QStringLiteral("pri"));
              settle();
              return window;
          } },
        { QStringLiteral("form-long-label"),
          [mainWindow](ScreenFixture &fixture) {
              Json schema = FakeBackend::catalogueFieldSchema();
              // This refers into schema, so the insertion changes the schema itself. It has to
              // happen before normalizeFieldSchema() reads it below.
              Json &fields = schema["fieldSchema"]["fields"];
              // Puts the new field third in the array, which needs at least two fields in the
              // catalogue schema.
              fields.insert(fields.begin() + 2,
                            Json { { "name", "x_max_order_quantity" },
                                   { "label",
                                     "Höchstbestellmenge je Kunde und Kalendermonat "
                                     "(Stück, ohne Rückstands- und Vorbestellungsaufträge des "
                                     "Großhandels)" },
                                   { "type", "integer" },
                                   { "required", true },
                                   { "order", 1 } });
              // This entry passes its own schema and so cannot use mainWindow. The product list,
              // the sign-in and the tour mark are set up here, before the window is created.
              fixture.useProgramProductList();
              fixture.storeSignIn();
              serviceLocator().get<TutorialService>()->markTutorialCompleted();
              auto *window = new MarbleweftApp(nullptr, MarbleweftApp::loginRoute);
              window->setMinimumSize(QSize(0, 0));
              window->resize(1440, 900);
              window->openMainWindow(normalizeFieldSchema(schema), std::nullopt);
              window->show();
              settle(300);
              // Nothing here fills the added field, which is required, so the form is validated
              // while that field has been given no value.
              if (ProductFormView *form = formOf(window))
                  form->validate();
              settle();
              return window;
          } },
        { QStringLiteral("form-no-schema-admin"),
          [](ScreenFixture &fixture) { return noSchema(fixture, QStringLiteral("admin")); } },
        { QStringLiteral("form-no-schema-user"),
          [](ScreenFixture &fixture) { return noSchema(fixture, QStringLiteral("user")); } },
    };
}
