#pragma once

#include <QCoroTask>
#include <QStandardPaths>
#include <QTemporaryDir>

// Runs a task to completion on a local event loop; tests only.
template<typename Task>
auto await(Task &&task)
{
    return QCoro::waitFor(std::forward<Task>(task));
}
