#pragma once

#include "Api.h"
#include "Database.h"
#include "HttpServer.h"

#include <QCoroTask>
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class PasswordHasher;
class SecretBox;

// Runs the requests that use the database on a few threads of their own,
// each with its own connection and its own Api, so a database that stalls
// (a lock held by another process, a paused PostgreSQL) holds only them:
// the event loop goes on taking connections and answering what needs no
// database. Each Api keeps its configuration in memory and sees the other
// threads' changes as it sees other processes'; the password hasher and the
// sealing key are the only things they share (both safe across threads).
class ApiPool
{
public:
    struct Limits
    {
        int threads = 4;
        // A request no database thread has taken up after this long is
        // answered 503 (every thread is held by a stalled statement).
        std::chrono::milliseconds queueWait { std::chrono::seconds(5) };
        // A request taken up but not answered after this long is answered
        // 503; its thread finishes it later. Above every limit of the work
        // itself (the CRM push, the statement limits).
        std::chrono::milliseconds handlingLimit { std::chrono::seconds(60) };
    };

    // Opens a connection per thread; throws DatabaseError when one fails.
    ApiPool(const DatabaseAddress &address, PasswordHasher &hasher, const SecretBox &box,
            const ApiOptions &options, Limits limits);
    ~ApiPool();
    ApiPool(const ApiPool &) = delete;
    ApiPool &operator=(const ApiPool &) = delete;

    // On the event loop's thread.
    QCoro::Task<ServerResponse> handle(ServerRequest request);
    QCoro::Task<std::optional<ServerResponse>> checkBody(ServerRequest head, qsizetype bodySize);
    void setPublicUrl(const QUrl &url);
    // Expired tokens and sign-in failures, on one of the threads.
    void removeExpired();

private:
    class Worker;
    struct Waiting;
    using Job = std::function<QCoro::Task<ServerResponse>(Api &api)>;

    // `handlingLimit`: the limit's own value unless given.
    QCoro::Task<ServerResponse> run(Job job,
                                    std::optional<std::chrono::milliseconds> handlingLimit = {});
    void submit(Worker &worker, Job job, std::shared_ptr<void> ticket, std::weak_ptr<Waiting> weak);
    Worker &leastBusy();

    Limits m_limits;
    // A relayed AI call may take as long as the service's own limit; the
    // pool waits a little longer for it, so the relay's answer (504) is the
    // one given. Other requests keep the shorter limit.
    std::chrono::milliseconds m_relayHandlingLimit;
    std::vector<std::unique_ptr<Worker>> m_workers;
    // Where the threads' answers are handed back (the event loop's thread).
    QObject m_context;
};
