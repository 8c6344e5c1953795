/*
 * Names the application and its version, then lets runCommandLine do the work and supply the exit
 * code.
 */
#include "Cli.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marbleweft-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARBLEWEFT_SERVER_VERSION));
    return runCommandLine(QCoreApplication::arguments());
}
