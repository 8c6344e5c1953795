#include "ui/widgets/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QComboBox>
#include <QScrollBar>
#include <QWidget>

namespace {

// The controls whose value the wheel changes. A scroll bar is what the
// wheel is meant for, so it keeps it.
bool wheelChangesValue(const QWidget *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget);
}

} // namespace

WheelGuard::WheelGuard(QWidget *root)
    : QObject(root)
{
    setObjectName(QStringLiteral("wheelGuard"));
    watch(root);
}

void WheelGuard::install(QWidget *root)
{
    if (root && !root->findChild<WheelGuard *>(QString(), Qt::FindDirectChildrenOnly))
        new WheelGuard(root);
}

void WheelGuard::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        watch(child);
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Only the QWidget part exists yet; the control's type is asked later.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watch(child);
        break;
    case QEvent::Polish:
        // A wheel must not give the focus either, or the next turn would
        // change the value after all.
        if (auto *widget = static_cast<QWidget *>(watched);
            wheelChangesValue(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        if (auto *widget = static_cast<QWidget *>(watched);
            wheelChangesValue(widget) && !widget->hasFocus()) {
            // Ignored and filtered: the application hands the wheel on to
            // the parents, up to the scroll area.
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
