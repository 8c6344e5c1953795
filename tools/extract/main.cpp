#include "ExtractCommand.h"
#include "net/HttpClient.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QGuiApplication>
#include <cstdio>
#include <variant>

int main(int argc, char *argv[])
{
    // The web engine needs a GUI application (without a screen, offscreen)
    // and shared OpenGL contexts, both settled before the application exists.
    bool webView = false;
    for (int i = 1; i < argc; ++i)
        webView = webView || qstrcmp(argv[i], "--webview") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (webView) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("marbleweft-extract"));

    auto parsed = parseExtractArguments(QCoreApplication::arguments().mid(1));
    if (auto *message = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "%s\n", qPrintable(*message));
        return 2;
    }
    HttpClient client;
    ExtractOptions options = std::get<ExtractOptions>(std::move(parsed));
    if (options.aiConfigFile)
        return QCoro::waitFor(runAIExtract(std::move(options), &client));
    if (options.webView)
        return QCoro::waitFor(runFacadeExtract(std::move(options), &client));
    return QCoro::waitFor(runExtract(std::move(options), &client));
}
