#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// The screen side of a repository's "busy" notice: while a save runs, the
// modal spinner of showLoadingDialog covers the screen the save was started
// from. Calls nest; the spinner closes when the last busy span ends, and
// nothing is shown once the screen is gone.
class LoadingDialogBusyIndicator
{
public:
    explicit LoadingDialogBusyIndicator(QWidget *screen);
    ~LoadingDialogBusyIndicator();
    LoadingDialogBusyIndicator(const LoadingDialogBusyIndicator &) = delete;
    LoadingDialogBusyIndicator &operator=(const LoadingDialogBusyIndicator &) = delete;

    void showBusy();
    void hideBusy();
    bool isBusy() const { return m_depth > 0; }

private:
    QPointer<QWidget> m_screen;
    QPointer<QDialog> m_dialog;
    int m_depth = 0;
};
