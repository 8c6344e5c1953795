#include "ui/crm/CrmLoginForm.h"

#include "common/ErrorZone.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/BusyIndicator.h"
#include "theme/widgets/TextField.h"
#include "ui/auth/AuthScreenParts.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/FieldDecorations.h"
#include "ui/widgets/WrappingLabel.h"
#include "viewmodels/crm/CrmConnectionViewModel.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb errorRed = 0xFFDC2626;
constexpr QRgb errorBackground = 0xFFFEE2E2;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QString rgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

} // namespace

CrmLoginForm::CrmLoginForm(CrmConnectionViewModel *viewModel, QWidget *parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
    , m_shopify(viewModel->isShopify())
{
    setObjectName(QStringLiteral("crmLoginForm"));
    // Tab goes to the form's controls; the area scrolls to the one that has the focus.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("crmLoginPage"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(margin, margin, margin, margin);

    auto *column = new QWidget(page);
    column->setObjectName(m_shopify ? QStringLiteral("shopifyLoginForm")
                                    : QStringLiteral("odooLoginForm"));
    column->setMaximumWidth(maxFormWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(column));
    layout->addSpacing(24);
    layout->addWidget(buildInfoBox(column));
    layout->addSpacing(24);
    if (m_shopify)
        buildShopifyForm(column, layout);
    else
        buildOdooForm(column, layout);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(column, 100);
    row->addStretch(1);
    pageLayout->addStretch(1);
    pageLayout->addLayout(row);
    pageLayout->addStretch(1);
    setWidget(page);
    viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);

    connect(viewModel, &CrmConnectionViewModel::changed, this, &CrmLoginForm::refresh);
    retranslate();
    restyle();
    refresh();
}

