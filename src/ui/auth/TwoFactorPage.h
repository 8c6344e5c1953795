#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>
#include <QWidget>

class BusyButton;
class IconView;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the second-factor code after a sign-in that needs one; shown in
// the sign-in screen's card, on top of the form.
class TwoFactorPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int codeLength = 6;

    // `method` is how the code was delivered ("authenticator", "email", ...).
    TwoFactorPage(QString tempToken, QString method, QWidget *parent = nullptr);

    QString method() const { return m_method; }
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    void backRequested();
    void signedIn(FieldSchema fieldSchema);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void setBusy(bool busy);
    void normaliseTypedCode();
    QCoro::Task<> handleVerify();

    QString m_tempToken;
    QString m_method;
    bool m_busy = false;
    IconView *m_icon;
    QLabel *m_title;
    QLabel *m_instructions;
    QLabel *m_codeLabel;
    QLineEdit *m_code;
    BusyButton *m_verify;
    QPushButton *m_back;
};
