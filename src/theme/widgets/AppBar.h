#pragma once

#include <QFrame>

class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;

// The bar at the top of a screen: title on the left, actions on the right.
// Flat until content scrolls under it, then it lifts with a faint shadow.
class AppBar : public QFrame
{
    Q_OBJECT

public:
    explicit AppBar(const QString &title = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QLabel *titleLabel() const { return m_title; }
    void addLeadingWidget(QWidget *widget);
    void addActionWidget(QWidget *widget);
    void setElevated(bool elevated);
    bool isElevated() const { return m_elevated; }
    // Lifts the bar whenever `area` is scrolled away from its top.
    void followScrolling(QAbstractScrollArea *area);

private:
    QHBoxLayout *m_layout;
    QLabel *m_title;
    bool m_elevated = false;
};
