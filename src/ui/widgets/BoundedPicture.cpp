#include "ui/widgets/BoundedPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <optional>

namespace {

// The size `size` shrinks to, or nothing when it already fits.
std::optional<QSize> shrunk(QSize size, int side, Qt::AspectRatioMode mode)
{
    const QSize target = size.scaled(side, side, mode);
    if (!size.isValid() || target.width() >= size.width())
        return std::nullopt;
    return target;
}

} // namespace

QImage decodeBoundedPicture(const QByteArray &bytes, int side, Qt::AspectRatioMode mode)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (const auto target = shrunk(reader.size(), side, mode))
        reader.setScaledSize(*target);
    QImage image = reader.read();
    // Formats that cannot decode scaled come back whole.
    if (const auto target = shrunk(image.size(), side, mode))
        image = image.scaled(*target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
