#include "app/ErrorHooks.h"

#include "app/ErrorSink.h"
#include "common/ErrorZone.h"

#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;
thread_local bool reporting = false;

void frameworkMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler)
        previousHandler(type, context, message);
    if ((type != QtCriticalMsg && type != QtFatalMsg) || reporting)
        return;
    // Reporting may itself log; never feed such lines back into the hook.
    reporting = true;
    std::optional<QString> where;
    if (context.category && qstrcmp(context.category, "default") != 0)
        where = QString::fromLatin1(context.category);
    if (context.function)
        where = where.value_or(QString()) + (where ? QStringLiteral(" in ") : QString())
                + QString::fromLatin1(context.function);
    reportFrameworkError(where, message, std::nullopt);
    reporting = false;
}

} // namespace

void reportZoneError(const QString &error, const QString &stackTrace)
{
    try {
        ErrorSink::report(QStringLiteral("Uncaught async error"), error, QStringLiteral("error"),
                          stackTrace.isEmpty() ? std::nullopt : std::optional(stackTrace));
    } catch (...) {
    }
}

void reportFrameworkError(const std::optional<QString> &context, const QString &message,
                          const std::optional<QString> &stackTrace)
{
    try {
        ErrorSink::report(context, message, QStringLiteral("critical"), stackTrace);
    } catch (...) {
    }
}

void installErrorHooks()
{
    previousHandler = qInstallMessageHandler(frameworkMessageHandler);
    ErrorZone::setHandler(reportZoneError);
}
