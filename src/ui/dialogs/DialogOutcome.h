#pragma once

#include <QCoroTask>
#include <QDialog>

// Waits for a dialog opened with open(): gives its result code, or
// QDialog::Rejected when the dialog disappears first (its parent closed).
// Never a nested event loop.
QCoro::Task<int> awaitDialog(QDialog *dialog);
