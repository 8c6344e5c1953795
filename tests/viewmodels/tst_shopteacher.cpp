// A user's choice taught to the shop: the place of a chosen value goes into
// the company's book (the server hears of it), the shop's next page is read
// there first, the form can tell and forget it, and the book serves offline.

#include "FakeHttpServer.h"
#include "InMemorySecureStore.h"
#include "TestSupport.h"
#include "backend/BackendApiClient.h"
#include "extraction/UrlProductExtractor.h"
#include "viewmodels/product/LearnedSourceBook.h"
#include "viewmodels/product/ShopTeacher.h"

#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {

// The two prices sit in different places so that a test can tell which one was read: the list
// price only in the JSON-LD, the sale price only as text in p.sale. The two-argument form of arg
// fills both markers in one pass, so inserted text is not searched for markers again.
QString shopPage(const char *listPrice, const char *salePrice)
{
    return QStringLiteral(
               "<html><head><script type=\"application/ld+json\">{\"@type\": \"Product\", "
               "\"name\": \"Lamp\", \"offers\": {\"price\": \"%1\", \"priceCurrency\": "
               "\"EUR\"}}</script></head><body><h1>Lamp</h1><div class=\"box\"><p "
               "class=\"sale\">%2 €</p></div></body></html>")
        .arg(QLatin1String(listPrice), QLatin1String(salePrice));
}

} // namespace

