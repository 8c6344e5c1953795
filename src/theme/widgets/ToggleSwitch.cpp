/*
 * Draws a sliding switch with an optional label on top of QAbstractButton, which supplies the
 * checked state and click handling. m_position runs from 0 (off) to 1 (on) and sets the thumb's
 * place and size, while the colours follow isChecked() directly. A click goes through
 * nextCheckState(), which animates the position; setting the state from code goes through
 * checkStateSet(), which jumps. Theme values are read at each paint.
 */
#include "theme/widgets/ToggleSwitch.h"

#include "theme/ThemeStyle.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int trackWidth = 52;
constexpr int trackHeight = 32;
constexpr int textGap = 12;
constexpr int offThumb = 16;
constexpr int onThumb = 24;
} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : ToggleSwitch(QString(), parent)
{ }

ToggleSwitch::ToggleSwitch(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
    , m_animation(new QVariantAnimation(this))
{
    setText(text);
    // setChecked() has no effect on a button that is not checkable.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(150);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The animation drives painting through this value alone; each step stores it and asks for
        // a repaint.
        m_position = value.toReal();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const
{
    const QFont label = ThemeStyle::current().text.style(TextRole::BodyMedium).font(font());
    const int textWidth
        = text().isEmpty() ? 0 : textGap + QFontMetrics(label).horizontalAdvance(text());
    // The 2 px are a margin of 1 around the track. A label 60 wide gives 52 + 12 + 60 + 2 = 126 by
    // 34.
    return { trackWidth + textWidth + 2, trackHeight + 2 };
}

void ToggleSwitch::checkStateSet()
{
    // Set from code: jump, no animation.
    m_animation->stop();
    m_position = isChecked() ? 1.0 : 0.0;
    update();
}

void ToggleSwitch::nextCheckState()
{
    setChecked(!isChecked());
    // Must come after setChecked(): checkStateSet() stops the animation, so the reverse order
    // could end the slide as it starts.
    animateTo(isChecked());
}

// Runs the full travel towards the new state, so it expects the state to have just flipped.
void ToggleSwitch::animateTo(bool on)
{
    m_animation->stop();
    m_animation->setStartValue(on ? 0.0 : 1.0);
    m_animation->setEndValue(on ? 1.0 : 0.0);
    m_animation->start();
}

bool ToggleSwitch::hitButton(const QPoint &position) const
{
    // The label counts as part of the button, so clicking the text toggles too.
    return rect().contains(position);
}

void ToggleSwitch::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToggleSwitch::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToggleSwitch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    const ColorScheme &c = theme.colors;
    const bool enabled = isEnabled();
    const bool on = isChecked();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(enabled ? 1.0 : 0.38);

    const QRectF track(1, 1, trackWidth, trackHeight);
    const qreal radius = trackHeight / 2.0;
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.primaryContainer);
        painter.drawRoundedRect(track, radius, radius);
    } else {
        painter.setPen(QPen(theme.switchOutlineOff, 2));
        painter.setBrush(theme.switchTrackOff);
        // The 2 px outline is centred on its path; moving it in by 1 makes its outer edge match
        // the borderless track of the on state.
        painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    // The thumb grows as it slides: 16 when off, 20 halfway, 24 when on.
    const qreal diameter = offThumb + (onThumb - offThumb) * m_position;
    const qreal left = track.left() + radius;
    const qreal right = track.right() - radius;
    // The centre stays one track radius from either end, so it travels from x 17 to x 37 and
    // passes 27 halfway.
    const QPointF centre(left + (right - left) * m_position, track.center().y());
    // Where the keyboard is, as the buttons show it: a ring along the track
    // and a stronger halo round the thumb.
    const bool keyboardFocus
        = hasFocus() && enabled && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (keyboardFocus) {
        painter.setPen(QPen(c.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    // Drawn before the thumb, so the halo shows around it and not over it. Keyboard focus takes
    // precedence over hover in colour and strength.
    if ((m_hovered || keyboardFocus) && enabled) {
        QColor halo = on || keyboardFocus ? c.primary : c.onSurface;
        halo.setAlphaF(keyboardFocus ? 0.16f : 0.08f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, 20, 20);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? c.primary : theme.switchThumbOff);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);

    if (!text().isEmpty()) {
        const TextStyle &style = theme.text.style(TextRole::BodyMedium);
        // The label dims through its own colour. Left at the reduced opacity, a disabled label
        // would be dimmed twice, to about 0.14.
        painter.setOpacity(1.0);
        painter.setFont(style.font(font()));
        QColor color = style.color;
        if (!enabled)
            color.setAlphaF(0.38f);
        painter.setPen(color);
        // Starts at 53 + 12 = 65 and takes the rest of the widget's width, matching the gap
        // counted in sizeHint().
        painter.drawText(
            QRectF(track.right() + textGap, 0, width() - track.right() - textGap, height()),
            Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}
