#pragma once

#include <QCoroTask>
#include <QDialog>

// Asked before logging out while products are being prepared: they are
// kept on disk, and the dialog says that they wait for the user's next
// sign-in.
class LogoutWarningDialog : public QDialog
{
    Q_OBJECT

public:
    LogoutWarningDialog(QWidget *parent, int productCount);

    // True at once, without a dialog, when there are no products or a single
    // one without work in it; otherwise the user's answer ("Log out" is
    // true; a dialog that goes away without an answer is false).
    static QCoro::Task<bool> show(QWidget *screen, bool hasFilledData, int productCount);
    using QDialog::show;

public Q_SLOTS:
    // Only the two buttons answer; Escape and the close button do nothing.
    void reject() override { }
};
