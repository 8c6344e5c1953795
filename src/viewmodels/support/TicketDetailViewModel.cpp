/*
 * Loads one ticket and sends replies to it in coroutines that record their progress in shared
 * members and announce it through a signal. A reply that went out runs the same load again before
 * the sending flag drops. A ticket can also be put in directly, without a request.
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
    m_state = State::loading;
    Q_EMIT changed();
    // The view model can be destroyed while the request is pending; this pointer then turns null,
    // and members must not be touched before it is tested.
    QPointer<TicketDetailViewModel> self(this);
    State outcome = State::failed;
    std::optional<SupportTicket> loaded;
    try {
        const nlohmann::ordered_json response = co_await m_client->getTicket(m_ticketId);
        const auto record = response.find("ticket");
        // An answer that is no object also lands here, because find then returns end.
        if (record == response.end() || record->is_null()) {
            outcome = State::notFound;
        } else {
            loaded = SupportTicket::fromJson(*record);
            outcome = State::loaded;
        }
    } catch (...) {
        outcome = State::failed;
    }
    if (!self)
        co_return;
    m_state = outcome;
    // After a failed or empty answer the earlier ticket stays in place, so read it together with
    // the state.
    if (loaded)
        m_ticket = std::move(loaded);
    Q_EMIT changed();
    if (outcome == State::loaded)
        Q_EMIT ticketLoaded();
}

QCoro::Task<TicketDetailViewModel::ReplyOutcome> TicketDetailViewModel::sendReply(QString text)
{
    const QString message = text.trimmed();
    if (message.isEmpty() || m_sending)
        co_return ReplyOutcome::ignored;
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
        co_return sent ? ReplyOutcome::sent : ReplyOutcome::failed;
    // The flag stays set during the reload, so a second reply is ignored until then. A failed
    // reload still reports the reply as sent.
    if (sent)
        co_await loadTicket();
    if (!self)
        co_return sent ? ReplyOutcome::sent : ReplyOutcome::failed;
    m_sending = false;
    Q_EMIT changed();
    co_return sent ? ReplyOutcome::sent : ReplyOutcome::failed;
}

void TicketDetailViewModel::setTicket(SupportTicket ticket)
{
    m_ticket = std::move(ticket);
    m_state = State::loaded;
    Q_EMIT changed();
}
