#include "clipboard/ClipboardAccess.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

// Encoded forms taken as they are, in order of preference.
const char *const encodedImageTypes[]
    = { "image/png", "image/jpeg", "image/gif", "image/webp", "image/bmp", "image/tiff" };

} // namespace

std::optional<QString> SystemClipboard::readText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

std::optional<QByteArray> SystemClipboard::readImage()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    const QStringList formats = data->formats();
    for (const char *type : encodedImageTypes) {
        const QString format = QString::fromLatin1(type);
        if (formats.contains(format)) {
            QByteArray bytes = data->data(format);
            if (!bytes.isEmpty())
                return bytes;
        }
    }
    // Only a decoded picture is on offer (for example one set from a
    // QImage in this process): encode it as PNG.
    if (!data->hasImage())
        return std::nullopt;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return std::nullopt;
    // The same picture stays on the clipboard for many polls; encode it once.
    if (image.cacheKey() == m_encodedKey)
        return m_encoded;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    m_encodedKey = image.cacheKey();
    m_encoded = bytes;
    return bytes;
}

void SystemClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
