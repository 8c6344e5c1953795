#pragma once

#include "extraction/PageRead.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CompanyPriceRules;
class FetchOfferingLine;
class ProductImageLoader;
class ProductViewModel;
class RequestCancel;
class ShopTeacher;

// How reading one address ended, as the product card and the notice tell it.
enum class FetchOutcomeKind {
    ReadByRules, // the rule-based readers found the product
    ReadByAI, // the company's AI read it
    ReadByRulesAfterAI, // the AI could not be used; the rule-based readers found it
    NoProductData,
    TimedOut,
    HttpError,
    Unreachable,
    Cancelled,
};

struct FetchOutcome
{
    FetchOutcomeKind kind = FetchOutcomeKind::NoProductData;
    QString providerName; // ReadByAI
    QString fallbackReason; // ReadByRulesAfterAI
    int httpStatus = 0; // HttpError

    bool isRead() const
    {
        return kind == FetchOutcomeKind::ReadByRules || kind == FetchOutcomeKind::ReadByAI
            || kind == FetchOutcomeKind::ReadByRulesAfterAI;
    }
};

// Reads copied product page addresses in the background while the user
// keeps working. Each fetch has its product: the current one when it is
// still empty, else a new one added to the list; the values go to that
// product whichever one the user picks meanwhile. At most `maxRunning`
// pages are read at once, the others wait in the order they were asked for.
// A fetch can be cancelled while it waits or runs, and removing its product
// or disposing of the queue (the window closes) cancels it: its download is
// aborted and nothing of it is written.
class FetchQueue : public QObject, public std::enable_shared_from_this<FetchQueue>
{
    Q_OBJECT

public:
    static constexpr int maxRunning = 4;

    using Read = std::function<QCoro::Task<ClipboardViewModel::PageReading>(
        QString url, std::shared_ptr<RequestCancel> cancel)>;

    struct Services
    {
        std::shared_ptr<ClipboardViewModel> clipboard;
        std::shared_ptr<ProductViewModel> products;
        std::shared_ptr<ProductImageLoader> images;
        // Reads one page; the clipboard view model's reading when empty.
        Read read;
        // The page time limit the "did not respond" outcome names.
        std::chrono::milliseconds pageTimeLimit { 10'000 };
        // The company's price rules for the prices read; none: as read.
        std::shared_ptr<const CompanyPriceRules> priceRules;
        // Set by the queue: offers the pages' values one page at a time.
        std::shared_ptr<FetchOfferingLine> offerings;
        // Keeps the pages read, for learning from the user's choices; may be null.
        std::shared_ptr<ShopTeacher> teacher;
    };

    enum class State { Waiting, Reading, Done };

    struct Status
    {
        State state = State::Waiting;
        QString url;
        std::optional<FetchOutcome> outcome; // once Done
    };

    // What one window's queue is made for: its product list and the CRM
    // whose field mapping the values are written by.
    struct Window
    {
        std::shared_ptr<ProductViewModel> products;
        QString crmType;
    };

    // Made with std::make_shared only: a running fetch finds its queue
    // through a weak pointer.
    FetchQueue(Services services, QString crmType, QObject *parent = nullptr);
    ~FetchQueue() override;

    // Queues `url` and gives the id of the product that receives it.
    quint64 fetch(const QString &url);
    // Queues each address not fetched or being fetched in this window, in
    // order; gives how many were queued.
    int fetchAll(const QStringList &urls);
    // Cancels the fetch of the product with id `productId`, waiting or running.
    void cancel(quint64 productId);
    // Cancels everything; nothing is written or told afterwards.
    void dispose();

    // The latest fetch of a product, while the product is listed.
    std::optional<Status> statusOf(quint64 productId) const;
    // Whether `url` is waiting or being read.
    bool isFetching(const QString &url) const;
    // Whether `url` was read into a product or is on its way.
    bool isFetchedOrQueued(const QString &url) const;
    int runningCount() const;
    int waitingCount() const;
    std::chrono::milliseconds pageTimeLimit() const { return m_services.pageTimeLimit; }
    ShopTeacher *teacher() const { return m_services.teacher.get(); }

Q_SIGNALS:
    void changed();
    // A fetch ended (read, failed or cancelled by the user).
    void finished(quint64 productId, const FetchOutcome &outcome);

private:
    struct Entry
    {
        quint64 productId = 0;
        QString url;
        State state = State::Waiting;
        std::optional<FetchOutcome> outcome;
        std::shared_ptr<RequestCancel> cancel;
    };

    quint64 targetProduct();
    void enqueue(quint64 productId, const QString &url);
    void startWaiting();
    void settle(const std::shared_ptr<Entry> &entry, FetchOutcome outcome);
    void dropEntriesOfRemovedProducts();
    std::shared_ptr<Entry> entryOf(quint64 productId) const;
    bool isBusy(quint64 productId) const;
    static QCoro::Task<> run(std::weak_ptr<FetchQueue> queue, std::shared_ptr<Entry> entry,
                             Services services, QString crmType);

    Services m_services;
    QString m_crmType;
    QList<std::shared_ptr<Entry>> m_entries; // in the order asked for; one per product
    QSet<QString> m_readAddresses;
    bool m_disposed = false;
};

// The outcome a finished page reading stands for.
FetchOutcome fetchOutcomeOf(const ClipboardViewModel::PageReading &reading);
// The outcome of a page that gave nothing, for `failure`.
FetchOutcome failedFetchOutcome(PageReadFailure failure, int httpStatus = 0);
