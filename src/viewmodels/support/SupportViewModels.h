#pragma once

#include <QString>

class BackendApiClient;
class CreateTicketViewModel;
class FeedbackViewModel;
class TicketDetailViewModel;
class TicketListViewModel;

// Makes the help screens' view models over the backend client the registry
// hands in; each screen owns the one it asked for.
class SupportViewModels
{
public:
    // `client` must outlive every view model made here.
    explicit SupportViewModels(BackendApiClient *client);

    TicketListViewModel *ticketList() const;
    TicketDetailViewModel *ticketDetail(const QString &ticketId) const;
    CreateTicketViewModel *createTicket() const;
    FeedbackViewModel *feedback() const;

private:
    BackendApiClient *m_client;
};
