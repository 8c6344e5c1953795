/*
 * Races a task against a time limit: withTimeLimit starts the task in an inner coroutine that
 * stores its value or exception in a shared State, then waits for done() or the limit, whichever
 * comes first.
 */
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// Fails with TimeLimitExceeded(message) when `task` has not finished within
// `limit`; the task itself runs on and its result is dropped.
class TimeLimitExceeded : public std::runtime_error
{
public:
    explicit TimeLimitExceeded(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

namespace TimeLimitDetail {

class Finish : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void done();
};

template<typename T>
struct State
{
    std::optional<T> value;
    std::exception_ptr error;
    bool finished = false;
    Finish finish;
};

QCoro::Task<> waitForDone(Finish *finish, std::chrono::milliseconds limit);

} // namespace TimeLimitDetail

template<typename T>
QCoro::Task<T> withTimeLimit(QCoro::Task<T> task, std::chrono::milliseconds limit, QString message)
{
    using State = TimeLimitDetail::State<T>;
    // Shared with the runner, so a task that ends after the limit still writes into live state.
    auto state = std::make_shared<State>();
    auto runner = [](QCoro::Task<T> inner, std::shared_ptr<State> shared) -> QCoro::Task<> {
        try {
            shared->value.emplace(co_await std::move(inner));
        } catch (...) {
            shared->error = std::current_exception();
        }
        // Set before the signal, because done() can resume the waiter at once.
        shared->finished = true;
        Q_EMIT shared->finish.done();
    };
    auto running = runner(std::move(task), state);
    // A task that finished without suspending has already emitted done(); waiting for it now would
    // run into the limit.
    if (!state->finished)
        co_await TimeLimitDetail::waitForDone(&state->finish, limit);
    if (!state->finished)
        throw TimeLimitExceeded(message);
    if (state->error)
        std::rethrow_exception(state->error);
    co_return std::move(*state->value);
}
