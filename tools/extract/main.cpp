/*
 * Starts the right kind of Qt application, parses the arguments and blocks on one of the three
 * runs until its exit status is known. The web view choice has to be made from argv before
 * parsing, since the parser gets its arguments from the application object.
 */
#include "ExtractCommand.h"
#include "extraction/webview/WebEngineSandbox.h"
#include "net/HttpClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoroTask>
#include <cstdio>
#include <variant>

int main(int argc, char *argv[])
{
    // The web view needs a widget application (without a screen, offscreen)
    // and shared OpenGL contexts, both settled before the application exists,
    // and as root its sandbox off.
    bool webView = false;
    for (int i = 1; i < argc; ++i)
        webView = webView || qstrcmp(argv[i], "--webview") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (webView) {
        // A platform set by the caller is kept; offscreen is only the default.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        WebEngineSandbox::applyRootRule();
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("marbleweft-extract"));

    auto parsed = parseExtractArguments(QCoreApplication::arguments().mid(1));
    // Help and bad arguments both end here with status 2.
    if (auto *message = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "%s\n", qPrintable(*message));
        return 2;
    }
    HttpClient client;
    ExtractOptions options = std::get<ExtractOptions>(std::move(parsed));
    // The parser refuses both modes together, so the order of these tests does not matter.
    if (options.aiConfigFile)
        return QCoro::waitFor(runAIExtract(std::move(options), &client));
    if (options.webView)
        return QCoro::waitFor(runFacadeExtract(std::move(options), &client));
    return QCoro::waitFor(runExtract(std::move(options), &client));
}
