#pragma once

#include "ui/icons/MaterialIcon.h"

#include <QObject>

class IconView;
class QLineEdit;

// Keeps a field's icon at its left end and, when given, its button at the
// right end, both vertically centred, with the text clear of them. (A
// QLineEdit action sits where the style's padding puts it, which is off
// centre in the themed fields.) Owned by the field.
class FieldDecorations : public QObject
{
public:
    FieldDecorations(QLineEdit *edit, QWidget *leading, QWidget *trailing = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    QWidget *m_leading;
    QWidget *m_trailing;
};

// A 20-point icon for a field's left end, in the theme's colour, letting
// clicks through to the field.
IconView *fieldIcon(MaterialIcon icon, QLineEdit *edit);
