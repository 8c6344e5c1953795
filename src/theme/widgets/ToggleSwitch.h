#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// An on/off switch: a pill track with a round thumb that slides and grows
// when switched on. Its text, if any, sits to the right.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    explicit ToggleSwitch(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void checkStateSet() override;
    void nextCheckState() override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    void animateTo(bool on);

    QVariantAnimation *m_animation;
    qreal m_position = 0; // 0 = off, 1 = on
    bool m_hovered = false;
};
