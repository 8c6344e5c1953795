#include "common/ErrorZone.h"

#include <QDebug>

namespace {

ErrorZone::Handler &installedHandler()
{
    static ErrorZone::Handler handler;
    return handler;
}

QCoro::Task<> guarded(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        ErrorZone::reportUncaught(std::current_exception());
    }
}

} // namespace

namespace ErrorZone {

void setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

void reportUncaught(std::exception_ptr error)
{
    const QString text = describe(error);
    qWarning().noquote() << "[ErrorReporting] Uncaught error:" << text;
    if (const auto &handler = installedHandler()) {
        try {
            handler(text, QString());
        } catch (...) {
            // The zone's own handler must never take the program down.
        }
    }
}

} // namespace ErrorZone

void launch(QCoro::Task<> task)
{
    // The wrapper task is started eagerly and owns itself until it finishes.
    guarded(std::move(task));
}
