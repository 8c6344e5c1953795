/*
 * Declares a single-choice control that paints itself and has no child widgets. State is the list
 * of labels plus three indices into it, for selection, hover and press. Reading goes through the
 * property, and changes to it are announced by one signal.
 */
#pragma once

#include <QStringList>
#include <QWidget>

// A row of mutually exclusive choices in one pill: the selected segment sits
// on the secondary container with a check mark, the others are transparent.
class SegmentedButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(
        int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit SegmentedButton(const QStringList &segments = {}, QWidget *parent = nullptr);

    void setSegments(const QStringList &segments);
    QStringList segments() const { return m_segments; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    QSize sizeHint() const override;
    // Equal to the hint, so layouts do not squeeze the labels.
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // Emitted after the new index is stored, whether code, mouse or keyboard chose it; -1 means
    // cleared.
    void selectedIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;
    QRectF segmentRect(int index) const;
    int segmentAt(const QPointF &position) const;

    QStringList m_segments;
    int m_selected = -1;
    int m_hovered = -1;
    // Set from press to release, so the two ends of a click can be compared.
    int m_pressed = -1;
};
