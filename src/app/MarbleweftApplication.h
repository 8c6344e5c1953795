#pragma once

#include <QApplication>

// The application object of the toolkit. Exceptions that escape an event
// handler end in the error zone instead of ending the program.
class MarbleweftApplication : public QApplication
{
    Q_OBJECT

public:
    MarbleweftApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
