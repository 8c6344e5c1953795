// Reading copied product pages in the background: each fetch fills its own
// product, at most four pages are read at once and the rest wait in order,
// every fetch can be cancelled (from its card, by Escape, by removing its
// product or closing the window) without leaving a request running or a
// product half-written, and each way a page can fail has its own outcome.

#include "FakeHttpServer.h"
#include "ScreenFixture.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "crm/PriceRules.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"
#include "net/RequestCancel.h"
#include "theme/widgets/SnackBar.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/clipboard/ListingChecklistDialog.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/main/MainWindowHooks.h"
#include "ui/main/ProductPage.h"
#include "ui/productlist/ProductCard.h"
#include "ui/productlist/ProductListPanel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/FetchQueue.h"
#include "viewmodels/product/ListingChecklist.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QApplication>
#include <QDateTime>
#include <QFloat16>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// Served as /lamp.png. The form's image value is compared with the base64 of exactly these bytes.
const QByteArray lampPicture = pngOf(QSize(64, 64), Qt::darkYellow);

// The name stands in the title, the og:title and the heading, the price only in the meta tags. The
// picture address is relative, so it leads to /lamp.png on whichever fake server gave the page.
// Both arguments go in unescaped and must hold no quotes or markup.
QByteArray productPage(const QByteArray &name, const QByteArray &price)
{
    return "<html><head><title>" + name + " | Lumo</title><meta property='og:title' content='"
        + name + "'><meta property='og:price:amount' content='" + price
        + "'><meta property='og:price:currency' content='EUR'>"
          "<meta property='og:image' content='/lamp.png'></head><body><h1>"
        + name + "</h1></body></html>";
}

// The keys are the field names that valueOf() reads back. Their defaults are null, and the tests
// take a null value to mean that nothing was filled in.
Json odooSchema()
{
    const auto field = [](const char *label, const char *type) {
        return Json { { "string", label }, { "type", type }, { "defaultValue", nullptr } };
    };
    return Json { { "name", field("Name", "char") },
                  { "list_price", field("Sales Price", "float") },
                  { "image_1920", field("Image", "binary") } };
}

// The page time limit the tests read with, instead of the program's 10 s.
constexpr std::chrono::milliseconds shortPageLimit { 300 };

// Counts the page readings that have not ended yet, so a test sees that a
// cancelled fetch leaves no request running (the reading ends when its
// download is aborted, long before the held answer would come).
struct ReadingCounter
{
    // Raised just before readProductPage() is awaited and lowered once that returns, so a reading
    // counts for as long as it is suspended there.
    int active = 0;
};

} // namespace

// Tests that look at a fetch midway hold the shop's answer behind a ResponseGate, check the window
// while the request hangs, then release the gate and wait for the result. The fetches run through
// the real main window, with only the web site faked and the readings counted.
class TestProductFetch : public QObject
{
    Q_OBJECT

private:
    // What a test needs of one open window. The plain pointers come from the window's current page
    // and must not be used after the window is reset; the clipboard is shared and stays usable.
    struct Screen
    {
        std::unique_ptr<MarbleweftApp> window;
        std::shared_ptr<ClipboardViewModel> clipboard;
        ProductPage *page = nullptr;
        ProductViewModel *products = nullptr;
        FetchQueue *queue = nullptr;
    };

    // Made anew by useCountedQueue() for each window a test opens, and null before the first call.
    std::shared_ptr<ReadingCounter> m_readings;

