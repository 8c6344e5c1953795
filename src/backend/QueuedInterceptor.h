#pragma once

#include "backend/ApiClient.h"

#include <QObject>
#include <coroutine>
#include <deque>

// First-come first-served turn-taking for coroutines on the event loop.
// `co_await gate.enter()` waits until every earlier entrant has called
// leave(); the next one is resumed from the event loop, never from inside
// leave().
class SerialGate
{
public:
    struct Awaiter
    {
        SerialGate *gate;
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        void await_resume() noexcept { }
    };

    SerialGate() = default;
    SerialGate(const SerialGate &) = delete;
    SerialGate &operator=(const SerialGate &) = delete;

    Awaiter enter() { return Awaiter { this }; }
    void leave();
    bool isBusy() const { return m_busy; }

private:
    QObject m_context; // resumptions are dropped when the gate goes away
    std::deque<std::coroutine_handle<>> m_waiters;
    bool m_busy = false;
};

// An interceptor whose request handling runs for one request at a time and
// whose error handling runs for one failure at a time, in arrival order.
// The two queues are separate: successful requests never wait behind
// failures being handled.
class QueuedInterceptor : public ApiInterceptor
{
public:
    QCoro::Task<ApiRequest> onRequest(ApiRequest request) final;
    QCoro::Task<ErrorDecision> onError(ApiError error) final;

protected:
    virtual QCoro::Task<ApiRequest> handleRequest(ApiRequest request);
    virtual QCoro::Task<ErrorDecision> handleError(ApiError error);

private:
    SerialGate m_requestGate;
    SerialGate m_errorGate;
};
