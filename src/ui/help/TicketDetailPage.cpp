/*
 * Shows one support ticket as a thread of message bubbles, with a reply field or, when it takes no
 * replies, a closed banner. The view model holds the ticket and the state. Its `changed` signal
 * makes rebuild pick the spinner, the error or the content, while `ticketLoaded` replaces the
 * content widget and scrolls to the end. Because the content is thrown away on each load, the
 * unsent text is carried over in m_replyDraft. The reply and send pointers are null when the
 * ticket takes no replies, so their users check them first.
 */
#include "ui/help/TicketDetailPage.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/AppBar.h"
#include "theme/widgets/BusyIndicator.h"
#include "ui/help/SupportIcons.h"
#include "ui/icons/IconView.h"
#include "viewmodels/support/SupportViewModels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

using namespace SupportWidgets;

namespace {

// Stacks the items in the middle of a new view, held there by a stretch above and below. The items
// may be created without a parent, since each is handed to the view here.
QWidget *centred(QWidget *parent, const QList<QWidget *> &items)
{
    auto *view = new QWidget(parent);
    auto *layout = new QVBoxLayout(view);
    layout->setSpacing(12);
    layout->addStretch(1);
    for (QWidget *item : items) {
        item->setParent(view);
        layout->addWidget(item, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return view;
}

} // namespace

// The view model has to be valid: it is used at once and becomes a child of the page. The closing
// rebuild call shows its present state, so the page has a view before the first signal arrives.
TicketDetailPage::TicketDetailPage(TicketDetailViewModel *viewModel, QWidget *parent)
    : OverlayPage(/*% "Ticket Details" */ qtTrId("ticket_details"), parent)
    , m_viewModel(viewModel)
{
    setObjectName(QStringLiteral("ticketDetailPage"));
    // The page owns the view model from here on, so closing the page destroys both.
    viewModel->setParent(this);

    addRefreshAction([this] { launch(m_viewModel->loadTicket()); });

    m_body = new QStackedWidget(this);
    m_loadingView = centred(m_body, { new BusyIndicator });
    auto *errorIcon = new IconView(SupportIcons::error, 48);
    errorIcon->setColor(QColor::fromRgba(0xFFDC2626));
    m_errorTitle = textLabel(QString(), TextRole::TitleMedium, nullptr);
    m_errorTitle->setObjectName(QStringLiteral("errorTitle"));
    //% "Retry"
    auto *retry = new QPushButton(qtTrId("retry"));
    retry->setObjectName(QStringLiteral("retryButton"));
    ThemeStyle::setVariant(retry, QStringLiteral("outlined"));
    connect(retry, &QPushButton::clicked, this, [this] { launch(m_viewModel->loadTicket()); });
    m_errorView = centred(m_body, { errorIcon, m_errorTitle, retry });
    m_body->addWidget(m_loadingView);
    m_body->addWidget(m_errorView);
    contentLayout()->addWidget(m_body, 1);

    connect(viewModel, &TicketDetailViewModel::changed, this, &TicketDetailPage::rebuild);
    // After the next frame, so the thread has its final height.
    connect(viewModel, &TicketDetailViewModel::ticketLoaded, this, [this] {
        // Keeps what the user has typed before buildContent drops the old field; the new one is
        // filled from the draft. Pressing refresh halfway through a reply therefore does not lose
        // it.
        if (m_reply)
            m_replyDraft = m_reply->toPlainText();
        buildContent(*m_viewModel->ticket());
        // The new button is created in its idle look, so a reply still on its way has to be shown
        // on it again.
        updateSending();
        QTimer::singleShot(0, this, &TicketDetailPage::scrollToEnd);
    });
    rebuild();
}

// Returns null without a screen. The page is built and connected before loading starts, so the
// signals of that load reach it. It is parented to the window and covers the whole of it, not just
// the calling screen.
TicketDetailPage *TicketDetailPage::open(QWidget *screen, const QString &ticketId)
{
    if (!screen)
        return nullptr;
    auto *viewModel = serviceLocator().get<SupportViewModels>()->ticketDetail(ticketId);
    auto *page = new TicketDetailPage(viewModel, screen->window());
    page->showOver(screen->window());
    launch(viewModel->loadTicket());
    return page;
}

// Brings the title and the visible view in line with the view model's state. The ticket may be
// absent while loading or after a failure, so it is dereferenced only once the switch has let
// Loaded through.
void TicketDetailPage::rebuild()
{
    const auto &ticket = m_viewModel->ticket();
    //% "Ticket #"
    appBar()->setTitle(ticket ? qtTrId("ticket_number") + ticket->ticketNumber
                              : /*% "Ticket Details" */ qtTrId("ticket_details"));
    switch (m_viewModel->state()) {
    case TicketDetailViewModel::State::Loading:
        // While a reply is being sent, the thread stays in view instead of giving way to the
        // spinner; the send button shows the progress.
        if (!m_viewModel->isSending())
            m_body->setCurrentWidget(m_loadingView);
        return;
    case TicketDetailViewModel::State::NotFound:
    case TicketDetailViewModel::State::Failed:
        m_errorTitle->setText(m_viewModel->state() == TicketDetailViewModel::State::NotFound
                                  ? /*% "Ticket not found" */ qtTrId("ticket_not_found")
                                  : /*% "Failed to load ticket" */ qtTrId("failed_load_ticket"));
        // NotFound and Failed share this view and its retry button; only the title differs.
        m_body->setCurrentWidget(m_errorView);
        return;
    case TicketDetailViewModel::State::Loaded:
        break;
    }
    // Builds the thread only if there is none yet. Later versions of the ticket are drawn by the
    // ticketLoaded handler, so a plain state change keeps the field and the scroll position.
    if (!m_content)
        buildContent(*ticket);
    m_body->setCurrentWidget(m_content);
    updateSending();
}

// Builds the whole ticket view anew from `ticket` and makes it the current page of the stack. The
// previous view is taken out first, so the stack holds one content widget at a time.
void TicketDetailPage::buildContent(const SupportTicket &ticket)
{
    const ThemeData &theme = ThemeStyle::current();
    if (m_content) {
        m_body->removeWidget(m_content);
        // Deleting later lets a handler that is still running on one of the old widgets finish
        // before they go.
        m_content->deleteLater();
    }
    // These pointed into the view just discarded. They are set again only if the ticket can be
    // replied to; otherwise they stay null, which sendReply, updateSending and the ticketLoaded
    // handler test for.
    m_reply = nullptr;
    m_send = nullptr;
    m_content = new QWidget(m_body);
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Header: subject and status, then category, priority and creation time.
    auto *header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("ticketHeader"));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(16, 12, 16, 12);
    auto *titleRow = new QHBoxLayout;
    auto *subject = textLabel(ticket.subject, TextRole::TitleMedium, header);
    subject->setWordWrap(true);
    // The subject takes the spare width and wraps, while the status badge stays at the top right
    // beside its first line.
    titleRow->addWidget(subject, 1);
    titleRow->addWidget(badge(TicketStatuses::displayText(ticket.status),
                              resolve(TicketStatuses::color(ticket.status), theme), header, 12),
                        0, Qt::AlignTop);
    headerLayout->addLayout(titleRow);
    auto *infoRow = new QHBoxLayout;
    infoRow->setSpacing(24);
    const QColor infoColor = theme.colors.onSurfaceVariant;
    const QDate today = QDate::currentDate();
    infoRow->addWidget(infoItem(SupportIcons::category,
                                TicketCategories::displayText(ticket.category), infoColor, header));
    infoRow->addWidget(infoItem(SupportIcons::flag, TicketPriorities::displayText(ticket.priority),
                                infoColor, header));
    infoRow->addWidget(
        infoItem(SupportIcons::schedule,
                 /*% "Created" */ qtTrId("created") + QLatin1Char(' ')
                     + TicketDates::formatDateTime(ticket.createdAt, today,
                                                   /*% "Today at" */ qtTrId("today_at"),
                                                   /*% "Yesterday at" */ qtTrId("yesterday_at")),
                 infoColor, header));
    infoRow->addStretch(1);
    headerLayout->addLayout(infoRow);
    layout->addWidget(header);
    auto *divider = new QFrame(m_content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors.outlineVariant.name()));
    layout->addWidget(divider);

