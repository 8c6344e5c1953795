// The checklist of a listing page's products, read from a fake shop on
// 127.0.0.1 over the program's page client: all found addresses chosen at
// first, the chosen ones handed to the fetch queue in order, a next page
// appended without duplicates and within the limit, and each way a page
// gives no listing ending in its own failure with the checklist kept.

#include "FakeHttpServer.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"
#include "viewmodels/product/ListingChecklist.h"

#include <QtTest>

using namespace std::chrono_literals;
using extraction::ListingPage;
using State = ListingChecklist::State;

namespace {

// The page time limit the tests read with, instead of the program's 10 s.
constexpr std::chrono::milliseconds shortPageLimit { 300 };

// A grid of product cards `first`..`last`, with a next link when given.
QByteArray cardsPage(int first, int last, const QByteArray &next = {})
{
    // The home and category links sit outside the cards. The tests expect only /p/lamp addresses,
    // so an extractor that picks up these links fails them.
    QByteArray html = "<html><body><nav><a href='/'>Home</a><a href='/c/chairs'>Chairs</a></nav>"
                      "<ul class='grid'>";
    for (int i = first; i <= last; ++i) {
        // Each card links the same address twice, from the picture and from the heading, while the
        // expected lists hold it once. For n = 2 the card gives the name "Lamp 2" and the price
        // "2,90 €".
        const QByteArray n = QByteArray::number(i);
        html += "<li class='product-card'><a href='/p/lamp-" + n + "'><img src='/i/" + n
            + ".jpg' alt='Lamp " + n + "'></a><h3><a href='/p/lamp-" + n + "'>Lamp " + n
            + "</a></h3><span class='price'>" + n + ",90 €</span></li>";
    }
    html += "</ul>";
    if (!next.isEmpty())
        html += "<a rel='next' href='" + next + "'>Next</a>";
    return html + "</body></html>";
}

// A product's page that links related products: not a listing.
QByteArray productPage()
{
    // The six cards alone would read as a listing like any other cardsPage(). What sets this page
    // apart is the product data put in right after the body tag, which occurs once, so the
    // replacement is made once.
    return cardsPage(1, 6).replace(
        "<body>",
        "<body><script type='application/ld+json'>{\"@type\": \"Product\", \"name\": \"Arc "
        "lamp\", \"offers\": {\"price\": \"189\"}}</script><h1>Arc lamp</h1>");
}

// Keeps only the path of each address, so that expected lists can be written without the fake
// server's host and port.
QStringList addressesOf(const ListingChecklist &checklist)
{
    QStringList urls;
    for (const auto &item : checklist.items())
        urls.append(item.entry.url.path());
    return urls;
}

} // namespace

class TestListingChecklist : public QObject
{
    Q_OBJECT

private:
    FakeHttpServer m_shop;
    HttpClient m_client;
    // Holds a pointer to m_client, so it has to stay declared after it: members are built in this
    // order and destroyed in reverse.
    UrlProductExtractor m_extractor { &m_client, shortPageLimit };
    // One entry for each call of the queue service, so its size counts the calls and an entry
    // shows the addresses of one call in order.
    QList<QStringList> m_queued;

    // Builds a checklist on services that capture this test object. The checklist must therefore
    // not be used after the object is gone; each test keeps its own in a local variable.
    std::shared_ptr<ListingChecklist> makeChecklist()
    {
        ListingChecklist::Services services;
        services.read = [this](QString url, std::shared_ptr<RequestCancel> cancel) {
            return m_extractor.readListingPage(std::move(url), std::move(cancel));
        };
        services.queue = [this](const QStringList &urls) {
            m_queued.append(urls);
            // One less than was handed over, so a test can tell that queueChosen() passes on this
            // result and not its own count. An empty list would give -1.
            return int(urls.size()) - 1; // as if one were already read
        };
        // The same short limit as the extractor's, so both sides of a read give up on the same
        // scale and the slow route ends quickly.
        services.pageTimeLimit = shortPageLimit;
        return std::make_shared<ListingChecklist>(std::move(services));
    }

    // Reads `path` and waits until the checklist leaves Reading.
    std::shared_ptr<ListingChecklist> readPage(const QString &path)
    {
        auto checklist = makeChecklist();
        // The address is padded with blanks and a line break as pasted text may be.
        // listingIsReadAllChosen() compares pageUrl() with the bare address, so the padding has to
        // be stripped.
        checklist->read(QStringLiteral("  ") + m_shop.url(path).toString() + QStringLiteral("\n"));
        if (checklist->state() != State::Reading)
            return checklist;
        // On failure QTRY_VERIFY leaves by a plain return, which would not compile in a function
        // that returns a pointer, hence the lambda. After a timeout the failure is recorded but
        // the checklist is still returned, and the calling test goes on.
        [&] { QTRY_VERIFY(checklist->state() != State::Reading); }();
        return checklist;
    }

