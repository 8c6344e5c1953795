/*
 * Lets the user write a support ticket and sends it through a view model. The constructor builds
 * the form and binds it: edits in the subject update the counter, and the view model's changed
 * signal runs updateFromViewModel(), which switches buttons, spinner and error box. A click on the
 * create button starts submit(), which calls validate() first and waits for the view model only if
 * both texts pass. On success the dialog closes and a notice appears on the window it belonged to;
 * on failure it stays open with the input intact.
 */
#include "ui/help/CreateTicketDialog.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "ui/help/SupportIcons.h"
#include "ui/help/SupportWidgets.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/FieldDecorations.h"
#include "viewmodels/support/SupportViewModels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SupportWidgets;

namespace {

// Makes the label for a field's error. It starts explicitly hidden, so it takes no room in the
// layout and stays hidden when the dialog is shown.
QLabel *errorLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 12px;"));
    label->setWordWrap(true);
    label->hide();
    return label;
}

// Ties visibility to the text: an empty text hides the label. validate() relies on this when it
// reads the result back from the labels.
void setError(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

CreateTicketDialog::CreateTicketDialog(CreateTicketViewModel *viewModel, QWidget *parent)
    : QDialog(parent)
    , m_viewModel(viewModel)
{
    const ThemeData &theme = ThemeStyle::current();
    setObjectName(QStringLiteral("createTicketDialog"));
    //% "Create Support Ticket"
    setWindowTitle(qtTrId("create_support_ticket"));
    setFixedWidth(500);
    // The dialog takes ownership of the view model, so both go together, and the plain m_viewModel
    // pointer stays valid for the dialog's lifetime.
    viewModel->setParent(this);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new IconView(SupportIcons::supportAgent, 28, this);
    icon->setColor(theme.colors.primary);
    titleRow->addWidget(icon);
    // Wraps: the title is longer than the dialog in some languages (Polish).
    //% "Create Support Ticket"
    QLabel *title = textLabel(qtTrId("create_support_ticket"), TextRole::TitleLarge, this);
    title->setWordWrap(true);
    titleRow->addWidget(title, 1);

    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("categoryCombo"));
    // Each item carries its category as an int next to the translated text; submit() casts that
    // int back, so the choice does not depend on language or item order.
    for (TicketCategory category : TicketCategories::all)
        m_category->addItem(TicketCategories::displayText(category), int(category));

    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("subjectField"));
    //% "Brief summary of your issue"
    m_subject->setPlaceholderText(qtTrId("subject_hint"));
    // The line edit enforces the limit itself, and updateCounter() shows the same constant.
    m_subject->setMaxLength(CreateTicketViewModel::subjectMaxLength);
    new FieldDecorations(m_subject, fieldIcon(SupportIcons::subject, m_subject));
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("subjectCounter"));
    m_counter->setStyleSheet(QStringLiteral("font-size: 12px;"));
    m_subjectError = errorLabel(this, QStringLiteral("subjectError"));
    connect(m_subject, &QLineEdit::textChanged, this, &CreateTicketDialog::updateCounter);

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("messageField"));
    //% "Describe your issue in detail..."
    m_message->setPlaceholderText(qtTrId("message_hint"));
    // Room for five lines of the current font plus 16 px: a line spacing of 20 px gives 5 * 20 +
    // 16 = 116 px.
    m_message->setFixedHeight(m_message->fontMetrics().lineSpacing() * 5 + 16);
    // The message field has no built-in length limit: cut what goes beyond.
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_message->toPlainText();
        if (text.size() > CreateTicketViewModel::messageMaxLength) {
            QTextCursor cursor = m_message->textCursor();
            // Setting the text emits textChanged again and so re-enters this handler. The text is
            // then exactly at the limit, the size test fails, and the recursion stops after one
            // round.
            m_message->setPlainText(text.left(CreateTicketViewModel::messageMaxLength));
            // Replacing the whole text loses the typing position, so the cursor is put at the end.
            cursor.movePosition(QTextCursor::End);
            m_message->setTextCursor(cursor);
        }
    });
    m_messageError = errorLabel(this, QStringLiteral("messageError"));

    m_errorBox = new QWidget(this);
    m_errorBox->setObjectName(QStringLiteral("createErrorBox"));
    m_errorBox->setAttribute(Qt::WA_StyledBackground);
    m_errorBox->setStyleSheet(
        QStringLiteral("QWidget#createErrorBox { background-color: #FEE2E2; border-radius: 8px; }"
                       "QLabel { color: #DC2626; font-size: 12px; background: transparent; }"));
    auto *errorRow = new QHBoxLayout(m_errorBox);
    errorRow->setContentsMargins(12, 8, 12, 8);
    auto *errorIcon = new IconView(SupportIcons::error, 18, m_errorBox);
    errorIcon->setColor(QColor::fromRgba(0xFFDC2626));
    //% "Failed to create ticket. Please try again."
    auto *errorText = new QLabel(qtTrId("ticket_create_failed"), m_errorBox);
    errorText->setWordWrap(true);
    errorRow->addWidget(errorIcon);
    errorRow->addWidget(errorText, 1);
    m_errorBox->hide();

    //% "Cancel"
    m_cancel = new QPushButton(qtTrId("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ThemeStyle::setVariant(m_cancel, QStringLiteral("text"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    //% "Create Ticket"
    m_create = filledButton(qtTrId("create_ticket"), this);
    m_create->setObjectName(QStringLiteral("createTicketButton"));
    m_create->setMinimumWidth(140);
    // A child of the button and in no layout, so updateFromViewModel() has to place it by hand.
    m_spinner = new BusyIndicator(m_create);
    m_spinner->setFixedSize(20, 20);
    m_spinner->hide();
    connect(m_create, &QPushButton::clicked, this, [this] { launch(submit()); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_create);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(8);
    layout->addLayout(titleRow);
    layout->addSpacing(12);
    //% "Category"
    auto *categoryLabel = textLabel(qtTrId("category"), TextRole::LabelLarge, this);
    layout->addWidget(categoryLabel);
    layout->addWidget(m_category);
    layout->addSpacing(8);
    auto *subjectHeader = new QHBoxLayout;
    //% "Subject"
    subjectHeader->addWidget(textLabel(qtTrId("subject"), TextRole::LabelLarge, this));
    subjectHeader->addStretch(1);
    subjectHeader->addWidget(m_counter);
    layout->addLayout(subjectHeader);
    layout->addWidget(m_subject);
    layout->addWidget(m_subjectError);
    layout->addSpacing(8);
    //% "Message"
    layout->addWidget(textLabel(qtTrId("message"), TextRole::LabelLarge, this));
    layout->addWidget(m_message);
    layout->addWidget(m_messageError);
    layout->addWidget(m_errorBox);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    // Connected and first called at the end, because updateFromViewModel() uses the buttons, the
    // spinner and the error box, which must exist by then.
    connect(viewModel, &CreateTicketViewModel::changed, this,
            &CreateTicketDialog::updateFromViewModel);
    // No textChanged has come for the empty field yet, so the counter needs this call to show its
    // starting value.
    updateCounter();
    updateFromViewModel();
}

// Gives null without a screen. Otherwise the dialog is parented to the screen's window and deletes
// itself on closing, so a caller that keeps the pointer should guard it.
CreateTicketDialog *CreateTicketDialog::show(QWidget *screen)
{
    if (!screen)
        return nullptr;
    auto *viewModel = serviceLocator().get<SupportViewModels>()->createTicket();
    auto *dialog = new CreateTicketDialog(viewModel, screen->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void CreateTicketDialog::updateCounter()
{
    m_counter->setText(QStringLiteral("%1/%2")
                           .arg(m_subject->text().size())
                           .arg(CreateTicketViewModel::subjectMaxLength));
}

// Derives the whole state from the view model on each change, so it can run any number of times
// and in any order.
void CreateTicketDialog::updateFromViewModel()
{
    const bool submitting = m_viewModel->isSubmitting();
    m_cancel->setEnabled(!submitting);
    // Disabled while a ticket is being sent, so a second click cannot send it twice.
    m_create->setEnabled(!submitting);
    //% "Create Ticket"
    m_create->setText(submitting ? QString() : qtTrId("create_ticket"));
    m_spinner->setVisible(submitting);
    // Centres the 20 px spinner on the button, which has lost its text meanwhile. At the minimum
    // width of 140 px, x is (140 - 20) / 2 = 60. It is worked out anew for each submission, since
    // the button may have another width by then.
    if (submitting)
        m_spinner->move((m_create->width() - 20) / 2, (m_create->height() - 20) / 2);
    m_errorBox->setVisible(m_viewModel->hasFailed());
}

// Checks both fields before answering, so the user sees both errors at once. A field that passes
// has its earlier error cleared.
bool CreateTicketDialog::validate()
{
    using S = CreateTicketViewModel::SubjectError;
    using M = CreateTicketViewModel::MessageError;
    switch (CreateTicketViewModel::validateSubject(m_subject->text())) {
    case S::Required:
        //% "Please enter a subject"
        setError(m_subjectError, qtTrId("subject_required"));
        break;
    case S::TooShort:
        //% "Subject must be at least 5 characters"
        setError(m_subjectError, qtTrId("subject_min_length"));
        break;
    case S::TooLong:
        //% "Subject must be %1 characters or less"
        setError(m_subjectError, qtTrId("subject_max_length").arg(100));
        break;
    case S::None:
        setError(m_subjectError, {});
        break;
    }
    switch (CreateTicketViewModel::validateMessage(m_message->toPlainText())) {
    case M::Required:
        //% "Please enter a message"
        setError(m_messageError, qtTrId("message_required"));
        break;
    case M::TooShort:
        //% "Message must be at least 20 characters"
        setError(m_messageError, qtTrId("message_min_length"));
        break;
    case M::None:
        setError(m_messageError, {});
        break;
    }
    // isHidden() reads the label's own flag, which setError() has just set. isVisible() would also
    // depend on the dialog being on screen.
    return m_subjectError->isHidden() && m_messageError->isHidden();
}

QCoro::Task<> CreateTicketDialog::submit()
{
    // The submitting test comes first, so a call during a running submission changes neither the
    // error labels nor the request.
    if (m_viewModel->isSubmitting() || !validate())
        co_return;
    // The dialog can be destroyed while the request is running, for example with its parent
    // window. The guard is tested after the await, before any member is touched.
    QPointer<CreateTicketDialog> self(this);
    // Taken before the await, because the notice goes to the parent window after the dialog has
    // closed, and that window may itself be gone by then.
    QPointer<QWidget> host = parentWidget();
    const auto category = TicketCategory(m_category->currentData().toInt());
    const bool created
        = co_await m_viewModel->submit(category, m_subject->text(), m_message->toPlainText());
    // The order matters: self is tested first, and a failed submission leaves the dialog open so
    // that the user can try again.
    if (!self || !created)
        co_return;
    //% "Support ticket created successfully"
    const QString notice = qtTrId("ticket_created");
    // Closes the dialog before the notice appears, so the notice is not shown behind a modal
    // dialog.
    accept();
    if (host)
        showNotice(host, notice, 0xFF059669);
}
