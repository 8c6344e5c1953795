/*
 * Lists the support tickets as cards under a row of status filters, with a floating button for a
 * new one. The view model holds the tickets, the filter and the state; the chips, retry, refresh
 * and a finished dialog ask it to load. Its `changed` signal then runs rebuild, which sets the
 * chips and picks the spinner, the error, the empty view or newly built cards. A click on a card
 * opens the ticket in a page over this one, and closing that page reloads the list.
 */
#include "ui/help/TicketsPage.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/AppBar.h"
#include "theme/widgets/BusyIndicator.h"
#include "theme/widgets/Card.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/help/CreateTicketDialog.h"
#include "ui/help/SupportIcons.h"
#include "ui/help/TicketDetailPage.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/ElidedLabel.h"
#include "viewmodels/support/SupportViewModels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

using namespace SupportWidgets;

namespace {

// A card that reports a click anywhere on it.
class ClickableCard : public Card
{
public:
    std::function<void()> onClick;
    using Card::Card;

protected:
    // A click counts when the left button is released inside the card, so dragging off it before
    // letting go cancels. A card without a handler ignores it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && onClick)
            onClick();
    }
};

// Medium shares the final return with any value outside the three cases.
MaterialIcon priorityIcon(TicketPriority priority)
{
    switch (priority) {
    case TicketPriority::Low:
        return SupportIcons::arrowDownward;
    case TicketPriority::High:
        return SupportIcons::arrowUpward;
    case TicketPriority::Medium:
        break;
    }
    return SupportIcons::remove;
}

