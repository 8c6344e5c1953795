#pragma once

#include "backend/ApiClient.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <vector>

// QCoro::waitFor never returns when the task throws, so tests wait for a
// wrapper that catches instead.
template<typename T>
struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;

    bool ok() const { return !error; }
    // The ApiError the task failed with, if that is how it failed.
    std::optional<ApiError> apiError() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const ApiError &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }
    QString errorText() const
    {
        if (!error)
            return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("?");
        }
    }
};

struct Done
{
};

template<typename T>
QCoro::Task<Outcome<T>> capture(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<Outcome<Done>> capture(QCoro::Task<> task)
{
    Outcome<Done> outcome;
    try {
        co_await std::move(task);
        outcome.value = Done{};
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

template<typename T>
Outcome<T> run(QCoro::Task<T> task)
{
    auto wrapped = capture(std::move(task));
    return QCoro::waitFor(wrapped);
}

inline Outcome<Done> run(QCoro::Task<> task)
{
    auto wrapped = capture(std::move(task));
    return QCoro::waitFor(wrapped);
}

// Waits for every task; they all run at once since tasks start eagerly.
template<typename T>
QCoro::Task<std::vector<Outcome<T>>> gather(std::vector<QCoro::Task<Outcome<T>>> tasks)
{
    std::vector<Outcome<T>> outcomes;
    for (auto &task : tasks)
        outcomes.push_back(co_await std::move(task));
    co_return outcomes;
}
