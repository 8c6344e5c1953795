/*
 * Delays quitting until the work set by setBeforeQuit() is over. event() swallows the first Quit
 * and starts the work together with a timer; whichever ends first calls proceedToQuit(), which
 * quits for real. Without such work a Quit passes straight through.
 */
#include "app/MarbleweftApplication.h"

#include "common/ErrorZone.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

QCoro::Task<> runThen(MarbleweftApplication::QuitWork work, std::function<void()> then)
{
    try {
        co_await work();
    } catch (...) {
        // Failed work also moves the quit on, so it need not wait for the limit.
        then();
        throw; // printed and reported by the error zone
    }
    then();
}

} // namespace

MarbleweftApplication::MarbleweftApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool MarbleweftApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorZone::reportUncaught(std::current_exception());
        return false;
    }
}

void MarbleweftApplication::setBeforeQuit(QuitWork work, std::chrono::milliseconds limit)
{
    m_beforeQuit = std::move(work);
    m_beforeQuitLimit = limit;
}

bool MarbleweftApplication::event(QEvent *event)
{
    if (event->type() == QEvent::Quit && m_beforeQuit) {
        switch (m_quitState) {
        case QuitState::Running:
            finishThenQuit();
            return true;
        case QuitState::Finishing:
            return true; // already on its way out
        case QuitState::Quitting:
            break;
        }
    }
    return QApplication::event(event);
}

void MarbleweftApplication::finishThenQuit()
{
    m_quitState = QuitState::Finishing;
    const quint64 attempt = ++m_quitAttempt;
    QPointer<MarbleweftApplication> self(this);
    const auto proceed = [self, attempt] {
        if (self)
            self->proceedToQuit(attempt);
    };
    QTimer::singleShot(m_beforeQuitLimit, this, proceed);
    launch(runThen(m_beforeQuit, proceed));
}

void MarbleweftApplication::proceedToQuit(quint64 attempt)
{
    // The work and the timer both arrive here, and the first one wins. A late timer of attempt 1
    // that fires during attempt 2 is turned away because 1 is not 2.
    if (attempt != m_quitAttempt || m_quitState != QuitState::Finishing)
        return;
    // Set before quit(), since event() swallows a Quit while the state is still Finishing.
    m_quitState = QuitState::Quitting;
    QCoreApplication::quit();
    // The loop has been told to end; should it run again (tests do), a later
    // quit waits for the work again.
    m_quitState = QuitState::Running;
}
