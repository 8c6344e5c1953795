/*
 * Draws and lays out a pill-shaped button showing an avatar, two lines of user text and an arrow.
 * Child widgets supply the icons and texts, while paintEvent() draws the pill and the avatar's
 * disc beneath them, so the paint coordinates have to match the layout's margins. Changes to the
 * texts or their visibility report a new size to the surrounding layout. The way the focus arrived
 * decides whether the outline becomes a focus ring.
 */
#include "ui/main/UserMenuChip.h"

#include "theme/ThemeStyle.h"
#include "ui/icons/IconView.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

UserMenuChip::UserMenuChip(QWidget *parent)
    : QAbstractButton(parent)
    , m_avatar(new IconView(MaterialIcon::Person, 20, this))
    , m_details(new QWidget(this))
    , m_email(new QLabel(m_details))
    , m_name(new QLabel(m_details))
    , m_expand(new IconView(MaterialIcon::ExpandMore, 20, this))
{
    setObjectName(QStringLiteral("userMenuButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the chip when the pointer enters or leaves; paintEvent() needs that for its
    // hover tint.
    setAttribute(Qt::WA_Hover);
    m_avatar->setColorPick([](const ThemeData &theme) { return theme.colors.onPrimary; });
    m_email->setObjectName(QStringLiteral("userEmailLabel"));
    m_name->setObjectName(QStringLiteral("userNameLabel"));
    ThemeStyle::setTextStyle(m_email, TextRole::LabelLarge);
    ThemeStyle::setTextStyle(m_name, TextRole::LabelSmall);
    // Mouse events pass through the children, so a press anywhere on the chip lands on the button
    // itself.
    for (QWidget *child :
         { static_cast<QWidget *>(m_avatar), m_details, static_cast<QWidget *>(m_expand) })
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *texts = new QVBoxLayout(m_details);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_email);
    texts->addWidget(m_name);

    // The avatar sits on its own coloured disc, drawn in paintEvent.
    auto *avatarHolder = new QWidget(this);
    avatarHolder->setFixedSize(32, 32);
    avatarHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatar->setParent(avatarHolder);
    // Centres the 20 px icon in the 32 px holder: (32 - 20) / 2 = 6.
    m_avatar->move(6, 6);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 8, 4);
    row->setSpacing(8);
    row->addWidget(avatarHolder);
    row->addWidget(m_details);
    row->addWidget(m_expand);
}

void UserMenuChip::setUser(const QString &email, const QString &nameLine)
{
    m_email->setText(email);
    m_name->setText(nameLine);
    updateGeometry();
}

void UserMenuChip::setDetailsVisible(bool visible)
{
    m_details->setVisible(visible);
    updateGeometry();
}

bool UserMenuChip::detailsVisible() const
{
    // Asks for the explicit hidden flag, because isVisible() would also be false while the chip's
    // window is not shown yet.
    return !m_details->isHidden();
}

QSize UserMenuChip::sizeHint() const
{
    // The size comes from the row layout the constructor installs, so it follows the texts and
    // shrinks when the details are hidden.
    return layout()->sizeHint();
}

void UserMenuChip::focusInEvent(QFocusEvent *event)
{
    // The ring marks where the keyboard is, not where the window put the focus.
    m_keyboardFocus
        = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void UserMenuChip::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = theme.colors.surfaceContainerHigh;
    if (underMouse() || isDown())
        fill = ThemeStyle::blend(fill, theme.colors.onSurface, isDown() ? 0.12 : 0.08);
    painter.setPen(hasFocus() && m_keyboardFocus ? QPen(theme.colors.primary, 2)
                                                 : QPen(theme.colors.outlineVariant, 1));
    painter.setBrush(fill);
    // The inset keeps the 2 px focus ring, half of which lies outside the path, within the widget.
    const QRectF chip = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors.primary);
    // Matches the 32 px avatar holder behind the layout's left margin of 4; a changed margin or
    // holder size has to be changed here too.
    painter.drawEllipse(QRectF(4 + 0.5, (height() - 32) / 2.0, 32, 32));
}
