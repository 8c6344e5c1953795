// Benchmark of the headless web view: how long the first page takes (the web
// engine starts with it) and how long a second page takes on the warm engine,
// with the real 2-second settle and with none. The page is served on
// 127.0.0.1 and builds its product with a script.
//
//   marbleweft-bench-webview [PAGES]
//
// As root the engine's sandbox is turned off, as in the program.

#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/WebEngineSandbox.h"
#include "extraction/webview/WebViewProductExtractor.h"
#include "net/HttpClient.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QTimer>
#include <cstdio>

namespace {

const char *const page
    = R"HTML(<!doctype html><html><head><title>Shop</title></head><body><div id="app"></div>
<script>
document.getElementById('app').innerHTML = '<h1 class="product-title">Lamp</h1><span class="price">19,99 €</span>' +
  '<div class="product-gallery"><img src="/img/lamp-large.jpg"></div>';
</script></body></html>)HTML";

SiteSelectors flaggedShop()
{
    SiteSelectors::Lists lists;
    lists.nameSelectors = QStringLiteral("h1.product-title");
    lists.priceSelectors = QStringLiteral(".price");
    lists.imageSelectors = QStringLiteral(".product-gallery img");
    lists.requiresJavaScript = true;
    return SiteSelectors(lists);
}

QCoro::Task<int> run(quint16 port, int pages)
{
    HttpClient client;
    UrlProductExtractor plain(&client);
    QElapsedTimer made;
    made.start();
    WebViewProductExtractor webView(&plain, [](const QString &) { return flaggedShop(); });
    std::printf("construct extractor (engine not started): %8.3f ms\n",
                double(made.nsecsElapsed()) / 1e6);
    const QString url = QStringLiteral("http://127.0.0.1:%1/p").arg(port);
    for (const auto settle :
         { WebViewProductExtractor::defaultSettleDelay, std::chrono::milliseconds(0) }) {
        webView.setTimeLimits(WebViewProductExtractor::defaultGuardTimeout, settle);
        for (int i = 0; i < pages; ++i) {
            QElapsedTimer timer;
            timer.start();
            const auto product = co_await webView.extractFromUrl(url);
            std::printf("settle %4lld ms, page %d: %8.1f ms  %s\n", qint64(settle.count()), i + 1,
                        double(timer.nsecsElapsed()) / 1e6,
                        product && product->name ? qPrintable(*product->name) : "(nothing read)");
        }
    }
    co_return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebEngineSandbox::applyRootRule();
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(2, atoi(argv[1])) : 3;

    QHttpServer server;
    server.route(QStringLiteral("/p"),
                 [] { return QHttpServerResponse("text/html", QByteArray(page)); });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    if (!port)
        return 1;
    return QCoro::waitFor(run(port, pages));
}
