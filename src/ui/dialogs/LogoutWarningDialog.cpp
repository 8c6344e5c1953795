#include "ui/dialogs/LogoutWarningDialog.h"

#include "theme/ThemeStyle.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/icons/IconView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

LogoutWarningDialog::LogoutWarningDialog(QWidget *parent, LogoutWarningType type, int productCount)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("logoutWarningDialog"));
    setWindowTitle(title(type));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    setMinimumWidth(420);
    setMaximumWidth(520);

    auto *icon = new IconView(MaterialIcon::warning, 28, this);
    icon->setColorPick([](const ThemeData &theme) { return theme.colors.error; });
    auto *titleLabel = new QLabel(title(type), this);
    titleLabel->setObjectName(QStringLiteral("logoutWarningTitle"));
    ThemeStyle::setTextStyle(titleLabel, TextRole::headlineSmall);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(icon);
    titleRow->addWidget(titleLabel, 1);

    auto *messageLabel = new QLabel(message(type, productCount), this);
    messageLabel->setObjectName(QStringLiteral("logoutWarningMessage"));
    messageLabel->setWordWrap(true);
    ThemeStyle::setTextStyle(messageLabel, TextRole::bodyLarge);

    //% "Cancel"
    auto *cancel = new QPushButton(qtTrId("cancel"), this);
    cancel->setObjectName(QStringLiteral("logoutCancelButton"));
    ThemeStyle::setVariant(cancel, QStringLiteral("text"));
    //% "Log out anyway"
    auto *logout = new QPushButton(qtTrId("logout_anyway"), this);
    logout->setObjectName(QStringLiteral("logoutAnywayButton"));
    const QColor error = ThemeStyle::current().colors.error;
    logout->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; color: %2; border: none; "
            "border-radius: 20px; padding: 0px 20px; min-height: 40px; font-weight: 600; }")
            .arg(ThemeStyle::css(error), ThemeStyle::css(ThemeStyle::current().colors.onError)));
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

QString LogoutWarningDialog::title(LogoutWarningType type)
{
    return type == LogoutWarningType::partiallyFilledProduct
        ? /*% "Unsaved Work" */ qtTrId("logout_unsaved_work_title")
        : /*% "Unsaved Products" */ qtTrId("logout_unsaved_products_title");
}

QString LogoutWarningDialog::message(LogoutWarningType type, int productCount)
{
    if (type == LogoutWarningType::partiallyFilledProduct)
        //% "You began to fill in the product. Are you sure you want to disconnect? "
        //% "You will lose your work."
        return qtTrId("logout_unsaved_work_message");
    //% "You have %n unsaved product(s). They will be lost if you log out."
    return qtTrId("logout_unsaved_products_message", productCount);
}

QCoro::Task<bool> LogoutWarningDialog::show(QWidget *screen, bool hasFilledData, int productCount)
{
    if (productCount <= 0 || (productCount == 1 && !hasFilledData))
        co_return true;
    if (!screen)
        co_return false;
    const auto type = productCount == 1 ? LogoutWarningType::partiallyFilledProduct
                                        : LogoutWarningType::multipleProducts;
    auto *dialog = new LogoutWarningDialog(screen->window(), type, productCount);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int result = co_await awaitDialog(dialog);
    co_return result == QDialog::Accepted;
}