    // The window's queue reads through the clipboard view model as in the
    // program, counted, with the short page limit.
    void useCountedQueue()
    {
        m_readings = std::make_shared<ReadingCounter>();
        auto &locator = serviceLocator();
        // The extractor gets the same short limit as the queue's pageTimeLimit below, so both work
        // with 300 ms.
        locator.registerLazySingleton<UrlProductExtractor>([] {
            return std::make_shared<UrlProductExtractor>(serviceLocator().get<HttpClient>().get(),
                                                         shortPageLimit);
        });
        locator.unregister<FetchQueue>();
        // The lambdas hold this copy and not the member, so a reading left over from an earlier
        // test would lower its own counter and not the one of the running test.
        auto counter = m_readings;
        // The factory is given the asking window's data, so each queue writes to the product list
        // of its own window and knows its crmType.
        locator.registerFactoryParam<FetchQueue, FetchQueue::Window>(
            std::function<std::shared_ptr<FetchQueue>(FetchQueue::Window)>(
                [counter](FetchQueue::Window window) {
                    auto clipboard = serviceLocator().get<ClipboardViewModel>();
                    FetchQueue::Services services;
                    services.clipboard = clipboard;
                    services.products = window.products;
                    services.images = serviceLocator().get<ProductImageLoader>();
                    services.pageTimeLimit = shortPageLimit;
                    // Price rules are optional. Without them the form is expected to keep the
                    // page's price, 19.99 for the lamp; with the rules of
                    // readPriceIsTheCompanysAndTheSourceIsKept() it becomes 29.99.
                    if (serviceLocator().isRegistered<CompanyPriceRules>())
                        services.priceRules = serviceLocator().get<CompanyPriceRules>();
                    // The address and the cancel handle are taken by value because the coroutine
                    // is suspended while the page loads, and references to the caller's variables
                    // could be gone by then.
                    services.read
                        = [clipboard, counter](QString url, std::shared_ptr<RequestCancel> cancel)
                        -> QCoro::Task<ClipboardViewModel::PageReading> {
                        ++counter->active;
                        auto reading = co_await clipboard->readProductPage(url, cancel);
                        --counter->active;
                        co_return reading;
                    };
                    return std::make_shared<FetchQueue>(std::move(services), window.crmType);
                }));
    }

    // The main window on the program's own product list, its clipboard
    // holding `addresses` as address cards.
    Screen openMainWindow(ScreenFixture &fixture, const QStringList &addresses)
    {
        // No AI provider is listed, so the tests expect pages to be read by rules, which the
        // notices call rule-based.
        fixture.backend.setAIConfig(Json::parse(R"({"enabled": true, "providers": []})"));
        // The existing registration has to go first, so that the window is built with default
        // hooks and productList() can be cast to ProductViewModel below.
        serviceLocator().unregister<MainWindowHooks>();
        serviceLocator().registerLazySingleton<MainWindowHooks>(
            [] { return std::make_shared<MainWindowHooks>(); });
        // The counted queue has to be registered before the window is built, because the page's
        // queue is picked up from it further down.
        useCountedQueue();
        fixture.storeSignIn();
        Screen screen;
        screen.window = std::make_unique<MarbleweftApp>(nullptr, MarbleweftApp::loginRoute);
        screen.window->resize(1440, 900);
        screen.window->openMainWindow(odooSchema(), Json { { "crmType", "odoo" } });
        screen.window->show();
        screen.page = qobject_cast<ProductPage *>(screen.window->currentScreen());
        screen.products = qobject_cast<ProductViewModel *>(screen.page->productList());
        screen.queue = screen.page->fetchQueue();
        screen.clipboard = serviceLocator().get<ClipboardViewModel>();
        // Only the given addresses may be on the clipboard; a leftover address card would be
        // fetched too by the fetch-all button and upset the counts.
        screen.clipboard->clearAllClipboardItems();
        for (const QString &address : addresses)
            screen.clipboard->addClipboardItem(ClipboardItem::fromText(address));
        return screen;
    }

    // Gives null if no address card shows this text; other kinds of item are passed over by the
    // cast. Callers look the card up again for each step, so they don't depend on one widget
    // surviving a change of the clipboard.
    static ClipboardUrlCard *urlCard(const Screen &screen, const QString &address)
    {
        auto *section = screen.window->findChild<ClipboardSection *>();
        for (ClipboardItemWidget *item : section->textItems()->itemWidgets()) {
            if (auto *card = qobject_cast<ClipboardUrlCard *>(item);
                card && card->text() == address)
                return card;
        }
        return nullptr;
    }

    // The index is the product's place in the list, not its id. Past the end the result is null; a
    // negative index is not allowed.
    static ProductCard *productCard(const Screen &screen, int index)
    {
        const auto &cards = screen.window->findChild<ProductListPanel *>()->cards();
        return index < cards.size() ? cards[index] : nullptr;
    }

