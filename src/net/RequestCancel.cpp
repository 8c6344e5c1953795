/*
 * Latches the cancelled state before signalling it, so listeners hear it at most once.
 */
#include "net/RequestCancel.h"

void RequestCancel::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}
