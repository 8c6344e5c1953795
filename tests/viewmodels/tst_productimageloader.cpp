// Loading a product picture from its addresses: only real pictures are kept,
// downloads are bounded in size and time, and the first address wins.

#include "FakeHttpServer.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "net/HttpClient.h"
#include "viewmodels/product/ProductImageLoader.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

QByteArray pngBytes(int side, QColor colour)
{
    return pngOf(QSize(side, side), colour);
}

const QByteArray redPng = pngBytes(32, Qt::red);
const QByteArray bluePng = pngBytes(40, Qt::blue);
// At 118 bytes the page is long enough to pass the size check, so it is its content that gets it
// refused.
const QByteArray errorPage = "<html><head><title>Sorry</title></head><body><h1>Something went "
                             "wrong</h1><p>Please try again later.</p></body></html>";

// Declares image/png whatever the body is, so a refusal cannot come from the content type.
FakeResponse picture(const QByteArray &bytes)
{
    return FakeResponse::text(bytes, "image/png");
}

} // namespace

class TestProductImageLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsOneAddress_data();
    void convertsOneAddress();
    void earlierAddressWinsOverFasterLaterOne();
    void laterAddressWinsWhenEarlierFails();
    void slowDownloadGivesUpAtTimeLimit();
};

void TestProductImageLoader::convertsOneAddress_data()
{
    QTest::addColumn<QString>("address"); // "/path" is served by the fake server
    QTest::addColumn<QByteArray>("expected"); // decoded bytes; empty when refused
    QTest::addColumn<QString>("logged"); // pattern of the refusal line

    QTest::newRow("png") << "/red.png" << redPng << QString();
    QTest::newRow("html error page with 200")
        << "/error.png" << QByteArray() << "^\\[ImageAutoLoad\\] Not a picture \\(";
    // The body is 4096 bytes against the loader's bound of 1024. The overrun surfaces as a
    // download exception rather than as a message of its own.
    QTest::newRow("body over the bound")
        << "/huge.png" << QByteArray() << "^\\[ImageAutoLoad\\] Exception downloading ";
    QTest::newRow("tiny body") << "/tiny.png" << QByteArray()
                               << "^\\[ImageAutoLoad\\] Response too small \\(3 bytes\\): ";
    QTest::newRow("404") << "/missing.png" << QByteArray() << "^\\[ImageAutoLoad\\] HTTP 404 for: ";
    QTest::newRow("data address") << "data:image/png;base64,"
            + QString::fromLatin1(redPng.toBase64())
                                  << redPng << QString();
    QTest::newRow("data address without comma")
        << "data:image/png;base64" << QByteArray()
        << "^\\[ImageAutoLoad\\] Malformed data URI: data:image/png;base64\\.\\.\\.$";
    // Having the comma is not enough: with nothing after it, the address counts as malformed too.
    QTest::newRow("data address ending in comma")
        << "data:image/png;base64," << QByteArray() << "^\\[ImageAutoLoad\\] Malformed data URI: ";
    // Characters outside the base64 alphabet must cause a refusal. A lenient decoder would skip
    // them and return bytes made from the rest.
    QTest::newRow("data address not base64")
        << "data:image/png;base64,@@not*base64@@" << QByteArray()
        << "^\\[ImageAutoLoad\\] Invalid base64 in data URI: ";
    // Refused without a request, and no log line is asked for.
    QTest::newRow("other scheme") << "ftp://127.0.0.1/x.png" << QByteArray() << QString();
}

