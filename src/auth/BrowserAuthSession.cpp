/*
 * Opens the authorisation page in the browser and suspends until the attempt ends. The listener's
 * callback, the dialog's rejection and the destruction of either object all lead to one
 * AttemptOutcome, which accepts the first and ignores the rest. An outcome that settled without an
 * address is reported as WebAuthCancelled.
 */
#include "auth/BrowserAuthSession.h"

#include "auth/BrowserWaitDialog.h"
#include "auth/UrlSchemeListener.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDesktopServices>
#include <optional>

namespace {

// Collects whichever ends the attempt first: the callback or the user giving up.
class AttemptOutcome : public QObject
{
    Q_OBJECT

public:
    void callbackArrived(const QUrl &url)
    {
        // A second callback must not replace the address that the waiting coroutine is about to
        // return.
        if (m_settled)
            return;
        m_callback = url;
        settle();
    }
    void cancel()
    {
        if (!m_settled)
            settle();
    }

    bool isSettled() const { return m_settled; }
    const std::optional<QUrl> &callback() const { return m_callback; }

Q_SIGNALS:
    void settled();

private:
    void settle()
    {
        // Set before the signal, because closing the dialog on resumption can lead back into
        // cancel().
        m_settled = true;
        Q_EMIT settled();
    }

    bool m_settled = false;
    std::optional<QUrl> m_callback;
};

} // namespace

BrowserAuthSession::BrowserAuthSession(UrlSchemeListener *listener, UrlOpener openUrl)
    : m_listener(listener)
    , m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl))
{ }

QCoro::Task<QUrl> BrowserAuthSession::authenticate(QUrl authUrl, QString callbackScheme)
{
    // Without a way back the browser's answer would never arrive and the
    // attempt would wait until the user gives up: fail at once instead.
    if (!m_listener || !m_listener->canReceiveCallbacks())
        throw std::runtime_error("The program cannot receive the sign-in callback. Close other "
                                 "Marbleweft windows and try again.");

    AttemptOutcome outcome;
    // The outcome is the context object, so the connection ends with it and the captured reference
    // cannot dangle.
    QObject::connect(m_listener, &UrlSchemeListener::callbackReceived, &outcome,
                     [&outcome, callbackScheme](const QUrl &url) {
                         // Addresses with another scheme leave the attempt waiting.
                         if (url.scheme().compare(callbackScheme, Qt::CaseInsensitive) == 0)
                             outcome.callbackArrived(url);
                     });
    // With the listener gone no callback can come, so the attempt ends as a cancellation.
    QObject::connect(m_listener, &QObject::destroyed, &outcome, &AttemptOutcome::cancel);

    QWidget *parent = m_dialogParent ? m_dialogParent.data() : QApplication::activeWindow();
    // The dialog deletes itself when closed; the QPointer then turns null, hence the checks before
    // each later use.
    QPointer<BrowserWaitDialog> dialog = new BrowserWaitDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::rejected, &outcome, &AttemptOutcome::cancel);
    QObject::connect(dialog, &QObject::destroyed, &outcome, &AttemptOutcome::cancel);
    dialog->open();

    if (!m_openUrl(authUrl)) {
        if (dialog)
            dialog->close();
        throw std::runtime_error("Could not open the browser");
    }

    // A signal emitted before the wait begins would be missed, so an outcome that is already
    // settled skips it.
    if (!outcome.isSettled())
        co_await qCoro(&outcome, &AttemptOutcome::settled);

    if (dialog) {
        // Closing rejects and deletes the dialog, which would otherwise report to the outcome
        // again.
        QObject::disconnect(dialog, nullptr, &outcome, nullptr);
        dialog->close();
    }
    if (!outcome.callback())
        throw WebAuthCancelled();
    co_return *outcome.callback();
}

#include "BrowserAuthSession.moc"
