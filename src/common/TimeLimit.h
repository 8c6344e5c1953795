#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

// A step that did not finish within its limit; the message says which.
class TimeLimitExceeded : public std::runtime_error
{
public:
    explicit TimeLimitExceeded(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
};

namespace TimeLimitDetail {

// Fires once, when the raced task finishes or the limit passes.
class Race : public QObject
{
    Q_OBJECT

public:
    void settle()
    {
        if (settled)
            return;
        settled = true;
        Q_EMIT finished();
    }
    bool settled = false;

Q_SIGNALS:
    void finished();
};

} // namespace TimeLimitDetail

// Gives the task's result, or throws TimeLimitExceeded(`message`) once
// `limit` has passed. A task that is still running then goes on in the
// background and its result is dropped.
template<typename T>
QCoro::Task<T> withTimeLimit(QCoro::Task<T> task, std::chrono::milliseconds limit, QString message)
{
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct Shared
    {
        TimeLimitDetail::Race race;
        std::optional<Stored> value;
        std::exception_ptr error;
    };
    auto shared = std::make_shared<Shared>();

    // Owns itself until the task ends, as detached tasks do.
    [](QCoro::Task<T> running, std::shared_ptr<Shared> state) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                state->value.emplace(true);
            } else {
                state->value.emplace(co_await std::move(running));
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->race.settle();
    }(std::move(task), shared);

    if (!shared->race.settled) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &shared->race,
                         [race = &shared->race] { race->settle(); });
        timer.start(limit);
        co_await qCoro(&shared->race, &TimeLimitDetail::Race::finished);
    }
    if (shared->error)
        std::rethrow_exception(shared->error);
    if (!shared->value)
        throw TimeLimitExceeded(message);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*shared->value);
}
