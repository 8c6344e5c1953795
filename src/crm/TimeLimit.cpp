/*
 * Waits for done() through QCoro, but no longer than the limit.
 */
#include "crm/TimeLimit.h"

#include <QCoroSignal>

QCoro::Task<> TimeLimitDetail::waitForDone(Finish *finish, std::chrono::milliseconds limit)
{
    co_await qCoro(finish, &Finish::done, limit);
}