    // A field that is absent and a field that holds null both come back as a null Json, so
    // comparing with Json() asks whether the field is unfilled. The product itself must exist.
    static Json valueOf(const Screen &screen, int index, const char *field)
    {
        const Json &values = screen.products->products().at(index).fieldValues;
        return values.contains(field) ? values[field] : Json();
    }

    // Only text items are looked at, so text() is not dereferenced for pictures or other kinds.
    static QStringList clipboardTexts(const ClipboardViewModel &clipboard)
    {
        QStringList texts;
        for (const ClipboardItem &item : clipboard.clipboardItems()) {
            if (item.type() == ClipboardItemType::Text)
                texts.append(*item.text());
        }
        return texts;
    }

    // The desk lamp's page, answered once `gate` opens, and its picture.
    static QString serveHeldLamp(FakeHttpServer &shop, const std::shared_ptr<ResponseGate> &gate)
    {
        // Only the page waits for the gate. The picture is answered at once, as soon as something
        // asks for it. With a gate that is already open the page is answered without delay as
        // well.
        shop.route("GET", "/p/lamp",
                   FakeResponse::html(productPage("Desk lamp", "19.99")).heldBy(gate));
        shop.route("GET", "/lamp.png", FakeResponse::text(lampPicture, "image/png"));
        return shop.url(QStringLiteral("/p/lamp")).toString();
    }

    // Looked up by name because the window can also show listingSnackBar, which is a SnackBar too.
    // Null if there is no such notice.
    static SnackBar *notice(const Screen &screen)
    {
        return screen.window->findChild<SnackBar *>(QStringLiteral("fetchSnackBar"));
    }

private Q_SLOTS:
    // The fetch button reads the page without holding the window; the card
    // shows the reading, then the values are in the form and the clipboard.
    void fetchButtonFillsTheCurrentProductInTheBackground()
    {
        // Locals are destroyed in reverse order, so the window goes first, while the fake server
        // and the fixture still exist. The other tests keep this order too.
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        auto gate = std::make_shared<ResponseGate>();
        const QString address = serveHeldLamp(shop, gate);
        Screen screen = openMainWindow(fixture, { address });

        urlCard(screen, address)->fetchButton()->click();
        // A held request has reached the server and can't be answered before the release, so the
        // checks that follow see a steady state in the middle of the fetch.
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        QVERIFY(!screen.window->findChild<QDialog *>(QStringLiteral("loadingDialog")));
        QVERIFY(urlCard(screen, address)->isFetching());
        QCOMPARE(productCard(screen, 0)->fetchBadge(), ProductCard::FetchBadge::Reading);
        QVERIFY(productCard(screen, 0)->cancelFetchButton()->isVisible());
        // A second press while it reads queues nothing.
        urlCard(screen, address)->fetchButton()->click();
        // Running and waiting are added up because a duplicate could have landed in either.
        QCOMPARE(screen.queue->runningCount() + screen.queue->waitingCount(), 1);

        gate->release();
        // The picture is a second download that starts from the page's data, so it is waited for
        // separately. The price is compared without a wait, which requires that it is written
        // together with the name.
        QVERIFY(waitFor([&] { return valueOf(screen, 0, "name") == Json("Desk lamp"); }));
        QCOMPARE(valueOf(screen, 0, "list_price"), Json("19.99"));
        QVERIFY(waitFor([&] { return !valueOf(screen, 0, "image_1920").is_null(); }));
        QCOMPARE(valueOf(screen, 0, "image_1920"), Json(lampPicture.toBase64().toStdString()));
        // The first product was still blank and took the values itself; no second product was
        // added.
        QCOMPARE(screen.products->products().size(), 1);
        QVERIFY(waitFor([&] {
            return clipboardTexts(*screen.clipboard).contains(QStringLiteral("Desk lamp"));
        }));
        // The clipboard and the form both get the picture from one download.
        QCOMPARE(shop.requestCount(QStringLiteral("/lamp.png")), 1);
        QCOMPARE(productCard(screen, 0)->fetchBadge(), ProductCard::FetchBadge::Read);
        QCOMPARE(productCard(screen, 0)->fetchText(), QStringLiteral("Read (rule-based)"));
        QVERIFY(!urlCard(screen, address)->isFetching());
        QVERIFY(notice(screen));
        QCOMPARE(notice(screen)->message(), QStringLiteral("Product data extracted (rule-based)"));
    }

