// The headless web view against pages on 127.0.0.1 whose product exists only
// after their scripts ran. The shop look-up is pointed at the fake shop.

#include "FakeHttpServer.h"
#include "TestSupport.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/PageScript.h"
#include "extraction/webview/WebEngineSandbox.h"
#include "extraction/webview/WebViewProductExtractor.h"
#include "net/HttpClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The product exists only once the page's script has run.
const QByteArray scriptedPage = R"HTML(<!doctype html>
<html><head><title>Shop</title></head><body><div id="app">Loading</div>
<script>
(function () {
  document.getElementById('app').innerHTML =
    '<h1 class="product-title">  Rendered   Lamp </h1>' +
    '<div class="product-gallery"><img src="/img/lamp-large.jpg"><img src="/img/logo-shop.png"></div>';
  var ld = document.createElement('script');
  ld.type = 'application/ld+json';
  ld.textContent = JSON.stringify({'@type': 'Product', name: 'Data Lamp', offers: {price: 19.99},
    brand: {name: 'Lumo'}, image: ['https://cdn.example/ld.jpg'],
    additionalProperty: [{name: 'Colour', value: 'Red'}, {name: 'Empty', value: ''}]});
  document.head.appendChild(ld);
})();
</script></body></html>)HTML";

// A shop's ordinary console noise: an error line and an uncaught exception.
const QByteArray noisyPage = R"HTML(<!doctype html>
<html><head><title>Shop</title></head><body>
<h1 class="product-title">Noisy Lamp</h1>
<script>console.error('tracker blocked: ' + location.href); throw new Error('widget failed');</script>
</body></html>)HTML";

// The product appears only in an animation frame, which a hidden page never gets.
const QByteArray animatedPage = R"HTML(<!doctype html>
<html><head><title>Shop</title></head><body><div id="app"></div>
<script>
requestAnimationFrame(function () {
  document.getElementById('app').innerHTML =
    '<h1 class="product-title">Framed Lamp (' + document.visibilityState + ')</h1>';
});
</script></body></html>)HTML";

// One log line, copied while the handler runs, because the context and its category pointer are
// only lent for the call.
struct LoggedMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
// Global, because a Qt message handler is a plain function and cannot carry an object with it.
QList<LoggedMessage> loggedMessages;
// The handler that was active before; it still gets every message and is put back after the test.
QtMessageHandler defaultHandler = nullptr;

// Records the message and passes it on, so the test's own output stays complete while the
// recording is active.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    loggedMessages.append({ type, QByteArray(context.category), text });
    if (defaultHandler)
        defaultHandler(type, context, text);
}

// The price selector matches nothing on the test pages, so a price can only come from their
// JSON-LD. The name and gallery selectors do match what the scripts build.
SiteSelectors scriptShop(bool requiresJavaScript = true)
{
    SiteSelectors::Lists lists;
    lists.nameSelectors = QStringLiteral("h1.product-title");
    lists.priceSelectors = QStringLiteral(".price-box .amount");
    lists.imageSelectors = QStringLiteral(".product-gallery img");
    lists.requiresJavaScript = requiresJavaScript;
    return SiteSelectors(lists);
}

} // namespace

// Drives the real engine in one process. The fake shop and its routes are shared by all tests,
// while each test makes its own extractor.
class TestWebViewProductExtractor : public QObject
{
    Q_OBJECT

private:
    HttpClient m_client;
    UrlProductExtractor m_plain { &m_client, 5s };
    FakeHttpServer m_shop;

    // Gives each test a fresh extractor whose shop look-up answers for any address. The first
    // limit is the guard that ends a page which never loads; tests about timing set their own
    // shorter one.
    std::unique_ptr<WebViewProductExtractor> extractor(bool flagged = true)
    {
        auto made = std::make_unique<WebViewProductExtractor>(
            &m_plain, [flagged](const QString &) { return scriptShop(flagged); });
        made->setTimeLimits(30s, 300ms);
        return made;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_shop.route("GET", "/lamp", FakeResponse::html(scriptedPage));
        // Far longer than any guard used here, so this page counts as one that never loads.
        m_shop.route("GET", "/never", FakeResponse::html(scriptedPage).withDelay(60s));
        // Late, but well inside the six seconds that its test allows.
        m_shop.route("GET", "/late", FakeResponse::html(scriptedPage).withDelay(1500ms));
        m_shop.route("GET", "/noisy", FakeResponse::html(noisyPage));
        m_shop.route("GET", "/animated", FakeResponse::html(animatedPage));
        m_shop.route("GET", "/gone", FakeResponse::html(scriptedPage, 404));
        m_shop.route("GET", "/busy", FakeResponse::html(scriptedPage, 503));
        m_shop.route("GET", "/broken", FakeResponse::html(QByteArray(), 500));
    }

