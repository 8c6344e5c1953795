/*
 * Rasterises a stack of soft shadows for a rounded rectangle into one transparent image. For each
 * shadow the rectangle is drawn as an alpha mask, blurred, tinted and laid over the result, on a
 * canvas widened by extent() on each side. render() puts a size-limited cache in front of that
 * work; paint() fetches its image through render() and draws it shifted back by the same margin.
 * Callers pass logical sizes, while the masks, blur and layers work in device pixels.
 */
#include "theme/widgets/BoxShadowPainter.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace BoxShadowPainter {

namespace {

// Three box blurs approximate a Gaussian; only the alpha channel matters
// because each layer is one flat colour.
void boxBlurAlpha(std::vector<float> &alpha, int width, int height, int radius)
{
    if (radius <= 0)
        return;
    // One scratch line serves rows and columns alike, so it is as long as the longer side.
    std::vector<float> line(std::max(width, height));
    const float scale = 1.0f / float(2 * radius + 1);
    auto blurLine = [&](auto at, int length) {
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            at(i) = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= line[out];
            if (in < length)
                sum += line[in];
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        // Rows followed by columns equal a square box blur, without summing the whole square for
        // each pixel.
        for (int y = 0; y < height; ++y)
            blurLine([&](int i) -> float & { return alpha[size_t(y) * width + i]; }, width);
        for (int x = 0; x < width; ++x)
            blurLine([&](int i) -> float & { return alpha[size_t(i) * width + x]; }, height);
    }
}

} // namespace

// The larger offset axis counts for all four sides, so the margin is symmetric. A blur of 12 with
// offset (0, -4) gives 16; an empty list gives 0.
int extent(const QList<BoxShadow> &shadows)
{
    int result = 0;
    for (const BoxShadow &shadow : shadows) {
        const qreal reach = shadow.blurRadius
            + std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
        result = std::max(result, int(std::ceil(reach)));
    }
    return result;
}

namespace {

QImage renderUncached(const QSizeF &size, qreal radius, const QList<BoxShadow> &shadows,
                      qreal devicePixelRatio)
{
    const int margin = extent(shadows);
    const QSize pixels = ((size + QSizeF(2 * margin, 2 * margin)) * devicePixelRatio).toSize();
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    // A painter cannot be opened on an image without pixels.
    if (pixels.isEmpty())
        return result;

    QPainter out(&result);
    for (const BoxShadow &shadow : shadows) {
        QImage mask(pixels, QImage::Format_Alpha8);
        mask.fill(0);
        {
            // The inner scope ends this painter before the mask's pixels are read.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(devicePixelRatio, devicePixelRatio);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawRoundedRect(QRectF(QPointF(margin, margin) + shadow.offset, size), radius,
                              radius);
        }
        // Widening to size_t first keeps the product out of int range limits. The blur below
        // counts device pixels, hence the ratio in its radius: blur 10 at ratio 2 gives
        // round(11.547) = 12.
        std::vector<float> alpha(size_t(pixels.width()) * pixels.height());
        for (int y = 0; y < pixels.height(); ++y) {
            const uchar *row = mask.constScanLine(y);
            for (int x = 0; x < pixels.width(); ++x)
                alpha[size_t(y) * pixels.width() + x] = row[x] / 255.0f;
        }
        // A blur radius b means a Gaussian of sigma ~ 0.577 b + 0.5; three box
        // passes of radius r have sigma = sqrt(r (r + 1)) ~ r + 0.5.
        boxBlurAlpha(alpha, pixels.width(), pixels.height(),
                     int(std::round(shadow.blurRadius * 0.57735 * devicePixelRatio)));
        QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
        const QColor c = shadow.color;
        for (int y = 0; y < pixels.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(layer.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                const float a = alpha[size_t(y) * pixels.width() + x] * c.alphaF();
                // The layer's format stores colours already multiplied by their alpha.
                row[x] = qPremultiply(
                    qRgba(c.red(), c.green(), c.blue(), int(std::round(a * 255.0f))));
            }
        }
        out.drawImage(0, 0, layer);
    }
    // The ratio is set only after painting, so the layers above are placed pixel for pixel and not
    // scaled again.
    out.end();
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

// Each input that changes the pixels must be part of the key, or two different shadows would share
// one image.
QString cacheKey(const QSizeF &size, qreal radius, const QList<BoxShadow> &shadows,
                 qreal devicePixelRatio)
{
    QString key = QStringLiteral("%1x%2 r%3 d%4")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(radius)
                      .arg(devicePixelRatio);
    for (const BoxShadow &shadow : shadows)
        key += QStringLiteral(" %1,%2,%3,%4")
                   .arg(shadow.color.rgba())
                   .arg(shadow.offset.x())
                   .arg(shadow.offset.y())
                   .arg(shadow.blurRadius);
    return key;
}

} // namespace

// Cards of one kind share their size, so a list that rebuilds its cards (the
// clipboard board, the product list) blurs each shadow once, not per card and
// rebuild. Bounded by the images' bytes.
QImage render(const QSizeF &size, qreal radius, const QList<BoxShadow> &shadows,
              qreal devicePixelRatio)
{
    static QCache<QString, QImage> cache(32 * 1024 * 1024);
    const QString key = cacheKey(size, radius, shadows, devicePixelRatio);
    if (const QImage *cached = cache.object(key))
        return *cached;
    const QImage image = renderUncached(size, radius, shadows, devicePixelRatio);
    const qsizetype bytes = image.sizeInBytes();
    // The cache owns the new copy and may delete it at once if it exceeds the limit, so the local
    // image is returned instead. An empty image still costs 1.
    cache.insert(key, new QImage(image), bytes > 0 ? bytes : 1);
    return image;
}

void paint(QPainter &painter, const QRectF &rect, qreal radius, const QList<BoxShadow> &shadows)
{
    const int margin = extent(shadows);
    const QImage image
        = render(rect.size(), radius, shadows, painter.device()->devicePixelRatioF());
    // Undoes the margin: with an extent of 16, a rectangle at (100, 50) has its image drawn at
    // (84, 34).
    painter.drawImage(rect.topLeft() - QPointF(margin, margin), image);
}

} // namespace BoxShadowPainter
