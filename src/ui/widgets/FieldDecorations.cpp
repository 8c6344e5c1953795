/*
 * Places widgets inside a line edit by watching its events, since they belong to no layout.
 */
#include "ui/widgets/FieldDecorations.h"

#include "ui/icons/IconView.h"

#include <QEvent>
#include <QLineEdit>

FieldDecorations::FieldDecorations(QLineEdit *edit, QWidget *leading, QWidget *trailing)
    : QObject(edit)
    , m_edit(edit)
    , m_leading(leading)
    , m_trailing(trailing)
{
    edit->installEventFilter(this);
    // Widths are read once, so both widgets need their final size beforehand; a 20 px icon
    // reserves 28 px.
    edit->setTextMargins(leading->width() + 8, 0, trailing ? trailing->width() + 4 : 0, 0);
}

bool FieldDecorations::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        // In a 48 px field a 20 px icon lands at y = 14.
        m_leading->move(12, (m_edit->height() - m_leading->height()) / 2);
        if (m_trailing)
            m_trailing->move(m_edit->width() - m_trailing->width() - 6,
                             (m_edit->height() - m_trailing->height()) / 2);
    }
    // The field still has to handle the event itself.
    return false;
}

IconView *fieldIcon(MaterialIcon icon, QLineEdit *edit)
{
    auto *view = new IconView(icon, 20, edit);
    view->setFixedSize(20, 20);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}
