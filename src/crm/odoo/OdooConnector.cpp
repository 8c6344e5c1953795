/*
 * Connects the program to an Odoo database in two ways. A user signs in with name and password,
 * which signIn exchanges for an API key, and open later builds a repository from those stored
 * credentials. For a server, openForServer signs in with a login and an API key instead. Both ways
 * end in an OdooDirectRepository that shares ownership of its OdooDirectService. The keys signIn
 * writes are read back by open and belongsTo, so they have to change together.
 */
#include "crm/odoo/OdooConnector.h"

#include "crm/CrmAddress.h"
#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/odoo/OdooDirectRepository.h"
#include "crm/odoo/OdooDirectService.h"

using json = nlohmann::ordered_json;

namespace {

// The server address as this computer reaches it: a CRM configured under the
// container host alias runs on this machine.
QString reachableServerAddress(QString url)
{
    return url.replace(CrmAddress::containerHostAlias, CrmAddress::loopbackName);
}

} // namespace

CrmCapabilities OdooConnector::capabilities() const
{
    // Odoo makes the variants from the attribute lines itself.
    return CrmCapabilities { false, false, true };
}

// The labels and messages are functions rather than texts, so each is translated when it is called
// and not when the list is built.
QList<ConnectionField> OdooConnector::connectionFields() const
{
    return {
        ConnectionField {
            userNameField, QStringLiteral("crmUserName"),
            [] { return /*% "Username" */ qtTrId("username"); },
            [] { return /*% "Please enter your username" */ qtTrId("username_required"); }, false },
        ConnectionField {
            passwordField, QStringLiteral("crmPassword"),
            [] { return /*% "Password" */ qtTrId("password"); },
            [] { return /*% "Please enter your password" */ qtTrId("password_required"); }, true },
    };
}

QString OdooConnector::signInDescription() const
{
    //% "Enter your CRM credentials to access product data. Your credentials are stored "
    //% "securely on this device."
    return qtTrId("crm_login_description");
}

// Covers the four keys signIn stores, plus expiryKey, which signIn does not write.
CredentialKeys OdooConnector::credentialKeys() const
{
    return CredentialKeys { { apiKeyKey, uidKey }, { urlKey, dbNameKey }, expiryKey };
}

QString OdooConnector::connectionLine(const json &info) const
{
    // Type "odoo" and database "shop" give "ODOO - shop"; with no type the line reads "CRM -
    // shop". Only the type is put in capitals.
    return connectionText(info, "crmType").value_or(QStringLiteral("CRM")).toUpper()
        + QStringLiteral(" - ") + connectionText(info, "dbName").value_or(QString());
}

std::optional<QUrl> OdooConnector::connectionLink(const json &info) const
{
    const QString url = connectionText(info, "url").value_or(QString()).trimmed();
    if (url.isEmpty())
        return std::nullopt;
    // StrictMode makes a malformed address invalid instead of letting QUrl repair it. An address
    // typed without a scheme has no host and so gives no link. QUrl lower-cases the scheme, so
    // "HTTPS" passes the comparison below.
    const QUrl link(reachableServerAddress(url), QUrl::StrictMode);
    // Only web addresses are opened, never a file or another program's scheme.
    if (!link.isValid() || link.host().isEmpty()
        || (link.scheme() != QStringLiteral("http") && link.scheme() != QStringLiteral("https")))
        return std::nullopt;
    return link;
}

