// Reading category and search pages: the products they list, from their
// structured data or their repeated product cards; a product page that
// links related products is no listing.

#include "extraction/ListingReader.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <nlohmann/json.hpp>

using extraction::ListingPage;
using extraction::readListing;

namespace {

// The second hex escape ends at the first `<`, which is no hex digit, so the text is two control
// characters and six angle brackets, without a single tag name.
const char *const garbage = "\x01\x02<<<>>>";
const QUrl pageUrl(QStringLiteral("https://shop.test/c/lamps?page=1"));

// Builds a category page with `count` cards numbered from 1. `extra` goes in after the grid,
// inside the body, so a test can add a next-page link without touching the cards. The two
// navigation links have neither picture nor price and must not become entries.
QString cards(int count, const QString &extra = {})
{
    QString html = QStringLiteral("<html><body><nav><a href='/'>Home</a><a href='/c/chairs'>"
                                  "Chairs</a></nav><ul class='grid'>");
    // One `arg(i)` fills all six `%1` places of a card. The picture and the heading link to the
    // same product, so four cards carry eight product links but stand for four entries.
    for (int i = 1; i <= count; ++i)
        html += QStringLiteral("<li class='product-card'><a href='/p/lamp-%1'><img src='/i/%1.jpg'"
                               " alt='Lamp %1'></a><h3><a href='/p/lamp-%1'>Lamp %1</a></h3>"
                               "<span class='price'>%1,90 €</span></li>")
                    .arg(i);
    return html + QStringLiteral("</ul>") + extra + QStringLiteral("</body></html>");
}

// Structured listings as shops write them.
QList<std::pair<const char *, const char *>> itemListRecords()
{
    // Both records lead to the same three products, `/p/a`, `/p/b` and `/p/c`, in this order, with
    // B named in second place, so one test body serves both. The first record also repeats `/p/a`
    // as a fourth element and adds a fragment to `/p/c`.
    return {
        { "ItemList of ListItems",
          R"({"@type": "ItemList", "itemListElement": [
                {"@type": "ListItem", "position": 1, "url": "/p/a", "name": "A"},
                {"@type": "ListItem", "position": 2, "item": {"@id": "/p/b", "name": "B",
                  "offers": {"price": "12.50", "priceCurrency": "EUR"}}},
                {"@type": "ListItem", "position": 3, "url": "/p/c#reviews"},
                {"@type": "ListItem", "position": 4, "url": "/p/a"}]})" },
        { "OfferCatalog in a graph",
          R"({"@graph": [{"@type": "WebPage"}, {"@type": "OfferCatalog", "itemListElement": [
                {"@type": "Offer", "price": "3", "priceCurrency": "EUR", "itemOffered": {"@type": "Product", "url": "/p/a", "name": "A"}},
                {"@type": "Offer", "itemOffered": {"@type": "Product", "url": "/p/b", "name": "B"}},
                {"@type": "Offer", "url": "/p/c"}]}]})" },
    };
}

// A product page: its own record, then a row of related products.
QString productPageWithRelated()
{
    // Six cards are more than the four that make a listing in productCardsAreRead, so the Product
    // record put in front of them has to be what turns the page down.
    return cards(6).replace(
        QStringLiteral("<body>"),
        QStringLiteral("<body><script type='application/ld+json'>")
            + QString::fromUtf8(
                R"({"@type": "Product", "name": "Arc lamp", "offers": {"price": "189"}})")
            + QStringLiteral("</script>"));
}

} // namespace

class TestListingReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productCardsAreRead()
    {
        // The next link stands outside the grid and is relative, so it has to be found apart from
        // the cards and joined to the page's address.
        const ListingPage page = readListing(
            cards(4, QStringLiteral("<a rel='next' href='/c/lamps?page=2'>Next</a>")), pageUrl);
        // A failed QCOMPARE leaves the test function, so the indexed reads below run only when all
        // four entries are there.
        QCOMPARE(page.entries.size(), 4);
        QCOMPARE(page.entries[0].url, QUrl(QStringLiteral("https://shop.test/p/lamp-1")));
        QCOMPARE(page.entries[0].name, std::optional(QStringLiteral("Lamp 1")));
        // The third card, with i = 3. The price is expected as the text shown, comma and euro sign
        // included, and not as a number.
        QCOMPARE(page.entries[2].price, std::optional(QStringLiteral("3,90 €")));
        QCOMPARE(page.nextPage,
                 std::optional(QUrl(QStringLiteral("https://shop.test/c/lamps?page=2"))));
    }

    void itemListIsRead_data()
    {
        QTest::addColumn<QString>("record");
        for (const auto &[name, record] : itemListRecords())
            QTest::newRow(name) << QString::fromUtf8(record);
    }
    void itemListIsRead()
    {
        QFETCH(QString, record);
        // The body is empty, so the entries can come only from the structured record in the head.
        const ListingPage page
            = readListing(QStringLiteral("<html><head><script type='application/ld+json'>") + record
                              + QStringLiteral("</script></head><body></body></html>"),
                          pageUrl);
        // The ItemList record has four elements; its first and fourth are both `/p/a` and count
        // once.
        QCOMPARE(page.entries.size(), 3);
        QCOMPARE(page.entries[0].url, QUrl(QStringLiteral("https://shop.test/p/a")));
        QCOMPARE(page.entries[1].name, std::optional(QStringLiteral("B")));
        // In the ItemList record this address is written `/p/c#reviews`, so the fragment has to be
        // dropped.
        QCOMPARE(page.entries[2].url, QUrl(QStringLiteral("https://shop.test/p/c")));
    }

    void atMostTwoHundredEachOnce()
    {
        // 260 distinct products, so that the cut comes from the limit and not from repeated
        // addresses.
        const ListingPage page = readListing(cards(260), pageUrl);
        QCOMPARE(page.entries.size(), ListingPage::maximumEntries);
        QSet<QUrl> seen;
        for (const auto &entry : page.entries)
            seen.insert(entry.url);
        // A set keeps equal addresses once; the sizes agree only when no address was listed twice.
        QCOMPARE(seen.size(), page.entries.size());
    }

    void notListings_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("two cards are a few links") << cards(2);
        QTest::newRow("a product page with related products") << productPageWithRelated();
        // Four links, as many as the cards of productCardsAreRead, so the number of links alone
        // must not make a listing.
        QTest::newRow("links without pictures or prices")
            << QStringLiteral("<html><body><a href='/a'>A</a><a href='/b'>B</a><a href='/c'>C</a>"
                              "<a href='/d'>D</a></body></html>");
        QTest::newRow("not a page") << QString::fromLatin1(garbage);
    }
    void notListings()
    {
        QFETCH(QString, html);
        const ListingPage page = readListing(html, pageUrl);
        QVERIFY(!page.isListing());
        // A page turned down must not carry leftovers: entries and next page are empty too, not
        // just the flag unset.
        QVERIFY(page.entries.isEmpty());
        QVERIFY(!page.nextPage);
    }

    // The saved shop pages are product pages, many with related products:
    // none of them offers reading a listing.
    void corpusProductPagesAreNoListings()
    {
        QFile description(QStringLiteral(MARBLEWEFT_CORPUS_DIR "/expected.json"));
        if (!description.open(QIODevice::ReadOnly))
            QSKIP("the page corpus is not beside this tree");
        // Malformed JSON or a missing "pages" key throws here instead of skipping, so a damaged
        // description does not go unnoticed.
        const auto corpus = nlohmann::json::parse(description.readAll().toStdString());
        int pages = 0;
        for (const auto &entry : corpus.at("pages")) {
            QFile file(QStringLiteral(MARBLEWEFT_CORPUS_DIR "/")
                       + QString::fromStdString(entry.at("file").get<std::string>()));
            // A page that is described but cannot be opened is passed over; the count below keeps
            // this from hiding an empty run.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++pages;
            // The `contains` test has to come first: `entry` is const, and indexing a const JSON
            // object with a missing key is undefined. Without a usable address the page is read
            // under an empty URL.
            const ListingPage page = readListing(
                QString::fromUtf8(file.readAll()),
                QUrl(entry.contains("page_url") && entry["page_url"].is_string()
                         ? QString::fromStdString(entry["page_url"].get<std::string>())
                         : QString()));
            QVERIFY2(!page.isListing(), entry.at("file").get<std::string>().c_str());
        }
        // Without this check the test would pass when no saved page could be opened.
        QVERIFY(pages > 0);
    }
};

QTEST_GUILESS_MAIN(TestListingReader)
#include "tst_listingreader.moc"
