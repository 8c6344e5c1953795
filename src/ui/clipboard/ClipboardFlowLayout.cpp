/*
 * Flows items into lines of varying height. heightForWidth and setGeometry share one routine,
 * arrange, so the measured height and the real placement follow the same rules; only setGeometry
 * moves items. Hidden items take no room, and the layout owns its item objects until takeAt hands
 * them back.
 */
#include "ui/clipboard/ClipboardFlowLayout.h"

#include <QWidget>

ClipboardFlowLayout::ClipboardFlowLayout(QWidget *parent, int spacing)
    : QLayout(parent)
    , m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// The base destructor can no longer reach this class's takeAt, so the items are freed here.
// Deleting a widget's item leaves the widget itself to its parent.
ClipboardFlowLayout::~ClipboardFlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ClipboardFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ClipboardFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *ClipboardFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ClipboardFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ClipboardFlowLayout::minimumSize() const
{
    // The widest and the tallest single item decide this, not a sum, since items can wrap.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ClipboardFlowLayout::sizeHint() const
{
    return minimumSize();
}

void ClipboardFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ClipboardFlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    const auto newLine = [&] {
        if (x == area.x())
            return;
        x = area.x();
        y += lineHeight + m_gap;
        lineHeight = 0;
    };
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const bool fullWidth = item->widget()
            && (item->widget()->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
        if (fullWidth) {
            newLine();
            const int height = item->hasHeightForWidth() ? item->heightForWidth(area.width())
                                                         : item->sizeHint().height();
            if (apply)
                item->setGeometry(QRect(x, y, area.width(), height));
            y += height + m_gap;
            continue;
        }
        QSize size = item->sizeHint();
        size.setWidth(qMin(size.width(), area.width()));
        // right() is x + width - 1, hence the + 1. With width 200 and gap 8, items 100 and 80 wide
        // end at 188 and share a line; a third of 90 would start at 196, so it wraps.
        if (x > area.x() && x + size.width() > area.right() + 1)
            newLine();
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_gap;
        lineHeight = qMax(lineHeight, size.height());
    }
    // After a full-width item, y already includes a gap that nothing follows. With no items and no
    // margins the height comes out negative, and qMax turns it into 0.
    const int bottom = x == area.x() ? y - m_gap : y + lineHeight;
    const QMargins margins = contentsMargins();
    return qMax(0, bottom - rect.y()) + margins.bottom();
}