void TestProductImageLoader::convertsOneAddress()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, expected);
    QFETCH(QString, logged);

    FakeHttpServer server;
    server.route("GET", "/red.png", picture(redPng));
    server.route("GET", "/error.png", FakeResponse::html(errorPage));
    server.route("GET", "/huge.png", picture(QByteArray(4096, 'x')));
    server.route("GET", "/tiny.png", picture("GIF"));
    HttpClient http;
    // The third argument bounds the body at 1024 bytes, which the red picture has to fit into.
    ProductImageLoader loader(http, 5s, 1024);

    // Only served paths need the server's origin; data and ftp addresses are passed on as they
    // stand.
    if (address.startsWith(QLatin1Char('/')))
        address = server.url(address).toString();
    // Registering an expected line for a row that logs nothing would fail it, so rows without a
    // pattern are left out.
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));

    const std::optional<QString> result = await(loader.convertImageToBase64(address));

    if (expected.isEmpty()) {
        QVERIFY(!result);
    } else {
        QVERIFY(result);
        QCOMPARE(QByteArray::fromBase64(result->toLatin1()), expected);
    }
    // Only http addresses leave a request to inspect; first() on an empty list would be invalid.
    // The loader has to send this browser-like text as its User-Agent.
    if (address.startsWith(QLatin1String("http")))
        QCOMPARE(server.requests().first().header("User-Agent"),
                 QByteArray("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36"));
}

// A gate holds back the first answer instead of a delay, so the test does not depend on timing to
// make the later address the faster one.
void TestProductImageLoader::earlierAddressWinsOverFasterLaterOne()
{
    FakeHttpServer server;
    auto gate = std::make_shared<ResponseGate>();
    server.route("GET", "/slow.png", picture(redPng).heldBy(gate));
    server.route("GET", "/fast.png", picture(bluePng));
    HttpClient http;
    ProductImageLoader loader(http, 5s);

    auto task = loader.firstPicture(
        { server.url("/slow.png").toString(), server.url("/fast.png").toString() });
    // Both are asked for before the first answers: the downloads overlap.
    QTRY_COMPARE(gate->heldCount(), 1);
    // This shows the overlap: a loader that waited for the first address would not ask for the
    // second while the gate is shut. Only then is the gate released.
    QTRY_COMPARE(server.requestCount("/fast.png"), 1);
    gate->release();

    const std::optional<QString> result = await(std::move(task));
    QVERIFY(result);
    // Red belongs to the first address, so list order decides and not arrival.
    QCOMPARE(QByteArray::fromBase64(result->toLatin1()), redPng);
}

// /missing.png has no route and is answered with 404. The failure costs two warnings but does not
// end the search, and the next address supplies the picture.
void TestProductImageLoader::laterAddressWinsWhenEarlierFails()
{
    FakeHttpServer server;
    server.route("GET", "/fast.png", picture(bluePng));
    HttpClient http;
    ProductImageLoader loader(http, 5s);
    const QString missing = server.url("/missing.png").toString();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[ImageAutoLoad\\] HTTP 404 for: "));
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("[ImageAutoLoad] Failed to download: " + missing));
    const std::optional<QString> result
        = await(loader.firstPicture({ missing, server.url("/fast.png").toString() }));

    QVERIFY(result);
    QCOMPARE(QByteArray::fromBase64(result->toLatin1()), bluePng);
}

// The gate stays shut until the result is in, so nothing but the loader's 100 ms limit can end the
// download. Running out of time is logged like other download exceptions and leaves no picture.
void TestProductImageLoader::slowDownloadGivesUpAtTimeLimit()
{
    FakeHttpServer server;
    auto gate = std::make_shared<ResponseGate>();
    server.route("GET", "/never.png", picture(redPng).heldBy(gate));
    HttpClient http;
    ProductImageLoader loader(http, 100ms);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[ImageAutoLoad\\] Exception downloading "));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[ImageAutoLoad\\] Failed to download: "));
    // The 5 s given to await are far above the loader's limit, leaving room for a slow machine.
    const std::optional<QString> result
        = await(loader.firstPicture({ server.url("/never.png").toString() }), 5s);

    QVERIFY(!result);
    // Released after the check, so the picture cannot arrive in time to hide a limit that does not
    // work.
    gate->release();
}

QTEST_GUILESS_MAIN(TestProductImageLoader)
#include "tst_productimageloader.moc"
