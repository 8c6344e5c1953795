#pragma once

#include <QTabBar>

// Tabs with the theme's indicator: a 3 px primary bar under the current
// tab's label with rounded top corners (the style sheet draws the labels).
class TabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit TabBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
