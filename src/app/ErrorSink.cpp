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

} // namespace ErrorSink
