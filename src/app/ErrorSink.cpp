#include "app/ErrorSink.h"

#include "app/ServiceLocator.h"

namespace ErrorSink {

void report(const std::optional<QString> &, const QString &, const QString &,
            const std::optional<QString> &)
{
    // Connected to the error reporting service once that service exists.
}

} // namespace ErrorSink
