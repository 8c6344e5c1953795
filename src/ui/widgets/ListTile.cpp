/*
 * Draws a list row as a button whose content is ordinary child widgets in a layout. The children
 * let the mouse through, so hover, press and click all reach the tile. Selection, hover and
 * keyboard focus are kept as flags, and paintEvent() turns them into a background and a focus ring
 * behind the children.
 */
#include "ui/widgets/ListTile.h"

#include "theme/ThemeStyle.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ListTile::ListTile(QWidget *leading, const QString &title, const QString &subtitle, QWidget *parent)
    : QAbstractButton(parent)
    , m_layout(new QHBoxLayout(this))
    , m_title(new QLabel(title, this))
    , m_subtitle(new QLabel(subtitle, this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    ThemeStyle::setTextStyle(m_title, TextRole::BodyLarge);
    ThemeStyle::setTextStyle(m_subtitle, TextRole::BodySmall);
    m_subtitle->setWordWrap(true);
    // A hidden label takes no room in the layout, so a tile without a subtitle centres its title.
    m_subtitle->setVisible(!subtitle.isEmpty());
    for (QLabel *label : { m_title, m_subtitle })
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_layout->setContentsMargins(16, 8, 16, 8);
    m_layout->setSpacing(16);
    if (leading) {
        // The tile takes ownership of the leading widget, whatever parent it had before.
        leading->setParent(this);
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layout->addWidget(leading, 0, Qt::AlignVCenter);
    }
    m_layout->addLayout(texts, 1);
}

void ListTile::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ListTile::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void ListTile::setSelected(bool selected)
{
    m_selected = selected;
    // The text style comes from the style sheet, so the weight must too.
    m_title->setStyleSheet(selected ? QStringLiteral("font-weight: 700;") : QString());
    update();
}

QSize ListTile::sizeHint() const
{
    const QSize hint = m_layout->sizeHint();
    // At least 56 px high: a content height of 40 gives 56, while 72 from a wrapped subtitle stays
    // 72.
    return { hint.width(), std::max(56, hint.height()) };
}

QSize ListTile::minimumSizeHint() const
{
    const QSize hint = m_layout->minimumSize();
    return { hint.width(), std::max(56, hint.height()) };
}

void ListTile::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::transparent;
    if (m_selected)
        fill = theme.colors.secondaryContainer;
    // Hover and press tint whatever lies beneath, the selection colour or the dialog background.
    // Press wins over hover: 12 % against 8 %.
    if (m_hovered || isDown())
        fill = ThemeStyle::blend(m_selected ? fill : theme.dialogBackground, theme.colors.onSurface,
                                 isDown() ? 0.12 : 0.08);
    if (fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 12, 12);
    }
    // The 2 px pen is centred on its path, so an inset of 5 puts the ring's outer edge at 4, flush
    // with the fill.
    if (hasFocus() && m_keyboardFocus) {
        painter.setPen(QPen(theme.colors.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(5, 3, -5, -3), 12, 12);
    }
}

// The flag is not reset when focus leaves; paintEvent() also asks hasFocus(), so an old value
// draws nothing.
void ListTile::focusInEvent(QFocusEvent *event)
{
    // The ring marks where the keyboard is, not where a dialog put the focus.
    m_keyboardFocus
        = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void ListTile::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ListTile::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
