#include "backend/QueuedInterceptor.h"

#include <QMetaObject>

namespace {

// Lets the next entrant in when the current one is done, however it ends.
class GateTurn
{
public:
    explicit GateTurn(SerialGate &gate)
        : m_gate(gate)
    { }
    ~GateTurn() { m_gate.leave(); }
    GateTurn(const GateTurn &) = delete;
    GateTurn &operator=(const GateTurn &) = delete;

private:
    SerialGate &m_gate;
};

} // namespace

bool SerialGate::Awaiter::await_ready() noexcept
{
    if (gate->m_busy)
        return false;
    gate->m_busy = true;
    return true;
}

void SerialGate::Awaiter::await_suspend(std::coroutine_handle<> waiter)
{
    gate->m_waiters.push_back(waiter);
}

void SerialGate::leave()
{
    if (m_waiters.empty()) {
        m_busy = false;
        return;
    }
    // The gate stays busy: the turn passes straight to the next waiter.
    const std::coroutine_handle<> next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(
        &m_context, [next] { next.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<ApiRequest> QueuedInterceptor::onRequest(ApiRequest request)
{
    co_await m_requestGate.enter();
    GateTurn turn(m_requestGate);
    // Awaiting here keeps the turn held until handleRequest has finished or thrown.
    co_return co_await handleRequest(std::move(request));
}

QCoro::Task<ErrorDecision> QueuedInterceptor::onError(ApiError error)
{
    co_await m_errorGate.enter();
    GateTurn turn(m_errorGate);
    co_return co_await handleError(std::move(error));
}

QCoro::Task<ApiRequest> QueuedInterceptor::handleRequest(ApiRequest request)
{
    co_return request;
}

QCoro::Task<ErrorDecision> QueuedInterceptor::handleError(ApiError error)
{
    co_return ErrorDecision::next(std::move(error));
}