    // Page console lines are the shop's business: they go to the debug log,
    // never at the critical level the error reports collect.
    void pageConsoleStaysOutOfTheCriticalLog()
    {
        loggedMessages.clear();
        // The page's console lines arrive as debug messages, which the handler would not see
        // unless the category is switched on first.
        QLoggingCategory::setFilterRules(QStringLiteral("marbleweft.webview.debug=true"));
        defaultHandler = qInstallMessageHandler(recordMessage);
        auto webView = extractor();
        const auto product = await(webView->extractFromUrl(m_shop.url("/noisy").toString()));
        // Handler and filter are put back before the first check, because a failing QVERIFY leaves
        // the function at once and would carry both over into the next tests.
        qInstallMessageHandler(defaultHandler);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Noisy Lamp"));
        bool consoleSeen = false;
        for (const LoggedMessage &message : std::as_const(loggedMessages)) {
            // On failure the offending line is printed with its category, as the type alone would
            // not show where it came from.
            QVERIFY2(message.type != QtCriticalMsg && message.type != QtFatalMsg,
                     qPrintable(message.category + ": " + message.text));
            consoleSeen = consoleSeen
                || (message.type == QtDebugMsg && message.category == "marbleweft.webview"
                    && message.text.contains(QStringLiteral("tracker blocked")));
        }
        // Guards against an empty success: without it the loop would also pass if console lines
        // were lost altogether.
        QVERIFY(consoleSeen);
    }

