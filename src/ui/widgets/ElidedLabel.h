#pragma once

#include <QLabel>

// A one-line label that gives up width gracefully: whatever does not fit is
// cut with an ellipsis, the whole text stays in the tooltip.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