    // A failed check here returns from this helper only, so the caller's next lines still run.
    static void waitForNextPage(ListingChecklist &checklist)
    {
        QVERIFY(checklist.canReadNextPage());
        checklist.readNextPage();
        // Checked before the wait, because the wait below would also pass at once if no read had
        // been started.
        QVERIFY(checklist.isReadingNextPage());
        QTRY_VERIFY(!checklist.isReadingNextPage());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This page and /c/lamps-2 share lamps 3 and 4, so together they list six different
        // products.
        m_shop.route("GET", "/c/lamps", FakeResponse::html(cardsPage(1, 4, "/c/lamps-2")));
        // Overlaps the first page and links back to it.
        m_shop.route("GET", "/c/lamps-2", FakeResponse::html(cardsPage(3, 6, "/c/lamps")));
        m_shop.route("GET", "/c/big", FakeResponse::html(cardsPage(1, 150, "/c/big-2")));
        // Lamps 101 to 150 repeat the first page and 151 to 260 are new, which would make 260
        // entries without a limit. The further next link shows that reading stops because of the
        // limit and not for want of a page.
        m_shop.route("GET", "/c/big-2", FakeResponse::html(cardsPage(101, 260, "/c/big-3")));
        m_shop.route("GET", "/c/broken-next", FakeResponse::html(cardsPage(1, 3, "/gone")));
        // The next link leads to a product's page: the request succeeds but gives no listing,
        // unlike /c/broken-next, whose next page answers 404.
        m_shop.route("GET", "/c/empty-next", FakeResponse::html(cardsPage(1, 3, "/p/arc")));
        m_shop.route("GET", "/p/arc", FakeResponse::html(productPage()));
        m_shop.route("GET", "/about", FakeResponse::html("<html><body><p>Hello</p></body></html>"));
        m_shop.route("GET", "/gone", FakeResponse::html("<html></html>", 404));
        // The delay is far beyond the 300 ms limit, so the read has to end by its time limit and
        // not by the answer.
        m_shop.route("GET", "/slow", FakeResponse::html(cardsPage(1, 4)).withDelay(5s));
    }

    // Qt Test runs this before each test function and each data row, so calls recorded by one test
    // are not counted in the next.
    void init() { m_queued.clear(); }

    void listingIsReadAllChosen()
    {
        const auto checklist = readPage(QStringLiteral("/c/lamps"));
        QCOMPARE(checklist->state(), State::Ready);
        QCOMPARE(checklist->pageUrl(), m_shop.url(QStringLiteral("/c/lamps")).toString());
        QCOMPARE(addressesOf(*checklist),
                 QStringList({ "/p/lamp-1", "/p/lamp-2", "/p/lamp-3", "/p/lamp-4" }));
        QCOMPARE(checklist->items()[1].entry.name, std::optional(QStringLiteral("Lamp 2")));
        QCOMPARE(checklist->items()[1].entry.price, std::optional(QStringLiteral("2,90 €")));
        QCOMPARE(checklist->chosenCount(), 4);
        QVERIFY(checklist->canReadNextPage());
        QVERIFY(!checklist->failure());
    }

    void chosenAreQueuedInOrder()
    {
        const auto checklist = readPage(QStringLiteral("/c/lamps"));
        // Index 1 is lamp 2, which leaves lamps 1, 3 and 4 to be queued.
        checklist->setChosen(1, false);
        QCOMPARE(checklist->chosenCount(), 3);
        // Three addresses are handed over and the fake service answers 3 - 1 = 2.
        QCOMPARE(checklist->queueChosen(), 2);
        QCOMPARE(m_queued.size(), 1);
        QCOMPARE(m_queued[0],
                 QStringList({ m_shop.url(QStringLiteral("/p/lamp-1")).toString(),
                               m_shop.url(QStringLiteral("/p/lamp-3")).toString(),
                               m_shop.url(QStringLiteral("/p/lamp-4")).toString() }));

        checklist->chooseNone();
        QCOMPARE(checklist->chosenCount(), 0);
        // The fake service would answer -1 for an empty list, so 0 shows that it is not called
        // when nothing is chosen.
        QCOMPARE(checklist->queueChosen(), 0);
        QCOMPARE(m_queued.size(), 1); // nothing handed over
        checklist->chooseAll();
        QCOMPARE(checklist->chosenCount(), 4);
    }

