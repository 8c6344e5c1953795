/*
 * Builds a new view model on each call and passes it the shared backend client, for a ticket's
 * details also the id. No QObject parent is set, so whoever receives the pointer has to delete it.
 */
#include "viewmodels/support/SupportViewModels.h"

#include "viewmodels/support/CreateTicketViewModel.h"
#include "viewmodels/support/FeedbackViewModel.h"
#include "viewmodels/support/TicketDetailViewModel.h"
#include "viewmodels/support/TicketListViewModel.h"

SupportViewModels::SupportViewModels(BackendApiClient *client)
    : m_client(client)
{ }

TicketListViewModel *SupportViewModels::ticketList() const
{
    return new TicketListViewModel(m_client);
}

TicketDetailViewModel *SupportViewModels::ticketDetail(const QString &ticketId) const
{
    return new TicketDetailViewModel(m_client, ticketId);
}

CreateTicketViewModel *SupportViewModels::createTicket() const
{
    return new CreateTicketViewModel(m_client);
}

FeedbackViewModel *SupportViewModels::feedback() const
{
    return new FeedbackViewModel(m_client);
}
