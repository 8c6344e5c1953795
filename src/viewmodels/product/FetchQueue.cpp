/*
 * Turns page addresses into filled products. Each address becomes an entry in m_entries;
 * startWaiting launches run for it when a place is free, and run reads the page, loads a picture,
 * writes into the product and settles the entry. Settling frees the place and calls startWaiting
 * again, which keeps the queue moving. The entry, with its state and cancel token, is shared with
 * run, which checks both after the reading and after the picture and stops quietly when either
 * says so. Clipboard offering comes after settling, one page at a time by ticket.
 */
#include "viewmodels/product/FetchQueue.h"

#include "common/ErrorZone.h"
#include "crm/PriceRules.h"
#include "net/RequestCancel.h"
#include "viewmodels/product/ExtractionFill.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/product/ShopTeacher.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>
#include <QDebug>
#include <QScopeGuard>

// Offering a page's values redraws the clipboard panel once per value; pages
// that arrive together take turns, one per pass of the event loop, so the
// window repaints between them instead of waiting for all.
class FetchOfferingLine : public QObject
{
    Q_OBJECT

public:
    // Each advance wakes all waiters, so the ticket is compared again in a loop: when m_serving
    // becomes 1, ticket 1 goes on and ticket 2 waits again.
    QCoro::Task<> waitForTurn(quint64 ticket)
    {
        while (m_serving != ticket)
            co_await qCoro(this, &FetchOfferingLine::advanced);
        // A ticket that is served at once still passes through the event loop here; without this,
        // pages would follow each other with no repaint.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }
    // Each ticket taken needs one finishTurn, because m_serving moves by one and would stop at a
    // number nobody finishes.
    quint64 takeTicket() { return m_next++; }
    void finishTurn()
    {
        // Counted before the signal, so that woken waiters compare with the new number.
        ++m_serving;
        Q_EMIT advanced();
    }

Q_SIGNALS:
    void advanced();

private:
    quint64 m_next = 0;
    quint64 m_serving = 0;
};

FetchOutcome fetchOutcomeOf(const ClipboardViewModel::PageReading &reading)
{
    FetchOutcome outcome;
    if (reading.page.read()) {
        // An AI reading without a provider name falls to the checks below, so ReadByAI always
        // comes with a name.
        if (reading.method == ExtractionMethod::AI && reading.providerName) {
            outcome.kind = FetchOutcomeKind::ReadByAI;
            outcome.providerName = *reading.providerName;
        } else if (reading.fallbackReason) {
            outcome.kind = FetchOutcomeKind::ReadByRulesAfterAI;
            outcome.fallbackReason = *reading.fallbackReason;
        } else {
            outcome.kind = FetchOutcomeKind::ReadByRules;
        }
        return outcome;
    }
    return failedFetchOutcome(reading.page.failure, reading.page.httpStatus);
}

FetchOutcome failedFetchOutcome(PageReadFailure failure, int httpStatus)
{
    // The status is copied for HttpError alone; the other outcomes keep 0.
    FetchOutcome outcome;
    switch (failure) {
    case PageReadFailure::NoProductData:
        outcome.kind = FetchOutcomeKind::NoProductData;
        break;
    case PageReadFailure::TimedOut:
        outcome.kind = FetchOutcomeKind::TimedOut;
        break;
    case PageReadFailure::HttpError:
        outcome.kind = FetchOutcomeKind::HttpError;
        outcome.httpStatus = httpStatus;
        break;
    case PageReadFailure::Unreachable:
        outcome.kind = FetchOutcomeKind::Unreachable;
        break;
    case PageReadFailure::Cancelled:
        outcome.kind = FetchOutcomeKind::Cancelled;
        break;
    }
    return outcome;
}

FetchQueue::FetchQueue(Services services, QString crmType, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_crmType(std::move(crmType))
{
    if (!m_services.read && m_services.clipboard) {
        std::weak_ptr<ClipboardViewModel> clipboard = m_services.clipboard;
        m_services.read = [clipboard](QString url, std::shared_ptr<RequestCancel> cancel)
            -> QCoro::Task<ClipboardViewModel::PageReading> {
            // The locked pointer keeps the view model alive until the reading ends. If it is
            // already gone, the page counts as cancelled.
            if (auto reader = clipboard.lock())
                co_return co_await reader->readProductPage(std::move(url), std::move(cancel));
            ClipboardViewModel::PageReading gone;
            gone.page = PageRead::failed(PageReadFailure::Cancelled);
            co_return gone;
        };
    }
    // Replaces whatever the caller passed. Each run gets a copy of the services, and all copies
    // point to this one line.
    m_services.offerings = std::make_shared<FetchOfferingLine>();
    if (m_services.products)
        connect(m_services.products.get(), &ProductListAccess::changed, this,
                &FetchQueue::dropEntriesOfRemovedProducts);
}

FetchQueue::~FetchQueue()
{
    dispose();
}

std::shared_ptr<FetchQueue::Entry> FetchQueue::entryOf(quint64 productId) const
{
    for (const auto &entry : m_entries) {
        if (entry->productId == productId)
            return entry;
    }
    return nullptr;
}

// Waiting counts as busy too: the product is still empty then, but already promised to an address.
bool FetchQueue::isBusy(quint64 productId) const
{
    const auto entry = entryOf(productId);
    return entry && entry->state != State::Done;
}

// Two quick fetches show why emptiness is not enough: the first takes the empty current product,
// the second finds it still empty but busy and adds another. The id is read back from the current
// index, which relies on addProduct making the new product current.
quint64 FetchQueue::targetProduct()
{
    ProductViewModel &products = *m_services.products;
    const int current = products.currentProductIndex();
    const quint64 currentId = products.productIdAt(current);
    if (products.isProductEmpty(current) && !isBusy(currentId))
        return currentId;
    products.addProduct();
    return products.productIdAt(products.currentProductIndex());
}

// Gives 0 when nothing was queued. Unlike fetchAll it does not skip known addresses, so a page can
// be read again on request.
quint64 FetchQueue::fetch(const QString &url)
{
    if (m_disposed || !m_services.products || !m_services.read)
        return 0;
    const quint64 productId = targetProduct();
    enqueue(productId, url);
    startWaiting();
    Q_EMIT changed();
    return productId;
}

// Callers pass a product that is not busy, so an entry replaced here has already ended and needs
// no cancelling.
void FetchQueue::enqueue(quint64 productId, const QString &url)
{
    // A product keeps only its latest fetch.
    m_entries.removeIf([productId](const auto &entry) { return entry->productId == productId; });
    auto entry = std::make_shared<Entry>();
    entry->productId = productId;
    entry->url = url.trimmed();
    entry->cancel = std::make_shared<RequestCancel>();
    m_entries.append(entry);
    // Entered when queued, not when read, so fetchAll skips addresses still on their way; settle
    // takes it out again if the reading fails.
    m_readAddresses.insert(entry->url);
}

// The products are added in one change: a list and form redrawn once per
// address would hold the window for as long as there are addresses.
int FetchQueue::fetchAll(const QStringList &urls)
{
    if (m_disposed || !m_services.products || !m_services.read)
        return 0;
    QStringList pending;
    for (const QString &url : urls) {
        const QString address = url.trimmed();
        // Addresses are compared trimmed: for " a", "a" and "b", with "b" already read, one
        // address is queued.
        if (!isFetchedOrQueued(address) && !pending.contains(address))
            pending.append(address);
    }
    if (pending.isEmpty())
        return 0;
    ProductViewModel &products = *m_services.products;
    const int current = products.currentProductIndex();
    const quint64 currentId = products.productIdAt(current);
    QList<quint64> targets;
    if (products.isProductEmpty(current) && !isBusy(currentId))
        targets.append(currentId);
    // A free current product takes the first address and new ones the rest: three addresses then
    // append two products. The loop below pairs ids and addresses by position.
    targets.append(products.appendEmptyProducts(int(pending.size() - targets.size())));
    for (qsizetype i = 0; i < pending.size(); ++i)
        enqueue(targets.at(i), pending.at(i));
    startWaiting();
    Q_EMIT changed();
    return int(pending.size());
}

void FetchQueue::startWaiting()
{
    int running = runningCount();
    for (const auto &entry : std::as_const(m_entries)) {
        if (running >= maxRunning)
            break;
        if (entry->state != State::Waiting)
            continue;
        // Set before the launch, because run gives up on an entry that is not Reading.
        entry->state = State::Reading;
        ++running;
        launch(run(weak_from_this(), entry, m_services, m_crmType));
    }
}

void FetchQueue::cancel(quint64 productId)
{
    const auto entry = entryOf(productId);
    if (!entry || entry->state == State::Done)
        return;
    // The entry is settled here because run ends silently on a cancelled token, and a waiting
    // entry has no run at all. Its place is free at once.
    entry->cancel->cancel();
    FetchOutcome outcome;
    outcome.kind = FetchOutcomeKind::Cancelled;
    settle(entry, outcome);
}

void FetchQueue::dispose()
{
    if (m_disposed)
        return;
    // Set before the cancels, so a settle they might cause does nothing and starts no waiting
    // entry.
    m_disposed = true;
    for (const auto &entry : std::as_const(m_entries)) {
        if (entry->state != State::Done)
            entry->cancel->cancel();
    }
    m_entries.clear();
    if (m_services.products)
        disconnect(m_services.products.get(), nullptr, this, nullptr);
}

void FetchQueue::settle(const std::shared_ptr<Entry> &entry, FetchOutcome outcome)
{
    // The first outcome wins: a settled entry is never told twice.
    if (m_disposed || entry->state == State::Done)
        return;
    entry->state = State::Done;
    entry->outcome = outcome;
    // A failed or cancelled address is forgotten, so fetchAll accepts it again; a read one stays.
    if (!outcome.isRead())
        m_readAddresses.remove(entry->url);
    // Started before the signals, so listeners already see the next fetch running.
    startWaiting();
    Q_EMIT changed();
    Q_EMIT finished(entry->productId, outcome);
}

// A removed product takes its fetch with it, told to nobody.
void FetchQueue::dropEntriesOfRemovedProducts()
{
    const ProductViewModel &products = *m_services.products;
    bool dropped = false;
    // Goes backwards, since removing an entry shifts those after it.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        const std::shared_ptr<Entry> entry = m_entries.at(i);
        if (products.indexOfProduct(entry->productId) >= 0)
            continue;
        if (m_services.teacher)
            m_services.teacher->drop(entry->productId);
        // For an entry that had ended, the address stays as settle left it: a page once read is
        // still skipped by fetchAll after its product is removed.
        if (entry->state != State::Done) {
            entry->cancel->cancel();
            m_readAddresses.remove(entry->url);
        }
        entry->state = State::Done;
        m_entries.removeAt(i);
        dropped = true;
    }
    if (dropped) {
        startWaiting();
        Q_EMIT changed();
    }
}

std::optional<FetchQueue::Status> FetchQueue::statusOf(quint64 productId) const
{
    const auto entry = entryOf(productId);
    if (!entry)
        return std::nullopt;
    return Status { entry->state, entry->url, entry->outcome };
}

bool FetchQueue::isFetching(const QString &url) const
{
    const QString address = url.trimmed();
    return std::any_of(m_entries.begin(), m_entries.end(), [&address](const auto &entry) {
        return entry->url == address && entry->state != State::Done;
    });
}

// Asks the address set, not the entries, so the answer outlives a removed product.
bool FetchQueue::isFetchedOrQueued(const QString &url) const
{
    return m_readAddresses.contains(url.trimmed());
}

int FetchQueue::runningCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const auto &entry) { return entry->state == State::Reading; }));
}

