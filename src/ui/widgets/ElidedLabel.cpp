/*
 * Elides the text afresh at each repaint to fit the current width, so text() stays whole and only
 * the drawn string is cut.
 */
#include "ui/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for the ellipsis plus 4 px; the full text width would stop layouts from narrowing the
    // label.
    return { fontMetrics().horizontalAdvance(QStringLiteral("…")) + 4,
             QLabel::minimumSizeHint().height() };
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    // Text that fits needs no tooltip.
    setToolTip(shown == text() ? QString() : text());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown, foregroundRole());
}
