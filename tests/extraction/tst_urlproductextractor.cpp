// The fetching pipeline against a fake shop on 127.0.0.1.

#include "FakeHttpServer.h"
#include "TestSupport.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <QElapsedTimer>
#include <QStringEncoder>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Title and picture both come from og: meta tags, and the body is empty. The picture address is
// relative, so a test that compares imageUrls also checks that it is resolved against the page
// address. "à" takes two bytes in UTF-8, so a wrong decoding shows in the name.
const QByteArray productPage
    = "<html><head><meta property=\"og:title\" content=\"Lampe à poser\">"
      "<meta property=\"og:image\" content=\"/img/lampe.jpg\"></head><body></body></html>";

} // namespace

// Lets failuresGiveNothing_data keep a FakeResponse in a data column and QFETCH take it out again.
Q_DECLARE_METATYPE(FakeResponse)

class TestUrlProductExtractor : public QObject
{
    Q_OBJECT

private:
    // Runs one fetch to its end and hands back the result. A fresh extractor per call keeps a
    // lowered timeout or size limit from reaching the next fetch.
    std::optional<ExtractedProduct> extract(const QString &url,
                                            std::chrono::milliseconds timeout = 10s,
                                            qint64 maxBytes = UrlProductExtractor::maxPageBytes)
    {
        UrlProductExtractor extractor(&m_client, timeout);
        extractor.setMaxPageBytes(maxBytes);
        // The wait has to end here, while the local extractor still exists.
        return await(extractor.extractFromUrl(url));
    }

    // Extractors get its address, so it has to outlive each one extract() makes; as a member it
    // does.
    HttpClient m_client;

private Q_SLOTS:
    void readsAPageWithBrowserHeaders()
    {
        FakeHttpServer server;
        server.route("GET", "/p/1", FakeResponse::html(productPage));
        const QString url = server.url(u"/p/1"_qs).toString();
        const auto product = extract(url);
        QVERIFY(product);
        QCOMPARE(product->name, std::optional<QString>(u"Lampe à poser"_qs));
        QCOMPARE(product->url, std::optional<QString>(url));
        QCOMPARE(product->imageUrls, QStringList { server.url(u"/img/lampe.jpg"_qs).toString() });

        // One request and no more: reading the page must not also fetch the picture it names.
        QCOMPARE(server.requests().size(), 1);
        const FakeRequest &request = server.requests().first();
        // Compared in full, so a change to the browser string the fetcher sends has to be made
        // here too.
        QCOMPARE(request.header("User-Agent"),
                 "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like "
                 "Gecko) "
                 "Chrome/120.0.0.0 Safari/537.36");
        QCOMPARE(request.header("Accept"),
                 "text/html,application/xhtml+xml,application/xml;q=0.9,image/*,*/*;q=0.8");
        QCOMPARE(request.header("Accept-Language"), "en-US,en;q=0.9");
        // A GET without a body must not announce a length either.
        QVERIFY(request.header("Content-Length").isEmpty());
    }

    // A copied address with surrounding space is fetched, resolved against
    // and recorded trimmed.
    void trimsACopiedAddress()
    {
        FakeHttpServer server;
        server.route("GET", "/p/1", FakeResponse::html(productPage));
        const QString url = server.url(u"/p/1"_qs).toString();
        // Two spaces before and a line break after, as a careless copy would bring along.
        const auto product = extract(u"  "_qs + url + u"\n"_qs);
        QVERIFY(product);
        QCOMPARE(product->url, std::optional<QString>(url));
        QCOMPARE(product->imageUrls, QStringList { server.url(u"/img/lampe.jpg"_qs).toString() });

        // Calls the page reader directly: no fetch comes first that could have trimmed the
        // address, so this path has to trim it by itself.
        const auto shop = UrlProductExtractor::extractFromPage(
            u"<h1 id=\"productTitle\">Shop title</h1><h1>Other</h1>"_qs,
            u" https://www.amazon.fr/dp/B01"_qs);
        QVERIFY(shop);
        QCOMPARE(shop->name, std::optional<QString>(u"Shop title"_qs));
        QCOMPARE(shop->url, std::optional<QString>(u"https://www.amazon.fr/dp/B01"_qs));
    }

