// Prints the cost of one clipboard poll tick and the memory held by picture
// items. Usage: marbleweft-bench-clipboard [ticks]

#include "clipboard/ClipboardService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class BenchClipboard final : public ClipboardAccess
{
public:
    std::optional<QString> text;
    std::optional<QByteArray> image;

    std::optional<QString> readText() override { return text; }
    // Each read hands out a fresh buffer, as a platform clipboard does.
    std::optional<QByteArray> readImage() override
    {
        if (!image)
            return std::nullopt;
        return QByteArray(image->constData(), image->size());
    }
    void setText(const QString &t) override { text = t; }
};

QByteArray randomPicture(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(quint32(size) ^ QRandomGenerator::global()->generate());
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    std::memcpy(bytes.data(), "\x89PNG\r\n\x1a\n", 8);
    return bytes;
}

double medianMicros(std::vector<qint64> &nanos)
{
    std::sort(nanos.begin(), nanos.end());
    return nanos[nanos.size() / 2] / 1000.0;
}

template<typename Tick> double measure(int ticks, Tick tick)
{
    std::vector<qint64> nanos;
    nanos.reserve(ticks);
    QElapsedTimer timer;
    for (int i = 0; i < ticks; ++i) {
        timer.start();
        tick();
        nanos.push_back(timer.nsecsElapsed());
    }
    return medianMicros(nanos);
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    constexpr qsizetype pictureSize = 5 * 1024 * 1024;

    auto access = std::make_unique<BenchClipboard>();
    BenchClipboard *clipboard = access.get();
    ClipboardService service(std::move(access));
    service.startClipboardCheck([](const QList<ClipboardItem> &) {});

    // Text on the clipboard, unchanged since the last tick (the usual case).
    for (int i = 0; i < 50; ++i)
        service.addClipboardItem(
            ClipboardItem::fromText(QStringLiteral("https://shop.example/p/%1").arg(i)));
    clipboard->text = QStringLiteral("https://shop.example/product/blue-chair-4711?ref=listing");
    service.checkClipboard();
    const double textTick = measure(ticks, [&] { service.checkClipboard(); });

    // Text that is new at every tick, compared with 50 listed texts.
    int counter = 0;
    const double newTextTick = measure(ticks, [&] {
        clipboard->text = QStringLiteral("copied text number %1").arg(++counter);
        service.checkClipboard();
    });

    // 50 listed 5 MB pictures, one of them still on the clipboard.
    service.clearClipboard();
    const qint64 rssBefore = residentKiB();
    clipboard->text.reset();
    qint64 encodedTotal = 0;
    for (int i = 0; i < 50; ++i) {
        clipboard->image = randomPicture(pictureSize);
        encodedTotal += clipboard->image->size();
        service.checkClipboard();
    }
    const qint64 rssAfter = residentKiB();
    // The bench's own copy of the last picture is not part of what the items hold.
    const double heldRatio
        = double((rssAfter - rssBefore) * 1024 - pictureSize) / double(encodedTotal);
    const qsizetype listed = service.clipboardItems().size();
    const double pictureTick = measure(ticks, [&] { service.checkClipboard(); });

    std::printf("clipboard poll tick, median of %d ticks\n", ticks);
    std::printf("  text unchanged (50 items listed):          %8.2f us\n", textTick);
    std::printf("  new text each tick (50 items listed):      %8.2f us\n", newTextTick);
    std::printf("  5 MB picture on clipboard (%lld pictures):   %8.2f us\n", qlonglong(listed),
                pictureTick);
    std::printf("picture items: %lld x %lld bytes encoded, resident memory grew %.2fx their size\n",
                qlonglong(listed), qlonglong(pictureSize), heldRatio);
    return 0;
}
