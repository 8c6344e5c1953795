#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The system clipboard as the monitor sees it: the current text, the current
// picture as the encoded bytes the clipboard offers, and writing text.
class ClipboardAccess
{
public:
    virtual ~ClipboardAccess() = default;

    virtual std::optional<QString> readText() = 0;
    virtual std::optional<QByteArray> readImage() = 0;
    virtual void setText(const QString &text) = 0;
};

// QClipboard of the running QGuiApplication.
class SystemClipboard final : public ClipboardAccess
{
public:
    std::optional<QString> readText() override;
    std::optional<QByteArray> readImage() override;
    void setText(const QString &text) override;

private:
    qint64 m_encodedKey = 0;
    QByteArray m_encoded;
};
