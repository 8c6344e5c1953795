/*
 * Lets QTabBar paint the tabs and then draws an indicator on top, under the current tab's label.
 * The bar is as wide as the label, but never wider than the tab, and is rebuilt from the current
 * index at each paint.
 */
#include "theme/widgets/TabBar.h"

#include "theme/ThemeStyle.h"

#include <QPainter>
#include <QPainterPath>

TabBar::TabBar(QWidget *parent)
    : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
}

void TabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    const int index = currentIndex();
    if (index < 0)
        return;
    const ThemeData &theme = ThemeStyle::current();
    const QRect tab = tabRect(index);
    QFont labelFont = font();
    // The label is measured in this font, not the widget's own. If the tabs' text is styled
    // differently, the bar no longer matches its width.
    labelFont.setPixelSize(14);
    labelFont.setWeight(QFont::DemiBold);
    const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(tabText(index));
    const qreal width = std::min(tab.width(), labelWidth);
    const qreal height = ThemeData::tabIndicatorHeight;
    // QRect's bottom() is the last pixel row, so + 1 reaches the tab's lower edge.
    const QRectF bar(tab.center().x() - width / 2 + 0.5, tab.bottom() + 1 - height, width, height);

    QPainterPath indicator;
    indicator.moveTo(bar.bottomLeft());
    indicator.lineTo(bar.left(), bar.top() + height);
    // The corner circles have the bar's height as radius: a height of 3 gives circles 6 wide, of
    // which the quarter above the bar's lower edge is traced clockwise.
    indicator.arcTo(QRectF(bar.left(), bar.top(), 2 * height, 2 * height), 180, -90);
    indicator.arcTo(QRectF(bar.right() - 2 * height, bar.top(), 2 * height, 2 * height), 90, -90);
    indicator.lineTo(bar.bottomRight());
    indicator.closeSubpath();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? theme.colors.primary : theme.buttonDisabledText);
    painter.drawPath(indicator);
}
