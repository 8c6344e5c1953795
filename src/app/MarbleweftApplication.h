#pragma once

#include <QApplication>
#include <QCoroTask>
#include <chrono>
#include <functional>

// The application object of the toolkit. Exceptions that escape an event
// handler end in the error zone instead of ending the program.
//
// Work that has to run before the program ends (sending the buffered error
// reports) needs the event loop: by the time aboutToQuit is emitted no
// request can complete any more. So a request to quit (last window closed,
// quit(), the system's quit) is held back until that work has finished or a
// short limit has passed, and then carried out.
class MarbleweftApplication : public QApplication
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultBeforeQuitLimit { 2000 };

    MarbleweftApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    using QuitWork = std::function<QCoro::Task<>()>;
    void setBeforeQuit(QuitWork work, std::chrono::milliseconds limit = defaultBeforeQuitLimit);

protected:
    bool event(QEvent *event) override;

private:
    enum class QuitState { Running, Finishing, Quitting };

    void finishThenQuit();
    void proceedToQuit(quint64 attempt);

    QuitWork m_beforeQuit;
    std::chrono::milliseconds m_beforeQuitLimit = defaultBeforeQuitLimit;
    QuitState m_quitState = QuitState::Running;
    quint64 m_quitAttempt = 0; // the limit and the work of an earlier attempt are ignored
};
