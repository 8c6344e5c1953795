#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

enum class ClipboardItemType { Text, Image };

// A cheap identity for picture bytes: their size and a hash of a few samples.
// Equal pictures always have equal fingerprints; equal fingerprints are
// confirmed by comparing the bytes.
struct ImageFingerprint
{
    qsizetype size = 0;
    size_t sampleHash = 0;

    static ImageFingerprint of(const QByteArray &bytes);
    bool operator==(const ImageFingerprint &) const = default;
};

// One captured text or picture. A picture is kept as the encoded bytes the
// clipboard offered; its Base64 text is derived when asked for, so a listed
// picture does not occupy memory twice.
class ClipboardItem
{
public:
    static ClipboardItem fromText(const QString &text);
    static ClipboardItem fromImage(const QByteArray &imageBytes);

    ClipboardItemType type() const { return m_type; }
    const std::optional<QString> &text() const { return m_text; }
    const std::optional<QByteArray> &imageBytes() const { return m_imageBytes; }
    // Standard Base64 (with padding) of the picture; absent for text items.
    std::optional<QString> imageBase64() const;
    const ImageFingerprint &fingerprint() const { return m_fingerprint; }

    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected) { m_isSelected = selected; }

    bool hasSameImage(const QByteArray &bytes, const ImageFingerprint &fingerprint) const;

private:
    ClipboardItemType m_type = ClipboardItemType::Text;
    std::optional<QString> m_text;
    std::optional<QByteArray> m_imageBytes;
    ImageFingerprint m_fingerprint;
    bool m_isSelected = false;
};
