#include "FetchGallery.h"

#include "FakeHttpServer.h"
#include "ScreenFixture.h"
#include "TestPictures.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "crm/PriceRules.h"
#include "theme/widgets/SnackBar.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/clipboard/ListingChecklistDialog.h"
#include "ui/main/ProductPage.h"
#include "ui/productlist/DuplicateBanner.h"
#include "ui/productlist/ProductCard.h"
#include "ui/productlist/ProductListPanel.h"
#include "ui/tutorial/TutorialTargets.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/FetchQueue.h"
#include "viewmodels/product/ListingChecklist.h"
#include "viewmodels/tutorial/TutorialService.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The condition never holds, so the wait lasts its full time.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// A lamp on a soft backdrop, in a few colourings.
QByteArray lampPhoto(int index)
{
    QImage image(800, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, image.height());
    // The modulo keeps the hue in the range QColor accepts. Pictures 1 to 3 get backdrop hues of
    // 90, 140 and 190, and the shade below gets 250, 300 and 350, so the three can be told apart.
    shade.setColorAt(0, QColor::fromHsv((40 + index * 50) % 360, 30, 250));
    shade.setColorAt(1, QColor::fromHsv((40 + index * 50) % 360, 70, 210));
    painter.fillRect(image.rect(), shade);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRect(390, 330, 20, 330);
    painter.drawRoundedRect(300, 650, 200, 36, 12, 12);
    painter.setBrush(QColor::fromHsv((index * 50 + 200) % 360, 150, 190));
    painter.drawPolygon(QPolygon({ { 290, 340 }, { 510, 340 }, { 450, 160 }, { 350, 160 } }));
    // Ended before encoding, so that the painter is done with the image when it is read.
    painter.end();
    return encodedAs(image, "JPEG", 85);
}

// A shop page marked up with schema.org microdata, as many shop systems
// write it: read without a JSON-LD record, its values go into the form by
// their generic names (name, description, SKU, price).
QByteArray lampPage()
{
    // The picture paths must match the routes set in shopFor, which serves numbers 1 to 3; a
    // fourth picture here would need a route there.
    return R"(<html><head><title>Arc desk lamp, brass | Lumo</title></head>
<body><main itemscope itemtype="https://schema.org/Product">
<h1 itemprop="name">Arc desk lamp, brass</h1>
<div class="product-gallery"><img itemprop="image" src="/img/arc-1.jpg" alt="">
<img src="/img/arc-2.jpg" alt=""><img src="/img/arc-3.jpg" alt=""></div>
<p itemprop="description">Solid brass arm, linen shade, E27 socket. Dimmable, with a 2 m textile cable.</p>
<p>Item no. <span itemprop="sku">LUMO-ARC-BR</span></p>
<div itemprop="brand" itemscope itemtype="https://schema.org/Brand"><span itemprop="name">Lumo</span></div>
<div itemprop="offers" itemscope itemtype="https://schema.org/Offer">
<span itemprop="price">189.00</span> <span itemprop="priceCurrency">EUR</span></div>
</main></body></html>)";
}

// A shop on 127.0.0.1 that lives as long as the window it serves.
FakeHttpServer *shopFor(MarbleweftApp *window)
{
    // The window is the parent and deletes the shop with itself, so callers need not free it.
    auto *shop = new FakeHttpServer(window);
    for (int index = 1; index <= 3; ++index)
        shop->route("GET", QStringLiteral("/img/arc-%1.jpg").arg(index),
                    FakeResponse::text(lampPhoto(index), "image/jpeg"));
    return shop;
}

// Copies the shop's address into the clipboard panel and presses its card's
// fetch strip.
void fetchFrom(MarbleweftApp *window, const QString &address)
{
    // Cleared first so that the address added below is the only one in the panel and the loop
    // presses a single button.
    auto clipboard = serviceLocator().get<ClipboardViewModel>();
    clipboard->clearAllClipboardItems();
    clipboard->addClipboardItem(ClipboardItem::fromText(QStringLiteral("Arc lamp, brass")));
    clipboard->addClipboardItem(ClipboardItem::fromText(address));
    // Gives the panel time to build its cards for the new items before they are looked up.
    settle(50);
    // Without a panel nothing is pressed, and the caller's wait then finds no sign of a fetch.
    auto *section = window->findChild<ClipboardSection *>();
    if (!section)
        return;
    for (ClipboardItemWidget *item : section->textItems()->itemWidgets()) {
        // The plain text item has a different widget, so the cast gives null for it and it is
        // passed over.
        if (auto *card = qobject_cast<ClipboardUrlCard *>(item))
            card->fetchButton()->click();
    }
}

