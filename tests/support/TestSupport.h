#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

// The one way tests wait for a task. Runs the event loop until the task
// finishes and gives its result or rethrows its exception. A task that does
// not finish within `limit` fails the test instead of hanging it.
constexpr std::chrono::milliseconds defaultAwaitLimit { 60000 };

template<typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds limit = defaultAwaitLimit)
{
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;

    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result.emplace(true);
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done) {
        QTimer::singleShot(limit, &loop, [&loop] { loop.exit(1); });
        if (loop.exec() != 0 && !done)
            throw std::runtime_error("await: task did not finish in time");
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// How a task ended: its value, or the exception it raised.
template<typename T> struct Outcome
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;

    bool ok() const { return !error; }

    // The exception as E when it is one.
    template<typename E> std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }

    // The exception's own text (what()); empty when the task succeeded.
    QString errorText() const
    {
        if (!error)
            return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("unknown exception");
        }
    }
};

// Runs the task to its end without letting its failure escape, so several
// can run side by side (tasks start at once) and be gathered.
template<typename T> QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome.value = true;
        } else {
            outcome.value = co_await std::move(task);
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Waits (as await() does) for the task and gives how it ended.
template<typename T>
Outcome<T> run(QCoro::Task<T> task, std::chrono::milliseconds limit = defaultAwaitLimit)
{
    return await(capture(std::move(task)), limit);
}

// The text of the failure a task ended with; empty when it succeeded.
template<typename T>
QString failureOf(QCoro::Task<T> task, std::chrono::milliseconds limit = defaultAwaitLimit)
{
    return run(std::move(task), limit).errorText();
}

// Waits for every captured task; they all run at once since tasks start eagerly.
template<typename T>
QCoro::Task<std::vector<Outcome<T>>> gather(std::vector<QCoro::Task<Outcome<T>>> tasks)
{
    std::vector<Outcome<T>> outcomes;
    outcomes.reserve(tasks.size());
    for (auto &task : tasks)
        outcomes.push_back(co_await std::move(task));
    co_return outcomes;
}

// Describes where any of `secrets` shows up in `text` without showing it: its
// place in the list, its length and the position found. Empty when none does.
// Failure messages print this, never the secret or the text around it.
inline QString leakedSecrets(const QString &text, const QStringList &secrets)
{
    QStringList found;
    for (qsizetype i = 0; i < secrets.size(); ++i) {
        if (secrets.at(i).isEmpty())
            continue;
        const qsizetype at = text.indexOf(secrets.at(i));
        if (at >= 0)
            found.append(QStringLiteral("secret #%1 (%2 characters) at position %3")
                             .arg(i)
                             .arg(secrets.at(i).size())
                             .arg(at));
    }
    return found.join(QStringLiteral("; "));
}
