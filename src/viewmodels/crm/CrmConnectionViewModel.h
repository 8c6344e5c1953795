#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class OdooDirectService;
class SecureStorageService;
class ShopifyDirectService;
class ShopifyOAuthService;

// What connecting the company's CRM needs from the rest of the program. The
// registry lives above the view models, so it hands these in when it makes
// one.
struct CrmConnectionServices
{
    std::shared_ptr<SecureStorageService> storage;
    std::shared_ptr<ShopifyOAuthService> shopifyOAuth;
    // The connectors registered now; null when none is.
    std::function<std::shared_ptr<OdooDirectService>()> registeredOdoo;
    std::function<std::shared_ptr<ShopifyDirectService>()> registeredShopify;
    // Replace the registered connectors (apiKey, dbName, uid, url) and (token, shopDomain).
    std::function<void(std::optional<QString>, QString, std::optional<QString>, QString)>
        registerOdoo;
    std::function<void(std::optional<QString>, QString)> registerShopify;
    // The client a sign-in talks through (server address, database name).
    std::function<std::shared_ptr<OdooDirectService>(QString, QString)> makeOdoo;
    // The administration portal's address.
    QString adminPortalUrl;
    // Opens an address in the default browser; false when the system cannot.
    std::function<bool(const QUrl &)> openUrl;
};

// Whether this computer is connected to the company's CRM, and the two ways
// of connecting it: an Odoo user name and password, or a Shopify staff
// account authorised in the browser. Every step checks after each wait that
// the view model still exists, so closing the window mid-attempt is safe.
// The password, the Odoo credential and the Shopify token are never logged
// and never put into a message.
class CrmConnectionViewModel : public QObject
{
    Q_OBJECT

public:
    static inline const QString notConfiguredMessage = QStringLiteral(
        "CRM connection not configured. Please configure CRM in the Admin Portal.");
    static inline const QString shopDomainMissingMessage
        = QStringLiteral("Shopify store domain not configured");
    static inline const QString clientIdMissingMessage
        = QStringLiteral("Shopify client ID not configured");
    static inline const QString shopifyFailedMessage
        = QStringLiteral("Shopify authentication failed");
    static inline const QString missingTokenMessage
        = QStringLiteral("Missing access token or shop domain");
    static inline const QString callbackScheme = QStringLiteral("marbleweft");
    static inline const QString crmConfigurationPath = QStringLiteral("/dashboard/crm");

    CrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo,
                           CrmConnectionServices services, QObject *parent = nullptr);

    const std::optional<nlohmann::ordered_json> &connectionInfo() const { return m_connectionInfo; }
    bool isCrmConnected() const { return m_crmConnected; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    bool isPasswordHidden() const { return m_passwordHidden; }
    void togglePasswordHidden();

    // The connection form replaces the product form until the CRM is connected.
    bool needsLoginForm() const;
    // The connection's CRM type in lower case; "crm" when it names none.
    QString crmType() const;
    bool isShopify() const { return crmType() == QStringLiteral("shopify"); }
    // "ODOO - weft" or "SHOPIFY - weft.myshopify.com".
    QString connectionLine() const;
    // Where a click on that line leads; absent when the connection does not say.
    std::optional<QUrl> connectionLink() const;
    void openConnectionLink() const;

    // The administration portal's CRM page.
    QUrl crmConfigurationUrl() const;
    void openCrmConfiguration() const;

    static bool isUserNameValid(const QString &userName) { return !userName.trimmed().isEmpty(); }
    static bool isPasswordValid(const QString &password) { return !password.isEmpty(); }

    // Looks for a working connection: the registered connectors first, then
    // the stored credentials. Shows no error; stored credentials that no
    // longer work are removed.
    QCoro::Task<> checkCrmCredentials();
    QCoro::Task<> handleCrmLogin(QString userName, QString password);
    QCoro::Task<> handleShopifyLogin();

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> member(const char *name) const;
    void setConnected();
    void startAttempt();
    void failAttempt(const QString &message);
    void openUrl(const std::optional<QUrl> &url) const;

    std::optional<nlohmann::ordered_json> m_connectionInfo;
    CrmConnectionServices m_services;
    bool m_crmConnected = false;
    bool m_busy = false;
    std::optional<QString> m_errorMessage;
    bool m_passwordHidden = true;
};
