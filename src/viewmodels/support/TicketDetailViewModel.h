#pragma once

#include "viewmodels/support/SupportTicket.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class BackendApiClient;

// One ticket's thread and the reply to it.
class TicketDetailViewModel : public QObject
{
    Q_OBJECT

public:
    enum class State { Loading, Loaded, NotFound, Failed };
    enum class ReplyOutcome { Ignored, Sent, Failed };

    static constexpr int maxReplyLength = 5000;

    TicketDetailViewModel(BackendApiClient *client, QString ticketId, QObject *parent = nullptr);

    State state() const { return m_state; }
    const std::optional<SupportTicket> &ticket() const { return m_ticket; }
    bool isSending() const { return m_sending; }

    QCoro::Task<> loadTicket();
    // Sends the trimmed text; nothing is sent when it is empty or a reply is
    // already on its way. After a sent reply the ticket is reloaded.
    QCoro::Task<ReplyOutcome> sendReply(QString text);

    void setTicket(SupportTicket ticket);

Q_SIGNALS:
    void changed();
    // The thread was (re)loaded; the screen scrolls to its end.
    void ticketLoaded();

private:
    BackendApiClient *m_client;
    QString m_ticketId;
    State m_state = State::Loading;
    std::optional<SupportTicket> m_ticket;
    bool m_sending = false;
};
