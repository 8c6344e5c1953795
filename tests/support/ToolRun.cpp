#include "ToolRun.h"

#include "TestSupport.h"

#include <QCoroProcess>
#include <QProcess>

ToolRun runTool(const QString &program, const QStringList &arguments,
                std::chrono::milliseconds limit)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun result;
    if (!process.waitForStarted())
        return result;
    // One second of slack, so that a tool over its limit fails the test
    // through the exit status rather than through await's own limit.
    if (!await(qCoro(process).waitForFinished(limit), limit + std::chrono::seconds(1))) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = process.readAllStandardError();
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            result.lines.append(nlohmann::ordered_json::parse(line.toStdString()));
    }
    return result;
}
