#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <nlohmann/json.hpp>

// What a command-line tool left behind: its exit status, one JSON value per
// line it printed, and what it wrote to standard error.
struct ToolRun
{
    int status = -1;
    QList<nlohmann::ordered_json> lines;
    QByteArray errors;
};

// Runs `program` to its end, at most `limit`. The wait runs this thread's
// event loop, so fake servers living in the test keep answering the tool.
ToolRun runTool(const QString &program, const QStringList &arguments,
                std::chrono::milliseconds limit = std::chrono::seconds(60));
