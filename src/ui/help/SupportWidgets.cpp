/*
 * Builds the small styled widgets the help and ticket screens share and the page frame they are
 * laid on. The free functions bake the colours they are given into style sheets or pixmaps when
 * called. OverlayPage puts an application bar above an empty content layout that subclasses fill.
 * showOver then lays the page on a host widget, whose resize events keep the two the same size.
 * The back button and Escape both end in close(), which emits closed and then destroys the page.
 */
#include "ui/help/SupportWidgets.h"

#include "theme/ThemeStyle.h"
#include "theme/widgets/AppBar.h"
#include "theme/widgets/SnackBar.h"
#include "ui/help/SupportIcons.h"
#include "ui/icons/IconView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace SupportWidgets {

// Theme roles ignore `argb`, so a caller may pass 0 with them; a Fixed colour is read from `argb`,
// alpha included. A theme without a valid tertiary colour gets its secondary instead.
QColor resolve(const TicketColor &color, const ThemeData &theme)
{
    switch (color.role) {
    case TicketColor::Role::Tertiary:
        return theme.colors.tertiary.isValid() ? theme.colors.tertiary : theme.colors.secondary;
    case TicketColor::Role::Outline:
        return theme.colors.outline;
    case TicketColor::Role::Fixed:
        break;
    }
    return QColor::fromRgba(color.argb);
}

QColor withAlpha(const QColor &color, qreal opacity)
{
    QColor c = color;
    c.setAlphaF(opacity);
    return c;
}

QLabel *badge(const QString &text, const QColor &color, QWidget *parent, int pixelSize)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background-color: %2; border-radius: 10px; "
                       "padding: 2px 8px; font-size: %3px; font-weight: 600; }")
            .arg(ThemeStyle::css(color), ThemeStyle::css(withAlpha(color, 0.10)))
            .arg(pixelSize));
    // The fixed policy holds the pill at its text's size, so a layout with room to spare does not
    // stretch it.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

// A radius of half the box gives a circle, as 18 does for a box of 36; a radius of 6 on 26 gives a
// rounded square.
QLabel *iconBadge(MaterialIcon icon, const QColor &color, const QColor &background, int iconSize,
                  int boxSize, int radius, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(
        MaterialIcons::pixmap(icon, color, iconSize, parent ? parent->devicePixelRatioF() : 0));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(boxSize, boxSize);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border-radius: %2px; }")
                             .arg(ThemeStyle::css(background))
                             .arg(radius));
    return label;
}

// The icon is drawn 4 px larger than the text, so the default of 12 gives a 16 px icon.
QWidget *infoItem(MaterialIcon icon, const QString &text, const QColor &color, QWidget *parent,
                  int pixelSize)
{
    auto *item = new QWidget(parent);
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *iconView = new IconView(icon, pixelSize + 4, item);
    iconView->setColor(color);
    auto *label = new QLabel(text, item);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(ThemeStyle::css(color)).arg(pixelSize));
    row->addWidget(iconView);
    row->addWidget(label);
    return item;
}

QPushButton *filledButton(const QString &text, QWidget *parent, QColor fill)
{
    auto *button = new QPushButton(text, parent);
    if (fill.isValid()) {
        // Black text goes on light fills and white on the rest. #CCCCCC has a lightness of 0.8 and
        // gets black; #3366CC has (204 + 51) / 510 = 0.5 and gets white.
        const QColor content = fill.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                           "border-radius: 20px; padding: 0px 20px; min-height: 40px; "
                           "font-weight: 600; }"
                           "QPushButton:disabled { background-color: %3; }")
                .arg(ThemeStyle::css(fill), ThemeStyle::css(content),
                     ThemeStyle::css(withAlpha(fill, 0.5))));
    }
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void showNotice(QWidget *screen, const QString &text, QRgb background)
{
    if (!screen || !screen->window())
        return;
    // The notice belongs to the top-level window, not to the screen that asked for it. The colours
    // are set afterwards, and skipped if no bar comes back.
    SnackBar *bar = SnackBar::showMessage(screen->window(), text);
    if (bar)
        bar->setStyleSheet(
            QStringLiteral("QFrame { background-color: %1; } QLabel { color: white; }")
                .arg(ThemeStyle::css(QColor::fromRgba(background))));
}

QLabel *textLabel(const QString &text, TextRole role, QWidget *parent, QColor color)
{
    auto *label = new QLabel(text, parent);
    ThemeStyle::setTextStyle(label, role);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(ThemeStyle::css(color)));
    return label;
}

} // namespace SupportWidgets

OverlayPage::OverlayPage(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    // close() also deletes the page, so code that holds a pointer across a wait or an event needs
    // a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_appBar = new AppBar(title, this);
    auto *back = new QToolButton(m_appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(
        MaterialIcons::icon(MaterialIcon::ArrowBack, ThemeStyle::current().colors.onSurface));
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(40, 40);
    m_appBar->addLeadingWidget(back);
    m_back = back;
    connect(back, &QToolButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    // The stretch gives the content the height the bar leaves.
    layout->addLayout(m_content, 1);
}

void OverlayPage::addRefreshAction(std::function<void()> reload)
{
    auto *refresh = new QToolButton(m_appBar);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    //% "Refresh"
    refresh->setToolTip(qtTrId("refresh"));
    refresh->setIcon(
        MaterialIcons::icon(SupportIcons::refresh, ThemeStyle::current().colors.onSurface));
    refresh->setIconSize(QSize(24, 24));
    refresh->setFixedSize(40, 40);
    connect(refresh, &QToolButton::clicked, this, [reload = std::move(reload)] { reload(); });
    m_appBar->addActionWidget(refresh);
}

// setParent hides a widget, so show() has to follow it. raise() puts the page above the host's
// other children, and the focus lets keyPressEvent receive Escape.
void OverlayPage::showOver(QWidget *host)
{
    if (!host)
        return;
    setParent(host);
    setGeometry(host->rect());
    host->installEventFilter(this);
    show();
    raise();
    setFocus();
}

// The event is passed on after the page has been resized. A subclass that overrides this must call
// it, or its page stops following the host.
bool OverlayPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void OverlayPage::closeEvent(QCloseEvent *event)
{
    // Emitted before the base class handles the event, while the page and its members still exist
    // for the receivers.
    Q_EMIT closed();
    QWidget::closeEvent(event);
}

void OverlayPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
