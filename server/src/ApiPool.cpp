/*
 * Hands requests from the event loop's thread to worker threads and brings their answers back.
 * run() picks a worker, posts the job to that worker's event loop through submit(), and suspends
 * until the worker reports first the start and then the finished answer. Both sides share a
 * Ticket, which settles whether the worker takes the job or run() gives it up. The Waiting belongs
 * to the event loop's thread and workers hold it only weakly, so an answer that comes after run()
 * has stopped waiting is dropped.
 */
#include "ApiPool.h"

#include "ServerLog.h"

#include <QSemaphore>
#include <QTimer>
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// How long stopping waits for a thread still in a database statement.
constexpr std::chrono::seconds stopWait { 10 };

ServerResponse internalError()
{
    return ServerResponse::error(500, QStringLiteral("Internal server error"));
}

ServerResponse databaseBusy()
{
    ServerResponse response = ServerResponse::error(
        503, QStringLiteral("The service's database is busy. Please try again in a moment."));
    response.headers.append({ "Retry-After", QByteArray::number(databaseRetryAfterSeconds) });
    return response;
}

// A request's way through a database thread, as both threads see it.
enum class Stage { Queued, Running, Abandoned };

// The stage changes only by compare-and-exchange from Queued, so of take() and abandon() just one
// can succeed. The winner also settles who lowers the worker's outstanding count: run() after
// abandon(), handleHere() after take().
struct Ticket
{
    std::atomic<Stage> stage { Stage::Queued };

    // Taken up by the thread, unless the event loop gave up on it first.
    bool take()
    {
        Stage queued = Stage::Queued;
        return stage.compare_exchange_strong(queued, Stage::Running);
    }
    bool abandon()
    {
        Stage queued = Stage::Queued;
        return stage.compare_exchange_strong(queued, Stage::Abandoned);
    }
};

// Coroutines with their parameters in their own frames, so nothing they
// use goes away while they wait.
QCoro::Task<ServerResponse> handleOn(Api &api, ServerRequest request)
{
    co_return co_await api.handle(std::move(request));
}

// The answer that refuses the body, or status 0 when it is taken.
QCoro::Task<ServerResponse> checkBodyOn(Api &api, ServerRequest head, qsizetype bodySize)
{
    // A Job must give a ServerResponse, so "no refusal" travels as status 0, which no HTTP answer
    // has; refusalFrom() turns it back into nullopt.
    ServerResponse taken;
    taken.status = 0;
    co_return api.checkBody(head, bodySize).value_or(taken);
}

QCoro::Task<ServerResponse> removeExpiredOn(Api &api)
{
    try {
        api.removeExpired();
    } catch (const DatabaseError &error) {
        qCWarning(serverLog) << "[database]" << error.what();
    }
    co_return ServerResponse {};
}

} // namespace

// One database thread: its own connection and Api, made and used on it.
class ApiPool::Worker : public QThread
{
public:
    Worker(int index, DatabaseAddress address, PasswordHasher &hasher, const SecretBox &box,
           ApiOptions options)
        : m_index(index)
        , m_address(std::move(address))
        , m_hasher(hasher)
        , m_box(box)
        , m_options(std::move(options))
    { }

    // Throws when the thread could not open its connection.
    void waitUntilReady()
    {
        // Released on success and on failure alike, so this does not hang when the connection
        // cannot be opened. Acquiring it also makes what the new thread wrote before (m_failure,
        // m_api, m_context) visible here.
        m_ready.acquire();
        if (!m_failure.empty()) {
            wait();
            throw DatabaseError(m_failure);
        }
    }

    // Valid once started, on this thread only.
    QObject *context() const { return m_context; }
    Api *api() const { return m_api; }

    // Requests given to this thread and not yet answered or abandoned.
    std::atomic<int> outstanding { 0 };

protected:
    void run() override
    {
        try {
            // Destroyed in reverse order: the context, then the Api, and last the connection the
            // Api refers to. The context has to be made on this thread, because jobs invoked on it
            // run where it lives.
            Database db(m_address, QStringLiteral("marbleweft-%1").arg(m_index));
            db.open();
            Api api(db, m_hasher, m_box, m_options);
            QObject context;
            m_api = &api;
            m_context = &context;
            m_ready.release();
            exec();
            m_context = nullptr;
            m_api = nullptr;
        } catch (const std::exception &error) {
            m_failure = error.what();
            m_ready.release();
        }
    }

private:
    int m_index;
    DatabaseAddress m_address;
    PasswordHasher &m_hasher;
    const SecretBox &m_box;
    ApiOptions m_options;
    QSemaphore m_ready;
    std::string m_failure;
    QObject *m_context = nullptr;
    Api *m_api = nullptr;
};