QCoro::Task<StoredCredentials> OdooConnector::signIn(json info, ConnectionValues values,
                                                     CrmSignInContext) const
{
    const std::optional<QString> url = connectionText(info, "url");
    const std::optional<QString> dbName = connectionText(info, "dbName");
    // Checked before any call to the server. Text of spaces alone counts as not configured, but
    // the values themselves go on untrimmed.
    if (!url || url->trimmed().isEmpty() || !dbName || dbName->trimmed().isEmpty())
        throw CrmException(notConfiguredMessage);
    const QString serverAddress = reachableServerAddress(*url);
    OdooDirectService odoo(serverAddress, *dbName);
    // The user name is trimmed, the password is not, since spaces may belong to it. The password
    // is used only for this call; what is returned for storing is the API key and uid.
    const auto [apiKey, uid] = co_await odoo.createApiKey(values.value(userNameField).trimmed(),
                                                          values.value(passwordField));
    qCInfo(lcCrm).noquote() << "[CRM] Connected to the Odoo database" << *dbName;
    // The stored address is the one after the host alias was replaced, not the text found in info.
    co_return StoredCredentials {
        { apiKeyKey, apiKey }, { uidKey, uid }, { urlKey, serverAddress }, { dbNameKey, *dbName }
    };
}

// Compares address and database only; which user the credentials belong to plays no part.
bool OdooConnector::belongsTo(const StoredCredentials &stored, const json &info) const
{
    return CrmAddress::areCrmConfigsEqual(stored.value(urlKey), stored.value(dbNameKey),
                                          connectionText(info, "url"),
                                          connectionText(info, "dbName"));
}

std::shared_ptr<ProductRepository> OdooConnector::open(const StoredCredentials &stored,
                                                       const json &info) const
{
    // The current configuration wins over what was stored at sign-in; the stored address and
    // database only fill in for values that info lacks.
    auto service = std::make_shared<OdooDirectService>(
        CrmAddress::prepareUrlForApi(connectionText(info, "url").value_or(stored.value(urlKey))),
        connectionText(info, "dbName").value_or(stored.value(dbNameKey)));
    // The key and uid work as a pair, so with either missing none are set. A repository is
    // returned all the same.
    if (stored.contains(apiKeyKey) && stored.contains(uidKey))
        service->setCredentials(stored.value(apiKeyKey), stored.value(uidKey));
    return std::make_shared<OdooDirectRepository>(std::move(service));
}

// Asks only whether both entries have text. The key that openForServer signs in with comes from
// connection.secrets, not from these settings.
bool OdooConnector::canPushFromServer(const json &settings) const
{
    return !connectionText(settings, "login").value_or(QString()).isEmpty()
        && !connectionText(settings, "apiKey").value_or(QString()).isEmpty();
}

QCoro::Task<std::shared_ptr<ProductRepository>>
OdooConnector::openForServer(ServerConnection connection) const
{
    auto service = std::make_shared<OdooDirectService>(
        connectionText(connection.settings, "url").value_or(QString()),
        connectionText(connection.settings, "dbName").value_or(QString()), connection.perCall);
    // Awaited before the repository is made, so an exception from the sign-in reaches the caller
    // and no repository is handed out.
    co_await service->signInWithApiKey(
        connectionText(connection.settings, "login").value_or(QString()),
        connection.secrets.value(QStringLiteral("apiKey")));
    co_return std::make_shared<OdooDirectRepository>(std::move(service));
}

// Works on its own copy of the fields, which must be a JSON object because erasing by key throws
// on other types. Odoo takes a picture as bare base64, so the prefix of a data address is cut: in
// "data:image/png;base64,iVBO" the marker is at 14 and its 8 characters end at 22, leaving "iVBO".
// Other text is kept as it is.
json OdooConnector::serverFields(json fields) const
{
    const auto image = fields.find("image_1920");
    if (image != fields.end() && image->is_string()) {
        const QString value = QString::fromStdString(image->get<std::string>());
        if (value.startsWith(QLatin1String("http://"))
            || value.startsWith(QLatin1String("https://"))) {
            qCInfo(lcCrm) << "[crm] a picture given by address is not sent to Odoo";
            // Erasing invalidates the iterator, so image must not be used after this.
            fields.erase(image);
        } else if (const qsizetype marker = value.indexOf(QLatin1String(";base64,"));
                   value.startsWith(QLatin1String("data:")) && marker > 0) {
            *image = value.mid(marker + 8).toStdString();
        }
    }
    fields.erase("images"); // no such field on Odoo's product template
    return fields;
}
