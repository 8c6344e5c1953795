#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A labelled single-line field: the label above turns primary while the
// field has focus; below, a helper text or, in error, the error text and a red border.
class TextField : public QWidget
{
    Q_OBJECT

public:
    explicit TextField(const QString &label = {}, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    void setLabel(const QString &label);
    void setHelperText(const QString &text);
    // An empty text clears the error.
    void setErrorText(const QString &text);
    bool hasError() const { return !m_errorText.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSupportingText();

    QLabel *m_label;
    QLineEdit *m_edit;
    QLabel *m_supporting;
    QString m_helperText;
    QString m_errorText;
};
