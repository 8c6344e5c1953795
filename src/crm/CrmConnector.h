#pragma once

#include "crm/ProductRepository.h"
#include "storage/SecureStorageService.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class BackendApiClient;
class WebAuthSession;

// One field of a shop system's connection form.
struct ConnectionField
{
    QString key; // the key of its value in ConnectionValues
    // The form's name for it ("crmUserName"): its field is this + "Field",
    // its input + "Input", a secret's visibility switch + "VisibilityToggle".
    QString objectName;
    // The label in the current language (the connector's translated text).
    std::function<QString()> label;
    // The text shown under an empty field when the form is sent.
    std::function<QString()> requiredText;
    bool secret = false; // hidden while typed, never logged
};

// What the user typed into the connection form, by ConnectionField::key.
using ConnectionValues = QMap<QString, QString>;

// What a shop system takes beyond a plain product.
struct CrmCapabilities
{
    bool variants = false; // variants with their own price, SKU and barcode
    bool compareAtPrices = false;
    bool picturesAsData = false; // pictures uploaded from the program, not only by address
};

// What a browser sign-in needs from the program: the backend that holds
// the app's secrets, the program's URL scheme and the browser session.
struct CrmSignInContext
{
    BackendApiClient *backend = nullptr;
    QString callbackScheme;
    std::shared_ptr<WebAuthSession> browser;
};

// What the server's own push gets: the connection the operator stored
// (secrets left out), the secrets opened from their seals by name, and the
// time limit of one call.
struct ServerConnection
{
    nlohmann::ordered_json settings;
    QMap<QString, QString> secrets;
    std::chrono::milliseconds perCall { 10000 };
};

// A shop system the company's catalogue can live in. Each one is a folder of
// its own (its client, repository and connector) and one entry in the table
// below; everything else in the program and the server asks the table.
// `info` is always the backend's connection information for the company
// ({"crmType": ..., and the system's own members}).
class CrmConnector
{
public:
    virtual ~CrmConnector();

    // The CRM type as the connection information names it ("odoo").
    virtual QString type() const = 0;
    // The system's name for people ("Odoo").
    virtual QString displayName() const = 0;
    virtual CrmCapabilities capabilities() const = 0;

    // The fields of the connection form; empty when the system is connected
    // by an authorisation in the browser instead.
    virtual QList<ConnectionField> connectionFields() const = 0;
    bool signsInThroughBrowser() const { return connectionFields().isEmpty(); }
    // The form's explanation, and the browser button's text, in the current
    // language.
    virtual QString signInDescription() const = 0;
    virtual QString browserButtonText() const { return {}; }

    // Where the credentials of this system are kept in the secure store.
    virtual CredentialKeys credentialKeys() const = 0;

    // The line naming the connection ("ODOO - weft") and where it leads.
    virtual QString connectionLine(const nlohmann::ordered_json &info) const = 0;
    virtual std::optional<QUrl> connectionLink(const nlohmann::ordered_json &info) const = 0;

    // Signs in with the form's values (or in the browser) and gives the
    // credentials to store. Throws with the message for the user.
    virtual QCoro::Task<StoredCredentials> signIn(nlohmann::ordered_json info,
                                                  ConnectionValues values,
                                                  CrmSignInContext context) const = 0;
    // Whether stored credentials were made for this connection (the same
    // server and database, the same shop).
    virtual bool belongsTo(const StoredCredentials &stored,
                           const nlohmann::ordered_json &info) const = 0;
    // The repository working with stored credentials (not checked yet).
    virtual std::shared_ptr<ProductRepository> open(const StoredCredentials &stored,
                                                    const nlohmann::ordered_json &info) const = 0;

    // The server's own push. The names of the secrets it stores sealed,
    // whether the stored settings are enough to push, and the repository
    // (signed in) for them; throws CrmException when it cannot sign in.
    virtual QStringList serverSecretNames() const = 0;
    virtual bool canPushFromServer(const nlohmann::ordered_json &settings) const = 0;
    virtual QCoro::Task<std::shared_ptr<ProductRepository>>
    openForServer(ServerConnection connection) const = 0;
    // The fields of a product request made fit for this system (pictures
    // the system cannot take left out); as they are by default.
    virtual nlohmann::ordered_json serverFields(nlohmann::ordered_json fields) const;
};

// The company's shop system as this computer is connected to it: the
// system's connector and the repository holding the credentials.
struct ActiveCrmConnection
{
    const CrmConnector *connector = nullptr;
    std::shared_ptr<ProductRepository> repository;
};

// Every shop system, keyed by CRM type.
namespace CrmConnectors {

// The connector for a CRM type (any case); null when none has it.
const CrmConnector *find(const QString &type);
// The connector of a connection information's "crmType"; the first system
// of the table for a type the table does not know, as before there were
// several systems.
const CrmConnector *forConnection(const nlohmann::ordered_json &info);
// In the table's order.
QList<const CrmConnector *> all();

} // namespace CrmConnectors

// A text member of the connection information or settings; absent when
// missing or not text.
std::optional<QString> connectionText(const nlohmann::ordered_json &info, const char *name);