    // The company's price rules set the form's price; the page's price is
    // shown under it, and the product keeps the address it was read from.
    void readPriceIsTheCompanysAndTheSourceIsKept()
    {
        ScreenFixture fixture(false);
        auto rules = std::make_shared<CompanyPriceRules>();
        // The expected price follows from these rules: 19.99 EUR at rate 1.0 is 19.99 CHF, 50
        // percent on top makes 29.985, and rounding to an ending of .99 gives 29.99.
        rules->takeFromConfiguration(Json::parse(R"({"priceRules": {"targetCurrency": "CHF",
            "rates": [{"currency": "EUR", "rate": 1.0, "date": "2026-12-01"}],
            "rateWarningDays": 3650, "markups": [{"from": 0, "percent": 50}],
            "rounding": "0.99"}})"));
        // Stops here if the configuration was not accepted, instead of failing later with a
        // puzzling price.
        QVERIFY(rules->rules());
        // Must happen before the window opens, because the queue factory asks for the rules only
        // at the moment it builds the queue.
        serviceLocator().unregister<CompanyPriceRules>();
        serviceLocator().registerSingleton<CompanyPriceRules>(rules);
        FakeHttpServer shop;
        auto gate = std::make_shared<ResponseGate>();
        const QString address = serveHeldLamp(shop, gate);
        // Nothing is checked midway here, so the page may be answered straight away.
        gate->release();
        Screen screen = openMainWindow(fixture, { address });

