/*
 * Paints a rounded, themed surface inside a widget that also holds the room for its shadows. The
 * shadow extent feeds both the contents margins, which keep children off the shadow, and
 * cardRect(), which places the surface. The rendered shadow is kept between paints and renewed
 * when the shadows or the card's size change.
 */
#include "theme/widgets/Card.h"

#include "theme/ThemeStyle.h"
#include "theme/widgets/BoxShadowPainter.h"

#include <QEvent>
#include <QPainter>

Card::Card(QWidget *parent)
    : QFrame(parent)
{
    updateMargins();
}

void Card::setShadows(const QList<BoxShadow> &shadows)
{
    m_shadows = shadows;
    // Dropping the image forces a new one even when the card's size stays the same.
    m_shadowCache = QImage();
    updateMargins();
    update();
}

void Card::setPadding(int padding)
{
    m_padding = padding;
    updateMargins();
}

// Must run after each change of shadows or padding. An extent of 16 with the default padding gives
// margins of 32.
void Card::updateMargins()
{
    const int shadow = BoxShadowPainter::extent(m_shadows);
    setContentsMargins(shadow + m_padding, shadow + m_padding, shadow + m_padding,
                       shadow + m_padding);
}

QRectF Card::cardRect() const
{
    const int shadow = BoxShadowPainter::extent(m_shadows);
    return QRectF(rect()).adjusted(shadow, shadow, -shadow, -shadow);
}

void Card::paintEvent(QPaintEvent *)
{
    const ThemeData &theme = ThemeStyle::current();
    const QRectF card = cardRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_shadows.isEmpty()) {
        if (m_shadowCache.isNull() || m_shadowCacheSize != card.size().toSize()) {
            m_shadowCache = BoxShadowPainter::render(card.size(), ThemeData::cardRadius, m_shadows,
                                                     devicePixelRatioF());
            m_shadowCacheSize = card.size().toSize();
        }
        // The image already includes the extent on each side, so at (0, 0) its card area falls on
        // cardRect().
        painter.drawImage(QPointF(0, 0), m_shadowCache);
    }
    painter.setPen(QPen(theme.cardBorder, 1));
    painter.setBrush(theme.cardBackground);
    // A 1 px pen straddles its path; the half-pixel inset puts the line on whole pixels inside the
    // card.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), ThemeData::cardRadius,
                            ThemeData::cardRadius);
}

void Card::changeEvent(QEvent *event)
{
    // Colours are read from the theme at each paint, so a repaint is enough.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        update();
    QFrame::changeEvent(event);
}
