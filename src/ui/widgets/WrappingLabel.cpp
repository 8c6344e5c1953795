#include "ui/widgets/WrappingLabel.h"

#include <QEvent>

WrappingLabel::WrappingLabel(QWidget *parent)
    : WrappingLabel(QString(), parent)
{ }

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

void WrappingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    const int needed = heightForWidth(width());
    if (needed > 0 && needed != minimumHeight())
        setMinimumHeight(needed);
}

void WrappingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new font or text needs a new measure at the next resize.
    if (event->type() == QEvent::FontChange)
        setMinimumHeight(0);
}