    void nextPageIsAppendedOnce()
    {
        const auto checklist = readPage(QStringLiteral("/c/lamps"));
        // Unticks lamp 1 before the next page comes in, to see whether appending disturbs it.
        checklist->setChosen(0, false);
        waitForNextPage(*checklist);
        QCOMPARE(checklist->state(), State::Ready);
        QCOMPARE(addressesOf(*checklist),
                 QStringList({ "/p/lamp-1", "/p/lamp-2", "/p/lamp-3", "/p/lamp-4", "/p/lamp-5",
                               "/p/lamp-6" }));
        // A choice made before stays; the new ones come chosen.
        QVERIFY(!checklist->items()[0].chosen);
        // Three of the first four are still chosen and lamps 5 and 6 are added: 3 + 2 = 5.
        QCOMPARE(checklist->chosenCount(), 5);
        // Its next link leads back to the first page: nothing more to follow.
        QVERIFY(!checklist->canReadNextPage());
    }

    void nextPagesStopAtTheLimit()
    {
        const auto checklist = readPage(QStringLiteral("/c/big"));
        QCOMPARE(checklist->items().size(), 150);
        waitForNextPage(*checklist);
        // Of the 110 new lamps only the first 50 fit after the 150 already held, so the list ends
        // at lamp 200.
        QCOMPARE(checklist->items().size(), ListingPage::maximumEntries);
        QCOMPARE(checklist->items().last().entry.url.path(), QStringLiteral("/p/lamp-200"));
        QVERIFY(checklist->isFull());
        QVERIFY(!checklist->canReadNextPage());
    }

    // The status column is 0 wherever the failure is not an HTTP error; only the 404 row carries a
    // code.
    void firstPageFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<PageReadFailure>("failure");
        QTest::addColumn<int>("status");
        QTest::newRow("a product page with related products")
            << "/p/arc" << PageReadFailure::NoProductData << 0;
        QTest::newRow("a page without products") << "/about" << PageReadFailure::NoProductData << 0;
        QTest::newRow("not found") << "/gone" << PageReadFailure::HttpError << 404;
        QTest::newRow("no answer in time") << "/slow" << PageReadFailure::TimedOut << 0;
    }
    void firstPageFailures()
    {
        QFETCH(QString, path);
        QFETCH(PageReadFailure, failure);
        QFETCH(int, status);
        const auto checklist = readPage(path);
        QCOMPARE(checklist->state(), State::Failed);
        QVERIFY(checklist->failure());
        QCOMPARE(checklist->failure()->kind, failure);
        QCOMPARE(checklist->failure()->httpStatus, status);
        QVERIFY(!checklist->failure()->onNextPage);
        QVERIFY(checklist->items().isEmpty());
        // A failed checklist can still be asked to queue: it answers 0 and leaves the service
        // uncalled.
        QCOMPARE(checklist->queueChosen(), 0);
        QVERIFY(m_queued.isEmpty());
    }

    void nextPageFailureKeepsTheChecklist_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<PageReadFailure>("failure");
        QTest::addColumn<bool>("canRetry");
        // After an HTTP error the next link is kept, so the same page can be tried again. A page
        // that was read but lists nothing ends the chain.
        QTest::newRow("the next page fails")
            << "/c/broken-next" << PageReadFailure::HttpError << true;
        QTest::newRow("the next page lists nothing")
            << "/c/empty-next" << PageReadFailure::NoProductData << false;
    }
    void nextPageFailureKeepsTheChecklist()
    {
        QFETCH(QString, path);
        QFETCH(PageReadFailure, failure);
        QFETCH(bool, canRetry);
        const auto checklist = readPage(path);
        waitForNextPage(*checklist);
        QCOMPARE(checklist->state(), State::Ready);
        QCOMPARE(checklist->items().size(), 3);
        QVERIFY(checklist->failure());
        QCOMPARE(checklist->failure()->kind, failure);
        QVERIFY(checklist->failure()->onNextPage);
        QCOMPARE(checklist->canReadNextPage(), canRetry);
    }

    void cancelledOrDroppedReadingWritesNothing()
    {
        auto checklist = makeChecklist();
        checklist->read(m_shop.url(QStringLiteral("/slow")).toString());
        QCOMPARE(checklist->state(), State::Reading);
        // No event loop runs between this call and the checks, so cancel() has to change the state
        // itself and not wait for the request to end.
        checklist->cancel();
        QCOMPARE(checklist->state(), State::Failed);
        QCOMPARE(checklist->failure()->kind, PageReadFailure::Cancelled);
        // A checklist dropped while reading leaves nothing behind to write to.
        checklist->read(m_shop.url(QStringLiteral("/c/lamps")).toString());
        // Drops the test's only reference while the request is still open. The read below then
        // runs the event loop, so a late answer to the dropped read would arrive during that wait.
        checklist.reset();
        auto again = readPage(QStringLiteral("/c/lamps"));
        QCOMPARE(again->items().size(), 4);
    }
};

// A core application is enough: the tests need an event loop for the network but no display.
QTEST_GUILESS_MAIN(TestListingChecklist)
#include "tst_listingchecklist.moc"
