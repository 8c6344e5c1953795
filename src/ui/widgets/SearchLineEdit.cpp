/*
 * Places an icon and a clear button as child widgets over the line edit. The style sheet's padding
 * reserves their room, and resizeEvent() positions them, so the numbers in both places must change
 * together.
 */
#include "ui/widgets/SearchLineEdit.h"

#include "theme/ThemeStyle.h"
#include "ui/icons/IconView.h"

#include <QToolButton>

SearchLineEdit::SearchLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_icon(new IconView(MaterialIcon::Search, 20, this))
    , m_clear(new QToolButton(this))
{
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clear->setObjectName(QStringLiteral("clearSearchButton"));
    m_clear->setProperty("variant", QStringLiteral("clearField"));
    m_clear->setCursor(Qt::PointingHandCursor);
    // Clicking the button leaves the focus, and so the typing, in the field.
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setStyleSheet(
        QStringLiteral("QToolButton { min-width: 24px; max-width: 24px; "
                       "min-height: 24px; max-height: 24px; border-radius: 12px; "
                       "margin: 0px; }"));
    setThemedIcon(
        m_clear, MaterialIcon::Close,
        [](const ThemeData &theme) { return theme.colors.onSurfaceVariant; }, 16);
    // The field starts empty and textChanged has not fired yet.
    m_clear->hide();
    connect(m_clear, &QToolButton::clicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_clear->setVisible(!text.isEmpty()); });
    // On the left 12 + 20 px of icon leave 4 of the 36; on the right 24 + 8 px of button leave 2
    // of the 34.
    setStyleSheet(QStringLiteral("QLineEdit { padding: 8px 34px 8px 36px; } "
                                 "QLineEdit:focus { padding: 7px 33px 7px 35px; }"));
}

void SearchLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    m_icon->move(12, (height() - m_icon->sizeHint().height()) / 2);
    // In a 200 × 40 field the button lands at x = 168, y = 8.
    m_clear->move(width() - 24 - 8, (height() - 24) / 2);
}
