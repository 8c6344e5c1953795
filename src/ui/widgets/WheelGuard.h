#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel for scrolling a form: over a drop-down, a spin box or
// a slider that does not have the focus, the wheel scrolls whatever holds the
// control instead of changing its value where the user does not look. A
// control the user has focused still takes the wheel. Guards the whole
// subtree of the widget it is installed on, controls added later included.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // The guard lives as long as `root`; installing twice changes nothing.
    static void install(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelGuard(QWidget *root);
    void watch(QWidget *widget);
};
