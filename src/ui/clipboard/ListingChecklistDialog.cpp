/*
 * Lets the user tick the products of a listing page and queue the ticked ones. The shared
 * checklist holds the state: buttons and row ticks call into it, and its change signal runs one
 * refresh that sets the status, the rows and the buttons from it. A flag keeps the refresh's own
 * tick changes from being sent back as the user's choices. Queueing stores the count and accepts
 * the dialog, while any rejection cancels the checklist.
 */
#include "ui/clipboard/ListingChecklistDialog.h"

#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "ui/icons/IconView.h"
#include "ui/productlist/FetchStatusText.h"
#include "ui/widgets/ElidedLabel.h"
#include "viewmodels/product/ListingChecklist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The row's text: the name (or, without one, the address) and the price.
QString rowText(const extraction::ListingEntry &entry)
{
    // A product "Lamp" at "9.99" reads "Lamp  ·  9.99" with the address on a second line. Without
    // a name the address moves to the first line, before the price, and is not repeated below.
    const QString address = entry.url.toDisplayString();
    QString first = entry.name.value_or(address);
    if (entry.price)
        first += QStringLiteral("  ·  ") + *entry.price;
    return entry.name ? first + QLatin1Char('\n') + address : first;
}

QPushButton *variantButton(const QString &text, const char *variant, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("variant", QString::fromLatin1(variant));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A button never narrower than its text: a long translation widens the
// dialog instead of losing its ends.
void keepWhole(QPushButton *button)
{
    // Polished first, so that the size hint uses the style's font and padding. The minimum is a
    // fixed number and does not follow the text, so this has to be called again after a text
    // change.
    button->ensurePolished();
    button->setMinimumWidth(button->sizeHint().width());
}

} // namespace

// Empty while there is no failure. A lack of products is worded here, differently for the first
// and for a later page; other kinds use the general fetch wording, with the HTTP status and the
// time limit filled in.
QString listingFailureText(const ListingChecklist &checklist)
{
    const auto &failure = checklist.failure();
    if (!failure)
        return {};
    if (failure->kind == PageReadFailure::NoProductData) {
        if (failure->onNextPage)
            //% "The next page lists no more products."
            return qtTrId("listing_next_page_empty");
        //% "This page lists no products. For a single product's page, use the fetch button."
        return qtTrId("listing_no_products");
    }
    return fetchOutcomeText(failedFetchOutcome(failure->kind, failure->httpStatus),
                            checklist.pageTimeLimit());
}

