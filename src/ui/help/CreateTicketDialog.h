#pragma once

#include "viewmodels/support/CreateTicketViewModel.h"

#include <QCoroTask>
#include <QDialog>

class BusyIndicator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The new-ticket form, 500 pixels wide. Accepted when a ticket was created,
// rejected by "Cancel" (and Escape).
class CreateTicketDialog : public QDialog
{
    Q_OBJECT

public:
    CreateTicketDialog(CreateTicketViewModel *viewModel, QWidget *parent = nullptr);

    // Opens the dialog over `screen` with a view model on the registry's
    // backend client; await it with awaitDialog().
    static CreateTicketDialog *show(QWidget *screen);

    QCoro::Task<> submit();

private:
    bool validate();
    void updateFromViewModel();
    void updateCounter();

    CreateTicketViewModel *m_viewModel;
    QComboBox *m_category;
    QLineEdit *m_subject;
    QLabel *m_counter;
    QLabel *m_subjectError;
    QPlainTextEdit *m_message;
    QLabel *m_messageError;
    QWidget *m_errorBox;
    QPushButton *m_cancel;
    QPushButton *m_create;
    BusyIndicator *m_spinner;
};
