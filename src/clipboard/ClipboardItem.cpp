#include "clipboard/ClipboardItem.h"

#include <QHashFunctions>
#include <cstring>

namespace {

constexpr qsizetype sampleCount = 64;
constexpr qsizetype sampleLength = 64;

} // namespace

// Hashing whole multi-megabyte pictures every second would dominate the poll;
// samples spread over the buffer (plus the exact size) separate different
// pictures just as well in practice, and a match is always confirmed byte by
// byte.
ImageFingerprint ImageFingerprint::of(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    size_t hash = qHash(size);
    if (size <= sampleCount * sampleLength) {
        hash = qHash(QByteArrayView(bytes), hash);
    } else {
        const qsizetype stride = (size - sampleLength) / (sampleCount - 1);
        for (qsizetype i = 0; i < sampleCount; ++i) {
            const qsizetype offset = i == sampleCount - 1 ? size - sampleLength : i * stride;
            hash = qHash(QByteArrayView(bytes.constData() + offset, sampleLength), hash);
        }
    }
    return { size, hash };
}

ClipboardItem ClipboardItem::fromText(const QString &text)
{
    ClipboardItem item;
    item.m_type = ClipboardItemType::Text;
    item.m_text = text;
    return item;
}

ClipboardItem ClipboardItem::fromImage(const QByteArray &imageBytes)
{
    ClipboardItem item;
    item.m_type = ClipboardItemType::Image;
    item.m_imageBytes = imageBytes;
    item.m_fingerprint = ImageFingerprint::of(imageBytes);
    return item;
}

std::optional<QString> ClipboardItem::imageBase64() const
{
    if (!m_imageBytes)
        return std::nullopt;
    return QString::fromLatin1(m_imageBytes->toBase64());
}

// Same Base64 text means same bytes, so bytes are compared directly.
bool ClipboardItem::hasSameImage(const QByteArray &bytes, const ImageFingerprint &fingerprint) const
{
    if (m_type != ClipboardItemType::Image || !m_imageBytes || m_fingerprint != fingerprint)
        return false;
    if (m_imageBytes->constData() == bytes.constData())
        return true;
    return std::memcmp(m_imageBytes->constData(), bytes.constData(), size_t(bytes.size())) == 0;
}
