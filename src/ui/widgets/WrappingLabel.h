#pragma once

#include <QLabel>

// A word-wrapped label that asks for the height its wrapped lines need at the
// width it got. Layouts inside scrolling cards do not pass height-for-width
// requests through, so a plain wrapped label there keeps one line's height
// and cuts the rest off.
class WrappingLabel : public QLabel
{
public:
    explicit WrappingLabel(QWidget *parent = nullptr);
    WrappingLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
};