// The checklist must not be null. The parameter is moved away in the first initialiser, so the
// rest reads m_checklist, which is declared before the widgets and thus ready for them. Sharing
// ownership keeps the checklist alive as long as the dialog.
ListingChecklistDialog::ListingChecklistDialog(std::shared_ptr<ListingChecklist> checklist,
                                               QWidget *parent)
    : QDialog(parent)
    , m_checklist(std::move(checklist))
    , m_address(new ElidedLabel(m_checklist->pageUrl(), this))
    , m_busy(new BusyIndicator(this))
    , m_warning(new IconView(MaterialIcon::Info, 20, this))
    , m_status(new QLabel(this))
    , m_list(new QListWidget(this))
    , m_filler(new QWidget(this))
    //% "Select all"
    , m_all(variantButton(qtTrId("listing_select_all"), "text", this))
    //% "Select none"
    , m_none(variantButton(qtTrId("listing_select_none"), "text", this))
    //% "Read the next page"
    , m_nextPage(variantButton(qtTrId("listing_read_next_page"), "outlined", this))
    , m_queue(new QPushButton(this))
    //% "Cancel"
    , m_cancel(variantButton(qtTrId("listing_cancel"), "outlined", this))
{
    setObjectName(QStringLiteral("listingChecklistDialog"));
    //% "Products of this page"
    setWindowTitle(qtTrId("listing_dialog_title"));
    setMinimumWidth(560);
    resize(640, 600);

    auto *title = new QLabel(windowTitle(), this);
    ThemeStyle::setTextStyle(title, TextRole::TitleLarge);
    m_address->setObjectName(QStringLiteral("listingAddress"));
    ThemeStyle::setTextStyle(m_address, TextRole::BodySmall);
    m_busy->setFixedSize(20, 20);
    m_status->setObjectName(QStringLiteral("listingStatus"));
    m_status->setWordWrap(true);
    ThemeStyle::setTextStyle(m_status, TextRole::BodyMedium);
    m_list->setObjectName(QStringLiteral("listingList"));
    m_list->setWordWrap(false);
    m_list->setUniformItemSizes(false);
    m_list->setSpacing(2);
    m_nextPage->setObjectName(QStringLiteral("listingNextPageButton"));
    m_queue->setObjectName(QStringLiteral("listingQueueButton"));
    m_queue->setDefault(true);
    m_queue->setCursor(Qt::PointingHandCursor);
    // The queue button is left out because its text changes with the count; showState() sets the
    // text and fits the width each time.
    for (QPushButton *button : { m_all, m_none, m_nextPage })
        keepWhole(button);

    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(8);
    statusRow->addWidget(m_busy, 0, Qt::AlignVCenter);
    statusRow->addWidget(m_warning, 0, Qt::AlignVCenter);
    statusRow->addWidget(m_status, 1);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->setSpacing(8);
    choiceRow->addWidget(m_all);
    choiceRow->addWidget(m_none);
    choiceRow->addStretch(1);
    choiceRow->addWidget(m_nextPage);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_queue);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(m_address);
    layout->addLayout(statusRow);
    layout->addWidget(m_list, 1);
    // Takes the room of the list while there is none, so the message keeps
    // its place under the title.
    m_filler->setVisible(false);
    layout->addWidget(m_filler, 1);
    layout->addLayout(choiceRow);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // The list sends this signal for changes made by code too, which is why onItemChanged() checks
    // m_filling.
    connect(m_list, &QListWidget::itemChanged, this, &ListingChecklistDialog::onItemChanged);
    connect(m_all, &QPushButton::clicked, this, [this] { m_checklist->chooseAll(); });
    connect(m_none, &QPushButton::clicked, this, [this] { m_checklist->chooseNone(); });
    connect(m_nextPage, &QPushButton::clicked, this, [this] { m_checklist->readNextPage(); });
    connect(m_queue, &QPushButton::clicked, this, &ListingChecklistDialog::queueChosen);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tied to rejected rather than to the Cancel button, so that Escape and closing the window
    // cancel the checklist as well. Accepting does not pass through here.
    connect(this, &QDialog::rejected, this, [this] { m_checklist->cancel(); });
    connect(m_checklist.get(), &ListingChecklist::changed, this,
            &ListingChecklistDialog::showState);
    // Fills the dialog at once, as the checklist may have reached its present state before the
    // connection was made.
    showState();
}

// While reading or after a failed reading the text is a single message. Once ready it is a count,
// followed by notes on the next page and on the size limit where they apply.
QString ListingChecklistDialog::statusText() const
{
    using State = ListingChecklist::State;
    switch (m_checklist->state()) {
    case State::Idle:
    case State::Reading:
        //% "Reading the page…"
        return qtTrId("listing_reading");
    case State::Failed:
        return listingFailureText(*m_checklist);
    case State::Ready:
        break;
    }
    // With 12 of 40 ticked, the plural form follows 12, the chosen count, while 40 goes in as
    // text.
    const int total = int(m_checklist->items().size());
    //% "%n of %1 products chosen"
    QString text = qtTrId("listing_chosen_count", int(m_checklist->chosenCount()))
                       .arg(QString::number(total));
    // A ready list can still carry a failure, for instance from a next page. While a further
    // reading runs, its note takes the place of that failure's text.
    if (m_checklist->isReadingNextPage())
        //% "Reading the next page…"
        text += QLatin1Char(' ') + qtTrId("listing_reading_next");
    else if (m_checklist->failure())
        text += QLatin1Char(' ') + listingFailureText(*m_checklist);
    if (m_checklist->isFull())
        //% "A listing gives at most %1 products."
        text += QLatin1Char(' ')
            + qtTrId("listing_full").arg(extraction::ListingPage::maximumEntries);
    return text;
}

