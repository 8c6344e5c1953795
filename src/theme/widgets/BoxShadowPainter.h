#pragma once

#include "theme/ThemeData.h"

#include <QImage>
#include <QList>
#include <QRectF>

class QPainter;

// Soft shadows of a rounded rectangle, the way a design tool specifies them
// (colour, offset, blur radius). Style sheets and QGraphicsDropShadowEffect
// cannot stack several, so they are rendered into an image.
namespace BoxShadowPainter {

// How far the shadows reach beyond the rectangle on each side.
int extent(const QList<BoxShadow> &shadows);
// An image the size of `rect` grown by extent(), with `rect` at (extent, extent).
QImage render(const QSizeF &size, qreal radius, const QList<BoxShadow> &shadows,
              qreal devicePixelRatio);
void paint(QPainter &painter, const QRectF &rect, qreal radius, const QList<BoxShadow> &shadows);

} // namespace BoxShadowPainter
