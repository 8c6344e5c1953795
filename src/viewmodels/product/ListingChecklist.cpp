/*
 * Reads a listing page through an asynchronous service and gathers its addresses into a list the
 * user ticks. read and readNextPage both go through start, which launches run; run hands the
 * answer to settle, and settle records a failure or lets append add the entries. Each launch and
 * each cancel raises m_generation, so an answer counts only while its number is still the current
 * one. The ticks live in m_items, from which queueChosen builds what it passes on.
 */
#include "viewmodels/product/ListingChecklist.h"

#include "common/ErrorZone.h"
#include "net/RequestCancel.h"

using extraction::ListingPage;
using extraction::ListingRead;

ListingChecklist::ListingChecklist(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{ }

ListingChecklist::~ListingChecklist()
{
    if (m_cancel)
        m_cancel->cancel();
}

void ListingChecklist::read(const QString &url)
{
    // Raises the generation first, so a reading still under way cannot write into the lists
    // emptied below.
    cancel();
    m_pageUrl = url.trimmed();
    m_items.clear();
    m_seen.clear();
    m_pagesRead.clear();
    m_nextPage.reset();
    m_failure.reset();
    // Set before start, which settles at once when there is no read service; set later, it would
    // overwrite that failure.
    m_state = State::Reading;
    start(m_pageUrl, false);
    Q_EMIT changed();
}

bool ListingChecklist::canReadNextPage() const
{
    return m_state == State::Ready && m_nextPage && !m_readingNext && !isFull();
}

void ListingChecklist::readNextPage()
{
    if (!canReadNextPage())
        return;
    m_readingNext = true;
    m_failure.reset();
    start(m_nextPage->toString(QUrl::FullyEncoded), true);
    Q_EMIT changed();
}

void ListingChecklist::cancel()
{
    ++m_generation;
    if (m_cancel)
        m_cancel->cancel();
    m_cancel.reset();
    // Taken before the flags are reset. A cancelled next page keeps Ready, its items and its link,
    // so it can be asked for again.
    const bool wasReading = m_state == State::Reading || m_readingNext;
    m_readingNext = false;
    if (m_state == State::Reading) {
        m_state = State::Failed;
        m_failure = Failure { PageReadFailure::Cancelled, 0, false };
    }
    if (wasReading)
        Q_EMIT changed();
}

void ListingChecklist::start(const QString &url, bool nextPage)
{
    m_pagesRead.insert(QUrl(url));
    if (!m_services.read) {
        settle(ListingRead::failed(PageReadFailure::Unreachable), nextPage);
        return;
    }
    m_cancel = std::make_shared<RequestCancel>();
    launch(run(weak_from_this(), m_services.read, url, m_cancel, ++m_generation, nextPage));
}

QCoro::Task<> ListingChecklist::run(std::weak_ptr<ListingChecklist> checklist, Read read,
                                    QString url, std::shared_ptr<RequestCancel> cancel,
                                    quint64 generation, bool nextPage)
{
    // The weak pointer is locked only after the wait, so a pending read does not keep the
    // checklist alive.
    ListingRead result = co_await read(std::move(url), std::move(cancel));
    const std::shared_ptr<ListingChecklist> self = checklist.lock();
    if (!self || self->m_generation != generation)
        co_return;
    self->m_cancel.reset();
    self->settle(std::move(result), nextPage);
}

void ListingChecklist::settle(ListingRead read, bool nextPage)
{
    m_readingNext = false;
    if (!read.read()) {
        // Any failure but NoProductData keeps the link, so the next page can be tried again.
        m_failure = Failure { read.failure, read.httpStatus, nextPage };
        if (!nextPage)
            m_state = State::Failed;
        else if (read.failure == PageReadFailure::NoProductData)
            m_nextPage.reset(); // nothing more to follow there
        Q_EMIT changed();
        return;
    }
    append(*read.page);
    m_state = State::Ready;
    Q_EMIT changed();
}

void ListingChecklist::append(const ListingPage &page)
{
    for (const extraction::ListingEntry &entry : page.entries) {
        // Checked for each entry, so a page may be taken in part.
        if (isFull())
            break;
        if (m_seen.contains(entry.url))
            continue;
        m_seen.insert(entry.url);
        m_items.append(Item { entry, true });
    }
    m_nextPage = page.nextPage;
    // If page 1 links to 2 and 2 back to 1, the second link is dropped, which ends the loop.
    if (m_nextPage && m_pagesRead.contains(*m_nextPage))
        m_nextPage.reset();
}

void ListingChecklist::setChosen(qsizetype index, bool chosen)
{
    if (index < 0 || index >= m_items.size() || m_items[index].chosen == chosen)
        return;
    m_items[index].chosen = chosen;
    Q_EMIT changed();
}

void ListingChecklist::chooseAll()
{
    for (Item &item : m_items)
        item.chosen = true;
    Q_EMIT changed();
}

void ListingChecklist::chooseNone()
{
    for (Item &item : m_items)
        item.chosen = false;
    Q_EMIT changed();
}

qsizetype ListingChecklist::chosenCount() const
{
    return std::count_if(m_items.begin(), m_items.end(),
                         [](const Item &item) { return item.chosen; });
}

int ListingChecklist::queueChosen()
{
    QStringList urls;
    for (const Item &item : m_items)
        if (item.chosen)
            urls.append(item.entry.url.toString(QUrl::FullyEncoded));
    if (urls.isEmpty() || !m_services.queue)
        return 0;
    return m_services.queue(urls);
}