    // The messages, oldest first.
    m_thread = new QScrollArea(m_content);
    m_thread->setObjectName(QStringLiteral("thread"));
    // The thread takes the width of the viewport, so long messages wrap; the horizontal scroll bar
    // is off.
    m_thread->setWidgetResizable(true);
    m_thread->setFrameShape(QFrame::NoFrame);
    m_thread->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *messages = new QWidget;
    auto *messageLayout = new QVBoxLayout(messages);
    messageLayout->setContentsMargins(16, 16, 16, 16);
    messageLayout->setSpacing(16);
    for (const TicketMessage &message : ticket.messages)
        messageLayout->addWidget(messageBubble(message));
    // Keeps a short thread at the top instead of spreading its bubbles over the height.
    messageLayout->addStretch(1);
    // The scroll area takes ownership of `messages`, which was created without a parent.
    m_thread->setWidget(messages);
    layout->addWidget(m_thread, 1);

    if (ticket.canReply()) {
        auto *replyBar = new QWidget(m_content);
        replyBar->setObjectName(QStringLiteral("replySection"));
        auto *row = new QHBoxLayout(replyBar);
        row->setContentsMargins(16, 8, 16, 12);
        m_reply = new QPlainTextEdit(replyBar);
        m_reply->setObjectName(QStringLiteral("replyField"));
        //% "Type your reply..."
        m_reply->setPlaceholderText(qtTrId("type_reply"));
        // Restores the text saved from the previous field. It is set before textChanged is
        // connected, so the restore does not run the length check.
        m_reply->setPlainText(m_replyDraft);
        const int line = m_reply->fontMetrics().lineSpacing();
        m_reply->setMinimumHeight(line + 18);
        m_reply->setMaximumHeight(line * 3 + 18);
        m_reply->setFixedHeight(line * 2 + 18);
        // Routes the field's key presses through eventFilter, where Enter is turned into sending.
        m_reply->installEventFilter(this);
        // Cuts text beyond the limit, pasted text included. setPlainText emits textChanged again,
        // but the second pass finds exactly maxReplyLength characters, which is not over the
        // limit, and stops.
        connect(m_reply, &QPlainTextEdit::textChanged, this, [this] {
            const QString text = m_reply->toPlainText();
            if (text.size() > TicketDetailViewModel::maxReplyLength)
                m_reply->setPlainText(text.left(TicketDetailViewModel::maxReplyLength));
        });
        //% "Send"
        m_send = filledButton(qtTrId("send"), replyBar);
        m_send->setObjectName(QStringLiteral("sendButton"));
        m_send->setIcon(MaterialIcons::icon(SupportIcons::send, theme.colors.onPrimary, 18));
        m_send->setMinimumWidth(120);
        // The spinner is a child of the button and in no layout; updateSending shows it and sets
        // its position.
        m_sendSpinner = new BusyIndicator(m_send);
        m_sendSpinner->setFixedSize(18, 18);
        m_sendSpinner->hide();
        connect(m_send, &QPushButton::clicked, this, [this] { launch(sendReply()); });
        row->addWidget(m_reply, 1);
        row->addWidget(m_send, 0, Qt::AlignBottom);
        layout->addWidget(replyBar);
    } else {
        auto *closed = new QWidget(m_content);
        closed->setObjectName(QStringLiteral("closedBanner"));
        closed->setAttribute(Qt::WA_StyledBackground);
        // Selecting by object name keeps the background on the banner itself and off the icon and
        // label inside it.
        closed->setStyleSheet(QStringLiteral("QWidget#closedBanner { background-color: %1; }")
                                  .arg(theme.colors.surfaceContainerLow.name()));
        auto *row = new QHBoxLayout(closed);
        row->setContentsMargins(16, 16, 16, 16);
        row->addStretch(1);
        row->addWidget(new IconView(MaterialIcon::Lock, 20, closed));
        //% "This ticket is closed and cannot receive replies"
        auto *text = new QLabel(qtTrId("ticket_closed_message"), closed);
        text->setStyleSheet(QStringLiteral("font-size: 14px;"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text);
        row->addStretch(1);
        layout->addWidget(closed);
    }
    m_body->addWidget(m_content);
    // Selecting the view here lets the ticketLoaded handler show a new thread without calling
    // rebuild.
    m_body->setCurrentWidget(m_content);
}

// Returns one row of the thread without a parent; adding it to the message layout gives it one.
// Support messages sit on the left with the avatar first, the user's on the right with the avatar
// last, and a stretch fills the opposite side.
QWidget *TicketDetailPage::messageBubble(const TicketMessage &message)
{
    const ThemeData &theme = ThemeStyle::current();
    const bool support = message.isFromSupport();
    auto *row = new QWidget;
    row->setObjectName(support ? QStringLiteral("supportMessage") : QStringLiteral("userMessage"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);

    const QColor avatarColor = support ? theme.colors.primary : theme.colors.onSurfaceVariant;
    // A box of 36 with a radius of 18 makes the avatar a circle.
    auto *avatar = iconBadge(
        support ? SupportIcons::supportAgent : MaterialIcon::Person, avatarColor,
        support ? withAlpha(theme.colors.primary, 0.1) : theme.colors.surfaceContainerHigh, 20, 36,
        18, row);

    auto *bubble = new QFrame(row);
    bubble->setObjectName(QStringLiteral("bubble"));
    // The user's bubble is edged: its fill is close to the page's.
    bubble->setStyleSheet(
        QStringLiteral(
            "QFrame#bubble { background-color: %1; border-radius: 12px; border: 1px solid %2; }")
            .arg(ThemeStyle::css(support ? withAlpha(theme.colors.primaryContainer, 0.3)
                                         : theme.colors.surfaceContainerLow),
                 ThemeStyle::css(support ? withAlpha(theme.colors.primaryContainer, 0.0)
                                         : theme.colors.outlineVariant)));
    // At most 70 % of the window's width.
    const int maxBubble = std::max(240, int(window()->width() * 0.7));
    // A window 1000 px wide allows 700 px. One of 300 px would allow 210, so the floor of 240
    // applies.
    bubble->setMaximumWidth(maxBubble);
    auto *bubbleLayout = new QVBoxLayout(bubble);
    bubbleLayout->setContentsMargins(12, 10, 12, 10);
    bubbleLayout->setSpacing(6);
    auto *headerRow = new QHBoxLayout;
    // The label stands in when the message carries no sender name at all; a name that is present
    // is shown as it is, even if empty.
    const QString name = message.senderName.value_or(
        support ? /*% "Support" */ qtTrId("support_label") : /*% "You" */ qtTrId("you_label"));
    auto *sender = new QLabel(name, bubble);
    sender->setObjectName(QStringLiteral("senderName"));
    sender->setStyleSheet(
        QStringLiteral("font-weight: 600; font-size: 13px; color: %1;")
            .arg(ThemeStyle::css(support ? theme.colors.primary : theme.colors.onSurface)));
    headerRow->addWidget(sender);
    if (support)
        headerRow->addWidget(
            badge(/*% "Support" */ qtTrId("support_label"), theme.colors.primary, bubble, 10));
    headerRow->addStretch(1);
    bubbleLayout->addLayout(headerRow);
    auto *content = new QLabel(message.content, bubble);
    content->setObjectName(QStringLiteral("messageContent"));
    content->setWordWrap(true);
    // Shows the message character for character, so text that looks like markup is not interpreted
    // as rich text.
    content->setTextFormat(Qt::PlainText);
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ThemeStyle::setTextStyle(content, TextRole::BodyMedium);
    // A wrapped label asks for little width: give it its text's width, up to the bubble's limit.
    int textWidth = 0;
    const QFontMetrics metrics(
        ThemeStyle::current().text.style(TextRole::BodyMedium).font(content->font()));
    // The longest line decides the width, with 4 px to spare. The cap takes off the bubble's side
    // margins of 12 + 12: in a bubble limited to 700 px, a line of 100 px asks for 104, and one of
    // 900 px gets 676 and wraps.
    for (const QString &line : message.content.split(QLatin1Char('\n')))
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + 4);
    content->setMinimumWidth(std::min(textWidth, maxBubble - 24));
    bubbleLayout->addWidget(content);
    auto *time
        = new QLabel(TicketDates::formatDateTime(message.createdAt, QDate::currentDate(),
                                                 /*% "Today at" */ qtTrId("today_at"),
                                                 /*% "Yesterday at" */ qtTrId("yesterday_at")),
                     bubble);
    time->setStyleSheet(
        QStringLiteral("font-size: 11px; color: %1;").arg(ThemeStyle::css(theme.colors.outline)));
    bubbleLayout->addWidget(time);

    if (support) {
        rowLayout->addWidget(avatar, 0, Qt::AlignTop);
        rowLayout->addWidget(bubble);
        rowLayout->addStretch(1);
    } else {
        rowLayout->addStretch(1);
        rowLayout->addWidget(bubble);
        rowLayout->addWidget(avatar, 0, Qt::AlignTop);
    }
    return row;
}

// Glides from the present position to the bottom, as an animation without a start value begins at
// the current one. The maximum is read once at the start, so the layout must already be done;
// hence the zero timer at the call. The animation deletes itself when it stops.
void TicketDetailPage::scrollToEnd()
{
    if (!m_thread)
        return;
    QScrollBar *bar = m_thread->verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(bar->maximum());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Shows on the send button whether a reply is on its way. Does nothing when the ticket has no
// reply bar. The button stays enabled meanwhile, since sendReply turns away a second call.
void TicketDetailPage::updateSending()
{
    if (!m_send)
        return;
    const bool sending = m_viewModel->isSending();
    // The leading spaces leave room for the spinner, which covers the pixels from 12 to 30.
    m_send->setText(sending ? QStringLiteral("      ") + (/*% "Sending..." */ qtTrId("sending"))
                            : /*% "Send" */ qtTrId("send"));
    m_sendSpinner->setVisible(sending);
    // Centres the 18 px spinner by the button's preferred height: a height of 40 puts it at y =
    // 11.
    m_sendSpinner->move(12, (m_send->sizeHint().height() - 18) / 2);
}

bool TicketDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter sends, Shift+Enter starts a new line.
    if (watched == m_reply && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & Qt::ShiftModifier)) {
            launch(sendReply());
            // Reporting the key as handled keeps the editor from adding a line break after the
            // reply is sent. Both the main Enter key and the one on the keypad count.
            return true;
        }
    }
    // The base class watches the host's size through this same filter, so what is not handled here
    // has to reach it.
    return OverlayPage::eventFilter(watched, event);
}