// Sets every part from the checklist's state and relies on no earlier call, so it can run after
// any change.
void ListingChecklistDialog::showState()
{
    using State = ListingChecklist::State;
    const State state = m_checklist->state();
    m_address->setText(m_checklist->pageUrl());
    m_busy->setVisible(state == State::Reading || m_checklist->isReadingNextPage());
    m_status->setText(statusText());
    showItems();
    const bool ready = state == State::Ready;
    const bool failed = state == State::Failed;
    m_warning->setVisible(failed);
    if (failed) {
        // A page without products is an answer, not a fault.
        const bool answer = m_checklist->failure()
            && m_checklist->failure()->kind == PageReadFailure::NoProductData;
        m_warning->setIcon(answer ? MaterialIcon::Info : MaterialIcon::ErrorOutline);
        m_warning->setColorPick([answer](const ThemeData &theme) {
            return answer ? theme.colors.primary : theme.colors.error;
        });
    }
    // With the queue button hidden after a failure, Enter closes the dialog instead.
    m_cancel->setDefault(failed);
    // The list and the filler trade places: exactly one of them is shown, and both have the same
    // stretch.
    m_list->setVisible(!failed);
    m_filler->setVisible(failed);
    m_all->setVisible(!failed);
    m_none->setVisible(!failed);
    m_queue->setVisible(!failed);
    m_cancel->setText(failed ? /*% "Close" */ qtTrId("listing_close") : qtTrId("listing_cancel"));
    if (failed)
        adjustSize(); // the message alone, without the empty list's room
    // Choosing all or none needs a finished reading and at least one row.
    m_all->setEnabled(ready && !m_checklist->items().isEmpty());
    m_none->setEnabled(ready && !m_checklist->items().isEmpty());
    // The button stays in its place while the next page is being read; whether it can be pressed
    // is up to canReadNextPage() alone.
    m_nextPage->setVisible(ready
                           && (m_checklist->canReadNextPage() || m_checklist->isReadingNextPage()));
    m_nextPage->setEnabled(m_checklist->canReadNextPage());
    const int chosen = int(m_checklist->chosenCount());
    //% "Fetch %n products"
    m_queue->setText(qtTrId("listing_queue_chosen", chosen));
    // The text grows with the count and the language, so the minimum width is measured anew.
    keepWhole(m_queue);
    m_queue->setEnabled(ready && chosen > 0);
}

// Row i always stands for the checklist's item i; onItemChanged() relies on this to send a tick
// back.
void ListingChecklistDialog::showItems()
{
    const auto &items = m_checklist->items();
    // Raised before the first change to the list, since setting a tick sends itemChanged straight
    // away.
    m_filling = true;
    // The checklist only grows or changes ticks while shown: rows are added
    // at the end and ticks follow, so the current row and scroll stay put.
    while (m_list->count() > items.size())
        delete m_list->takeItem(m_list->count() - 1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Null past the last row, which marks an item that has no row yet. Existing rows keep
        // their text and only have their tick updated.
        QListWidgetItem *row = m_list->item(int(i));
        if (!row) {
            // Passing the list to the constructor appends the row, and as the loop goes upwards it
            // lands at index i.
            row = new QListWidgetItem(rowText(items[i].entry), m_list);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            row->setToolTip(items[i].entry.url.toDisplayString());
        }
        row->setCheckState(items[i].chosen ? Qt::Checked : Qt::Unchecked);
    }
    // Gives the keyboard a row to start from, and leaves a current row alone if there is one.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_filling = false;
}

// Passes a tick made by the user on to the checklist. Ticks set by showItems() come from there
// already and are dropped.
void ListingChecklistDialog::onItemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    m_checklist->setChosen(m_list->row(item), item->checkState() == Qt::Checked);
}

void ListingChecklistDialog::queueChosen()
{
    // Stored before accept(), so that whoever reacts to the dialog's closing can already read
    // queuedCount().
    m_queued = m_checklist->queueChosen();
    accept();
}
