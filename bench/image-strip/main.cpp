// Prints what the clipboard's picture strip costs with many large pictures:
// the one-time decoding when they arrive and the time of a repaint while the
// row is scrolled. Usage: marbleweft-bench-image-strip [pictures] [megabytes] [frames]
// (run with QT_QPA_PLATFORM=offscreen on a machine without a display).

#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "ui/clipboard/ClipboardImageStrip.h"
#include "ui/clipboard/ClipboardItemWidgets.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdio>

namespace {

// A JPEG of noise, which barely compresses, grown until it reaches `bytes`.
QByteArray largePicture(qsizetype bytes)
{
    int side = 800;
    QByteArray encoded;
    // Each pass encodes a fresh, larger picture, with sides of 800, 1000 and so on up to 4000, so
    // a target that even 4000 pixels cannot reach yields the largest one tried. A target of zero
    // bytes skips the loop and returns an empty array.
    while (encoded.size() < bytes && side <= 4000) {
        QImage image(side, side, QImage::Format_RGB32);
        // The fixed seed gives the same noise on each run, so that figures can be compared between
        // runs.
        QRandomGenerator generator(7);
        for (int y = 0; y < side; ++y) {
            // RGB32 stores four bytes per pixel, so one row takes exactly `side` 32-bit values.
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            generator.fillRange(line, side);
        }
        encoded.clear();
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 100);
        side += 200;
    }
    return encoded;
}

// The same picture made distinct by a comment segment right after its start marker.
QByteArray variant(const QByteArray &jpeg, int index)
{
    const QByteArray note = QByteArray::number(index);
    QByteArray segment("\xFF\xFE", 2);
    // A JPEG segment length counts its own two bytes but not the marker. Index 12 gives a two-byte
    // note and length 4, stored high byte first as 00 04.
    const int length = int(note.size()) + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(note);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int pictures = argc > 1 ? atoi(argv[1]) : 50;
    const int megabytes = argc > 2 ? atoi(argv[2]) : 5;
    const int frames = argc > 3 ? atoi(argv[3]) : 40;

    const QByteArray picture = largePicture(qsizetype(megabytes) * 1024 * 1024);
    ClipboardService monitor;
    ClipboardManager selection;
    ClipboardViewModel viewModel(&monitor, &selection, nullptr, {}, nullptr);
    monitor.pauseMonitoring();

    QWidget window;
    window.resize(1440, 900);
    auto *strip = new ClipboardImageStrip(&viewModel, &window);
    strip->setGeometry(0, 900 - 162, 1440, 162);
    window.show();
    // The window's first events are handled here, before the timer starts, so they are not charged
    // to the arrival.
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    for (int index = 0; index < pictures; ++index)
        viewModel.addClipboardItem(ClipboardItem::fromImage(variant(picture, index)));
    // Work that the additions queued must run inside the timed span, or the arrival would look
    // cheaper than it is.
    QApplication::processEvents();
    const qint64 arrivalMs = timer.elapsed();
    // Kept apart from the count printed after scrolling; equal numbers show that repaints decode
    // nothing again.
    const int decodesAfterArrival = strip->decodeCount();

    auto *scroll = strip->findChild<QScrollArea *>();
    QScrollBar *bar = scroll->horizontalScrollBar();
    QPixmap target(strip->size());
    timer.restart();
    for (int frame = 0; frame < frames; ++frame) {
        // Spreads the frames over the whole scroll range: with 40 frames and a maximum of 3900,
        // frame 1 stands at 100 and frame 39 at 3900. The qMax avoids dividing by zero for a
        // single frame.
        bar->setValue(bar->maximum() * frame / qMax(1, frames - 1));
        // render() paints before it returns, so the timer covers the drawing without waiting for a
        // paint event.
        strip->render(&target);
    }
    const double paintMs = double(timer.nsecsElapsed()) / 1e6 / frames;

    qint64 thumbnailBytes = 0;
    for (const ClipboardImageTile *tile : strip->tiles()) {
        const QPixmap &scaled = tile->scaledPicture();
        // Counts four bytes per pixel; the cast comes first so that the product is computed in 64
        // bits.
        thumbnailBytes += qint64(scaled.width()) * scaled.height() * 4;
    }
    std::printf("pictures: %d of %.2f MB (%dx%d noise JPEG)\n", pictures,
                double(picture.size()) / (1024 * 1024), QImage::fromData(picture).width(),
                QImage::fromData(picture).height());
    std::printf("arrival (decode once, scale, build the row): %lld ms total, %.1f ms a picture\n",
                arrivalMs, double(arrivalMs) / qMax(1, pictures));
    std::printf("decodes: %d on arrival, %d after %d repaints\n", decodesAfterArrival,
                strip->decodeCount(), frames);
    std::printf("repaint of the strip while scrolling: %.2f ms a frame (mean of %d)\n", paintMs,
                frames);
    std::printf("tiles: %lld, side %d px, scaled pictures held: %.1f MB\n",
                qlonglong(strip->tiles().size()),
                strip->tiles().isEmpty() ? 0 : strip->tiles().first()->side(),
                double(thumbnailBytes) / (1024 * 1024));
    return 0;
}