// Several shop pages copied at once, read with "Fetch all": some are slow,
// one answers with an error, one the user cancels, and the last waits.
void fetchAllFrom(MarbleweftApp *window, FakeHttpServer *shop)
{
    auto clipboard = serviceLocator().get<ClipboardViewModel>();
    clipboard->clearAllClipboardItems();
    const char *const pages[] = { "arc-desk-lamp", "reading-light", "floor-lamp", "wall-lamp",
                                  "pendant",       "table-lamp",    "clip-lamp" };
    for (const char *page : pages) {
        const QString path = QStringLiteral("/products/%1").arg(QLatin1String(page));
        shop->route("GET", path,
                    QLatin1String(page) == QLatin1String("reading-light")
                        ? FakeResponse::html("<html>busy</html>", 503)
                        : FakeResponse::html(lampPage()).withDelay(std::chrono::seconds(30)));
        clipboard->addClipboardItem(ClipboardItem::fromText(shop->url(path).toString()));
    }
    settle(50);
    if (auto *section = window->findChild<ClipboardSection *>())
        section->fetchAllButton()->click();
    auto *page = window->findChild<ProductPage *>();
    FetchQueue *queue = page ? page->fetchQueue() : nullptr;
    if (!queue)
        return;
    waitFor([window] {
        auto *panel = window->findChild<ProductListPanel *>();
        return panel && panel->cards().size() > 1
            && panel->cards()[1]->fetchBadge() == ProductCard::FetchBadge::Failed;
    });
    // The second page being read is cancelled; the list is scrolled to show
    // the failed, cancelled, running and waiting pages together.
    auto *panel = window->findChild<ProductListPanel *>();
    if (!panel)
        return;
    int reading = 0;
    ProductCard *cancelled = nullptr;
    for (ProductCard *card : panel->cards()) {
        if (card->fetchBadge() == ProductCard::FetchBadge::Reading && ++reading == 2) {
            card->cancelFetchButton()->click();
            cancelled = card;
            break;
        }
    }
    settle(100);
    if (QScrollBar *bar = panel->cardColumn()->verticalScrollBar(); bar && cancelled)
        bar->setValue(cancelled->y() - 120);
}

// The company's rules for the shots that read a price: none, or Swiss
// francs from a euro rate old enough to be warned about.
void usePriceRules(bool withRules)
{
    auto rules = serviceLocator().get<CompanyPriceRules>();
    if (!withRules) {
        rules->setRules(std::nullopt);
        return;
    }
    nlohmann::ordered_json configuration = nlohmann::ordered_json::parse(R"({"priceRules": {
        "targetCurrency": "CHF", "rates": [{"currency": "EUR", "rate": 0.94, "date": "2000-01-01"}],
        "markups": [{"from": 0, "to": 100, "percent": 30}, {"from": 100, "percent": 25}],
        "rounding": "0.99"}})");
    configuration["priceRules"]["rates"][0]["date"]
        = QDate::currentDate().addDays(-40).toString(Qt::ISODate).toStdString();
    rules->takeFromConfiguration(configuration);
}

// The lamp read again while the catalogue already holds it: its card says
// so once the lookup that follows the reading has answered.
// The lamp's page read into the form, with or without the company's price
// rules, once the reading's notice is up.
MarbleweftApp *readLamp(ScreenFixture &fixture,
                        const std::function<MarbleweftApp *(ScreenFixture &)> &open,
                        bool withPriceRules)
{
    serviceLocator().get<TutorialService>()->markTutorialCompleted();
    usePriceRules(withPriceRules);
    MarbleweftApp *window = open(fixture);
    FakeHttpServer *shop = shopFor(window);
    shop->route("GET", QStringLiteral("/products/arc-desk-lamp"), FakeResponse::html(lampPage()));
    fetchFrom(window, shop->url(QStringLiteral("/products/arc-desk-lamp")).toString());
    waitFor([window] {
        return window->findChild<SnackBar *>(QStringLiteral("fetchSnackBar")) != nullptr;
    });
    settle(300);
    return window;
}

MarbleweftApp *readLampAlreadyThere(ScreenFixture &fixture,
                                    const std::function<MarbleweftApp *(ScreenFixture &)> &open)
{
    fixture.backend.addStoredProduct(nlohmann::ordered_json {
        { "name", "Arc desk lamp, brass (2024)" }, { "default_code", "LUMO-ARC-BR" } });
    MarbleweftApp *window = readLamp(fixture, open, false);
    waitFor([window] {
        auto *panel = window->findChild<ProductListPanel *>();
        return panel && !panel->duplicateBanners().isEmpty()
            && panel->duplicateBanners()[0]->isVisible();
    });
    settle(300);
    return window;
}

// A lamp shop's category page: a grid of product cards with a picture, a
// name and a price, and a link to the next page.
QByteArray lampCategoryPage(int first, int count)
{
    static const char *const names[]
        = { "Arc desk lamp, brass", "Reading light Nook",  "Floor lamp Tall Linen",
            "Wall lamp Halo",       "Pendant Drop, opal",  "Table lamp Pebble",
            "Clip lamp Studio",     "Floor lamp Arc XL",   "Bedside lamp Moon",
            "Desk lamp Pivot",      "Pendant Bell, black", "Wall washer Line" };
    QByteArray html = "<html><head><title>Lamps | Lumo</title></head><body><nav><a "
                      "href='/'>Home</a><a href='/c/chairs'>Chairs</a></nav><ul class='grid'>";
    for (int i = first; i < first + count; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray price = QByteArray::number(29 + (i * 37) % 180) + ",90 €";
        html += "<li class='product-card'><a href='/products/lamp-" + n
            + "'><img src='/img/arc-1"
              ".jpg' alt=''></a><h3><a href='/products/lamp-"
            + n + "'>" + names[(i - 1) % 12] + "</a></h3><span class='price'>" + price
            + "</span></li>";
    }
    return html + "</ul><a rel='next' href='/c/lamps?page=2'>Next</a></body></html>";
}

