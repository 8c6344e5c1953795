#pragma once

#include <QLineEdit>

class QToolButton;

// A dense search box: a search icon before the text and, while there is
// text, a clear button after it.
class SearchLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchLineEdit(QWidget *parent = nullptr);
    QToolButton *clearButton() const { return m_clear; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_icon;
    QToolButton *m_clear;
};
