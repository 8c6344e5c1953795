/*
 * Passes reports to the error reporting service, which is looked up in the registry at each call,
 * so one registered later is picked up without further set-up.
 */
#include "app/ErrorSink.h"

#include "app/ServiceLocator.h"
#include "reporting/ErrorReportingService.h"

namespace ErrorSink {

void report(const std::optional<QString> &context, const QString &message, const QString &severity,
            const std::optional<QString> &stackTrace)
{
    auto &locator = serviceLocator();
    if (!locator.isRegistered<ErrorReportingService>())
        return;
    locator.get<ErrorReportingService>()->reportError(context, message, severity, stackTrace);
}

QCoro::Task<> flushBeforeQuit()
{
    auto &locator = serviceLocator();
    if (!locator.isRegistered<ErrorReportingService>())
        co_return;
    // The shared pointer keeps the service alive across the wait, even if the registry lets go of
    // it meanwhile.
    const std::shared_ptr<ErrorReportingService> service = locator.get<ErrorReportingService>();
    service->stop();
    co_await service->flush();
}

} // namespace ErrorSink
