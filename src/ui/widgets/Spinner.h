/*
 * Holds the animation state that the timer changes and the paint handler reads, at a fixed
 * preferred size of 40 by 40.
 */
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// An indeterminate circular progress indicator.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    // Degrees turned so far, from 0 to 359.
    int m_angle = 0;
    // Invalid until setColor() is called; painting then takes the palette's highlight color.
    QColor m_color;
};
