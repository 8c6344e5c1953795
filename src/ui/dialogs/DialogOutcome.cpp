/*
 * Turns the end of a dialog into a value a coroutine can await: finished or destroyed, whichever
 * comes first, sets the result and resumes it.
 */
#include "ui/dialogs/DialogOutcome.h"

#include <QCoroSignal>
#include <QPointer>

namespace {

// Settles once, on the dialog's end or destruction; lives in the awaiting frame.
class Outcome : public QObject
{
    Q_OBJECT

public:
    void finish(int result)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_result = result;
        Q_EMIT settled();
    }
    bool isSettled() const { return m_settled; }
    int result() const { return m_result; }

Q_SIGNALS:
    void settled();

private:
    bool m_settled = false;
    int m_result = QDialog::Rejected;
};

} // namespace

QCoro::Task<int> awaitDialog(QDialog *dialog)
{
    if (!dialog)
        co_return QDialog::Rejected;
    Outcome outcome;
    QObject::connect(dialog, &QDialog::finished, &outcome,
                     [&outcome](int result) { outcome.finish(result); });
    QObject::connect(dialog, &QObject::destroyed, &outcome,
                     [&outcome] { outcome.finish(QDialog::Rejected); });
    // A dialog that is already showing is awaited as it is.
    if (!dialog->isVisible())
        dialog->open();
    // If the dialog ended while being opened, settled has already fired and waiting for it would
    // never end.
    if (!outcome.isSettled())
        co_await qCoro(&outcome, &Outcome::settled);
    co_return outcome.result();
}

#include "DialogOutcome.moc"
