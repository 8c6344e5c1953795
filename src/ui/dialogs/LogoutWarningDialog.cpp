/*
 * Asks for confirmation before a logout while products are still being prepared. The static show()
 * first decides whether a question is needed at all; if so, it builds the dialog on the screen's
 * window, and awaitDialog() delivers the result that becomes the caller's bool. Because reject()
 * is overridden to do nothing, the two buttons end the dialog through done() and accept().
 */
#include "ui/dialogs/LogoutWarningDialog.h"

#include "theme/ThemeStyle.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/icons/IconView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

LogoutWarningDialog::LogoutWarningDialog(QWidget *parent, int productCount)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("logoutWarningDialog"));
    //% "Log out?"
    setWindowTitle(qtTrId("logout_kept_title"));
    // A close button would have no effect here, since reject() is empty, so its hint is removed.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setMinimumWidth(420);
    setMaximumWidth(520);

    auto *icon = new IconView(MaterialIcon::Info, 28, this);
    icon->setColorPick([](const ThemeData &theme) { return theme.colors.primary; });
    //% "Log out?"
    auto *titleLabel = new QLabel(qtTrId("logout_kept_title"), this);
    titleLabel->setObjectName(QStringLiteral("logoutWarningTitle"));
    ThemeStyle::setTextStyle(titleLabel, TextRole::HeadlineSmall);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(icon);
    titleRow->addWidget(titleLabel, 1);

    //% "%n product(s) not yet created stay in your list and wait for your next sign-in."
    auto *messageLabel = new QLabel(qtTrId("logout_kept_message", productCount), this);
    messageLabel->setObjectName(QStringLiteral("logoutWarningMessage"));
    messageLabel->setWordWrap(true);
    ThemeStyle::setTextStyle(messageLabel, TextRole::BodyLarge);

    //% "Cancel"
    auto *cancel = new QPushButton(qtTrId("cancel"), this);
    cancel->setObjectName(QStringLiteral("logoutCancelButton"));
    ThemeStyle::setVariant(cancel, QStringLiteral("text"));
    //% "Logout"
    auto *logout = new QPushButton(qtTrId("logout"), this);
    logout->setObjectName(QStringLiteral("logoutAnywayButton"));
    // Nothing is lost by logging out: the plain primary action, not a warning.
    const QColor primary = ThemeStyle::current().colors.primary;
    logout->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; color: %2; border: none; "
            "border-radius: 20px; padding: 0px 20px; min-height: 40px; font-weight: 600; }")
            .arg(ThemeStyle::css(primary),
                 ThemeStyle::css(ThemeStyle::current().colors.onPrimary)));
    // Calls done() directly: connected to reject(), which is empty in this class, Cancel would
    // leave the dialog open.
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(logout, &QPushButton::clicked, this, &QDialog::accept);
    cancel->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(logout);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addLayout(titleRow);
    layout->addWidget(messageLabel);
    layout->addLayout(buttons);
}

// The counts are tested before the screen, so a logout with nothing to ask about gives true even
// for a null screen. One product asks only when hasFilledData is set; two or more ask whatever the
// flag says.
QCoro::Task<bool> LogoutWarningDialog::show(QWidget *screen, bool hasFilledData, int productCount)
{
    if (productCount <= 0 || (productCount == 1 && !hasFilledData))
        co_return true;
    if (!screen)
        co_return false;
    auto *dialog = new LogoutWarningDialog(screen->window(), productCount);
    // The dialog deletes itself on closing, so after the await only the returned result may be
    // used, not the pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int result = co_await awaitDialog(dialog);
    co_return result == QDialog::Accepted;
}
