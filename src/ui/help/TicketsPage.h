/*
 * Declares the overlay page that lists the tickets. The view model holds the data and the filter,
 * and rebuild() brings the widgets in line with it.
 */
#pragma once

#include "ui/help/SupportWidgets.h"
#include "viewmodels/support/TicketListViewModel.h"

#include <QCoroTask>

class QButtonGroup;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// "My Support Tickets": the filter chips and the ticket cards.
class TicketsPage : public OverlayPage
{
    Q_OBJECT

public:
    // The page becomes the owner of `viewModel`; starting a load is left to the caller.
    explicit TicketsPage(TicketListViewModel *viewModel, QWidget *parent = nullptr);

    // Opens the list over `screen`'s window and loads it.
    static TicketsPage *open(QWidget *screen);

    TicketListViewModel *viewModel() const { return m_viewModel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void placeNewTicketButton();
    QWidget *ticketCard(const SupportTicket &ticket);
    QCoro::Task<> createTicket();
    void openTicket(const QString &id);

    TicketListViewModel *m_viewModel;
    QStackedWidget *m_body;
    QWidget *m_loadingView;
    QWidget *m_errorView;
    QWidget *m_emptyView;
    class QLabel *m_emptyTitle;
    QWidget *m_listHost;
    QVBoxLayout *m_list;
    // Each chip carries its filter in a dynamic property named "status".
    QList<QPushButton *> m_chips;
    // A child of the page outside its layouts, so it has to be placed by hand.
    QPushButton *m_newTicket;
};