// What the event loop waits for, on its own thread: the thread taking the
// request up, then its answer, each within a time limit.
struct ApiPool::Waiting : std::enable_shared_from_this<ApiPool::Waiting>
{
    bool started = false;
    bool finished = false;
    ServerResponse response;
    std::coroutine_handle<> waiter;
    QTimer timer;

    Waiting()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const auto keep = shared_from_this(); // the waiter may let go of it
            wake();
        });
    }

    void wake()
    {
        timer.stop();
        // Emptied before the resume: the resumed run() may suspend again at once and store a new
        // handle, which clearing afterwards would lose.
        if (auto handle = std::exchange(waiter, {}))
            handle.resume();
    }

    // Waits for one of the two flags for at most `limit` and gives the flag's value, so false
    // after a time-out. It only refers to the Waiting, which run() keeps alive meanwhile.
    struct Until
    {
        Until(Waiting &waiting, bool Waiting::*flag, std::chrono::milliseconds limit)
            : waiting(waiting)
            , flag(flag)
            , limit(limit)
        { }

        Waiting &waiting;
        bool Waiting::*flag;
        std::chrono::milliseconds limit;

        bool await_ready() const noexcept { return waiting.*flag; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            waiting.waiter = handle;
            waiting.timer.start(limit);
        }
        bool await_resume() const
        {
            waiting.timer.stop();
            return waiting.*flag;
        }
    };
};

// Every thread is started before the first is waited for, so the connections open side by side.
// All are waited for even after a failure; the last failure's text is thrown once every thread has
// stopped. The relay's limit is the larger of two: with a handlingLimit of 60 s, a longest relay
// timeout of 90 s gives 95 s, while one of 30 s leaves 60 s.
ApiPool::ApiPool(const DatabaseAddress &address, PasswordHasher &hasher, const SecretBox &box,
                 const ApiOptions &options, Limits limits)
    : m_limits(limits)
    , m_relayHandlingLimit(std::max<std::chrono::milliseconds>(
          limits.handlingLimit, options.aiRelay.longestTimeout() + std::chrono::seconds(5)))
{
    // A thread count of 0 or less still makes one worker, since leastBusy() reads the first
    // without a check.
    for (int i = 0; i < std::max(1, limits.threads); ++i) {
        m_workers.push_back(std::make_unique<Worker>(i, address, hasher, box, options));
        m_workers.back()->start();
    }
    std::string failure;
    for (const auto &worker : m_workers) {
        try {
            worker->waitUntilReady();
        } catch (const DatabaseError &error) {
            failure = error.what();
        }
    }
    if (!failure.empty()) {
        for (const auto &worker : m_workers) {
            worker->quit();
            worker->wait();
        }
        throw DatabaseError(failure);
    }
}

ApiPool::~ApiPool()
{
    // All are told to stop before the first is waited for, so they wind down together. quit()
    // takes effect only once a thread is back in its event loop, hence the limit on the wait.
    for (const auto &worker : m_workers)
        worker->quit();
    for (const auto &worker : m_workers) {
        if (!worker->wait(QDeadlineTimer(stopWait))) {
            // Held by a statement that does not end (a paused database):
            // its transaction is rolled back by the database when the
            // connection goes with the process.
            qCWarning(serverLog) << "[database] a database thread did not stop; leaving without it";
            // A QThread must not be destroyed while its thread still runs, so the process ends
            // here without running destructors. Output still buffered is written out first.
            std::fflush(nullptr);
            std::_Exit(0);
        }
    }
}

// On a tie the earlier worker wins: counts of 2, 1 and 1 give the second. Workers may lower their
// counts during the loop; the choice only spreads the load, so relaxed loads are enough.
ApiPool::Worker &ApiPool::leastBusy()
{
    Worker *chosen = m_workers.front().get();
    for (const auto &worker : m_workers) {
        if (worker->outstanding.load(std::memory_order_relaxed)
            < chosen->outstanding.load(std::memory_order_relaxed))
            chosen = worker.get();
    }
    return *chosen;
}

namespace {

// The finished answer to the event loop's thread (plain function: GCC 12
// mishandles temporaries built inside coroutine bodies).
template<typename Waiting>
void handBack(QObject *back, std::weak_ptr<Waiting> weak, ServerResponse response)
{
    // Queued to the thread `back` lives on. The weak pointer is locked only there, so the Waiting
    // and its QTimer are not destroyed on a database thread.
    QMetaObject::invokeMethod(back, [weak = std::move(weak), response = std::move(response)] {
        if (const auto waiting = weak.lock()) {
            waiting->response = response;
            waiting->finished = true;
            waiting->wake();
        }
    });
}

template<typename Waiting> void announceStart(QObject *back, std::weak_ptr<Waiting> weak)
{
    QMetaObject::invokeMethod(back, [weak = std::move(weak)] {
        if (const auto waiting = weak.lock()) {
            waiting->started = true;
            waiting->wake();
        }
    });
}

template<typename Job, typename Waiting>
QCoro::Task<> handleHere(Job job, Api &api, QObject *back, std::weak_ptr<Waiting> weak,
                         std::atomic<int> &outstanding)
{
    ServerResponse response;
    try {
        response = co_await job(api);
    } catch (const std::exception &error) {
        qCWarning(serverLog) << "[server] request failed:" << error.what();
        response = internalError();
    }
    // Lowered only when the handler is done, so a request already answered 503 still weighs on its
    // worker in leastBusy().
    --outstanding;
    handBack(back, std::move(weak), std::move(response));
}

QCoro::Task<ServerResponse> ready(ServerResponse response)
{
    co_return response;
}

QCoro::Task<std::optional<ServerResponse>> readyCheck(std::optional<ServerResponse> refusal)
{
    co_return refusal;
}

} // namespace

