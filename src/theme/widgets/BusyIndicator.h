#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// The circular progress indicator: a turning primary arc on the progress
// track while busy, or a fixed arc for a known fraction.
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget *parent = nullptr);

    // A value in [0, 1] shows that fraction; a negative value means busy without a known end.
    void setValue(qreal value);
    qreal value() const { return m_value; }
    // Draws in `color` (its track faint) instead of the theme's primary, for
    // spinners on coloured buttons; an invalid colour restores the theme's.
    void setColor(const QColor &color);

    QSize sizeHint() const override { return { 40, 40 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_spin;
    qreal m_value = -1;
    qreal m_angle = 0;
    QColor m_color;
};