// Copies `path` of a new shop and asks for the products of that page.
MarbleweftApp *readListingOf(ScreenFixture &fixture,
                             const std::function<MarbleweftApp *(ScreenFixture &)> &open,
                             const QString &path, const QByteArray &page)
{
    serviceLocator().get<TutorialService>()->markTutorialCompleted();
    usePriceRules(false);
    MarbleweftApp *window = open(fixture);
    FakeHttpServer *shop = shopFor(window);
    shop->route("GET", path, FakeResponse::html(page));
    auto clipboard = serviceLocator().get<ClipboardViewModel>();
    clipboard->clearAllClipboardItems();
    clipboard->addClipboardItem(ClipboardItem::fromText(shop->url(path).toString()));
    settle(50);
    if (auto *section = window->findChild<ClipboardSection *>())
        for (ClipboardItemWidget *item : section->textItems()->itemWidgets())
            if (auto *card = qobject_cast<ClipboardUrlCard *>(item))
                card->listingButton()->click();
    waitFor([window] {
        auto *dialog = window->findChild<ListingChecklistDialog *>();
        return dialog && dialog->checklist().state() != ListingChecklist::State::Reading;
    });
    settle(300);
    return window;
}

} // namespace

QList<SupportShot> fetchScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow)
{
    return {
        { QStringLiteral("fetch-progress"),
          [mainWindow](ScreenFixture &fixture) {
              serviceLocator().get<TutorialService>()->markTutorialCompleted();
              usePriceRules(false);
              MarbleweftApp *window = mainWindow(fixture);
              FakeHttpServer *shop = shopFor(window);
              shop->route("GET", QStringLiteral("/products/arc-desk-lamp"),
                          FakeResponse::html(lampPage()).withDelay(std::chrono::seconds(30)));
              fetchFrom(window, shop->url(QStringLiteral("/products/arc-desk-lamp")).toString());
              waitFor([window] {
                  auto *panel = window->findChild<ProductListPanel *>();
                  return panel && !panel->cards().isEmpty()
                      && panel->cards()[0]->fetchBadge() == ProductCard::FetchBadge::Reading;
              });
              settle(300);
              return window;
          } },
        { QStringLiteral("fetch-all"),
          [mainWindow](ScreenFixture &fixture) {
              serviceLocator().get<TutorialService>()->markTutorialCompleted();
              usePriceRules(false);
              MarbleweftApp *window = mainWindow(fixture);
              fetchAllFrom(window, shopFor(window));
              settle(400);
              return window;
          } },
        { QStringLiteral("fetch-done"),
          [mainWindow](ScreenFixture &fixture) { return readLamp(fixture, mainWindow, false); } },
        { QStringLiteral("duplicate-card"),
          [mainWindow](ScreenFixture &fixture) {
              return readLampAlreadyThere(fixture, mainWindow);
          } },
        // Clip on a product already in the catalogue asks first.
        { QStringLiteral("duplicate-question"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = readLampAlreadyThere(fixture, mainWindow);
              if (auto *clip
                  = window->findChild<QPushButton *>(QLatin1String(TutorialAnchors::saveButtonKey)))
                  clip->click();
              waitFor([window] {
                  return window->findChild<QDialog *>(QStringLiteral("choiceDialog")) != nullptr;
              });
              settle(300);
              return window;
          } },
        // A category page's products as a checklist, one of them unticked.
        { QStringLiteral("listing-checklist"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = readListingOf(fixture, mainWindow, QStringLiteral("/c/lamps"),
                                                    lampCategoryPage(1, 12));
              if (auto *dialog = window->findChild<ListingChecklistDialog *>()) {
                  if (QListWidgetItem *row = dialog->list()->item(2))
                      row->setCheckState(Qt::Unchecked);
                  dialog->list()->setFocus();
              }
              settle(200);
              return window;
          } },
        // A product's own page asked for its products.
        { QStringLiteral("listing-no-products"),
          [mainWindow](ScreenFixture &fixture) {
              return readListingOf(fixture, mainWindow, QStringLiteral("/products/arc-desk-lamp"),
                                   lampPage());
          } },
        // The price the company's rules gave, with the page's price under it.
        { QStringLiteral("fetch-price-rules"),
          [mainWindow](ScreenFixture &fixture) {
              MarbleweftApp *window = readLamp(fixture, mainWindow, true);
              usePriceRules(false);
              return window;
          } },
    };
}
