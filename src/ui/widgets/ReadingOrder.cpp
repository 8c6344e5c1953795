/*
 * Works out a tab order from where widgets lie on screen rather than from the order of their
 * creation. tabStopsInReadingOrder() walks the tree depth first, sorting each parent's children
 * into rows, and chainTabOrder() then links such a list. Positions are read from the current
 * geometry, so layouts must have been applied first.
 */
#include "ui/widgets/ReadingOrder.h"

#include <QWidget>
#include <algorithm>

namespace {

bool isTabStop(const QWidget *widget, const QWidget *root)
{
    // A widget with a focus proxy passes its focus on, so listing it too would count one stop
    // twice.
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
        && widget->isVisibleTo(root) && !widget->focusProxy();
}

// The child widgets row by row: a child starts a new row once it lies below
// the middle of the row's first child, so controls of different heights
// centred in one row stay in that row.
QList<QWidget *> childrenInReadingOrder(const QWidget *parent)
{
    QList<QWidget *> children;
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // Child windows have positions of their own on the screen, and skipping a hidden child
        // leaves out its whole subtree.
        if (child && !child->isWindow() && !child->isHidden())
            children.append(child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    QList<QWidget *> ordered;
    ordered.reserve(children.size());
    for (qsizetype start = 0; start < children.size();) {
        const QRect first = children[start]->geometry();
        const int rowMiddle = first.top() + first.height() / 2;
        qsizetype end = start + 1;
        // With a first child at y = 0 and 40 px high, a child at y = 10 joins the row and one at y
        // = 20 starts the next.
        while (end < children.size() && children[end]->y() < rowMiddle)
            ++end;
        const auto row = children.begin();
        std::stable_sort(row + start, row + end,
                         [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
        ordered.append(children.mid(start, end - start));
        start = end;
    }
    return ordered;
}

void collectTabStops(QWidget *widget, QWidget *root, QList<QWidget *> &stops)
{
    if (isTabStop(widget, root))
        stops.append(widget);
    // A container's stops stay together, even where a neighbour's rows lie at the same height.
    for (QWidget *child : childrenInReadingOrder(widget))
        collectTabStops(child, root, stops);
}

} // namespace

QList<QWidget *> tabStopsInReadingOrder(QWidget *root)
{
    QList<QWidget *> stops;
    if (root && !root->isHidden())
        collectTabStops(root, root, stops);
    return stops;
}

void chainTabOrder(const QList<QWidget *> &widgets)
{
    // Runs front to back, as each call puts the second widget behind the first; fewer than two
    // widgets change nothing.
    for (qsizetype index = 1; index < widgets.size(); ++index)
        QWidget::setTabOrder(widgets[index - 1], widgets[index]);
}