    // Browsers ignore a charset label they do not know and detect instead.
    void unknownCharsetLabelIsIgnored()
    {
        FakeHttpServer server;
        // utf8mb4 is a database name for UTF-8, not a label of the web. The page declares no
        // charset of its own, so "à" comes out right only if the bytes are taken as UTF-8 in spite
        // of the label.
        server.route("GET", "/p", FakeResponse::text(productPage, "text/html; charset=utf8mb4"));
        const auto product = extract(server.url(u"/p"_qs).toString());
        QVERIFY(product);
        QCOMPARE(product->name, std::optional<QString>(u"Lampe à poser"_qs));
    }

    void followsRedirectsAndKeepsTheRequestedAddress()
    {
        FakeHttpServer server;
        // The Location is relative and has to be resolved against the address that was asked for.
        server.route("GET", "/old",
                     FakeResponse::text("", "text/html", 301).withHeader("Location", "/p/1"));
        server.route("GET", "/p/1", FakeResponse::html(productPage));
        const QString url = server.url(u"/old"_qs).toString();
        const auto product = extract(url);
        QVERIFY(product);
        // The record keeps /old, the address the user gave, and not /p/1 where the page was found.
        QCOMPARE(product->url, std::optional<QString>(url));
    }

    void failuresGiveNothing_data()
    {
        QTest::addColumn<FakeResponse>("response");
        // The rows that send productPage with another status carry a readable product, so the
        // status alone has to turn them away.
        QTest::newRow("not found") << FakeResponse::html(productPage, 404);
        // 201 is a success status, so a check that only looks for errors would let this page
        // through.
        QTest::newRow("created is not a page") << FakeResponse::html(productPage, 201);
        QTest::newRow("server error") << FakeResponse::html(productPage, 500);
        // The lambda is called on the spot, which lets a row set a field of the response inside
        // the stream expression.
        QTest::newRow("connection dropped") << [] {
            FakeResponse r;
            r.dropConnection = true;
            return r;
        }();
        QTest::newRow("not HTTP") << [] {
            FakeResponse r;
            r.raw = "garbage\r\n\r\n";
            return r;
        }();
        // 0xC3 opens a two-byte sequence, but 0x28 is "(" and cannot continue it. One bad sequence
        // at the end is enough to refuse a page whose product could be read.
        QTest::newRow("malformed utf-8")
            << FakeResponse::text(productPage + "\xC3\x28", "text/html; charset=utf-8");
        QTest::newRow("no product on the page") << FakeResponse::html("<p>Hello</p>");
        // One byte short of the 101 that pictureAddressGivesADataAddress sends: the two tests
        // together pin the limit, so 100 bytes are refused and 101 accepted.
        QTest::newRow("picture of 100 bytes")
            << FakeResponse::text(QByteArray(100, 'x'), "image/png");
    }
    void failuresGiveNothing()
    {
        QFETCH(FakeResponse, response);
        FakeHttpServer server;
        server.route("GET", "/p", response);
        QVERIFY(!extract(server.url(u"/p"_qs).toString()));
    }

    // Markup a fuzzer made: the shop's selectors read only a picture whose
    // address the gallery refuses. No record, rather than an empty one.
    void aReadingLeftWithoutDataGivesNothing()
    {
        // In UTF-8 the byte 0xD1 must be followed by a continuation byte, which another 0xD1 is
        // not, so these runs are malformed.
        const QByteArray badHost = "https://m.media-amaz" + QByteArray(68, '\xD1') + "on.com/x.jpg";
        const QByteArray page = "<html><head></head><body><" + badHost
            + "\"><div id=\"ASIN\" data-asin=\"B00.media-amaz" + QByteArray(48, '\xD1')
            + QByteArray(78, '?') + "src=\"" + badHost
            + "\"><div id=\"ASIN\" data-asin=\"B0001\"></div></body></html>";
        // The body goes in directly with a shop's address, as no fake server could answer for that
        // host.
        QVERIFY(!UrlProductExtractor::extractFromBody(page, "text/html",
                                                      u"https://www.amazon.com/dp/B000"_qs));
    }