        urlCard(screen, address)->fetchButton()->click();
        QVERIFY(waitFor([&] { return valueOf(screen, 0, "name") == Json("Desk lamp"); }));
        QCOMPARE(valueOf(screen, 0, "list_price"), Json("29.99"));
        const Product &product = screen.products->products().at(0);
        QCOMPARE(product.sourceUrl, address);
        // The time of reading differs from run to run, so the test only asks that it parses as an
        // ISO date.
        QVERIFY(QDateTime::fromString(product.sourceReadAt, Qt::ISODate).isValid());
        auto *note = screen.window->findChild<QLabel *>(QStringLiteral("fieldNote_list_price"));
        QVERIFY(note);
        // isHidden() tells whether the label itself was hidden, whatever the state of its parents,
        // so the check doesn't depend on which part of the form is on view.
        QVERIFY2(waitFor([&] { return !note->isHidden(); }), qPrintable(note->text()));
        QCOMPARE(note->text(),
                 QStringLiteral("Source: 19.99 EUR → 29.99 CHF by your company's rules"));
        // The locator is shared by the whole test program, and the other tests expect the page's
        // own price.
        serviceLocator().unregister<CompanyPriceRules>();
    }

    // Six addresses: four are read at once, the others wait and start in
    // the order asked for as running ones end; each goes to its own product.
    void readsAtMostFourAtOnceInOrder()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        // One gate per page lets the test decide which fetch ends first.
        QList<std::shared_ptr<ResponseGate>> gates;
        QStringList addresses;
        for (int i = 0; i < 6; ++i) {
            gates.append(std::make_shared<ResponseGate>());
            const QString path = QStringLiteral("/p/%1").arg(i);
            shop.route("GET", path,
                       FakeResponse::html(productPage("Lamp " + QByteArray::number(i), "9"))
                           .heldBy(gates.last()));
            addresses.append(shop.url(path).toString());
        }
        shop.route("GET", "/lamp.png", FakeResponse::text(lampPicture, "image/png"));
        Screen screen = openMainWindow(fixture, addresses);

        // Six addresses give six products, not seven, because the blank first product is used for
        // the first address.
        screen.window->findChild<ClipboardSection *>()->fetchAllButton()->click();
        QCOMPARE(screen.products->products().size(), 6);
        // The counts are compared without a wait, so the queue has to sort fetches into running
        // and waiting during the click itself: six less the four that may run leaves two.
        QCOMPARE(screen.queue->runningCount(), FetchQueue::maxRunning);
        QCOMPARE(screen.queue->waitingCount(), 2);
        // Each gate holds at most its own page's request, so a sum of four shows that exactly the
        // first four addresses were asked for.
        QVERIFY(waitFor([&] {
            return gates[0]->heldCount() + gates[1]->heldCount() + gates[2]->heldCount()
                + gates[3]->heldCount()
                == 4;
        }));
        QCOMPARE(shop.requestCount(QStringLiteral("/p/4")), 0);
        QCOMPARE(productCard(screen, 4)->fetchBadge(), ProductCard::FetchBadge::Waiting);
        QCOMPARE(productCard(screen, 4)->fetchText(), QStringLiteral("Waiting to be read"));

        // The third fetch ends first, yet the next to start is still /p/4. One freed place starts
        // one fetch, so /p/5 must not have been requested yet.
        gates[2]->release();
        QVERIFY(waitFor([&] { return shop.requestCount(QStringLiteral("/p/4")) == 1; }));
        QCOMPARE(shop.requestCount(QStringLiteral("/p/5")), 0);
        gates[0]->release();
        QVERIFY(waitFor([&] { return shop.requestCount(QStringLiteral("/p/5")) == 1; }));
        // Gates 0 and 2 are open already, so this lets the other four go.
        for (const auto &gate : gates)
            gate->release();
        // An idle queue alone is not enough: the last product must be filled as well before the
        // loop below compares all six.
        QVERIFY(waitFor([&] {
            return screen.queue->runningCount() == 0
                && valueOf(screen, 5, "name") == Json("Lamp 5");
        }));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(valueOf(screen, i, "name"),
                     Json(QStringLiteral("Lamp %1").arg(i).toStdString()));
        // Fetch all again: every address is read already.
        QCOMPARE(screen.queue->fetchAll(addresses), 0);
    }

    // Cancelled while it waits, while it reads, by its card's button or by
    // Escape: the download ends at once and the product stays as it was.
    void cancellingLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("whileWaiting");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("reading, button") << false << false;
        QTest::newRow("reading, Escape") << false << true;
        QTest::newRow("waiting, button") << true << false;
    }

    void cancellingLeavesNothingBehind()
    {
        QFETCH(bool, whileWaiting);
        QFETCH(bool, byEscape);
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        // All five pages share this gate, so heldCount() adds up over them. It stops at four
        // because the fifth address waits in the queue without sending a request.
        auto gate = std::make_shared<ResponseGate>();
        QStringList addresses;
        for (int i = 0; i < 5; ++i) {
            const QString path = QStringLiteral("/p/%1").arg(i);
            shop.route("GET", path, FakeResponse::html(productPage("Lamp", "9")).heldBy(gate));
            addresses.append(shop.url(path).toString());
        }
        Screen screen = openMainWindow(fixture, addresses);
        for (const QString &address : addresses)
            screen.queue->fetch(address);
        QVERIFY(waitFor([&] { return gate->heldCount() == 4; }));
        // Index 4 is the fifth address, the one left waiting. Index 1 is one of the four being
        // read; product 0 is left alone so that it can show at the end that the others went on.
        const int target = whileWaiting ? 4 : 1;
        // A full copy, taken while the fetch is queued or running. Comparing the whole product at
        // the end also catches a single field that was written by mistake.
        const Product before = screen.products->products().at(target);
        ProductCard *card = productCard(screen, target);
        QVERIFY(card->cancelFetchButton()->isVisible());

        if (byEscape) {
            card->setFocus();
            QTest::keyClick(card, Qt::Key_Escape);
        } else {
            card->cancelFetchButton()->click();
        }
        // Checked without a wait: the card has to show the cancelling at once, not only when the
        // download has ended.
        QCOMPARE(productCard(screen, target)->fetchBadge(), ProductCard::FetchBadge::Cancelled);
        QCOMPARE(productCard(screen, target)->fetchText(), QStringLiteral("Reading cancelled"));
        // The freed place goes to the waiting address; the aborted download
        // ends its reading although the site never answered, so four run.
        if (!whileWaiting)
            QVERIFY(waitFor([&] { return shop.requestCount(QStringLiteral("/p/4")) == 1; }));
        // Four is right in both cases: 4 - 1 + 1 when a running fetch was cancelled and the fifth
        // took its place, and an unchanged 4 when the waiting one was cancelled. The counter shows
        // the readings themselves, runningCount() the queue's own view, and the two must agree.
        QVERIFY(waitFor([&] { return m_readings->active == 4; }));
        QCOMPARE(screen.queue->runningCount(), 4);
        // A fetch cancelled before its turn must never have reached the site.
        if (whileWaiting)
            QCOMPARE(shop.requestCount(QStringLiteral("/p/4")), 0);
        gate->release();
        QVERIFY(
            waitFor([&] { return screen.queue->runningCount() == 0 && m_readings->active == 0; }));
        // Gives a late write time to happen, since the comparison below would otherwise pass too
        // early to notice it.
        QTest::qWait(50);
        QCOMPARE(screen.products->products().at(target), before);
        QCOMPARE(valueOf(screen, 0, "name"), Json("Lamp"));
    }

    // Removing a product mid-fetch cancels its fetch; the others go on.
    void removingTheProductMidFetch()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        auto gate = std::make_shared<ResponseGate>();
        shop.route("GET", "/p/a", FakeResponse::html(productPage("Lamp A", "9")).heldBy(gate));
        shop.route("GET", "/p/b", FakeResponse::html(productPage("Lamp B", "9")).heldBy(gate));
        const QString a = shop.url(QStringLiteral("/p/a")).toString();
        const QString b = shop.url(QStringLiteral("/p/b")).toString();
        Screen screen = openMainWindow(fixture, { a, b });
        screen.queue->fetch(a);
        screen.queue->fetch(b);
        QVERIFY(waitFor([&] { return gate->heldCount() == 2; }));

        // The second product moves up to index 0 when the first is removed, so from here on index
        // 0 means Lamp B.
        productCard(screen, 0)->removeButton()->click();
        QCOMPARE(screen.products->products().size(), 1);
        // The gate is still closed, so the count can only fall from 2 to 1 because the removed
        // product's download was aborted.
        QVERIFY(waitFor([&] { return m_readings->active == 1; }));
        QVERIFY(!screen.queue->isFetching(a));
        gate->release();
        QVERIFY(waitFor([&] { return valueOf(screen, 0, "name") == Json("Lamp B"); }));
        // The cancelled fetch must not bring its product back.
        QCOMPARE(screen.products->products().size(), 1);
        QCOMPARE(m_readings->active, 0);
    }

    // Closing the window mid-fetch ends every reading; nothing is written.
    void closingTheWindowMidFetch()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        auto gate = std::make_shared<ResponseGate>();
        const QString address = serveHeldLamp(shop, gate);
        Screen screen = openMainWindow(fixture, { address });
        // The list is gone once the window is closed, and a QPointer then turns null instead of
        // dangling.
        QPointer<ProductViewModel> products = screen.products;
        bool written = false;
        // Writes are recorded as they happen, because the products can't be examined after the
        // window is closed. The list is also the connection's context, so the lambda is no longer
        // called once the list is destroyed.
        connect(products, &ProductViewModel::changed, products, [&] {
            const Json &values = products->products().at(0).fieldValues;
            written = written || (values.contains("name") && !values["name"].is_null());
        });

        urlCard(screen, address)->fetchButton()->click();
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        screen.window.reset();
        // Objects given to deleteLater() wait for an event. Sending those events here removes them
        // now, so what follows really runs without them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No answer has been released yet, so the reading can end only through the abort.
        QVERIFY(waitFor([&] { return m_readings->active == 0; }));
        gate->release();
        // The answer is let go after the window has closed; this pause gives it a chance to reach
        // the products or the clipboard.
        QTest::qWait(100);
        QVERIFY(!written);
        QVERIFY(!clipboardTexts(*screen.clipboard).contains(QStringLiteral("Desk lamp")));
        // No dialog or notice may stay on the screen without its window.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }

    // Each way a page can end has its own outcome, on the card and in the notice.
    void eachOutcomeHasItsText_data()
    {
        QTest::addColumn<QString>("path");
        // The enum travels as an int, which QtTest can store and print without further
        // declarations.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("read") << "/p/lamp" << int(FetchOutcomeKind::ReadByRules)
                              << "Product data extracted (rule-based)";
        QTest::newRow("no product data") << "/p/empty" << int(FetchOutcomeKind::NoProductData)
                                         << "No product data on this page.";
        // The message counts in whole seconds, and the test limit of 300 ms is expected to appear
        // as 1, not 0.
        QTest::newRow("too slow") << "/p/slow" << int(FetchOutcomeKind::TimedOut)
                                  << "The site did not respond within 1 seconds.";
        // This row and the next share one kind; the status code in the text tells them apart.
        QTest::newRow("server error") << "/p/broken" << int(FetchOutcomeKind::HttpError)
                                      << "The site answered with an error (503).";
        QTest::newRow("not found") << "/p/gone" << int(FetchOutcomeKind::HttpError)
                                   << "The site answered with an error (404).";
        // Not a path but a marker, which the test replaces by an address that refuses connections.
        QTest::newRow("unreachable") << "closed" << int(FetchOutcomeKind::Unreachable)
                                     << "The address could not be reached.";
    }

    void eachOutcomeHasItsText()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, text);
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        shop.route("GET", "/p/lamp", FakeResponse::html(productPage("Desk lamp", "19.99")));
        shop.route("GET", "/lamp.png", FakeResponse::text(lampPicture, "image/png"));
        shop.route("GET", "/p/empty",
                   FakeResponse::html("<html><body><p>Closed</p></body></html>"));
        // Opened only after the checks, so /p/slow can end in no other way than by the time limit.
        auto never = std::make_shared<ResponseGate>();
        shop.route("GET", "/p/slow", FakeResponse::html(productPage("Late", "1")).heldBy(never));
        shop.route("GET", "/p/broken", FakeResponse::html("<html>busy</html>", 503));
        shop.route("GET", "/p/gone", FakeResponse::html("<html>gone</html>", 404));
        // Port 1 on the loopback address takes no connection.
        const QString address = path == QLatin1String("closed")
            ? QStringLiteral("http://127.0.0.1:1/p/lamp")
            : shop.url(path).toString();
        Screen screen = openMainWindow(fixture, { address });
        // Stays empty until the queue reports an end, which is what the wait below looks for. The
        // connection is made before the click so that no report is missed.
        std::optional<FetchOutcome> outcome;
        connect(screen.queue, &FetchQueue::finished, this,
                [&](quint64, const FetchOutcome &finished) { outcome = finished; });

        urlCard(screen, address)->fetchButton()->click();
        // The wait has a limit of its own because the slow and the unreachable row end without any
        // answer from the site.
        QVERIFY(waitFor([&] { return outcome.has_value(); }, 5000));
        QCOMPARE(int(outcome->kind), kind);
        QVERIFY(notice(screen));
        QCOMPARE(notice(screen)->message(), text);
        // A failure shows the same text on the card as in the notice and leaves the name unfilled.
        // A page that was read is left out, since its card says "Read (rule-based)" while the
        // notice is worded differently.
        if (!outcome->isRead()) {
            QCOMPARE(productCard(screen, 0)->fetchBadge(), ProductCard::FetchBadge::Failed);
            QCOMPARE(productCard(screen, 0)->fetchText(), text);
            QCOMPARE(valueOf(screen, 0, "name"), Json());
        }
        never->release();
    }

    // The user picks another product while a page is read: the values go to
    // the product the fetch was for, and the user's pick stays current.
    void valuesLandInTheirProductAfterSwitching()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        auto gate = std::make_shared<ResponseGate>();
        const QString address = serveHeldLamp(shop, gate);
        Screen screen = openMainWindow(fixture, { address });

        urlCard(screen, address)->fetchButton()->click();
        QVERIFY(waitFor([&] { return gate->heldCount() == 1; }));
        // The new product becomes the current one while the lamp's page is still held, so the
        // answer arrives when its own product is no longer selected.
        screen.products->addProduct();
        screen.products->updateProduct(QStringLiteral("name"), Json("Typed by hand"));
        QCOMPARE(screen.products->currentProductIndex(), 1);

        gate->release();
        QVERIFY(waitFor([&] { return valueOf(screen, 0, "name") == Json("Desk lamp"); }));
        // The picture comes later than the name and has to find the right product a second time,
        // hence the separate wait and the check of product 1 below.
        QVERIFY(waitFor([&] { return !valueOf(screen, 0, "image_1920").is_null(); }));
        QCOMPARE(screen.products->currentProductIndex(), 1);
        QCOMPARE(valueOf(screen, 1, "name"), Json("Typed by hand"));
        QCOMPARE(valueOf(screen, 1, "image_1920"), Json());
        // The next fetch goes to a new product: the current one holds a value.
        const quint64 next = screen.queue->fetch(address);
        // fetch() returns the id of the product it fills, not its place in the list, so the place
        // has to be looked up. Products 0 and 1 both hold values, which makes the new one number
        // 2. Unlike fetchAll(), fetch() takes an address that has been read before.
        QCOMPARE(screen.products->indexOfProduct(next), 2);
    }
    // A category page's address card offers its products as a checklist;
    // the keyboard unticks one, and the rest go to the window's queue.
    void listingCardQueuesTheChosenProducts()
    {
        ScreenFixture fixture(false);
        FakeHttpServer shop;
        // Each entry links to its product twice, by picture and by name, but must be listed once:
        // four entries, not eight. The digit is also the start of the price, so entry 2 costs
        // 29,00 €.
        QByteArray listing = "<html><body><ul>";
        for (const QByteArray n : { "1", "2", "3", "4" })
            listing += "<li class='card'><a href='/p/lamp-" + n + "'><img src='/i/" + n
                + ".jpg'></a><a href='/p/lamp-" + n + "'>Lamp " + n + "</a><b class='price'>" + n
                + "9,00 €</b></li>";
        shop.route("GET", "/c/lamps", FakeResponse::html(listing + "</ul></body></html>"));
        auto gate = std::make_shared<ResponseGate>();
        // One route and one gate serve all the product pages, while the category page itself is
        // answered at once.
        shop.route("GET", "/p/*", FakeResponse::html(productPage("Lamp", "9")).heldBy(gate));
        const QString address = shop.url(QStringLiteral("/c/lamps")).toString();
        Screen screen = openMainWindow(fixture, { address });

        urlCard(screen, address)->listingButton()->click();
        auto *dialog = screen.window->findChild<ListingChecklistDialog *>();
        QVERIFY(dialog);
        // The dialog opens straight away, but its list fills only after the category page has been
        // read.
        QVERIFY(waitFor([&] { return dialog->list()->count() == 4; }));
        // Only the first line of the entry, with name and price, is compared.
        QCOMPARE(dialog->list()->item(1)->text().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Lamp 2  ·  29,00 €"));
        dialog->list()->setFocus();
        // Down moves from Lamp 1 to Lamp 2 and Space takes away its tick, which leaves three of
        // the four chosen.
        QTest::keyClick(dialog->list(), Qt::Key_Down);
        QTest::keyClick(dialog->list(), Qt::Key_Space);
        QCOMPARE(dialog->checklist().chosenCount(), 3);
        QCOMPARE(dialog->queueButton()->text(), QStringLiteral("Fetch 3 products"));
        dialog->queueButton()->click();

        // Three fetches are below the limit of four, so all of them are sent without any waiting.
        QVERIFY(waitFor([&] { return gate->heldCount() == 3; }));
        for (const char *path : { "/p/lamp-1", "/p/lamp-3", "/p/lamp-4" })
            QVERIFY(screen.queue->isFetchedOrQueued(shop.url(QLatin1String(path)).toString()));
        // The unticked product must not be in the queue at all, neither running nor waiting.
        QVERIFY(!screen.queue->isFetchedOrQueued(shop.url(QStringLiteral("/p/lamp-2")).toString()));
        auto *queued = screen.window->findChild<SnackBar *>(QStringLiteral("listingSnackBar"));
        QVERIFY(queued);
        QCOMPARE(queued->message(), QStringLiteral("3 products queued for reading"));
        gate->release();
    }
};

// The tests open real windows and therefore need the full QApplication that this macro creates.
QTEST_MAIN(TestProductFetch)
#include "tst_productfetch.moc"