// Takes the items over as children of the new view, so they can be created without a parent, and
// centres them between two stretches.
QWidget *centredView(QWidget *parent, const QList<QWidget *> &items)
{
    auto *view = new QWidget(parent);
    auto *layout = new QVBoxLayout(view);
    layout->addStretch(1);
    for (QWidget *item : items) {
        item->setParent(view);
        layout->addWidget(item, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    layout->setSpacing(12);
    return view;
}

} // namespace

// Builds the filter row, the four stacked views and the floating button once; later changes go
// through rebuild. The view model has to be valid, and the first rebuild call shows its state
// before any signal arrives.
TicketsPage::TicketsPage(TicketListViewModel *viewModel, QWidget *parent)
    : OverlayPage(/*% "My Support Tickets" */ qtTrId("my_support_tickets"), parent)
    , m_viewModel(viewModel)
{
    const ThemeData &theme = ThemeStyle::current();
    setObjectName(QStringLiteral("ticketsPage"));
    // The page owns the view model, so both go when the page closes.
    viewModel->setParent(this);

    addRefreshAction([this] { launch(m_viewModel->loadTickets()); });

    auto *filterBar = new QWidget(this);
    auto *filterRow = new QHBoxLayout(filterBar);
    filterRow->setContentsMargins(16, 8, 16, 8);
    filterRow->setSpacing(8);
    //% "Filter:"
    filterRow->addWidget(textLabel(qtTrId("filter"), TextRole::LabelLarge, filterBar));
    // Each chip pairs its label with the status to filter by; no value stands for no filter.
    const QList<QPair<QString, std::optional<QString>>> chips = {
        //% "All"
        { qtTrId("filter_all"), std::nullopt },
        { /*% "Open" */ qtTrId("filter_open"), QStringLiteral("open") },
        { /*% "In Progress" */ qtTrId("filter_in_progress"), QStringLiteral("in_progress") },
        { /*% "Awaiting Reply" */ qtTrId("filter_awaiting_reply"),
          QStringLiteral("waiting_customer") },
        { /*% "Resolved" */ qtTrId("filter_resolved"), QStringLiteral("resolved") },
    };
    for (const auto &[label, status] : chips) {
        auto *chip = new QPushButton(label, filterBar);
        // Gives names such as filterChip_in_progress, and filterChip_all for the chip without a
        // status.
        chip->setObjectName(QStringLiteral("filterChip_") + status.value_or(QStringLiteral("all")));
        chip->setCheckable(true);
        ThemeStyle::setVariant(chip, QStringLiteral("chip"));
        // The chip without a status stores an invalid QVariant, which rebuild reads back as no
        // filter.
        chip->setProperty("status", status ? QVariant(*status) : QVariant());
        // The status is captured by value, as the list of chips ends with the constructor.
        connect(chip, &QPushButton::clicked, this,
                [this, status] { launch(m_viewModel->selectFilter(status)); });
        filterRow->addWidget(chip);
        m_chips.append(chip);
    }
    filterRow->addStretch(1);
    contentLayout()->addWidget(filterBar);

    m_body = new QStackedWidget(this);
    auto *spinner = new BusyIndicator;
    m_loadingView = centredView(m_body, { spinner });

    auto *errorIcon = new IconView(SupportIcons::error, 48);
    errorIcon->setColor(QColor::fromRgba(0xFFDC2626));
    //% "Retry"
    auto *retry = new QPushButton(qtTrId("retry"));
    retry->setObjectName(QStringLiteral("retryButton"));
    ThemeStyle::setVariant(retry, QStringLiteral("outlined"));
    retry->setIcon(MaterialIcons::icon(SupportIcons::refresh, theme.colors.primary, 18));
    connect(retry, &QPushButton::clicked, this, [this] { launch(m_viewModel->loadTickets()); });
    m_errorView
        = centredView(m_body,
                      { errorIcon,
                        textLabel(/*% "Failed to load tickets" */ qtTrId("failed_load_tickets"),
                                  TextRole::TitleMedium, nullptr),
                        retry });

    auto *inbox = new IconView(SupportIcons::inbox, 64);
    m_emptyTitle = textLabel(QString(), TextRole::TitleMedium, nullptr);
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyView = centredView(
        m_body,
        { inbox, m_emptyTitle,
          textLabel(/*% "Create a ticket when you need help" */ qtTrId("no_tickets_desc"),
                    TextRole::BodyMedium, nullptr, theme.colors.onSurfaceVariant) });

    auto *scroll = new QScrollArea(m_body);
    scroll->setObjectName(QStringLiteral("ticketList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget;
    m_list = new QVBoxLayout(m_listHost);
    // The wide bottom margin lets the last card scroll clear of the floating button, which is at
    // least 48 px high and sits 16 px above the edge, 64 in all.
    m_list->setContentsMargins(16, 8, 16, 88);
    m_list->setSpacing(8);
    scroll->setWidget(m_listHost);
    appBar()->followScrolling(scroll);

    // The order matters: rebuild selects the list by its index, 3, as the scroll area is not kept
    // in a member. A view added before it would shift that index.
    m_body->addWidget(m_loadingView);
    m_body->addWidget(m_errorView);
    m_body->addWidget(m_emptyView);
    m_body->addWidget(scroll);
    contentLayout()->addWidget(m_body, 1);

    // The floating "New Ticket" button at the bottom right.
    //% "New Ticket"
    m_newTicket = filledButton(qtTrId("new_ticket"), this);
    m_newTicket->setObjectName(QStringLiteral("newTicketButton"));
    m_newTicket->setIcon(MaterialIcons::icon(SupportIcons::add, theme.colors.onPrimary, 20));
    m_newTicket->setMinimumHeight(48);
    connect(m_newTicket, &QPushButton::clicked, this, [this] { launch(createTicket()); });

    connect(viewModel, &TicketListViewModel::changed, this, &TicketsPage::rebuild);
    rebuild();
}

// Returns null without a screen. Loading starts after the page is connected and shown, so the
// changes it causes are drawn.
TicketsPage *TicketsPage::open(QWidget *screen)
{
    if (!screen)
        return nullptr;
    auto *viewModel = serviceLocator().get<SupportViewModels>()->ticketList();
    auto *page = new TicketsPage(viewModel, screen->window());
    page->showOver(screen->window());
    launch(viewModel->loadTickets());
    return page;
}

// Redraws the page from the view model and can run any number of times. The cards are made anew on
// each non-empty result, so nothing set on a card from outside lasts.
void TicketsPage::rebuild()
{
    for (QPushButton *chip : m_chips) {
        const QVariant status = chip->property("status");
        const std::optional<QString> chipStatus
            = status.isValid() ? std::optional(status.toString()) : std::nullopt;
        // The check marks follow the view model's filter rather than the click, so the chip whose
        // status equals the filter is the one marked. With no filter, that is the chip without a
        // status.
        chip->setChecked(chipStatus == m_viewModel->filter());
    }
    switch (m_viewModel->state()) {
    case TicketListViewModel::State::Loading:
        m_body->setCurrentWidget(m_loadingView);
        break;
    case TicketListViewModel::State::Failed:
        m_body->setCurrentWidget(m_errorView);
        break;
    case TicketListViewModel::State::Loaded:
        // An empty result reads differently with a filter set, as tickets may exist under another
        // status. The old cards stay in the hidden list until the next non-empty result removes
        // them.
        if (m_viewModel->tickets().isEmpty()) {
            //% "No tickets match this filter"
            m_emptyTitle->setText(m_viewModel->filter()
                                      ? qtTrId("no_tickets_filter")
                                      : /*% "No support tickets yet" */ qtTrId("no_tickets_yet"));
            m_body->setCurrentWidget(m_emptyView);
            break;
        }
        // takeAt hands over the layout item but not its widget, so both are deleted, the widget
        // first because it is reached through the item. The closing stretch has no widget, and
        // deleting null does nothing.
        while (QLayoutItem *item = m_list->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const SupportTicket &ticket : m_viewModel->tickets())
            m_list->addWidget(ticketCard(ticket));
        // Keeps a few cards at the top; the loop above removes this stretch again on the next
        // pass.
        m_list->addStretch(1);
        m_body->setCurrentIndex(3);
        break;
    }
    placeNewTicketButton();
}

void TicketsPage::resizeEvent(QResizeEvent *event)
{
    OverlayPage::resizeEvent(event);
    placeNewTicketButton();
}

// The button is in no layout, so it is placed by hand, 16 px from the right and bottom edges. On a
// page of 800 x 600, a button of 150 x 48 goes to (634, 536). It is raised to stay above the list.
void TicketsPage::placeNewTicketButton()
{
    m_newTicket->adjustSize();
    m_newTicket->move(width() - m_newTicket->width() - 16, height() - m_newTicket->height() - 16);
    m_newTicket->raise();
}

QWidget *TicketsPage::ticketCard(const SupportTicket &ticket)
{
    const ThemeData &theme = ThemeStyle::current();
    auto *card = new ClickableCard(m_listHost);
    card->setObjectName(QStringLiteral("ticketCard_") + ticket.id);
    card->setCursor(Qt::PointingHandCursor);
    // The id is copied into the handler, which runs long after the `ticket` reference has gone.
    card->onClick = [this, id = ticket.id] { openTicket(id); };
    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(8);

    auto *top = new QHBoxLayout;
    const QColor priorityColor = resolve(TicketPriorities::color(ticket.priority), theme);
    // The priority colour serves twice: in full for the icon and at 10 % for the square behind it.
    auto *priority = iconBadge(priorityIcon(ticket.priority), priorityColor,
                               withAlpha(priorityColor, 0.1), 18, 26, 6, card);
    priority->setObjectName(QStringLiteral("priorityBadge"));
    auto *subject = new ElidedLabel(ticket.subject, card);
    ThemeStyle::setTextStyle(subject, TextRole::TitleSmall);
    const QColor statusColor = resolve(TicketStatuses::color(ticket.status), theme);
    top->addWidget(priority);
    // The subject takes the spare width, which pushes the status badge to the right edge.
    top->addWidget(subject, 1);
    top->addWidget(badge(TicketStatuses::displayText(ticket.status), statusColor, card));
    layout->addLayout(top);

    auto *message = new QLabel(card);
    ThemeStyle::setTextStyle(message, TextRole::BodySmall);
    message->setWordWrap(true);
    const QFontMetrics metrics(message->font());
    // Room for two lines and 2 px more: with a line spacing of 15, that is 32 px. Longer messages
    // are cut off there.
    message->setMaximumHeight(metrics.lineSpacing() * 2 + 2);
    message->setText(ticket.initialMessage());
    message->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors.onSurfaceVariant.name()));
    layout->addWidget(message);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(16);
    const QColor metaColor = theme.colors.onSurfaceVariant;
    meta->addWidget(
        infoItem(SupportIcons::ticket, QStringLiteral("#") + ticket.ticketNumber, metaColor, card));
    meta->addWidget(infoItem(SupportIcons::category, TicketCategories::displayText(ticket.category),
                             metaColor, card));
    meta->addStretch(1);
    // The age is worked out when the card is built and moves on with the next rebuild.
    meta->addWidget(infoItem(SupportIcons::schedule,
                             TicketDates::formatAge(ticket.createdAt, QDateTime::currentDateTime()),
                             metaColor, card));
    if (ticket.status == TicketStatus::WaitingCustomer) {
        // The 0 is a filler, as resolve does not read the colour value for a theme role.
        const QColor tertiary = resolve({ TicketColor::Role::Tertiary, 0 }, theme);
        //% "Reply needed"
        auto *needed = badge(qtTrId("reply_needed"), tertiary, card, 10);
        needed->setObjectName(QStringLiteral("replyNeededBadge"));
        meta->addWidget(needed);
    }
    layout->addLayout(meta);
    return card;
}

// Shows the dialog and waits for its result without blocking the event loop. The list is reloaded
// only if the dialog was accepted; cancelling leaves it as it is.
QCoro::Task<> TicketsPage::createTicket()
{
    QPointer<TicketsPage> self(this);
    CreateTicketDialog *dialog = CreateTicketDialog::show(this);
    if (!dialog)
        co_return;
    const int result = co_await awaitDialog(dialog);
    // The page may have been deleted while the dialog was open, so `self` is tested before
    // m_viewModel is used.
    if (self && result == QDialog::Accepted)
        co_await m_viewModel->loadTickets();
}

// Lays the ticket's page over this one. Reloading when it closes picks up what changed meanwhile,
// such as the status after a reply.
void TicketsPage::openTicket(const QString &id)
{
    TicketDetailPage *page = TicketDetailPage::open(this, id);
    if (!page)
        return;
    // The opened page is a child of the window, not of this page, so this page may go first; the
    // view model is therefore reached through the guarded pointer.
    QPointer<TicketsPage> self(this);
    connect(page, &OverlayPage::closed, this, [self] {
        if (self)
            launch(self->m_viewModel->loadTickets());
    });
}
