/*
 * Counts nested showBusy and hideBusy calls so that only the outermost pair opens and closes the
 * loading dialog.
 */
#include "ui/dialogs/LoadingDialogBusyIndicator.h"

#include "ui/dialogs/Dialogs.h"

LoadingDialogBusyIndicator::LoadingDialogBusyIndicator(QWidget *screen)
    : m_screen(screen)
{ }

LoadingDialogBusyIndicator::~LoadingDialogBusyIndicator()
{
    closeLoadingDialog(m_dialog);
}

void LoadingDialogBusyIndicator::showBusy()
{
    // The depth rises even when the screen is gone, so later hideBusy calls still match.
    if (m_depth++ == 0 && m_screen)
        m_dialog = showLoadingDialog(m_screen);
}

void LoadingDialogBusyIndicator::hideBusy()
{
    if (m_depth == 0)
        return;
    if (--m_depth == 0) {
        closeLoadingDialog(m_dialog);
        m_dialog = nullptr;
    }
}
