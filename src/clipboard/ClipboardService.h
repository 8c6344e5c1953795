#pragma once

#include "clipboard/ClipboardAccess.h"
#include "clipboard/ClipboardItem.h"
#include "common/AppLifecycle.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Watches the system clipboard while the main window is open: every poll
// turns new text or a new picture into a clipboard item, keeping the newest
// 50 in memory.
class ClipboardService : public QObject
{
    Q_OBJECT

public:
    using ChangeCallback = std::function<void(const QList<ClipboardItem> &)>;

    static constexpr std::chrono::milliseconds defaultPollInterval { 1000 };
    static constexpr qsizetype maxItems = 50;

    explicit ClipboardService(std::unique_ptr<ClipboardAccess> clipboard = nullptr,
                              QObject *parent = nullptr);
    ~ClipboardService() override;

    const QList<ClipboardItem> &clipboardItems() const { return m_items; }
    QList<ClipboardItem> &clipboardItems() { return m_items; }

    void startClipboardCheck(ChangeCallback onChange);
    void setPollInterval(std::chrono::milliseconds interval);

    void pauseMonitoring() { m_paused = true; }
    // What the clipboard holds now was copied while paused: it counts as
    // seen, and only later copies are captured.
    void resumeMonitoring();
    bool isPaused() const { return m_paused; }
    bool isInBackground() const { return m_inBackground; }

    void didChangeAppLifecycleState(AppLifecycleState state);

    void addClipboardItem(const ClipboardItem &item);
    void removeClipboardItem(qsizetype index);
    void removeClipboardItems();
    void clearClipboard();
    void dispose();

    // One poll; the timer calls it every interval unless paused or hidden.
    void checkClipboard();

private:
    void tick();
    QString createContentHash(const std::optional<QString> &text,
                              const std::optional<QByteArray> &image);
    bool listsText(const QString &text) const;
    bool listsImage(const QByteArray &bytes, const ImageFingerprint &fingerprint) const;

    std::unique_ptr<ClipboardAccess> m_clipboard;
    QList<ClipboardItem> m_items;
    QTimer m_timer { this }; // a child, so tests can watch its ticks
    std::optional<QString> m_lastContentKey;
    // The picture on the clipboard when monitoring resumed; a picture's key
    // changes at every read, so it is recognised by its bytes.
    std::optional<QByteArray> m_seenImage;
    bool m_paused = false;
    bool m_inBackground = false;
    ChangeCallback m_onChange;
    quint64 m_imageReads = 0;
    QMetaObject::Connection m_lifecycleConnection;
};
