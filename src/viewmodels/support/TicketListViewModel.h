#pragma once

#include "viewmodels/support/SupportTicket.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class BackendApiClient;

// The user's tickets: the backend's first page (at most 20), optionally of
// one status. The filter lasts as long as the view model.
class TicketListViewModel : public QObject
{
    Q_OBJECT

public:
    enum class State { Loading, Loaded, Failed };

    explicit TicketListViewModel(BackendApiClient *client, QObject *parent = nullptr);

    State state() const { return m_state; }
    const QList<SupportTicket> &tickets() const { return m_tickets; }
    // The status wire string filtered by; absent for "All".
    std::optional<QString> filter() const { return m_filter; }

    QCoro::Task<> loadTickets();
    // Selecting the chip of `status` (absent: "All"); selecting the chip
    // already chosen clears the filter. Either way the list reloads.
    QCoro::Task<> selectFilter(std::optional<QString> status);

    // Lets screens and the gallery show tickets without a backend.
    void setTickets(QList<SupportTicket> tickets);

Q_SIGNALS:
    void changed();

private:
    BackendApiClient *m_client;
    State m_state = State::Loading;
    QList<SupportTicket> m_tickets;
    std::optional<QString> m_filter;
    int m_generation = 0;
};
