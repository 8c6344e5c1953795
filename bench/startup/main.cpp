// marbleweft-bench-startup [--runs N] [--idle SECONDS]
//     Starts itself N times (default 7) as a fresh process and reports the
//     medians, in milliseconds from process launch, of: the first frame of
//     the loading view, and the first frame of the main window after the
//     start-up loads against the fake backend (stored sign-in). Then measures
//     the CPU an idle main window with 50 clipboard items uses over SECONDS
//     (default 5). Offscreen.

#include "ScreenFixture.h"
#include "app/MarbleweftApp.h"
#include "clipboard/ClipboardItem.h"
#include "common/ServiceLocator.h"
#include "ui/LoadingView.h"
#include "ui/main/ProductPage.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

qint64 nowNs()
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Fires once when the watched widget has painted.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Whether the web engine runs: its library is linked into the program (the
// loader maps it), but its processes start only with the first page of a shop
// that needs it, so a child QtWebEngineProcess is what tells.
bool webEngineStarted()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList pids
        = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the name may hold spaces, so read after the last ')'.
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (rest.size() > 1 && rest[1] == self.toLatin1() && line.contains("QtWebEngine"))
            return true;
    }
    return false;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
}

// A working day's clipboard: 40 texts (some of them addresses) and 10 pictures.
void fillClipboard()
{
    auto clipboard = serviceLocator().get<ClipboardViewModel>();
    for (int index = 0; index < 40; ++index) {
        clipboard->addClipboardItem(ClipboardItem::fromText(
            index % 4 == 0
                ? QStringLiteral("https://shop.example/products/item-%1").arg(index)
                : QStringLiteral("Copied text number %1 from a product page").arg(index)));
    }
    for (int index = 0; index < 10; ++index) {
        QImage image(800, 800, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(index * 36, 120, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        clipboard->addClipboardItem(ClipboardItem::fromImage(png));
    }
}

int child(int argc, char **argv, qint64 launchedNs, int idleSeconds)
{
    QApplication app(argc, argv);
    ScreenFixture fixture(false);
    fixture.storeSignIn();

    auto *window = new MarbleweftApp;
    FirstPaint loadingPainted;
    if (auto *loading = window->findChild<LoadingView *>())
        loading->installEventFilter(&loadingPainted);
    window->show();
    waitFor([&] { return loadingPainted.painted; }, 10000);
    const double toLoading = (nowNs() - launchedNs) / 1e6;

    FirstPaint mainPainted;
    waitFor(
        [&] {
            if (auto *page = qobject_cast<ProductPage *>(window->currentScreen())) {
                page->installEventFilter(&mainPainted);
                return true;
            }
            return false;
        },
        20000);
    waitFor([&] { return mainPainted.painted; }, 10000);
    const double toMain = (nowNs() - launchedNs) / 1e6;

    double idle = -1;
    if (idleSeconds > 0) {
        fillClipboard();
        waitFor([] { return false; }, 500);
        const double before = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // A plain event loop: polling here would measure the bench itself.
        QEventLoop loop;
        QTimer::singleShot(idleSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        idle = 100.0 * (cpuSeconds() - before) / (wall.nsecsElapsed() / 1e9);
    }
    std::printf("%.1f %.1f %d %.2f\n", toLoading, toMain, webEngineStarted() ? 1 : 0, idle);
    delete window;
    return 0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int runs = 7;
    int idleSeconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option(argv[i]);
        if (option == "--child")
            return child(argc, argv, QByteArray(argv[i + 1]).toLongLong(),
                         QByteArray(argv[i + 2 < argc ? i + 2 : i + 1]).toInt());
        if (option == "--runs")
            runs = std::max(1, atoi(argv[i + 1]));
        else if (option == "--idle")
            idleSeconds = std::max(0, atoi(argv[i + 1]));
    }

    QList<double> toLoading, toMain;
    double idle = -1;
    bool webEngine = false;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const bool last = run == runs - 1;
        const qint64 launched = nowNs();
        process.start(QString::fromLocal8Bit(argv[0]),
                      { QStringLiteral("--child"), QString::number(launched),
                        QString::number(last ? idleSeconds : 0) });
        if (!process.waitForFinished(60000)) {
            std::fprintf(stderr, "run %d did not finish\n", run);
            return 1;
        }
        const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 4) {
            std::fprintf(stderr, "run %d gave no figures\n", run);
            return 1;
        }
        toLoading << fields[0].toDouble();
        toMain << fields[1].toDouble();
        webEngine = webEngine || fields[2] == "1";
        if (last)
            idle = fields[3].toDouble();
    }
    std::printf("runs: %d\n", runs);
    std::printf("process start -> loading view first frame: median %.1f ms (min %.1f, max %.1f)\n",
                median(toLoading), *std::min_element(toLoading.begin(), toLoading.end()),
                *std::max_element(toLoading.begin(), toLoading.end()));
    std::printf("process start -> main window first frame (fake backend, stored sign-in): median "
                "%.1f ms (min %.1f, max %.1f)\n",
                median(toMain), *std::min_element(toMain.begin(), toMain.end()),
                *std::max_element(toMain.begin(), toMain.end()));
    std::printf("web engine started: %s\n", webEngine ? "yes" : "no");
    if (idle >= 0)
        std::printf("idle main window over %d s: %.2f %% of a core\n", idleSeconds, idle);
    return 0;
}
