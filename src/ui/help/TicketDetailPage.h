/*
 * Declares an overlay page for a single ticket, created by open() for a ticket id. Sending a reply
 * is a coroutine, so a caller of sendReply() may get control back before the reply has gone out.
 */
#pragma once

#include "ui/help/SupportWidgets.h"
#include "viewmodels/support/TicketDetailViewModel.h"

#include <QCoroTask>

class BusyIndicator;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// One ticket's thread: header, messages and the reply field (or the closed
// banner).
class TicketDetailPage : public OverlayPage
{
    Q_OBJECT

public:
    explicit TicketDetailPage(TicketDetailViewModel *viewModel, QWidget *parent = nullptr);

    // TicketsPage::openTicket() tests the result for null before it connects to the page's closed
    // signal.
    static TicketDetailPage *open(QWidget *screen, const QString &ticketId);

    TicketDetailViewModel *viewModel() const { return m_viewModel; }
    QCoro::Task<> sendReply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void updateSending();
    void buildContent(const SupportTicket &ticket);
    QWidget *messageBubble(const TicketMessage &message);
    void scrollToEnd();

    TicketDetailViewModel *m_viewModel;
    QStackedWidget *m_body;
    QWidget *m_loadingView;
    QWidget *m_errorView;
    class QLabel *m_errorTitle;
    // This pointer and the four below start as null, while the five above have no initialiser and
    // hold no usable value until the constructor sets them.
    QWidget *m_content = nullptr;
    QScrollArea *m_thread = nullptr;
    QPlainTextEdit *m_reply = nullptr;
    QPushButton *m_send = nullptr;
    BusyIndicator *m_sendSpinner = nullptr;
    QString m_replyDraft;
};