void ApiPool::submit(Worker &worker, Job job, std::shared_ptr<void> ticketHolder,
                     std::weak_ptr<Waiting> weak)
{
    // Passed as shared_ptr<void> because the header does not know Ticket. The closure holds the
    // pointer too, so the ticket outlives a run() that has given up.
    auto *ticket = static_cast<Ticket *>(ticketHolder.get());
    QObject *back = &m_context;
    QMetaObject::invokeMethod(
        worker.context(),
        [ticketHolder, ticket, weak, job = std::move(job), back, &worker] {
            if (!ticket->take())
                return;
            announceStart(back, weak);
            handleHere(job, *worker.api(), back, weak, worker.outstanding);
        },
        Qt::QueuedConnection);
}

QCoro::Task<ServerResponse> ApiPool::run(Job job,
                                         std::optional<std::chrono::milliseconds> handlingLimit)
{
    Worker &worker = leastBusy();
    ++worker.outstanding;
    auto ticket = std::make_shared<Ticket>();
    auto waiting = std::make_shared<Waiting>();
    submit(worker, std::move(job), ticket, waiting);

    Waiting::Until untilStarted(*waiting, &Waiting::started, m_limits.queueWait);
    // The count is lowered here only when abandon() won; a job the worker took is counted down by
    // handleHere().
    if (!co_await untilStarted && ticket->abandon()) {
        --worker.outstanding;
        qCWarning(serverLog) << "[database] no database thread free in time; answered 503";
        co_return databaseBusy();
    }
    Waiting::Until untilFinished(*waiting, &Waiting::finished,
                                 handlingLimit.value_or(m_limits.handlingLimit));
    // Nothing is cancelled by this: the worker carries the job through, so after this 503 the
    // request's changes may still be stored.
    if (!co_await untilFinished) {
        qCWarning(serverLog) << "[database] a request took too long; answered 503";
        co_return databaseBusy();
    }
    co_return std::move(waiting->response);
}

namespace {

QCoro::Task<std::optional<ServerResponse>> refusalFrom(QCoro::Task<ServerResponse> check)
{
    // A 503 from run() counts as a refusal as well, so a large body is not taken while its sender
    // cannot be checked.
    ServerResponse answer = co_await check;
    if (answer.status == 0)
        co_return std::nullopt;
    co_return answer;
}

} // namespace

QCoro::Task<ServerResponse> ApiPool::handle(ServerRequest request)
{
    if (auto answer = Api::answerWithoutDatabase(request))
        return ready(*answer);
    const std::optional<std::chrono::milliseconds> limit
        = AiRelay::split(request.path) ? std::optional(m_relayHandlingLimit) : std::nullopt;
    return run([request = std::move(request)](
                   Api &api) mutable { return handleOn(api, std::move(request)); },
               limit);
}

QCoro::Task<std::optional<ServerResponse>> ApiPool::checkBody(ServerRequest head,
                                                              qsizetype bodySize)
{
    // Sizes decide first. Where the path allows 25 MiB, a body of 30 MiB is refused and one of 1
    // MiB taken without a worker; one in between, such as 5 MiB, is checked on a database thread.
    if (bodySize > bodyLimitFor(head.method, head.path))
        return readyCheck(ServerResponse::error(413, QStringLiteral("Request body too large")));
    if (bodySize <= defaultBodyLimit)
        return readyCheck(std::nullopt);
    // A larger body only from a member, which the database says.
    return refusalFrom(run([head = std::move(head), bodySize](Api &api) mutable {
        return checkBodyOn(api, std::move(head), bodySize);
    }));
}

// Returns only when each Api has the new address, so requests submitted afterwards use it. Must
// not be called on a worker's own thread, which would then wait for itself.
void ApiPool::setPublicUrl(const QUrl &url)
{
    for (const auto &worker : m_workers)
        QMetaObject::invokeMethod(
            worker->context(), [api = worker->api(), url] { api->setPublicUrl(url); },
            Qt::BlockingQueuedConnection);
}

void ApiPool::removeExpired()
{
    // Runs on by itself; nothing waits for it.
    run([](Api &api) { return removeExpiredOn(api); });
}
