#include "clipboard/ClipboardService.h"

#include <QGuiApplication>

ClipboardService::ClipboardService(std::unique_ptr<ClipboardAccess> clipboard, QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard ? std::move(clipboard) : std::make_unique<SystemClipboard>())
{
    m_timer.setInterval(defaultPollInterval);
    connect(&m_timer, &QTimer::timeout, this, &ClipboardService::tick);
    // Without a QGuiApplication the cast gives null and no lifecycle signal is followed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_lifecycleConnection = connect(app, &QGuiApplication::applicationStateChanged, this,
                                        [this](Qt::ApplicationState state) {
                                            didChangeAppLifecycleState(lifecycleStateOf(state));
                                        });
    }
}

ClipboardService::~ClipboardService() = default;

void ClipboardService::startClipboardCheck(ChangeCallback onChange)
{
    m_onChange = std::move(onChange);
    // The first poll comes one full interval later; calling this again replaces the callback and
    // restarts the interval.
    m_timer.start();
}

void ClipboardService::setPollInterval(std::chrono::milliseconds interval)
{
    m_timer.setInterval(interval);
}

void ClipboardService::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::Hidden:
    case AppLifecycleState::Paused:
        m_inBackground = true;
        break;
    case AppLifecycleState::Resumed:
        m_inBackground = false;
        break;
    case AppLifecycleState::Inactive:
    case AppLifecycleState::Detached:
        break;
    }
}

void ClipboardService::resumeMonitoring()
{
    if (!m_paused)
        return;
    m_paused = false;
    try {
        const std::optional<QString> text = m_clipboard->readText();
        const std::optional<QByteArray> image = text ? std::nullopt : m_clipboard->readImage();
        m_lastContentKey = createContentHash(text, image);
        m_seenImage = image;
    } catch (...) {
        // Unreadable now: the next poll decides as it would have.
    }
}

void ClipboardService::tick()
{
    // The two flags are independent, so returning to the foreground does not lift a pause.
    if (m_paused || m_inBackground)
        return;
    checkClipboard();
}

void ClipboardService::checkClipboard()
{
    if (!m_onChange)
        return;
    // A failing platform read ends this poll quietly; the next tick tries again.
    try {
        const std::optional<QString> text = m_clipboard->readText();
        const std::optional<QByteArray> image = m_clipboard->readImage();

        QString key = createContentHash(text, image);
        if (key == m_lastContentKey)
            return;
        m_lastContentKey = std::move(key);
        if (!text && image && m_seenImage && *image == *m_seenImage)
            return;
        m_seenImage.reset();

        if (text) {
            if (listsText(*text))
                return;
            addClipboardItem(ClipboardItem::fromText(*text));
        } else if (image) {
            const ImageFingerprint fingerprint = ImageFingerprint::of(*image);
            if (listsImage(*image, fingerprint))
                return;
            addClipboardItem(ClipboardItem::fromImage(*image));
        } else {
            return;
        }
        m_onChange(m_items);
    } catch (...) { }
}

// A picture's key changes at every read, so a picture that stays on the
// clipboard is examined again at each poll (and comes back once its item was
// removed).
QString ClipboardService::createContentHash(const std::optional<QString> &text,
                                            const std::optional<QByteArray> &image)
{
    if (text)
        return QStringLiteral("text:") + QString::number(qHash(*text));
    if (image)
        return QStringLiteral("image:") + QString::number(++m_imageReads);
    return QStringLiteral("empty");
}

bool ClipboardService::listsText(const QString &text) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const ClipboardItem &item) {
        return item.type() == ClipboardItemType::Text && item.text() == text;
    });
}

bool ClipboardService::listsImage(const QByteArray &bytes,
                                  const ImageFingerprint &fingerprint) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const ClipboardItem &item) {
        return item.hasSameImage(bytes, fingerprint);
    });
}

void ClipboardService::addClipboardItem(const ClipboardItem &item)
{
    m_items.append(item);
    // Drops from the front, where the oldest items are: a 51st item pushes out the one at index 0.
    if (m_items.size() > maxItems)
        m_items.remove(0, m_items.size() - maxItems);
}

void ClipboardService::removeClipboardItem(qsizetype index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // Taken before the removal changes the size. The newest item may still be on the clipboard,
    // and a picture left there would be listed again at the next poll.
    const bool wasLast = index + 1 == m_items.size();
    m_items.removeAt(index);
    if (wasLast)
        m_clipboard->setText(QString());
}

void ClipboardService::removeClipboardItems()
{
    // Finds the last selected item and stops there. With A, B, C listed and A and C selected, C
    // goes through removeClipboardItem, which empties the clipboard, and A falls to removeIf
    // below. With only A selected, the clipboard is left alone.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items.at(i).isSelected()) {
            if (i == m_items.size() - 1)
                removeClipboardItem(i);
            break;
        }
    }
    m_items.removeIf([](const ClipboardItem &item) { return item.isSelected(); });
}

void ClipboardService::clearClipboard()
{
    m_items.clear();
    m_clipboard->setText(QString());
}

void ClipboardService::dispose()
{
    m_timer.stop();
    // With no callback, a direct checkClipboard call returns at once as well; the listed items
    // stay.
    m_onChange = nullptr;
    disconnect(m_lifecycleConnection);
}
