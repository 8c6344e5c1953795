#pragma once

#include <QLoggingCategory>
#include <QWebEnginePage>

Q_DECLARE_LOGGING_CATEGORY(lcWebView)

// The page a shop is read in. Its console belongs to the shop: the engine's
// own handling logs `console.error` and uncaught exceptions as critical
// messages, which the program's error hook would report as its own faults
// (and send third-party page text with them). Here they only reach the
// debug log.
class ExtractionPage : public QWebEnginePage
{
    Q_OBJECT

public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;
};
