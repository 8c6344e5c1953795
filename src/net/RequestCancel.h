#pragma once

#include <QObject>

// Lets a caller end requests it no longer wants: cancel() aborts every
// reply sent with it (they fail with TransportErrorKind::Cancelled), and a
// request sent with it afterwards fails at once without reaching the network.
class RequestCancel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void cancel();
    bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};