    void refusesAddressesThatAreNotWebPages()
    {
        // Three ways to fail: a scheme that is not of the web, text without a scheme, and a web
        // scheme without a host.
        QVERIFY(!extract(u"file:///etc/passwd"_qs));
        QVERIFY(!extract(u"not an address"_qs));
        QVERIFY(!extract(u"https://"_qs));
    }

    void pictureAddressGivesADataAddress()
    {
        FakeHttpServer server;
        // These bytes are no real JPEG. The declared type and the size are what make the answer
        // count as a picture.
        const QByteArray picture(101, '\x89');
        // The type is sent in mixed case, while the data address below has to carry it in lower
        // case.
        server.route("GET", "/photo", FakeResponse::text(picture, "Image/JPEG"));
        const QString url = server.url(u"/photo"_qs).toString();
        const auto product = extract(url);
        QVERIFY(product);
        QCOMPARE(product->imageUrls,
                 QStringList { u"data:image/jpeg;base64,"_qs
                               + QString::fromLatin1(picture.toBase64()) });
        QCOMPARE(product->url, std::optional<QString>(url));
        // A bare picture tells nothing else about the product, so the other fields must stay unset
        // rather than be filled with guesses.
        QVERIFY(!product->name && !product->price && product->rawData.empty());
    }

    void wholeResponseMustArriveInTime()
    {
        FakeHttpServer server;
        // The answer comes after 3 s, far beyond the 200 ms the fetch is given.
        server.route("GET", "/slow", FakeResponse::html(productPage).withDelay(3s));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!extract(server.url(u"/slow"_qs).toString(), 200ms));
        // Stays below the 3 s delay, which proves that the fetch gave up early and did not wait
        // for the answer and then reject it. The 2.3 s above the timeout leave room for a slow
        // machine.
        QVERIFY(timer.elapsed() < 2500);
    }

    void oversizedBodyGivesNothing()
    {
        FakeHttpServer server;
        server.route("GET", "/big", FakeResponse::html(productPage + QByteArray(5000, ' ')));
        QVERIFY(!extract(server.url(u"/big"_qs).toString(), 10s, 1000));
        // The same page passes under a higher limit, so the refusal above came from its size and
        // not from its content.
        QVERIFY(extract(server.url(u"/big"_qs).toString(), 10s, 100'000));
    }

    void decodesByDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // Ł, ż and ę are not in Latin-1, so reading the body as Latin-1 would garble the name in
        // all three rows.
        const QString name = u"Łóżko dębowe"_qs;
        // Only the name goes through the encoder. The rest is ASCII, which has the same bytes in
        // the three encodings used here.
        const auto page = [&](const char *encoding, const QByteArray &head) {
            QStringEncoder encoder(encoding);
            return "<html><head>" + head + "<meta property=\"og:title\" content=\""
                + QByteArray(encoder.encode(name)) + "\"></head></html>";
        };
        // The charset stands in the header alone; in the next two rows it stands in the page
        // alone, once in each form of the meta tag.
        QTest::newRow("header windows-1250")
            << QByteArray("text/html; charset=windows-1250") << page("windows-1250", {});
        QTest::newRow("meta utf-8, header without charset")
            << QByteArray("text/html") << page("utf-8", "<meta charset=\"UTF-8\">");
        QTest::newRow("http-equiv iso-8859-2")
            << QByteArray("text/html")
            << page("iso-8859-2",
                    "<meta http-equiv=\"content-type\" "
                    "content=\"text/html; charset=ISO-8859-2\">");
    }
    void decodesByDeclaredCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        FakeHttpServer server;
        server.route("GET", "/p", FakeResponse::text(body, contentType));
        const auto product = extract(server.url(u"/p"_qs).toString());
        QVERIFY(product);
        QCOMPARE(product->name, std::optional<QString>(u"Łóżko dębowe"_qs));
    }
};

// No window is opened; a core application with an event loop is enough for the sockets.
QTEST_GUILESS_MAIN(TestUrlProductExtractor)
#include "tst_urlproductextractor.moc"
