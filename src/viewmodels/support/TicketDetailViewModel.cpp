/*
 * Loads one ticket, sends replies to it and announces state changes through changed(). After a
 * successful reply sendReply() waits for loadTicket(), so m_sending stays true until the reload
 * has ended. Both coroutines keep their result in locals and write members after checking that the
 * object still exists.
 */
#include "viewmodels/support/TicketDetailViewModel.h"

#include "backend/BackendApiClient.h"

#include <QPointer>

TicketDetailViewModel::TicketDetailViewModel(BackendApiClient *client, QString ticketId,
                                             QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_ticketId(std::move(ticketId))
{ }

QCoro::Task<> TicketDetailViewModel::loadTicket()
{
    m_state = State::Loading;
    Q_EMIT changed();
    QPointer<TicketDetailViewModel> self(this);
    State outcome = State::Failed;
    std::optional<SupportTicket> loaded;
    try {
        const nlohmann::ordered_json response = co_await m_client->getTicket(m_ticketId);
        const auto record = response.find("ticket");
        // A missing or null "ticket" means NotFound, while a malformed record throws and ends as
        // Failed.
        if (record == response.end() || record->is_null()) {
            outcome = State::NotFound;
        } else {
            loaded = SupportTicket::fromJson(*record);
            outcome = State::Loaded;
        }
    } catch (...) {
        outcome = State::Failed;
    }
    if (!self)
        co_return;
    m_state = outcome;
    // When nothing was loaded the previous ticket is kept and the state alone tells of it.
    if (loaded)
        m_ticket = std::move(loaded);
    Q_EMIT changed();
    if (outcome == State::Loaded)
        Q_EMIT ticketLoaded();
}

QCoro::Task<TicketDetailViewModel::ReplyOutcome> TicketDetailViewModel::sendReply(QString text)
{
    const QString message = text.trimmed();
    if (message.isEmpty() || m_sending)
        co_return ReplyOutcome::Ignored;
    m_sending = true;
    Q_EMIT changed();
    QPointer<TicketDetailViewModel> self(this);
    bool sent = true;
    try {
        co_await m_client->replyToTicket(message, m_ticketId);
    } catch (...) {
        sent = false;
    }
    if (!self)
        co_return sent ? ReplyOutcome::Sent : ReplyOutcome::Failed;
    if (sent)
        co_await loadTicket();
    // The reload was a second wait, so the object must be checked again. The outcome speaks of the
    // reply alone: a failed reload still gives Sent.
    if (!self)
        co_return sent ? ReplyOutcome::Sent : ReplyOutcome::Failed;
    m_sending = false;
    Q_EMIT changed();
    co_return sent ? ReplyOutcome::Sent : ReplyOutcome::Failed;
}

void TicketDetailViewModel::setTicket(SupportTicket ticket)
{
    m_ticket = std::move(ticket);
    m_state = State::Loaded;
    Q_EMIT changed();
}