int FetchQueue::waitingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const auto &entry) { return entry->state == State::Waiting; }));
}

// Holds the services, never the queue, across each wait: a closed window's
// queue is gone, and then the fetch ends without writing anything.
QCoro::Task<> FetchQueue::run(std::weak_ptr<FetchQueue> queue, std::shared_ptr<Entry> entry,
                              Services services, QString crmType)
{
    const ClipboardViewModel::PageReading reading
        = co_await services.read(entry->url, entry->cancel);
    // Must be asked again after each wait: meanwhile the queue may be gone, the user may have
    // cancelled, or the entry may have been dropped.
    const auto stillWanted = [&queue, &entry] {
        return !queue.expired() && !entry->cancel->isCancelled() && entry->state == State::Reading;
    };
    if (!stillWanted())
        co_return;
    const FetchOutcome outcome = fetchOutcomeOf(reading);
    if (!outcome.isRead()) {
        queue.lock()->settle(entry, outcome);
        co_return;
    }
    const ExtractedProduct product = *reading.page.product;
    // The form's picture is loaded before anything is written, so the
    // product's values arrive in one step and a cancel before it leaves the
    // product as it was.
    const auto loaded = std::make_shared<LoadedPictures>();
    if (services.images)
        co_await services.images->firstPicture(product.imageUrls, loaded);
    if (!stillWanted())
        co_return;
    // Looked up after the waits, because positions may have changed while the page was loading.
    const int index = services.products->indexOfProduct(entry->productId);
    if (index < 0)
        co_return;
    if (services.teacher)
        services.teacher->remember(entry->productId, entry->url, reading.page.pageText, product);
    const QString readAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    services.products->writeIntoProduct(
        index, [&] { services.products->setCurrentSource(entry->url, readAt); });
    if (services.images) {
        // Read at filling time, so the rules held now apply, not those from when the address was
        // queued.
        std::optional<PriceRules> rules;
        if (services.priceRules)
            rules = services.priceRules->rules();
        services.products->writeIntoProduct(index, [&] {
            QCoro::Task<> filling = populateFormFromExtractedProduct(
                *services.products, product, crmType, *services.images, loaded, std::move(rules));
            // The filling has to end inside this callback, while the product is the one written
            // to. The picture loaded above is meant to make that so.
            if (!filling.isReady()) {
                qWarning() << "[Extraction] Filling waited for a picture; it may reach the "
                              "current product";
                launch(std::move(filling));
            }
        });
    }
    // Settled before the clipboard turn, so the next page can be read while this one queues for
    // the panel. From here on cancel no longer affects this fetch.
    queue.lock()->settle(entry, outcome);
    // Whether the product is in the catalogue already, told on its card.
    launch(services.products->checkForDuplicates(entry->productId));
    if (!services.clipboard || !services.images)
        co_return;
    // Turns follow the order in which pages were filled, not the order they were asked for.
    const quint64 ticket = services.offerings->takeTicket();
    co_await services.offerings->waitForTurn(ticket);
    // The turn ends however the offering ends, or later pages would wait for ever.
    const auto done = qScopeGuard([&services] { services.offerings->finishTurn(); });
    co_await addExtractedFieldsToClipboard(*services.clipboard, product, *services.images, loaded);
}

#include "FetchQueue.moc"
