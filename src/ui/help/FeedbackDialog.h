#pragma once

#include "viewmodels/support/FeedbackViewModel.h"

#include <QCoroTask>
#include <QDialog>

class BusyIndicator;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Send Feedback": five stars and an optional comment, 400 pixels wide.
// Its texts are English only.
class FeedbackDialog : public QDialog
{
    Q_OBJECT

public:
    FeedbackDialog(FeedbackViewModel *viewModel, QWidget *parent = nullptr);

    // Opens the dialog over `screen` with a view model on the registry's
    // backend client; await it with awaitDialog().
    static FeedbackDialog *show(QWidget *screen);

    QCoro::Task<> send();

private:
    void updateFromViewModel();

    FeedbackViewModel *m_viewModel;
    QList<QPushButton *> m_stars;
    QPlainTextEdit *m_comment;
    QLabel *m_error;
    QPushButton *m_cancel;
    QPushButton *m_send;
    BusyIndicator *m_spinner;
};