QWidget *CrmLoginForm::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_iconTile = new QFrame(header);
    m_iconTile->setObjectName(QStringLiteral("crmIconTile"));
    m_iconTile->setFixedSize(64, 64);
    auto *tileLayout = new QVBoxLayout(m_iconTile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = new IconView(m_shopify ? MaterialIcon::Store : MaterialIcon::Business, 36, m_iconTile);
    m_icon->setObjectName(QStringLiteral("crmIcon"));
    tileLayout->addWidget(m_icon, 0, Qt::AlignCenter);
    layout->addWidget(m_iconTile, 0, Qt::AlignHCenter);
    layout->addSpacing(8);

    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("crmLoginTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    ThemeStyle::setTextStyle(m_title, TextRole::HeadlineSmall);
    layout->addWidget(m_title);

    m_connectionLink = new QPushButton(header);
    m_connectionLink->setObjectName(QStringLiteral("crmConnectionLink"));
    const bool hasLink = m_viewModel->connectionLink().has_value();
    m_connectionLink->setCursor(hasLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_connectionLink->setFocusPolicy(hasLink ? Qt::TabFocus : Qt::NoFocus);
    if (hasLink)
        m_connectionLink->setToolTip(m_viewModel->connectionLink()->toString());
    connect(m_connectionLink, &QPushButton::clicked, this,
            [this] { m_viewModel->openConnectionLink(); });
    layout->addWidget(m_connectionLink, 0, Qt::AlignHCenter);
    return header;
}

QWidget *CrmLoginForm::buildInfoBox(QWidget *parent)
{
    m_infoBox = new QFrame(parent);
    m_infoBox->setObjectName(QStringLiteral("crmInfoBox"));
    auto *row = new QHBoxLayout(m_infoBox);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    m_infoIcon = new IconView(MaterialIcon::Info, 20, m_infoBox);
    const bool shopify = m_shopify;
    m_infoIcon->setColorPick([shopify](const ThemeData &theme) {
        return shopify ? QColor::fromRgba(shopifyGreen) : theme.colors.primary;
    });
    m_infoText = new WrappingLabel(m_infoBox);
    m_infoText->setObjectName(QStringLiteral("crmInfoText"));
    ThemeStyle::setTextStyle(m_infoText, TextRole::BodySmall);
    row->addWidget(m_infoIcon, 0, Qt::AlignTop);
    row->addWidget(m_infoText, 1);
    return m_infoBox;
}

QWidget *CrmLoginForm::buildErrorBox(QWidget *parent)
{
    m_errorBox = new QFrame(parent);
    m_errorBox->setObjectName(QStringLiteral("crmErrorBox"));
    m_errorBox->setStyleSheet(
        QStringLiteral(
            "QFrame#crmErrorBox { background-color: %1; border: 1px solid %2; border-radius: 8px; }"
            "QLabel { color: %2; background: transparent; border: none; }")
            .arg(ThemeStyle::css(QColor::fromRgba(errorBackground)),
                 ThemeStyle::css(QColor::fromRgba(errorRed))));
    auto *row = new QHBoxLayout(m_errorBox);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto *icon = new IconView(MaterialIcon::ErrorOutline, 20, m_errorBox);
    icon->setColor(QColor::fromRgba(errorRed));
    m_errorText = new WrappingLabel(m_errorBox);
    m_errorText->setObjectName(QStringLiteral("crmErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ThemeStyle::setTextStyle(m_errorText, TextRole::BodyMedium);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_errorText, 1);
    m_errorBox->hide();
    return m_errorBox;
}

void CrmLoginForm::buildOdooForm(QWidget *parent, QVBoxLayout *layout)
{
    m_userName = new TextField(QString(), parent);
    m_userName->setObjectName(QStringLiteral("crmUserNameField"));
    QLineEdit *userEdit = m_userName->lineEdit();
    userEdit->setObjectName(QStringLiteral("crmUserNameInput"));
    userEdit->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    new FieldDecorations(userEdit, fieldIcon(MaterialIcon::Person, userEdit));
    layout->addWidget(m_userName);
    layout->addSpacing(12);

    m_password = new TextField(QString(), parent);
    m_password->setObjectName(QStringLiteral("crmPasswordField"));
    QLineEdit *passwordEdit = m_password->lineEdit();
    passwordEdit->setObjectName(QStringLiteral("crmPasswordInput"));
    passwordEdit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText
                                      | Qt::ImhSensitiveData);
    m_passwordToggle = new QToolButton(passwordEdit);
    m_passwordToggle->setObjectName(QStringLiteral("crmPasswordVisibilityToggle"));
    m_passwordToggle->setAutoRaise(true);
    m_passwordToggle->setCursor(Qt::PointingHandCursor);
    // Tab stops here after the password, so the keyboard can show it too.
    m_passwordToggle->setFocusPolicy(Qt::TabFocus);
    m_passwordToggle->setFixedSize(30, 30);
    m_passwordToggle->setStyleSheet(
        QStringLiteral("QToolButton { min-width: 30px; min-height: 30px; border-radius: 15px; }"));
    new FieldDecorations(passwordEdit, fieldIcon(MaterialIcon::Lock, passwordEdit),
                         m_passwordToggle);
    connect(m_passwordToggle, &QToolButton::clicked, m_viewModel,
            &CrmConnectionViewModel::togglePasswordHidden);
    layout->addWidget(m_password);
    layout->addSpacing(12);

    layout->addWidget(buildErrorBox(parent));
    layout->addSpacing(12);

    m_connect = new BusyButton(QString(), parent);
    m_connect->setObjectName(QStringLiteral("connectToCrmButton"));
    m_connect->setFixedHeight(buttonHeight);
    m_connect->setStyleSheet(
        QStringLiteral("QPushButton#connectToCrmButton { min-height: %1px; max-height: %1px; "
                       "border-radius: %2px; }")
            .arg(buttonHeight)
            .arg(buttonHeight / 2));
    connect(m_connect, &QPushButton::clicked, this, &CrmLoginForm::connectOdoo);
    layout->addWidget(m_connect);

    // Enter moves from the user name to the password, and there connects.
    connect(userEdit, &QLineEdit::returnPressed, this,
            [this] { m_password->lineEdit()->setFocus(); });
    connect(passwordEdit, &QLineEdit::returnPressed, this, &CrmLoginForm::connectOdoo);
    connect(userEdit, &QLineEdit::textEdited, this,
            [this] { m_userName->setErrorText(QString()); });
    connect(passwordEdit, &QLineEdit::textEdited, this,
            [this] { m_password->setErrorText(QString()); });
}

void CrmLoginForm::buildShopifyForm(QWidget *parent, QVBoxLayout *layout)
{
    m_shopifyButton = new QPushButton(parent);
    m_shopifyButton->setObjectName(QStringLiteral("connectWithShopifyButton"));
    m_shopifyButton->setCursor(Qt::PointingHandCursor);
    m_shopifyButton->setFixedHeight(buttonHeight);
    const QColor green = QColor::fromRgba(shopifyGreen);
    m_shopifyButton->setStyleSheet(
        QStringLiteral("QPushButton#connectWithShopifyButton { background-color: %1; color: white; "
                       "min-height: %2px; "
                       "max-height: %2px; border-radius: %3px; }"
                       "QPushButton#connectWithShopifyButton:hover { background-color: %4; }"
                       "QPushButton#connectWithShopifyButton:disabled { background-color: %5; }")
            .arg(ThemeStyle::css(green))
            .arg(buttonHeight)
            .arg(buttonHeight / 2)
            .arg(ThemeStyle::css(green.darker(110)), rgba(withAlpha(green, 0.7))));
    // Icon or spinner beside the text, centred together; they let clicks through.
    auto *content = new QHBoxLayout(m_shopifyButton);
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(10);
    m_shopifyIcon = new IconView(MaterialIcon::Store, 20, m_shopifyButton);
    m_shopifyIcon->setColor(Qt::white);
    m_shopifySpinner = new BusyIndicator(m_shopifyButton);
    m_shopifySpinner->setObjectName(QStringLiteral("shopifySpinner"));
    m_shopifySpinner->setColor(Qt::white);
    m_shopifySpinner->setFixedSize(20, 20);
    m_shopifySpinner->hide();
    m_shopifyLabel = new QLabel(m_shopifyButton);
    m_shopifyLabel->setObjectName(QStringLiteral("connectWithShopifyLabel"));
    m_shopifyLabel->setStyleSheet(QStringLiteral(
        "color: white; font-size: 14px; font-weight: 600; background: transparent;"));
    for (QWidget *part :
         std::initializer_list<QWidget *> { m_shopifyIcon, m_shopifySpinner, m_shopifyLabel })
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addStretch(1);
    content->addWidget(m_shopifyIcon);
    content->addWidget(m_shopifySpinner);
    content->addWidget(m_shopifyLabel);
    content->addStretch(1);
    connect(m_shopifyButton, &QPushButton::clicked, this, [this] {
        if (!m_viewModel->isBusy())
            launch(m_viewModel->handleShopifyLogin());
    });
    layout->addWidget(m_shopifyButton);
    layout->addSpacing(16);
    layout->addWidget(buildErrorBox(parent));
}

bool CrmLoginForm::validateOdooForm()
{
    const bool userNameValid
        = CrmConnectionViewModel::isUserNameValid(m_userName->lineEdit()->text());
    const bool passwordValid
        = CrmConnectionViewModel::isPasswordValid(m_password->lineEdit()->text());
    //% "Please enter your username"
    m_userName->setErrorText(userNameValid ? QString() : qtTrId("username_required"));
    //% "Please enter your password"
    m_password->setErrorText(passwordValid ? QString() : qtTrId("password_required"));
    if (!userNameValid)
        m_userName->lineEdit()->setFocus();
    else if (!passwordValid)
        m_password->lineEdit()->setFocus();
    return userNameValid && passwordValid;
}

void CrmLoginForm::connectOdoo()
{
    if (m_viewModel->isBusy() || !validateOdooForm())
        return;
    launch(m_viewModel->handleCrmLogin(m_userName->lineEdit()->text(),
                                       m_password->lineEdit()->text()));
}

void CrmLoginForm::retranslate()
{
    //% "CRM Login"
    m_title->setText(qtTrId("crm_login"));
    m_connectionLink->setText(m_viewModel->connectionLine());
    if (m_shopify) {
        //% "Connect with your Shopify staff account to access product data. You will be "
        //% "redirected to Shopify to authorize access."
        m_infoText->setText(qtTrId("shopify_login_description"));
    } else {
        //% "Enter your CRM credentials to access product data. Your credentials are stored "
        //% "securely on this device."
        m_infoText->setText(qtTrId("crm_login_description"));
        //% "Username"
        m_userName->setLabel(qtTrId("username"));
        //% "Password"
        m_password->setLabel(qtTrId("password"));
        //% "Connect to CRM"
        m_connect->setLabel(qtTrId("connect_to_crm"));
        // Field errors already shown follow the language.
        if (m_userName->hasError())
            m_userName->setErrorText(
                /*% "Please enter your username" */ qtTrId("username_required"));
        if (m_password->hasError())
            m_password->setErrorText(
                /*% "Please enter your password" */ qtTrId("password_required"));
    }
    refresh();
}

void CrmLoginForm::restyle()
{
    const ThemeData &theme = ThemeStyle::current();
    const QColor accent = m_shopify ? QColor::fromRgba(shopifyGreen) : theme.colors.primary;
    m_iconTile->setStyleSheet(
        QStringLiteral("QFrame#crmIconTile { background-color: %1; border-radius: 16px; }")
            .arg(rgba(withAlpha(accent, 0.1))));
    m_icon->setColor(accent);
    const bool hasLink = m_viewModel->connectionLink().has_value();
    m_connectionLink->setStyleSheet(
        QStringLiteral(
            "QPushButton#crmConnectionLink { background: transparent; padding: 0px 4px; "
            "min-height: 0px; max-height: 1000px; color: %1; font-size: 14px; font-weight: 500; %2 "
            "border: 2px solid transparent; border-radius: 6px; }"
            // The keyboard's mark: a tint alone hardly shows on the dark themes.
            "QPushButton#crmConnectionLink:focus { background-color: %3; border-color: %4; }")
            .arg(ThemeStyle::css(hasLink ? theme.colors.primary : theme.colors.onSurfaceVariant),
                 hasLink ? QStringLiteral("text-decoration: underline;") : QString(),
                 rgba(withAlpha(theme.colors.primary, 0.12)),
                 ThemeStyle::css(theme.colors.primary)));
    m_infoBox->setStyleSheet(
        QStringLiteral(
            "QFrame#crmInfoBox { background-color: %1; border: 1px solid %2; border-radius: 8px; }"
            "QLabel { background: transparent; border: none; color: %3; }")
            .arg(rgba(withAlpha(accent, 0.08)), rgba(withAlpha(accent, 0.3)),
                 ThemeStyle::css(theme.colors.onSurface)));
    refresh();
}

void CrmLoginForm::refresh()
{
    const bool busy = m_viewModel->isBusy();
    const std::optional<QString> &error = m_viewModel->errorMessage();
    m_errorBox->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));
    if (m_shopify) {
        m_shopifyButton->setEnabled(!busy);
        m_shopifyIcon->setVisible(!busy);
        m_shopifySpinner->setVisible(busy);
        m_shopifyLabel->setText(busy
                                    ? /*% "Connecting..." */ qtTrId("connecting")
                                    : /*% "Connect with Shopify" */ qtTrId("connect_with_shopify"));
        return;
    }
    m_userName->lineEdit()->setEnabled(!busy);
    m_password->lineEdit()->setEnabled(!busy);
    m_connect->setBusy(busy);
    const bool hidden = m_viewModel->isPasswordHidden();
    m_password->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    m_passwordToggle->setIcon(
        MaterialIcons::icon(hidden ? MaterialIcon::Visibility : MaterialIcon::VisibilityOff,
                            ThemeStyle::current().colors.onSurfaceVariant, 20));
}

void CrmLoginForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_title)
        retranslate();
    else if (event->type() == QEvent::StyleChange && m_title)
        restyle();
    QScrollArea::changeEvent(event);
}
