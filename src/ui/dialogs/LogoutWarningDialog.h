#pragma once

#include <QCoroTask>
#include <QDialog>

// Why logging out would lose something.
enum class LogoutWarningType { multipleProducts, partiallyFilledProduct };

// The warning before logging out while products are being prepared.
// Its texts are English only.
class LogoutWarningDialog : public QDialog
{
    Q_OBJECT

public:
    LogoutWarningDialog(QWidget *parent, LogoutWarningType type, int productCount);

    static QString title(LogoutWarningType type);
    static QString message(LogoutWarningType type, int productCount);

    // True at once, without a dialog, when there are no products or a single
    // one without work in it; otherwise the user's answer ("Log out anyway"
    // is true; a dialog that goes away without an answer is false).
    static QCoro::Task<bool> show(QWidget *screen, bool hasFilledData, int productCount);
    using QDialog::show;

public Q_SLOTS:
    // Only the two buttons answer; Escape and the close button do nothing.
    void reject() override { }
};
