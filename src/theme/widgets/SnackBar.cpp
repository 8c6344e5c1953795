/*
 * Shows a transient notice as a child of a host window, at most one registered per window.
 * showMessage() finds the previous bar through a dynamic property on the window, dismisses it and
 * registers the new one in its place. The bar then filters the window's events to stay placed when
 * that resizes. The timer, the action button and callers all close it through dismiss(), which
 * unregisters the bar and schedules its deletion.
 */
#include "theme/widgets/SnackBar.h"

#include "theme/ThemeStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {
constexpr int hostMargin = 16;
// Screens pin one-line hints to their bottom edge (the picture strip's
// browser hint); a notice floats above them instead of cutting them in half.
constexpr int hostBottomMargin = 40;
constexpr int widestNotice = 560;
constexpr const char *snackBarProperty = "marbleweftSnackBar";

qreal linearChannel(qreal value)
{
    // Undoes the sRGB curve, as luminance must be summed over linear light: 0.5 becomes about
    // 0.214.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// WCAG contrast: black text reads better than white when the fill's
// luminance L gives (L + 0.05) / 0.05 > 1.05 / (L + 0.05).
QColor textColorOn(const QColor &fill)
{
    const QColor rgb = fill.toRgb();
    const qreal luminance = 0.2126 * linearChannel(rgb.redF())
        + 0.7152 * linearChannel(rgb.greenF()) + 0.0722 * linearChannel(rgb.blueF());
    // For mid grey with L = 0.214 this gives 5.28 against 3.98 for white, so the text is black.
    // The two are equal near L = 0.179.
    const qreal onBlack = (luminance + 0.05) / 0.05;
    const qreal onWhite = 1.05 / (luminance + 0.05);
    return onBlack > onWhite ? QColor(Qt::black) : QColor(Qt::white);
}
} // namespace

SnackBar::SnackBar(const QString &message, const QString &action, QWidget *parent)
    : QFrame(parent)
    , m_message(new QLabel(message, this))
    , m_action(new QPushButton(action, this))
{
    ThemeStyle::setVariant(this, QStringLiteral("snackBar"));
    m_message->setWordWrap(true);
    m_action->setVisible(!action.isEmpty());
    m_action->setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(8);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_action);
    setMinimumHeight(48);
    // The signal goes out first, so its slots run while the bar is still registered and shown.
    connect(m_action, &QPushButton::clicked, this, [this] {
        Q_EMIT actionTriggered();
        dismiss();
    });
}

SnackBar *SnackBar::showMessage(QWidget *window, const QString &message, const QString &action,
                                std::chrono::milliseconds duration)
{
    if (!window)
        return nullptr;
    if (auto *previous
        = qobject_cast<SnackBar *>(window->property(snackBarProperty).value<QObject *>()))
        previous->dismiss();
    // The window owns the bar, and dismiss() deletes it, so callers should not hold on to the
    // returned pointer past that.
    auto *bar = new SnackBar(message, action, window);
    window->setProperty(snackBarProperty, QVariant::fromValue<QObject *>(bar));
    window->installEventFilter(bar);
    // Placed before it is shown, so it does not appear at a default position first.
    bar->placeInHost();
    bar->show();
    bar->raise();
    // With the bar as context, the timer does nothing if the bar is destroyed earlier.
    if (duration.count() > 0)
        QTimer::singleShot(duration, bar, &SnackBar::dismiss);
    return bar;
}

void SnackBar::setBackgroundColor(const QColor &color)
{
    m_background = color;
    const QColor text = textColorOn(color);
    setStyleSheet(
        QStringLiteral("QFrame { background-color: %1; border: none; border-radius: 12px; }"
                       "QLabel { color: %2; background: transparent; font-size: 14px; }"
                       "QPushButton { background-color: transparent; color: %2; "
                       "font-weight: 700; padding: 0px 12px; }")
            .arg(ThemeStyle::css(color), ThemeStyle::css(text)));
}

QString SnackBar::message() const
{
    return m_message->text();
}

void SnackBar::dismiss()
{
    // The property is cleared just when it still names this bar, so dismissing a replaced one
    // leaves its successor registered.
    if (QWidget *host = parentWidget();
        host && host->property(snackBarProperty).value<QObject *>() == this)
        host->setProperty(snackBarProperty, QVariant());
    hide();
    // Deferred, because the call may come from a click on the bar's own button.
    deleteLater();
}

void SnackBar::placeInHost()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    const int width = std::min(widestNotice, host->width() - 2 * hostMargin);
    // The wrapped message needs more height at a smaller width; heightForWidth() is -1 when the
    // layout has no such dependency, and the size hint steps in.
    const int height = std::max(
        minimumHeight(), heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    // Host 1000 x 700, bar height 48: width 560 at x 220, y 612.
    setGeometry((host->width() - width) / 2, host->height() - hostBottomMargin - height, width,
                height);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeInHost();
    // The base class returns false, so the window still handles its event.
    return QFrame::eventFilter(watched, event);
}
