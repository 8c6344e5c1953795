/*
 * Draws a ring with an arc over it, either for a known fraction or turning while busy. m_value
 * decides the mode: below zero the animation feeds m_angle and requests repaints, otherwise it is
 * stopped. The show and hide events start and stop it too, so a hidden indicator does not keep
 * animating.
 */
#include "theme/widgets/BusyIndicator.h"

#include "theme/ThemeStyle.h"

#include <QPainter>
#include <QVariantAnimation>

BusyIndicator::BusyIndicator(QWidget *parent)
    : QWidget(parent)
    , m_spin(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(1200);
    // A loop count of -1 repeats until stop() is called.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
        m_angle = angle.toReal();
        update();
    });
}

void BusyIndicator::setValue(qreal value)
{
    // Negative input is stored as exactly -1 and large input is capped, so -5 becomes -1 and 1.7
    // becomes 1.
    m_value = value < 0 ? -1 : std::min<qreal>(value, 1.0);
    // While hidden, busy mode is only recorded here; showEvent() starts the spin later.
    if (m_value >= 0)
        m_spin->stop();
    else if (isVisible())
        m_spin->start();
    update();
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    if (m_value < 0)
        m_spin->start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    m_spin->stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    constexpr qreal stroke = 4;
    // The pen is centred on the circle, so half the stroke falls outside it. A 40 pixel widget
    // gets a 36 pixel circle inset by 2.
    const qreal side = std::min(width(), height()) - stroke;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = theme.progressTrack;
    if (m_color.isValid()) {
        track = m_color;
        track.setAlphaF(0.3);
    }
    painter.setPen(QPen(track, stroke));
    painter.drawEllipse(circle);

    // Negative spans run clockwise: a value of 0.25 gives -1440, a quarter turn from the top.
    // While busy, the arc spans 100 degrees and its start moves clockwise as m_angle grows.
    QPen arc(m_color.isValid() ? m_color : theme.colors.primary, stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt angles are in 1/16 degree, counter-clockwise from three o'clock.
    if (m_value >= 0)
        painter.drawArc(circle, 90 * 16, -int(m_value * 360 * 16));
    else
        painter.drawArc(circle, int((90 - m_angle) * 16), -100 * 16);
}
