/*
 * Paints the check box and radio button indicators and the buttons' focus ring, and hands the
 * other primitives on to Fusion. drawPrimitive() picks the helper, which reads its colours from
 * ThemeStyle::current() while it paints, so one style object serves successive themes.
 * pixelMetric() fixes the indicators' size for layouts, and the helpers scale their marks to the
 * rectangle they are given. polish() also queues a new layout for item views.
 */
#include "theme/ThemeProxyStyle.h"

#include "theme/ThemeStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int indicatorSize = 18;

QColor disabledColor(const ThemeData &theme)
{
    // The alpha is replaced, not multiplied, so the result is 38 % opaque whatever alpha onSurface
    // had.
    QColor color = theme.colors.onSurface;
    color.setAlphaF(0.38f);
    return color;
}

void drawCheckBox(const QStyleOption *option, QPainter *painter)
{
    const ThemeData &theme = ThemeStyle::current();
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool on = option->state & QStyle::State_On;
    const bool partial = option->state & QStyle::State_NoChange;
    const qreal width = ThemeData::checkBoxBorderWidth;
    // The pen straddles its path, so half its width comes off each side to keep the stroke inside:
    // a 1.5 px border in an 18 px rectangle follows a path from 0.75 to 17.25.
    const QRectF box = QRectF(option->rect).adjusted(width / 2, width / 2, -width / 2, -width / 2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on || partial) {
        const QColor fill = enabled ? theme.colors.primary : disabledColor(theme);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(option->rect), ThemeData::checkBoxRadius,
                                 ThemeData::checkBoxRadius);
        QPen mark(enabled ? theme.colors.onPrimary : theme.colors.surface, 2.0);
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        painter->setPen(mark);
        painter->setBrush(Qt::NoBrush);
        const QRectF r = QRectF(option->rect);
        // Tested before the tick, so a box with both states set shows the dash; at 18 px it runs
        // from 5.04 to 12.96.
        if (partial) {
            painter->drawLine(QPointF(r.left() + r.width() * 0.28, r.center().y()),
                              QPointF(r.right() - r.width() * 0.28, r.center().y()));
        } else {
            // Fractions of the rectangle keep the tick in proportion; at 18 px it goes through
            // (4.32, 9.36), (7.56, 12.6) and (13.68, 5.76).
            QPainterPath check;
            check.moveTo(r.left() + r.width() * 0.24, r.top() + r.height() * 0.52);
            check.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.70);
            check.lineTo(r.left() + r.width() * 0.76, r.top() + r.height() * 0.32);
            painter->drawPath(check);
        }
    } else {
        QPen border(enabled ? theme.checkBoxBorder : disabledColor(theme), width);
        painter->setPen(border);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box, ThemeData::checkBoxRadius, ThemeData::checkBoxRadius);
    }
    painter->restore();
}

void drawRadioButton(const QStyleOption *option, QPainter *painter)
{
    const ThemeData &theme = ThemeStyle::current();
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool on = option->state & QStyle::State_On;
    const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
    const QColor color = !enabled ? disabledColor(theme)
        : on                      ? theme.colors.primary
                                  : theme.checkBoxBorder;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 2.0));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(box);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        // In an 18 px indicator the ring's box is 16 wide, so the inset is 4.32 and the dot 7.36
        // across.
        const qreal inset = box.width() * 0.27;
        painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}

// The keyboard's mark on a button: a ring in the primary colour along the
// button's edge with a thin ring of the surface colour inside it, so it
// shows on filled, tonal and text buttons alike.
void drawButtonFocusRing(const QWidget *button, QPainter *painter)
{
    const ThemeData &theme = ThemeStyle::current();
    const QRectF outer = QRectF(button->rect()).adjusted(1, 1, -1, -1);
    // Half the height gives a pill, capped at 20 for taller buttons: a 40 px button has an outer
    // height of 38 and so a radius of 19.
    const qreal radius = qMin(outer.height() / 2, qreal(ThemeData::buttonHeight / 2));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(theme.colors.primary, 2));
    painter->drawRoundedRect(outer, radius, radius);
    painter->setPen(QPen(theme.colors.surface, 1.5));
    // 1.75 is half of each pen, 1 + 0.75, so the inner ring starts where the outer one ends; the
    // radius shrinks by the same amount to keep the curves parallel.
    painter->drawRoundedRect(outer.adjusted(1.75, 1.75, -1.75, -1.75), radius - 1.75,
                             radius - 1.75);
    painter->restore();
}

} // namespace

ThemeProxyStyle::ThemeProxyStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

void ThemeProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
        drawCheckBox(option, painter);
        return;
    case PE_IndicatorRadioButton:
        drawRadioButton(option, painter);
        return;
    case PE_FrameFocusRect:
        // Like Fusion, only where the keyboard moved the focus; Fusion's own
        // square frame ignores the buttons' rounded shapes and colours.
        if (qobject_cast<const QAbstractButton *>(widget)) {
            // Without that state a button gets no focus mark at all; Fusion's frame is skipped
            // either way.
            if (option->state & State_KeyboardFocusChange)
                drawButtonFocusRing(widget, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ThemeProxyStyle::polish(QWidget *widget)
{
    // The base goes first, and the new layout is queued so that it runs from the event loop, after
    // the polishing in progress.
    QProxyStyle::polish(widget);
    // Item views keep the row positions they laid out before the style sheet
    // gave rows their padding; without a fresh layout the rows overlap.
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        QMetaObject::invokeMethod(view, &QAbstractItemView::doItemsLayout, Qt::QueuedConnection);
}

int ThemeProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                 const QWidget *widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return indicatorSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
