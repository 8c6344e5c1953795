#include "ExtractCommand.h"

#include "net/HttpClient.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <cstdio>
#include <variant>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marbleweft-extract"));

    auto parsed = parseExtractArguments(app.arguments().mid(1));
    if (auto *message = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "%s\n", qPrintable(*message));
        return 2;
    }
    HttpClient client;
    return QCoro::waitFor(runExtract(std::get<ExtractOptions>(std::move(parsed)), &client));
}
