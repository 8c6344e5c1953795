#include "app/MarbleweftApplication.h"

#include "common/ErrorZone.h"

MarbleweftApplication::MarbleweftApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool MarbleweftApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorZone::reportUncaught(std::current_exception());
        return false;
    }
}