// Each test drives a real book and client against a local server. QTest calls init before and
// cleanup after every test function, so server, client and cache file start fresh each time.
class TestShopTeacher : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<BackendApiClient> m_client;
    QTemporaryDir m_dir;
    // The GET route reads this when a request arrives, so a test changes the server's list by
    // assigning here, without a new route.
    Json m_served = Json::array();

    // One path for every book in a test: a second book opened on it sees only what the first one
    // wrote to disk.
    QString cacheFile() const { return m_dir.filePath(QStringLiteral("learned.json")); }

    // Filters the server's log by method and exact path, keeping its order. The query string is
    // held apart from the path, so a DELETE with host and field still matches.
    QList<FakeRequest> requestsTo(const QByteArray &method) const
    {
        QList<FakeRequest> found;
        for (const FakeRequest &request : m_server->requests()) {
            if (request.method == method && request.path == QLatin1String("/api/learned-sources"))
                found.append(request);
        }
        return found;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The directory outlives the single test, so a file left by the one before would fill the
        // new book. A missing file only makes remove return false, which is fine here.
        QFile::remove(cacheFile());
        m_served = Json::array();
        m_server = std::make_unique<FakeHttpServer>();
        m_server->route("GET", QStringLiteral("/api/learned-sources"), [this](const FakeRequest &) {
            return FakeResponse::json(Json { { "success", true }, { "data", m_served } });
        });
        m_server->route("POST", QStringLiteral("/api/learned-sources"),
                        FakeResponse::json(Json { { "success", true } }, 201));
        m_server->route("DELETE", QStringLiteral("/api/learned-sources"),
                        FakeResponse::json(Json { { "success", true }, { "removed", 1 } }));
        m_client = std::make_unique<BackendApiClient>(m_server->url(),
                                                      std::make_unique<InMemorySecureStore>());
    }

    // The client goes before the server whose address it was given. Books hold the bare client
    // pointer, so they must be gone by now; as locals of the test functions they are.
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void aChoiceOnOnePageReadsTheNextRight()
    {
        // Shared, because the teacher and the look-up given to the extractor further down must
        // work on the same book: what one learns, the other has to find.
        auto book = std::make_shared<LearnedSourceBook>(m_client.get(), cacheFile());
        ShopTeacher teacher(book, QStringLiteral("odoo"));
        const QString firstUrl = QStringLiteral("https://www.shop.example/p/lamp");
        const QString first = shopPage("30", "24,00");
        const auto read = UrlProductExtractor::extractFromPage(first, firstUrl);
        QVERIFY(read);
        // Before anything is taught the JSON-LD price wins, although the page also shows 24,00.
        QCOMPARE(read->cleanPrice(), QStringLiteral("30"));
        // Files the page text and the record read from it under product 1. A choice names only the
        // product, so without this call there is nothing to search, as product 7 shows below.
        teacher.remember(1, firstUrl, std::make_shared<const QString>(first), *read);

        // What teaches nothing: the value read, a field a choice does not
        // teach, a value the page does not show, a product without its page.
        QVERIFY(
            !await(teacher.noteChoice(1, QStringLiteral("list_price"), QStringLiteral("30 EUR"))));
        QVERIFY(!await(
            teacher.noteChoice(1, QStringLiteral("description_sale"), QStringLiteral("Lamp"))));
        QVERIFY(!await(teacher.noteChoice(1, QStringLiteral("list_price"), QStringLiteral("27"))));
        QVERIFY(!await(teacher.noteChoice(7, QStringLiteral("list_price"), QStringLiteral("24"))));
        QCOMPARE(book->size(), 0);

        QVERIFY(
            await(teacher.noteChoice(1, QStringLiteral("list_price"), QStringLiteral("24.00"))));
        const QList<extraction::LearnedSource> learned
            = book->sourcesFor(QStringLiteral("shop.example"));
        QCOMPARE(learned.size(), 1);
        QCOMPARE(learned.first().field, QStringLiteral("price"));
        QCOMPARE(learned.first().path, QStringLiteral("body > div.box > p.sale"));
        const QList<FakeRequest> posted = requestsTo("POST");
        // One POST in all also proves that the four refused choices above sent nothing.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().json(), learned.first().toJson());

        // The shop's next page, through the extractor as the program wires it.
        UrlProductExtractor extractor(nullptr);
        // The lambda holds its own share of the book and asks it anew on each call, so places
        // learned or forgotten later count without wiring the extractor again.
        extractor.setLearnedSources([book](const QString &host) { return book->sourcesFor(host); });
        HttpResponse response;
        response.status = 200;
        response.headers = { { "Content-Type", "text/html; charset=utf-8" } };
        const QString secondUrl = QStringLiteral("https://shop.example/p/desk");
        response.body = shopPage("120", "99,50").toUtf8();
        std::shared_ptr<const QString> kept;
        // Also hands back the page text through kept, which the teacher needs in order to remember
        // this product.
        const auto second = extractor.extractFromResponse(response, secondUrl, &kept);
        QVERIFY(second && kept);
        // The learned place p.sale now beats the JSON-LD's 120, and "99,50 €" is cleaned to 99.50.
        // The field is listed in learnedFields, so the record itself tells which values came from
        // the book.
        QCOMPARE(second->cleanPrice(), QStringLiteral("99.50"));
        QCOMPARE(second->learnedFields, QStringList { QStringLiteral("price") });

        teacher.remember(2, secondUrl, kept, *second);
        // A value counts as learned only if it is the one read from the learned place: 99.5 equals
        // 99.50, while 120 is on the page but was not read from there. Product 1 taught the place,
        // yet its own record was read before that, so it does not count.
        QVERIFY(teacher.isLearned(2, QStringLiteral("list_price"), QStringLiteral("99.5")));
        QVERIFY(!teacher.isLearned(2, QStringLiteral("list_price"), QStringLiteral("120")));
        QVERIFY(!teacher.isLearned(2, QStringLiteral("name"), QStringLiteral("Lamp")));
        QVERIFY(!teacher.isLearned(1, QStringLiteral("list_price"), QStringLiteral("24")));

        // Offline, the next window's book still knows it.
        LearnedSourceBook offline(nullptr, cacheFile());
        QCOMPARE(offline.sourcesFor(QStringLiteral("shop.example")), learned);

        // Attached only now, so that the signal count covers forget alone and not the earlier
        // choices.
        QSignalSpy changes(&teacher, &ShopTeacher::changed);
        // Forgetting goes by shop and field, not by the product that taught the place: product 2
        // removes what product 1 taught. The book, the server and the file must all lose it, and
        // each is checked below.
        await(teacher.forget(2, QStringLiteral("list_price")));
        QCOMPARE(changes.size(), 1);
        QVERIFY(!teacher.isLearned(2, QStringLiteral("list_price"), QStringLiteral("99.5")));
        QVERIFY(book->sourcesFor(QStringLiteral("shop.example")).isEmpty());
        const QList<FakeRequest> deleted = requestsTo("DELETE");
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().query.queryItemValue(QStringLiteral("host")),
                 QStringLiteral("shop.example"));
        QCOMPARE(deleted.first().query.queryItemValue(QStringLiteral("field")),
                 QStringLiteral("price"));
        QVERIFY(LearnedSourceBook(nullptr, cacheFile())
                    .sourcesFor(QStringLiteral("shop.example"))
                    .isEmpty());
    }

    // Pages are kept within a budget of text: the oldest go first, a page
    // larger than the whole budget is not kept, a product read again
    // replaces its page, and the count limit holds beside the budget.
    void pagesAreKeptWithinTheirBudget()
    {
        // Keeping pages needs no book, so none is given.
        ShopTeacher teacher(nullptr, QStringLiteral("odoo"));
        teacher.setPageBudget(1000); // bytes of UTF-16: 500 characters
        const QString url = QStringLiteral("https://shop.example/p/lamp");
        ExtractedProduct read;
        read.name = QStringLiteral("Lamp");
        const auto pageOf = [](qsizetype characters) {
            return std::make_shared<const QString>(characters, u'a');
        };
        // 300 characters take 600 bytes and 150 take 300, together 900 of 1000, so both stay.
        teacher.remember(1, url, pageOf(300), read);
        teacher.remember(2, url, pageOf(150), read);
        QVERIFY(teacher.keepsPage(1) && teacher.keepsPage(2));
        // Another 200 bytes would make 1100, so the oldest page goes and 500 remain.
        teacher.remember(3, url, pageOf(100), read);
        QVERIFY(!teacher.keepsPage(1));
        QVERIFY(teacher.keepsPage(2) && teacher.keepsPage(3));

        // 501 characters are 1002 bytes, more than the whole budget. The page is refused without
        // pushing out the others.
        teacher.remember(4, url, pageOf(501), read);
        QVERIFY(!teacher.keepsPage(4));
        QVERIFY(teacher.keepsPage(2) && teacher.keepsPage(3));

        // Product 2's old 300 bytes must be taken off before the new 800 are added: 800 + 200 is
        // exactly 1000 and still fits. Counting the old page as well would give 1300 and push
        // something out.
        teacher.remember(2, url, pageOf(400), read); // exactly the budget with page 3
        QVERIFY(teacher.keepsPage(2) && teacher.keepsPage(3));

        // With the normal budget back and tiny pages, the count limit is what bites. The ids run
        // from 10 to 9 + maxKeptPages, which fills every place, so products 2 and 3 have to leave.
        teacher.setPageBudget(ShopTeacher::keptPageBudget);
        for (quint64 id = 10; id < 10 + quint64(ShopTeacher::maxKeptPages); ++id)
            teacher.remember(id, url, pageOf(10), read);
        QVERIFY(!teacher.keepsPage(2) && !teacher.keepsPage(3));
        QVERIFY(teacher.keepsPage(10) && teacher.keepsPage(9 + ShopTeacher::maxKeptPages));
        teacher.drop(10);
        QVERIFY(!teacher.keepsPage(10));
    }

    // The book keeps what the server keeps: per shop and field the newest
    // three, the same place once; the server's list replaces the local one,
    // and a list that cannot be read leaves it.
    void theBookKeepsTheNewestAndFollowsTheServer()
    {
        LearnedSourceBook book(m_client.get(), cacheFile());
        // After d the list is d, c, b and a has dropped out. Learning b again moves it to the
        // front instead of adding it twice, which gives b, d, c.
        for (const char *path : { "h1.a", "h1.b", "h1.c", "h1.d", "h1.b" }) {
            extraction::LearnedSource source;
            source.host = QStringLiteral("shop.example");
            source.field = QStringLiteral("name");
            source.path = QString::fromLatin1(path);
            await(book.learn(source));
        }
        QStringList paths;
        for (const extraction::LearnedSource &source :
             book.sourcesFor(QStringLiteral("shop.example")))
            paths.append(source.path);
        QCOMPARE(paths, (QStringList { "h1.b", "h1.d", "h1.c" }));

        // Of these two entries only the first is taken; the second, of kind "script" and without
        // an attribute, is left out, so the size below is one.
        m_served = Json::array({ Json { { "host", "other.example" },
                                        { "field", "brand" },
                                        { "kind", "structured" },
                                        { "path", "Product/brand" },
                                        { "attribute", "" } },
                                 Json { { "host", "other.example" },
                                        { "field", "price" },
                                        { "kind", "script" },
                                        { "path", "x" } } });
        await(book.refresh());
        QVERIFY(book.sourcesFor(QStringLiteral("shop.example")).isEmpty());
        QCOMPARE(book.size(), 1);
        QCOMPARE(book.sourcesFor(QStringLiteral("other.example")).first().kind,
                 extraction::LearnedSource::Kind::StructuredData);

        // Routing the same path again replaces the handler from init. The 502 with an HTML body is
        // no list, and the book must not mistake it for an empty one.
        m_server->route("GET", QStringLiteral("/api/learned-sources"),
                        FakeResponse::text("<html>down</html>", "text/html", 502));
        await(book.refresh());
        QCOMPARE(book.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestShopTeacher)
#include "tst_shopteacher.moc"
