/*
 * Lets the user pick a star rating, add an optional comment and send both through a view model.
 * The widgets hold no rating or sending state of their own: clicks go to the view model, and its
 * changed signal brings every icon, text and enabled flag up to date in one place. Sending is a
 * coroutine that closes the dialog only on success, so after a failure the form stays open with
 * the comment still in it.
 */
#include "ui/help/FeedbackDialog.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "ui/help/SupportIcons.h"
#include "ui/help/SupportWidgets.h"
#include "ui/icons/IconView.h"
#include "viewmodels/support/SupportViewModels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SupportWidgets;

FeedbackDialog::FeedbackDialog(FeedbackViewModel *viewModel, QWidget *parent)
    : QDialog(parent)
    , m_viewModel(viewModel)
{
    const ThemeData &theme = ThemeStyle::current();
    setObjectName(QStringLiteral("feedbackDialog"));
    //% "Send Feedback"
    setWindowTitle(qtTrId("feedback_title"));
    setFixedWidth(400);
    // The dialog takes ownership, so the view model lives exactly as long as the widgets that read
    // it.
    viewModel->setParent(this);

    auto *titleRow = new QHBoxLayout;
    auto *icon = new IconView(MaterialIcon::Feedback, 28, this);
    icon->setColor(theme.colors.primary);
    titleRow->addWidget(icon);
    titleRow->addWidget(
        textLabel(/*% "Send Feedback" */ qtTrId("feedback_title"), TextRole::TitleLarge, this), 1);

    auto *question = new QLabel(
        /*% "How would you rate your experience?" */ qtTrId("feedback_rate_question"), this);
    question->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 500;"));
    question->setWordWrap(true);

    auto *starRow = new QHBoxLayout;
    starRow->setSpacing(4);
    starRow->addStretch(1);
    for (int n = 1; n <= FeedbackViewModel::maxRating; ++n) {
        auto *star = new QPushButton(this);
        star->setObjectName(QStringLiteral("star%1").arg(n));
        star->setFlat(true);
        star->setIconSize(QSize(36, 36));
        star->setFixedSize(44, 44);
        star->setCursor(Qt::PointingHandCursor);
        star->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"));
        // The number is captured by value, so each button keeps its own rating from 1 upwards. The
        // icon is not touched here; updateFromViewModel() draws it.
        connect(star, &QPushButton::clicked, this, [this, n] { m_viewModel->setRating(n); });
        starRow->addWidget(star);
        m_stars.append(star);
    }
    starRow->addStretch(1);

    auto *more = new QLabel(/*% "Tell us more (optional)" */ qtTrId("feedback_tell_more"), this);
    more->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 500;"));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("feedbackComment"));
    m_comment->setPlaceholderText(
        /*% "What do you like? What could be improved?" */ qtTrId("feedback_comment_placeholder"));
    m_comment->setFixedHeight(m_comment->fontMetrics().lineSpacing() * 4 + 16);
    // Cuts the end of the text once it passes the limit: 5 characters too many drop the last 5,
    // even when the paste went into the middle. setPlainText() fires textChanged again, but that
    // nested run finds the length within the limit and stops. It also puts the cursor at the
    // start, hence the move to the end.
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_comment->toPlainText();
        if (text.size() > FeedbackViewModel::maxCommentLength) {
            m_comment->setPlainText(text.left(FeedbackViewModel::maxCommentLength));
            m_comment->moveCursor(QTextCursor::End);
        }
    });

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("feedbackError"));
    m_error->setStyleSheet(QStringLiteral("color: #DC2626; font-size: 12px;"));
    m_error->setWordWrap(true);

    //% "Cancel"
    m_cancel = new QPushButton(qtTrId("cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ThemeStyle::setVariant(m_cancel, QStringLiteral("text"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    //% "Send Feedback"
    m_send = filledButton(qtTrId("feedback_send"), this);
    m_send->setObjectName(QStringLiteral("sendFeedbackButton"));
    // Keeps the button from shrinking when its text is emptied during sending.
    m_send->setMinimumWidth(150);
    // A child of the button outside any layout, so updateFromViewModel() has to place it by hand.
    m_spinner = new BusyIndicator(m_send);
    m_spinner->setFixedSize(20, 20);
    m_spinner->hide();
    connect(m_send, &QPushButton::clicked, this, [this] { launch(send()); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addLayout(titleRow);
    layout->addWidget(question);
    layout->addLayout(starRow);
    layout->addWidget(more);
    layout->addWidget(m_comment);
    layout->addWidget(m_error);
    layout->addLayout(buttons);

    // Connected last, because the slot uses all the widgets built above. The direct call then
    // gives the stars their first icons and sets the error label's visibility.
    connect(viewModel, &FeedbackViewModel::changed, this, &FeedbackDialog::updateFromViewModel);
    updateFromViewModel();
}

// Returns null without a screen. Otherwise open() returns at once, and the dialog deletes itself
// on closing, so a caller must not keep the plain pointer beyond that.
FeedbackDialog *FeedbackDialog::show(QWidget *screen)
{
    if (!screen)
        return nullptr;
    auto *viewModel = serviceLocator().get<SupportViewModels>()->feedback();
    auto *dialog = new FeedbackDialog(viewModel, screen->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void FeedbackDialog::updateFromViewModel()
{
    const ThemeData &theme = ThemeStyle::current();
    for (int i = 0; i < m_stars.size(); ++i) {
        // Stars count from 1 and the index from 0: a rating of 3 fills indexes 0, 1 and 2.
        const bool filled = m_viewModel->rating() >= i + 1;
        m_stars[i]->setIcon(
            MaterialIcons::icon(filled ? SupportIcons::star : SupportIcons::starBorder,
                                filled ? theme.colors.primary : theme.colors.outline, 36));
        m_stars[i]->setEnabled(!m_viewModel->isSending());
    }
    m_error->setText(m_viewModel->error());
    m_error->setVisible(!m_viewModel->error().isEmpty());
    const bool sending = m_viewModel->isSending();
    m_cancel->setEnabled(!sending);
    m_send->setEnabled(m_viewModel->canSend());
    m_send->setText(sending ? QString() : /*% "Send Feedback" */ qtTrId("feedback_send"));
    m_spinner->setVisible(sending);
    // Centres the 20 pixel spinner at the button's current size; a width of 150 puts it at x = 65.
    if (sending)
        m_spinner->move((m_send->width() - 20) / 2, (m_send->height() - 20) / 2);
}

QCoro::Task<> FeedbackDialog::send()
{
    // The dialog may be deleted while the request is pending, so no member may be used after the
    // await until this guard is checked. The parent is fetched beforehand for the same reason.
    QPointer<FeedbackDialog> self(this);
    QPointer<QWidget> host = parentWidget();
    const bool sent = co_await m_viewModel->submit(m_comment->toPlainText());
    if (!self || !sent)
        co_return;
    accept();
    // The notice goes on the parent because the dialog is closing; without a parent, or if it has
    // gone meanwhile, none is shown.
    if (host)
        showNotice(host, /*% "Thank you for your feedback!" */ qtTrId("feedback_thanks"),
                   0xFF059669);
}
