/*
 * Builds the waiting window: a wrapped explanation above a Cancel button that rejects the dialog.
 * Nothing in it accepts, so whoever opened it has to close it when the sign-in ends.
 */
#include "auth/BrowserWaitDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BrowserWaitDialog::BrowserWaitDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Sign in"));
    setModal(true);

    auto *text = new QLabel(tr("Your browser is open. Finish signing in there; this window "
                               "closes by itself when you are done."),
                            this);
    text->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // The object name lets findChild() reach the button whatever its translated label is.
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}
