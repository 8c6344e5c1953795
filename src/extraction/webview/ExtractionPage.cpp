/*
 * Writes a page's console messages to the `marbleweft.webview` category at debug level, whatever
 * level the page gave them.
 */
#include "extraction/webview/ExtractionPage.h"

Q_LOGGING_CATEGORY(lcWebView, "marbleweft.webview")

void ExtractionPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                              const QString &message, int lineNumber,
                                              const QString &sourceId)
{
    static constexpr const char *levelNames[] = { "info", "warning", "error" };
    const auto index = static_cast<int>(level);
    // The bounds check keeps a level outside the three names from reading past the array.
    const char *levelName = index >= 0 && index < 3 ? levelNames[index] : "other";
    qCDebug(lcWebView).noquote() << "page console" << levelName << sourceId << lineNumber
                                 << message;
}
