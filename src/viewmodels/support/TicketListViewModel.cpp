/*
 * Loads the tickets for the current filter and announces the result through changed(). Loads may
 * overlap, so each takes a number from m_generation and gives up its result if the counter has
 * moved on when the response arrives.
 */
#include "viewmodels/support/TicketListViewModel.h"

#include "backend/BackendApiClient.h"

#include <QPointer>

TicketListViewModel::TicketListViewModel(BackendApiClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{ }

QCoro::Task<> TicketListViewModel::loadTickets()
{
    m_state = State::Loading;
    Q_EMIT changed();
    // A later load (filter changed meanwhile) wins over an earlier one.
    const int generation = ++m_generation;
    QPointer<TicketListViewModel> self(this);
    QList<SupportTicket> loaded;
    bool ok = true;
    try {
        const nlohmann::ordered_json response = co_await m_client->getTickets(m_filter);
        const auto list = response.find("tickets");
        // A missing or null "tickets" counts as an empty list, not as a failure.
        if (list != response.end() && !list->is_null()) {
            if (!list->is_array())
                throw TicketFormatError("\"tickets\" is not a list");
            for (const auto &ticket : *list)
                loaded.append(SupportTicket::fromJson(ticket));
        }
    } catch (...) {
        ok = false;
    }
    if (!self || generation != m_generation)
        co_return;
    // One unreadable ticket fails the whole load, and the list is then emptied rather than left
    // with old or partial entries.
    m_tickets = ok ? std::move(loaded) : QList<SupportTicket>();
    m_state = ok ? State::Loaded : State::Failed;
    Q_EMIT changed();
}

QCoro::Task<> TicketListViewModel::selectFilter(std::optional<QString> status)
{
    m_filter = (status == m_filter) ? std::nullopt : status;
    co_await loadTickets();
}

void TicketListViewModel::setTickets(QList<SupportTicket> tickets)
{
    // Makes a load still on its way drop its result, which would otherwise replace these tickets.
    ++m_generation;
    m_tickets = std::move(tickets);
    m_state = State::Loaded;
    Q_EMIT changed();
}
