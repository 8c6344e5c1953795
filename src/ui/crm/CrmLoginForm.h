#pragma once

#include <QScrollArea>

class BusyButton;
class BusyIndicator;
class CrmConnectionViewModel;
class IconView;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TextField;

// The form that connects the company's CRM from this computer, shown in the
// product form's place until the connection exists: user name and password
// for Odoo, or the Shopify authorisation in the browser, by the connection's
// CRM type. Centred, at most 400 px wide, scrolling when the area is low.
class CrmLoginForm : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int maxFormWidth = 400;
    static constexpr int margin = 32;
    static constexpr int buttonHeight = 48;
    static constexpr QRgb shopifyGreen = 0xFF96BF48;

    explicit CrmLoginForm(CrmConnectionViewModel *viewModel, QWidget *parent = nullptr);

    CrmConnectionViewModel *viewModel() const { return m_viewModel; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildInfoBox(QWidget *parent);
    QWidget *buildErrorBox(QWidget *parent);
    void buildOdooForm(QWidget *parent, QVBoxLayout *layout);
    void buildShopifyForm(QWidget *parent, QVBoxLayout *layout);
    void connectOdoo();
    bool validateOdooForm();
    void retranslate();
    void restyle();
    void refresh();

    CrmConnectionViewModel *m_viewModel;
    bool m_shopify;

    QFrame *m_iconTile = nullptr;
    IconView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_connectionLink = nullptr;
    QFrame *m_infoBox = nullptr;
    IconView *m_infoIcon = nullptr;
    QLabel *m_infoText = nullptr;
    QFrame *m_errorBox = nullptr;
    QLabel *m_errorText = nullptr;

    // Odoo
    TextField *m_userName = nullptr;
    TextField *m_password = nullptr;
    QToolButton *m_passwordToggle = nullptr;
    BusyButton *m_connect = nullptr;

    // Shopify
    QPushButton *m_shopifyButton = nullptr;
    IconView *m_shopifyIcon = nullptr;
    BusyIndicator *m_shopifySpinner = nullptr;
    QLabel *m_shopifyLabel = nullptr;
};
