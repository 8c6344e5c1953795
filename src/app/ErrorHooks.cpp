#include "app/ErrorHooks.h"

#include "app/ErrorSink.h"
#include "common/ErrorZone.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>
#include <utility>

namespace {

QtMessageHandler previousHandler = nullptr;
bool installed = false;
thread_local bool reporting = false;

// Reporting may itself log; never feed such lines back into the hook.
void deliver(const std::optional<QString> &where, const QString &message)
{
    reporting = true;
    reportFrameworkError(where, message, std::nullopt);
    reporting = false;
}

// The web engine logs a page's console errors under "js" at the critical
// level. That is a shop's text, not the program's fault: the web view's page
// handles its own console, and any other page's lines are not reported
// either.
bool isPageConsole(const QMessageLogContext &context)
{
    return context.category && qstrcmp(context.category, "js") == 0;
}

void frameworkMessageHandler(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if ((type != QtCriticalMsg && type != QtFatalMsg) || reporting || isPageConsole(context))
        return;
    std::optional<QString> where;
    if (context.category && qstrcmp(context.category, "default") != 0)
        where = QString::fromLatin1(context.category);
    if (context.function)
        where = where.value_or(QString()) + (where ? QStringLiteral(" in ") : QString())
            + QString::fromLatin1(context.function);
    // The registry and the report buffer belong to the interface thread; a
    // message from another thread (Qt's own workers log too) is handed over
    // and reported there. Before the application object exists nothing is
    // registered to report to.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        deliver(where, message);
    else
        QMetaObject::invokeMethod(
            app, [where, message] { deliver(where, message); }, Qt::QueuedConnection);
}

} // namespace

void reportZoneError(const QString &error, const QString &stackTrace)
{
    try {
        ErrorSink::report(QStringLiteral("Uncaught async error"), error, QStringLiteral("error"),
                          stackTrace.isEmpty() ? std::nullopt : std::optional(stackTrace));
    } catch (...) { }
}

void reportFrameworkError(const std::optional<QString> &context, const QString &message,
                          const std::optional<QString> &stackTrace)
{
    try {
        ErrorSink::report(context, message, QStringLiteral("critical"), stackTrace);
    } catch (...) { }
}

void installErrorHooks()
{
    // Twice would make the hook its own previous handler.
    if (std::exchange(installed, true))
        return;
    previousHandler = qInstallMessageHandler(frameworkMessageHandler);
    ErrorZone::setHandler(reportZoneError);
}