// Sends the text of the reply field and reports the result in a notice. Both the button and Enter
// lead here, and a call made while a reply is still being sent returns at once.
QCoro::Task<> TicketDetailPage::sendReply()
{
    if (!m_reply || m_viewModel->isSending())
        co_return;
    // The page may be closed, and so deleted, while the reply is being sent. After the wait,
    // `self` has to be tested before any member is touched.
    QPointer<TicketDetailPage> self(this);
    const QString text = m_reply->toPlainText();
    // Saved before the wait, so the text survives if the view is rebuilt or the sending fails.
    m_replyDraft = text;
    updateSending();
    const auto outcome = co_await m_viewModel->sendReply(text);
    if (!self)
        co_return;
    // The draft is cleared along with the field, or the next rebuild would bring the sent text
    // back. The field is tested again because a load during the wait may have replaced it or left
    // none. Outcomes other than Sent and Failed give no notice.
    if (outcome == TicketDetailViewModel::ReplyOutcome::Sent) {
        m_replyDraft.clear();
        if (m_reply)
            m_reply->clear();
        //% "Reply sent successfully"
        showNotice(this, qtTrId("reply_sent"), 0xFF059669);
    } else if (outcome == TicketDetailViewModel::ReplyOutcome::Failed) {
        //% "Failed to send reply"
        showNotice(this, qtTrId("failed_send_reply"), 0xFFDC2626);
    }
    updateSending();
}
