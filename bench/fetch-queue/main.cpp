// Prints how "Fetch all" behaves over slow shops: `pages` product pages on
// 127.0.0.1, each answering after `delay` ms, are read into the main
// window's products; the figures are the time until the last product is
// filled and the gaps between repaints of a probe in the window meanwhile
// (it asks for a repaint every 5 ms, so a gap is time the window was held).
// Usage: marbleweft-bench-fetch-queue [pages] [delay-ms] [runs]
// (run with QT_QPA_PLATFORM=offscreen on a machine without a display).

#include "FakeHttpServer.h"
#include "ScreenFixture.h"
#include "TestSupport.h"
#include "app/MarbleweftApp.h"
#include "common/ServiceLocator.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/main/MainWindowHooks.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

// Records when it was painted.
class RepaintProbe : public QWidget
{
public:
    using QWidget::QWidget;
    QList<qint64> paints;
    QElapsedTimer clock;

protected:
    void paintEvent(QPaintEvent *) override
    {
        paints.append(clock.nsecsElapsed());
        QPainter(this).fillRect(rect(), paints.size() % 2 ? Qt::gray : Qt::lightGray);
    }
};

QByteArray page(int index)
{
    const QByteArray name = "Lamp " + QByteArray::number(index);
    return "<html><head><title>" + name + "</title><meta property='og:title' content='" + name
        + "'><meta property='og:price:amount' content='19.99'>"
          "<meta property='og:price:currency' content='EUR'></head><body><h1>"
        + name + "</h1></body></html>";
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run
{
    double totalMs = 0;
    double worstGapMs = 0;
    double clickMs = 0; // the click's own handling, before the event loop runs again
    bool allFilled = false;
};

Run runOnce(int pages, int delayMs)
{
    ScreenFixture fixture(false);
    fixture.backend.setAIConfig(Json::parse(R"({"enabled": true, "providers": []})"));
    serviceLocator().unregister<MainWindowHooks>();
    serviceLocator().registerLazySingleton<MainWindowHooks>(
        [] { return std::make_shared<MainWindowHooks>(); });
    fixture.storeSignIn();
    FakeHttpServer shop;
    MarbleweftApp window(nullptr, MarbleweftApp::loginRoute);
    window.resize(1440, 900);
    Json schema = Json::object();
    schema["name"] = Json { { "string", "Name" }, { "type", "char" }, { "defaultValue", nullptr } };
    window.openMainWindow(schema, Json { { "crmType", "odoo" } });
    window.show();
    auto *productPage = qobject_cast<ProductPage *>(window.currentScreen());
    auto *products = qobject_cast<ProductViewModel *>(productPage->productList());
    auto clipboard = serviceLocator().get<ClipboardViewModel>();
    clipboard->clearAllClipboardItems();
    for (int index = 0; index < pages; ++index) {
        const QString path = QStringLiteral("/p/%1").arg(index);
        shop.route("GET", path,
                   FakeResponse::html(page(index)).withDelay(std::chrono::milliseconds(delayMs)));
        clipboard->addClipboardItem(ClipboardItem::fromText(shop.url(path).toString()));
    }
    waitFor([] { return false; }, 200);

    auto *probe = new RepaintProbe(productPage);
    probe->setGeometry(0, 0, 4, 4);
    probe->show();
    probe->raise();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, probe, [probe] { probe->update(); });
    const auto filled = [&] {
        const QList<Product> &list = products->products();
        return list.size() >= pages
            && std::all_of(list.begin(), list.end(), [](const Product &product) {
                   return product.fieldValues.contains("name")
                       && product.fieldValues["name"].is_string();
               });
    };

    QElapsedTimer timer;
    probe->clock.start();
    ticker.start(5);
    timer.start();
    window.findChild<ClipboardSection *>()->fetchAllButton()->click();
    Run run;
    run.clickMs = double(timer.nsecsElapsed()) / 1e6;
    run.allFilled = waitFor(filled, 60'000);
    run.totalMs = double(timer.nsecsElapsed()) / 1e6;
    ticker.stop();
    qint64 previous = 0;
    for (qint64 paint : std::as_const(probe->paints)) {
        run.worstGapMs = std::max(run.worstGapMs, double(paint - previous) / 1e6);
        previous = paint;
    }
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int pages = argc > 1 ? atoi(argv[1]) : 20;
    const int delayMs = argc > 2 ? atoi(argv[2]) : 1000;
    const int runs = argc > 3 ? atoi(argv[3]) : 3;
    QList<double> totals;
    QList<double> gaps;
    QList<double> clicks;
    bool allFilled = true;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(pages, delayMs);
        totals.append(run.totalMs);
        gaps.append(run.worstGapMs);
        allFilled = allFilled && run.allFilled;
        clicks.append(run.clickMs);
    }
    std::printf("fetch all: %d pages, %d ms each, %d runs\n", pages, delayMs, runs);
    std::printf("  all filled in      median %8.1f ms  worst %8.1f ms  (goal <= 6000)\n",
                median(totals), *std::max_element(totals.begin(), totals.end()));
    std::printf("  longest repaint gap median %7.1f ms  worst %8.1f ms  (goal <= 50)\n",
                median(gaps), *std::max_element(gaps.begin(), gaps.end()));
    std::printf("  the click itself   median %8.1f ms\n", median(clicks));
    std::printf("  every product filled: %s\n", allFilled ? "yes" : "NO");
    return allFilled ? 0 : 1;
}