    // A page answered with an error status is still a page: shops render
    // their product on soft 404s and busy pages alike.
    // An error answer without a body shows the engine's own error page,
    // whose heading is no product.
    void errorStatusPageIsRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("read");
        QTest::newRow("404") << QStringLiteral("/gone") << true;
        QTest::newRow("503") << QStringLiteral("/busy") << true;
        QTest::newRow("500 without a body") << QStringLiteral("/broken") << false;
    }

    // The error pages at /gone and /busy carry the same scripted body as /lamp, so they must yield
    // the same name. The record is looked into only where one is expected, as the bodiless 500
    // gives none.
    void errorStatusPageIsRead()
    {
        QFETCH(QString, path);
        QFETCH(bool, read);
        auto webView = extractor();
        const auto product = await(webView->extractFromUrl(m_shop.url(path).toString()));
        QCOMPARE(product.has_value(), read);
        if (read)
            QCOMPARE(product->name, QStringLiteral("Rendered Lamp"));
    }

    void animationFramesRun()
    {
        auto webView = extractor();
        const auto product = await(webView->extractFromUrl(m_shop.url("/animated").toString()));
        QVERIFY(product);
        // The page writes its own visibilityState into the heading, so this one name proves both
        // that the frame callback ran and that the page counted as visible.
        QCOMPARE(product->name, QStringLiteral("Framed Lamp (visible)"));
        // The page is released once its product has been read, not only at cleanup.
        QVERIFY(!webView->hasPage());
    }

    void readsWhatScriptsBuilt()
    {
        auto webView = extractor();
        const QString url = m_shop.url("/lamp").toString();
        const auto product = await(webView->extractFromUrl(url));
        QVERIFY(product);
        // The selector's text beats the JSON-LD name "Data Lamp", and its runs of spaces are
        // reduced to single ones.
        QCOMPARE(product->name, QStringLiteral("Rendered Lamp"));
        QCOMPARE(product->price, QStringLiteral("19.99")); // the JSON-LD number
        QCOMPARE(product->brand, QStringLiteral("Lumo"));
        // What the page does not give stays absent rather than empty, so that a merge with another
        // record can fill the gap. That goes for the address too.
        QVERIFY(!product->description);
        QVERIFY(!product->currency);
        QVERIFY(!product->url);
        // The JSON-LD image comes first, then the gallery's, with its relative path resolved
        // against the page. The logo matches the gallery selector as well but is left out.
        const QStringList images { "https://cdn.example/ld.jpg",
                                   m_shop.url("/img/lamp-large.jpg").toString() };
        QCOMPARE(product->imageUrls, images);
        QVERIFY(product->specifications);
        QCOMPARE(product->specifications->value("Colour"), QStringLiteral("Red"));
        // The property named Empty has no value and is dropped, so only Colour counts.
        QCOMPARE(product->specifications->size(), 1);
        QVERIFY(!webView->hasPage());

        // The engine is warm now; a second page works the same way.
        QVERIFY(await(webView->extractFromUrl(url)));
        webView->cleanup();
        // The second call checks that cleaning up twice does no harm.
        webView->cleanup();
    }

    void pageThatNeverLoadsHitsTheGuard()
    {
        auto webView = extractor();
        webView->setTimeLimits(1500ms, 300ms);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!await(webView->extractFromUrl(m_shop.url("/never").toString())));
        // Shows that the guard ended the wait and not an early failure. The 100 ms of slack allow
        // for a coarse Qt timer, which may fire up to 5 percent early, 75 ms of 1500.
        QVERIFY(elapsed.elapsed() >= 1400);
        QVERIFY(!webView->hasPage());
    }

    void lateLoadIsReadBeforeTheGuard()
    {
        auto webView = extractor();
        webView->setTimeLimits(6s, 300ms);
        const auto product = await(webView->extractFromUrl(m_shop.url("/late").toString()));
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Rendered Lamp"));
    }

    void failedLoadGivesAbsent()
    {
        QTcpServer closed;
        // Listening without a port number lets the system pick a free one; closing it again leaves
        // an address where the connection is refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // Read before close, since a server that no longer listens reports port 0.
        const quint16 port = closed.serverPort();
        closed.close();
        auto webView = extractor();
        QVERIFY(!await(webView->extractFromUrl(QStringLiteral("http://127.0.0.1:%1/p").arg(port))));
    }

    void unflaggedShopNeverStartsAPage()
    {
        // For an unflagged shop the plain pipeline's answer is returned as it is, so the engine
        // never has to open a page.
        auto webView = extractor(false);
        m_shop.route("GET", "/plain",
                     FakeResponse::html("<html><head><meta property='og:title' content='Plain'>"
                                        "</head><body></body></html>"));
        const auto product = await(webView->extractFromUrl(m_shop.url("/plain").toString()));
        QVERIFY(product);
        QCOMPARE(product->name, QStringLiteral("Plain"));
        QVERIFY(!webView->hasPage());
    }

    // Only root turns the sandbox off, and says so.
    void sandboxRule_data()
    {
        QTest::addColumn<unsigned>("user");
        QTest::addColumn<bool>("off");
        QTest::newRow("root") << 0U << true;
        QTest::newRow("ordinary user") << 1000U << false;
    }

    void sandboxRule()
    {
        QFETCH(unsigned, user);
        QFETCH(bool, off);
        // Kept so that it can be put back: main may have set the variable for the engine, and the
        // rest of the run has to find it as it was.
        const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // Announced before the call. QTest fails the test if the expected warning does not come,
        // so this also checks that the rule speaks up.
        if (off)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("root.*sandbox")));
        const bool turnedOff = WebEngineSandbox::applyRootRule(user);
        const QByteArray after = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // Restored before the checks, which may leave the function early. A null value means the
        // variable was not set, and setting it to an empty text would not be the same.
        if (before.isNull())
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        else
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
        QCOMPARE(turnedOff, off);
        QCOMPARE(after, off ? QByteArray("1") : QByteArray());
    }

    void scriptValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("read");
        // The image addresses may also come as a single text instead of a list.
        QTest::newRow("json text") << QVariant(
            QStringLiteral("{\"name\":\"A\",\"imageUrls\":\"https://x.example/a.jpg\"}"))
                                   << true;
        QTest::newRow("object") << QVariant(QVariantMap { { "name", "A" } }) << true;
        // Valid JSON, but a product has to be an object.
        QTest::newRow("list text") << QVariant(QStringLiteral("[1]")) << false;
        QTest::newRow("not json") << QVariant(QStringLiteral("nope")) << false;
        QTest::newRow("number") << QVariant(3) << false;
        QTest::newRow("absent") << QVariant() << false;
        // Ten thousand opening brackets that are never closed: the reader has to answer absent
        // instead of running out of stack.
        QTest::newRow("deep") << QVariant(QString(QStringLiteral("[")).repeated(10000)) << false;
    }

    void scriptValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, read);
        QCOMPARE(PageScript::read(value, "https://x.example/p").has_value(), read);
    }
};

// Written by hand because QTEST_MAIN creates the application itself and leaves no room for the
// steps that must come before it.
int main(int argc, char *argv[])
{
    // The web engine shares its OpenGL contexts; this must be set before the
    // application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // As the program does: this suite runs as root in CI, where the engine
    // needs its sandbox off.
    WebEngineSandbox::applyRootRule();
    // A full QApplication, as the engine renders pages, and built only after the attribute and the
    // sandbox setting are in place.
    QApplication app(argc, argv);
    TestWebViewProductExtractor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webviewproductextractor.moc"
