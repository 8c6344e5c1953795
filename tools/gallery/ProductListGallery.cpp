/*
 * Describes pictures of the product list and the attribute editor as named functions that the
 * caller runs later. Each one opens the main window, fills its list with three products, brings
 * the lower part of the form into view and returns the window for capture. The helpers act on
 * whichever product is current, and the filling step leaves the empty third one current, so scenes
 * that show attributes go back to the shirt first.
 */
#include "ProductListGallery.h"

#include "ScreenFixture.h"
#include "TestPictures.h"
#include "app/MarbleweftApp.h"
#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "crm/JsonText.h"
#include "ui/main/ProductPage.h"
#include "ui/product/ProductFormView.h"
#include "ui/productlist/ProductCard.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QImage>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Waits the full time, as the condition is never true.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// Null while any other screen is showing.
ProductPage *productPage(MarbleweftApp *window)
{
    return qobject_cast<ProductPage *>(window->currentScreen());
}

// A product photograph stand-in, as Base64 JPEG text.
std::string samplePicture()
{
    // An upright picture; the insets leave a block 440 wide (800 - 360) and 620 high (1000 - 380)
    // on the shaded ground.
    QImage image(800, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, image.height());
    shade.setColorAt(0, QColor::fromHsv(35, 30, 245));
    shade.setColorAt(1, QColor::fromHsv(35, 70, 205));
    painter.fillRect(image.rect(), shade);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(210, 120, 170));
    painter.drawRoundedRect(image.rect().adjusted(180, 220, -180, -160), 80, 80);
    painter.end();
    const QByteArray bytes = encodedAs(image, "JPEG", 85);
    return bytes.toBase64().toStdString();
}

// The window's own product list (the gallery's main window has one).
ProductViewModel *productList(MarbleweftApp *window)
{
    // Null when the page works with another kind of list. threeProducts() uses the result
    // directly, so its scenes need a window opened with the program's own list.
    ProductPage *page = productPage(window);
    return page ? qobject_cast<ProductViewModel *>(page->productList()) : nullptr;
}

// Scrolls the form to its attribute editor, which sits between the fields
// and the pictures.
void showFormParts(MarbleweftApp *window, ProductViewModel *)
{
    ProductPage *page = productPage(window);
    if (!page || !page->productForm())
        return;
    // Products or attributes added just before change the form's height, so the layout needs time
    // before a scroll position is worked out.
    settle(100);
    QWidget *editor = page->productForm()->attributeEditorSlot();
    // Scrolls no further than needed to bring the editor into view, with no extra margin.
    if (auto *scroll = page->productForm()->findChild<QScrollArea *>())
        scroll->ensureWidgetVisible(editor, 0, 0);
}

// Three products: a shirt with its picture, a table whose long name takes
// two lines, and the empty current product.
ProductViewModel *threeProducts(MarbleweftApp *window)
{
    // updateProduct() writes to the current product and addProduct() moves on to a new one. The
    // shirt's name and picture therefore go to index 0 and the table's name to index 1, while
    // index 2 stays empty and current.
    ProductViewModel *products = productList(window);
    products->updateProduct(QStringLiteral("name"), "Linen shirt, relaxed fit");
    products->updateProduct(QStringLiteral("image_1920"), samplePicture());
    products->addProduct();
    products->updateProduct(QStringLiteral("name"),
                            "Eichenholz-Beistelltisch mit geölter Oberfläche und zwei Schubladen");
    products->addProduct();
    return products;
}

void addAttributes(ProductViewModel *products)
{
    // Read once, so that all three attributes go to the same product. They have four, three and
    // one values, which shows value rows of different lengths.
    const int current = products->currentProductIndex();
    products->addAttribute(
        current, QStringLiteral("Size"),
        { QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL") });
    products->addAttribute(
        current, QStringLiteral("Colour"),
        { QStringLiteral("Sky blue"), QStringLiteral("Off-white"), QStringLiteral("Sand") });
    products->addAttribute(current, QStringLiteral("Material"), { QStringLiteral("100 % linen") });
}

} // namespace

// The scenes keep their own copies of `mainWindow` and run only when their `show` is called.
QList<ProductListShot>
productListScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow)
{
    return {
        { QStringLiteral("product-list"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              ProductViewModel *products = threeProducts(window);
              showFormParts(window, products);
              settle();
              return window;
          } },
        { QStringLiteral("product-attributes"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              ProductViewModel *products = threeProducts(window);
              // Has to come before addAttributes(), which would otherwise fill the empty third
              // product.
              products->setCurrentProductIndex(0);
              addAttributes(products);
              showFormParts(window, products);
              settle();
              return window;
          } },
        // The smallest window: the German button texts still fit.
        { QStringLiteral("product-list-narrow"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              // Resized before the products are added and the form is scrolled, so the scroll
              // position is worked out for the narrow layout.
              window->resize(MarbleweftApp::minimumWindowSize);
              ProductViewModel *products = threeProducts(window);
              products->setCurrentProductIndex(0);
              addAttributes(products);
              showFormParts(window, products);
              settle();
              // The second card has the keyboard focus, to show its ring.
              window->activateWindow();
              // Counting from 0, this is the second card; threeProducts() has made sure there is
              // one. The window is activated first because a widget only really has the focus in
              // an active window, and the Tab reason marks it as reached by keyboard.
              window->findChildren<ProductCard *>().value(1)->setFocus(Qt::TabFocusReason);
              settle();
              return window;
          } },
        { QStringLiteral("clear-all-confirmation"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = mainWindow(fixture);
              ProductViewModel *products = threeProducts(window);
              showFormParts(window, products);
              settle(100);
              // Goes through the real button, so the program itself opens the confirmation. The
              // click has to return while the question is still open, as the picture is taken
              // after this function ends.
              if (auto *clear = window->findChild<QPushButton *>(QStringLiteral("clearAllButton")))
                  clear->click();
              settle();
              return window;
          } },
    };
}
