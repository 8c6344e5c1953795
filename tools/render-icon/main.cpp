// marbleweft-render-icon SVG OUTDIR SIZE...: renders the program's icon at the
// sizes desktops look for, as OUTDIR/SIZExSIZE/apps/marbleweft.png (the hicolor
// theme's layout). Runs at build time, without a display.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Gives 2 for wrong arguments and 1 for an unreadable SVG or a failed write. Sizes are handled one
// by one, so icons before a bad size are already written.
int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: marbleweft-render-icon SVG OUTDIR SIZE...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "marbleweft-render-icon: %s is not a readable SVG\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    for (int index = 3; index < argc; ++index) {
        // toInt gives 0 for text that is not a number, so "48px" fails the range check just like
        // "0".
        const int size = QByteArray(argv[index]).toInt();
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "marbleweft-render-icon: %s is not a size\n", argv[index]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so they must be cleared before painting.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Fills the whole square, so a drawing that is not square is stretched.
        renderer.render(&painter, QRectF(0, 0, size, size));
        // Painting has to end before the image is saved.
        painter.end();
        // Both %2 are replaced at once: 48 gives "48x48".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/marbleweft.png"))) {
            std::fprintf(stderr, "marbleweft-render-icon: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
