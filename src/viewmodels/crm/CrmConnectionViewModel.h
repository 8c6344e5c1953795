#pragma once

#include "crm/CrmConnector.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class SecureStorageService;

// What connecting the company's CRM needs from the rest of the program. The
// registry lives above the view models, so it hands these in when it makes
// one.
struct CrmConnectionServices
{
    std::shared_ptr<SecureStorageService> storage;
    // What a browser sign-in needs.
    CrmSignInContext signIn;
    // The direct connection installed now; null when there is none.
    std::function<std::shared_ptr<ActiveCrmConnection>()> installed;
    // Replaces the installed connection.
    std::function<void(const CrmConnector &, std::shared_ptr<ProductRepository>)> install;
    // The administration portal's address.
    QString adminPortalUrl;
    // Opens an address in the default browser; false when the system cannot.
    std::function<bool(const QUrl &)> openUrl;
};

// Whether this computer is connected to the company's CRM, and connecting
// it the way its shop system asks: the fields of its connection form, or an
// authorisation in the browser. Every step checks after each wait that the
// view model still exists, so closing the window mid-attempt is safe.
// Secret values and credentials are never logged and never put into a
// message.
class CrmConnectionViewModel : public QObject
{
    Q_OBJECT

public:
    static inline const QString callbackScheme = QStringLiteral("marbleweft");
    static inline const QString crmConfigurationPath = QStringLiteral("/dashboard/crm");

    CrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo,
                           CrmConnectionServices services, QObject *parent = nullptr);

    const std::optional<nlohmann::ordered_json> &connectionInfo() const { return m_connectionInfo; }
    bool isCrmConnected() const { return m_crmConnected; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    // Whether the secret fields show their text.
    bool isPasswordHidden() const { return m_passwordHidden; }
    void togglePasswordHidden();

    // The connection form replaces the product form until the CRM is connected.
    bool needsLoginForm() const;
    // The connection's CRM type in lower case; "crm" when it names none.
    QString crmType() const;
    // The shop system of the connection (never null).
    const CrmConnector &connector() const { return *m_connector; }
    // The form's fields; empty when the system authorises in the browser.
    QList<ConnectionField> connectionFields() const { return m_connector->connectionFields(); }
    bool signsInThroughBrowser() const { return m_connector->signsInThroughBrowser(); }
    // "ODOO - weft" or "SHOPIFY - weft.myshopify.com".
    QString connectionLine() const;
    // Where a click on that line leads; absent when the connection does not say.
    std::optional<QUrl> connectionLink() const;
    void openConnectionLink() const;

    // The administration portal's CRM page.
    QUrl crmConfigurationUrl() const;
    void openCrmConfiguration() const;

    // A value the form may send: secrets as typed, other values not blank.
    static bool isFieldValueValid(const ConnectionField &field, const QString &value);

    // Looks for a working connection: the installed connection first, then
    // the stored credentials. Shows no error; stored credentials that no
    // longer work are removed.
    QCoro::Task<> checkCrmCredentials();
    // Signs in with the form's values (by field key), or in the browser for
    // a system without fields.
    QCoro::Task<> signIn(ConnectionValues values = {});

Q_SIGNALS:
    void changed();

private:
    void setConnected();
    void startAttempt();
    void failAttempt(const QString &message);
    void openUrl(const std::optional<QUrl> &url) const;

    std::optional<nlohmann::ordered_json> m_connectionInfo;
    CrmConnectionServices m_services;
    const CrmConnector *m_connector;
    bool m_crmConnected = false;
    bool m_busy = false;
    std::optional<QString> m_errorMessage;
    bool m_passwordHidden = true;
};
