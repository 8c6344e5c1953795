/*
 * Combines a label, a line edit and a supporting line into one field. Helper and error text are
 * stored apart, and updateSupportingText() decides which one shows. Error and focus states become
 * dynamic properties for the style sheet to match; each change is followed by a repolish, because
 * Qt does not re-evaluate style rules when a property changes.
 */
#include "theme/widgets/TextField.h"

#include "theme/ThemeStyle.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TextField::TextField(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_edit(new QLineEdit(this))
    , m_supporting(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_supporting);
    // A mnemonic in the label moves the focus to the edit.
    m_label->setBuddy(m_edit);
    m_label->setVisible(!label.isEmpty());
    ThemeStyle::setVariant(m_label, QStringLiteral("fieldLabel"));
    ThemeStyle::setVariant(m_supporting, QStringLiteral("supportingText"));
    m_supporting->setWordWrap(true);
    // Watching the edit from here reports its focus changes without a subclass of QLineEdit.
    m_edit->installEventFilter(this);
    // Hides the supporting line at the start, as both texts are empty.
    updateSupportingText();
}

void TextField::setLabel(const QString &label)
{
    m_label->setText(label);
    m_label->setVisible(!label.isEmpty());
}

void TextField::setHelperText(const QString &text)
{
    m_helperText = text;
    updateSupportingText();
}

void TextField::setErrorText(const QString &text)
{
    m_errorText = text;
    // The edit and the supporting label each carry their own error property, so both need
    // updating.
    m_edit->setProperty("error", !text.isEmpty());
    ThemeStyle::repolish(m_edit);
    updateSupportingText();
}

void TextField::updateSupportingText()
{
    const bool error = !m_errorText.isEmpty();
    // The error hides the helper text without discarding it, so clearing the error brings the
    // helper back.
    m_supporting->setText(error ? m_errorText : m_helperText);
    // Reads the text just set, so it must follow that line; an empty label is hidden and takes no
    // room.
    m_supporting->setVisible(!m_supporting->text().isEmpty());
    m_supporting->setProperty("error", error);
    ThemeStyle::repolish(m_supporting);
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_label->setProperty("focused", event->type() == QEvent::FocusIn);
        ThemeStyle::repolish(m_label);
    }
    return QWidget::eventFilter(watched, event);
}
