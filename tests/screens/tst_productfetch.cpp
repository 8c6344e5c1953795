// Fetching a copied product page from its address card in the main window:
// the page's values reach the clipboard and the current product, the outcome
// shows in a snack bar, and closing the window mid-fetch is harmless.

#include "FakeHttpServer.h"
#include "ScreenFixture.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "theme/widgets/SnackBar.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/main/MainWindowHooks.h"
#include "ui/main/ProductFetch.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace {

const QByteArray lampPicture = pngOf(QSize(64, 64), Qt::darkYellow);

const QByteArray lampPage = "<html><head><title>Desk lamp | Lumo</title>"
                            "<meta property='og:title' content='Desk lamp'>"
                            "<meta property='og:price:amount' content='19.99'>"
                            "<meta property='og:price:currency' content='EUR'>"
                            "<meta property='og:image' content='/lamp.png'>"
                            "</head><body><h1>Desk lamp</h1></body></html>";

Json odooSchema()
{
    const auto field = [](const char *label, const char *type) {
        return Json { { "string", label }, { "type", type }, { "defaultValue", nullptr } };
    };
    return Json { { "name", field("Name", "char") },
                  { "list_price", field("Sales Price", "float") },
                  { "image_1920", field("Image", "binary") } };
}

} // namespace

class TestProductFetch : public QObject
{
    Q_OBJECT

private:
    struct Screen
    {
        std::unique_ptr<MarbleweftApp> window;
        std::shared_ptr<ClipboardViewModel> clipboard;
        ProductPage *page = nullptr;
        ProductViewModel *products = nullptr;
    };

    // The main window on the program's own product list, with an address
    // card for `address` in its clipboard panel.
    static Screen openMainWindow(ScreenFixture &fixture, const QString &address)
    {
        serviceLocator().unregister<MainWindowHooks>();
        serviceLocator().registerLazySingleton<MainWindowHooks>(
            [] { return std::make_shared<MainWindowHooks>(); });
        fixture.storeSignIn();
        Screen screen;
        screen.window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        screen.window->resize(1440, 900);
        screen.window->openMainWindow(odooSchema(), Json { { "crmType", "odoo" } });
        screen.window->show();
        screen.page = qobject_cast<ProductPage *>(screen.window->currentScreen());
        screen.products = qobject_cast<ProductViewModel *>(screen.page->productList());
        screen.clipboard = serviceLocator().get<ClipboardViewModel>();
        screen.clipboard->clearAllClipboardItems();
        screen.clipboard->addClipboardItem(ClipboardItem::fromText(address));
        return screen;
    }

    static QToolButton *fetchButton(const Screen &screen)
    {
        auto *section = screen.window->findChild<ClipboardSection *>();
        for (ClipboardItemWidget *item : section->textItems()->itemWidgets()) {
            if (auto *card = qobject_cast<ClipboardUrlCard *>(item))
                return card->fetchButton();
        }
        return nullptr;
    }

    static QStringList clipboardTexts(const ClipboardViewModel &clipboard)
    {
        QStringList texts;
        for (const ClipboardItem &item : clipboard.clipboardItems()) {
            if (item.type() == ClipboardItemType::text)
                texts.append(*item.text());
        }
        return texts;
    }

    static QList<QByteArray> clipboardPictures(const ClipboardViewModel &clipboard)
    {
        QList<QByteArray> pictures;
        for (const ClipboardItem &item : clipboard.clipboardItems()) {
            if (item.type() == ClipboardItemType::image)
                pictures.append(*item.imageBytes());
        }
        return pictures;
    }

private Q_SLOTS:
    void fetchFillsTheFormAndTheClipboard_data()
    {
        QTest::addColumn<QString>("aiConfig"); // the backend's AI configuration
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("rule-based")
            << R"({"enabled": true, "providers": []})"
            << "Product data extracted (rule-based)" << StatusColors::success;
        // A provider entry without its name and model makes the configuration unreadable.
        QTest::newRow("ai configuration unreadable")
            << R"({"enabled": true, "providers": [{"id": "1", "provider": "openai", "apiKey": "k"}]})"
            << "AI unavailable: Failed to load AI configuration. Used rule-based extraction."
            << StatusColors::warning;
    }

