#pragma once

#include "extraction/ListingReader.h"
#include "extraction/PageRead.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class RequestCancel;

// Reading the products of a copied category, search or collection page: the
// addresses found become a checklist (all chosen at first), a "next page"
// link can be followed to add more (each address once, at most
// ListingPage::maximumEntries in all), and the chosen ones go to the fetch
// queue. A page that is not a listing ends in the failure NoProductData.
class ListingChecklist : public QObject, public std::enable_shared_from_this<ListingChecklist>
{
    Q_OBJECT

public:
    using Read = std::function<QCoro::Task<extraction::ListingRead>(
        QString url, std::shared_ptr<RequestCancel> cancel)>;
    // Queues the addresses for reading; gives how many were queued.
    using Queue = std::function<int(const QStringList &urls)>;

    struct Services
    {
        Read read;
        Queue queue;
        // The page time limit the "did not respond" message names.
        std::chrono::milliseconds pageTimeLimit { 10'000 };
    };

    enum class State {
        Idle, // nothing asked yet
        Reading, // the first page is being read
        Ready, // the checklist is shown (a next page may be on its way)
        Failed, // the first page gave no listing; failure() says why
    };

    struct Item
    {
        extraction::ListingEntry entry;
        bool chosen = true;
    };

    struct Failure
    {
        PageReadFailure kind = PageReadFailure::NoProductData;
        int httpStatus = 0;
        bool onNextPage = false; // the checklist stays as it was
    };

    // Made with std::make_shared only: a running read finds its checklist
    // through a weak pointer.
    explicit ListingChecklist(Services services, QObject *parent = nullptr);
    ~ListingChecklist() override;

    // Reads the page at `url` (as copied), dropping any earlier checklist.
    void read(const QString &url);
    // Follows the next page link, when there is one and nothing is read now.
    void readNextPage();
    // Ends the reading under way; nothing of it is written.
    void cancel();

    void setChosen(qsizetype index, bool chosen);
    void chooseAll();
    void chooseNone();
    // Hands the chosen addresses to the queue in list order and gives how
    // many it took (those already read or on their way are not queued twice).
    int queueChosen();

    State state() const { return m_state; }
    const QString &pageUrl() const { return m_pageUrl; }
    const QList<Item> &items() const { return m_items; }
    qsizetype chosenCount() const;
    const std::optional<Failure> &failure() const { return m_failure; }
    bool isReadingNextPage() const { return m_readingNext; }
    bool canReadNextPage() const;
    // Whether the checklist holds as many addresses as it ever takes.
    bool isFull() const { return m_items.size() >= extraction::ListingPage::maximumEntries; }
    std::chrono::milliseconds pageTimeLimit() const { return m_services.pageTimeLimit; }

Q_SIGNALS:
    void changed();

private:
    void start(const QString &url, bool nextPage);
    void settle(extraction::ListingRead read, bool nextPage);
    void append(const extraction::ListingPage &page);
    static QCoro::Task<> run(std::weak_ptr<ListingChecklist> checklist, Read read, QString url,
                             std::shared_ptr<RequestCancel> cancel, quint64 generation,
                             bool nextPage);

    Services m_services;
    State m_state = State::Idle;
    QString m_pageUrl;
    QList<Item> m_items;
    QSet<QUrl> m_seen; // the addresses listed, for the next pages' duplicates
    QSet<QUrl> m_pagesRead; // a next link back to a page read is not followed
    std::optional<QUrl> m_nextPage;
    std::optional<Failure> m_failure;
    bool m_readingNext = false;
    std::shared_ptr<RequestCancel> m_cancel;
    quint64 m_generation = 0; // a superseded reading's answer is dropped
};