    void fetchFillsTheFormAndTheClipboard()
    {
        QFETCH(QString, aiConfig);
        QFETCH(QString, notice);
        QFETCH(QRgb, color);
        ScreenFixture fixture(false);
        fixture.backend.setAIConfig(Json::parse(aiConfig.toStdString()));
        FakeHttpServer shop;
        shop.route("GET", "/p/desk-lamp", FakeResponse::html(lampPage));
        shop.route("GET", "/lamp.png", FakeResponse::text(lampPicture, "image/png"));
        const QString address = shop.url(QStringLiteral("/p/desk-lamp")).toString();
        Screen screen = openMainWindow(fixture, address);
        QVERIFY(screen.products);
        QToolButton *fetch = fetchButton(screen);
        QVERIFY(fetch);

        fetch->click();
        QVERIFY(screen.page->productFetch()->isFetching());
        QVERIFY(QTest::qWaitFor(
            [&] { return screen.window->findChild<QDialog *>(QStringLiteral("loadingDialog")); }));
        auto *progress = screen.window->findChild<QDialog *>(QStringLiteral("loadingDialog"));
        QVERIFY(progress->isModal());
        QCOMPARE(progress->findChild<QLabel *>(QStringLiteral("loadingText"))->text(),
                 QStringLiteral("Extracting product data…"));
        // A second fetch while the first runs starts nothing.
        await(screen.page->productFetch()->handleFetchProductFromUrl(screen.page, address,
                                                                     QStringLiteral("odoo")));

        QVERIFY(waitFor([&] { return !screen.page->productFetch()->isFetching(); }));
        QCOMPARE(shop.requestCount(QStringLiteral("/p/desk-lamp")), 1);
        // The clipboard and the form both get the picture from one download.
        QCOMPARE(shop.requestCount(QStringLiteral("/lamp.png")), 1);
        QVERIFY(!screen.window->findChild<QDialog *>(QStringLiteral("loadingDialog")));

        const Json &values = screen.products->currentProduct()->fieldValues;
        QCOMPARE(values["name"], Json("Desk lamp"));
        QCOMPARE(values["list_price"], Json("19.99"));
        QCOMPARE(values["image_1920"], Json(lampPicture.toBase64().toStdString()));

        const QStringList texts = clipboardTexts(*screen.clipboard);
        QCOMPARE(texts.first(), address);
        QVERIFY2(texts.contains(QStringLiteral("Desk lamp")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("19.99 EUR")), qPrintable(texts.join(u'|')));
        QCOMPARE(clipboardPictures(*screen.clipboard), QList<QByteArray> { lampPicture });

        auto *snackBar = screen.window->findChild<SnackBar *>(QStringLiteral("fetchSnackBar"));
        QVERIFY(snackBar);
        QVERIFY(snackBar->isVisible());
        QCOMPARE(snackBar->message(), notice);
        QCOMPARE(snackBar->backgroundColor(), std::optional<QColor>(QColor::fromRgba(color)));
    }

    void emptyPageLeavesTheFormAlone()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        shop.route("GET", "/p/nothing",
                   FakeResponse::html("<html><body><p>Closed</p></body></html>"));
        const QString address = shop.url(QStringLiteral("/p/nothing")).toString();
        Screen screen = openMainWindow(fixture, address);
        const Product before = *screen.products->currentProduct();

        fetchButton(screen)->click();
        QVERIFY(waitFor([&] { return !screen.page->productFetch()->isFetching(); }));

        QCOMPARE(*screen.products->currentProduct(), before);
        QCOMPARE(clipboardTexts(*screen.clipboard), QStringList { address });
        auto *notice = screen.window->findChild<SnackBar *>(QStringLiteral("fetchSnackBar"));
        QVERIFY(notice);
        QCOMPARE(notice->message(), QStringLiteral("No product data found at this URL"));
        QCOMPARE(notice->backgroundColor(),
                 std::optional<QColor>(QColor::fromRgba(StatusColors::warning)));
    }

    // The page answers only after the window is gone: the fetch finishes
    // against the view models it holds and shows nothing.
    void closingTheWindowMidFetchIsHarmless()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        auto gate = std::make_shared<ResponseGate>();
        shop.route("GET", "/p/desk-lamp", FakeResponse::html(lampPage).heldBy(gate));
        shop.route("GET", "/lamp.png", FakeResponse::text(lampPicture, "image/png"));
        const QString address = shop.url(QStringLiteral("/p/desk-lamp")).toString();
        Screen screen = openMainWindow(fixture, address);
        // Only the fetch holds the closed window's product list, so it goes
        // once the fetch is over.
        QPointer<ProductViewModel> products = screen.products;
        bool pictureWritten = false;
        connect(products, &ProductViewModel::changed, products, [&] {
            pictureWritten = pictureWritten
                || !products->currentProduct()->fieldValues["image_1920"].is_null();
        });

        fetchButton(screen)->click();
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        QVERIFY(screen.window->findChild<QDialog *>(QStringLiteral("loadingDialog")));
        screen.window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        gate->release();
        QVERIFY(waitFor([&] { return products.isNull(); }));
        QVERIFY(pictureWritten);
        ClipboardViewModel &clipboard = *screen.clipboard;
        QVERIFY(!clipboard.isExtracting());
        QCOMPARE(clipboardPictures(clipboard), QList<QByteArray> { lampPicture });
        QVERIFY(clipboardTexts(clipboard).contains(QStringLiteral("Desk lamp")));
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }
};

QTEST_MAIN(TestProductFetch)
#include "tst_productfetch.moc"
