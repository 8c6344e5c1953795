#include "crm/woocommerce/WooCommerceConnector.h"

#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/woocommerce/WooCommerceRepository.h"
#include "crm/woocommerce/WooCommerceService.h"

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QByteArray getMethod = "GET";
const QString productsPath = QStringLiteral("/products");

QList<QPair<QString, QString>> oneProduct()
{
    return { { QStringLiteral("per_page"), QStringLiteral("1") } };
}

std::shared_ptr<WooCommerceRepository> repositoryFor(WooCommerceConnection connection,
                                                     std::chrono::milliseconds timeLimit
                                                     = WooCommerceService::defaultTimeLimit)
{
    return std::make_shared<WooCommerceRepository>(
        std::make_shared<WooCommerceService>(std::move(connection), timeLimit));
}

// The sign-in's words for a refusal of the key, or the store's own.
CrmException signInFailure(const CrmException &error)
{
    if (error.kind() == SaveFailureKind::SessionExpired
        || error.kind() == SaveFailureKind::CredentialsRefused)
        return CrmException(
            /*% "WooCommerce refused the consumer key and secret. Please check them and that the key may read and write." */
            qtTrId("crmpolish_woocommerce_key_refused"), SaveFailureKind::CredentialsRefused);
    return CrmException(/*% "Failed to connect to WooCommerce: %1" */ qtTrId(
                            "crmpolish_woocommerce_connection_failed")
                            .arg(error.message()),
                        error.kind());
}

} // namespace

QString WooCommerceConnector::storeAddress(const QString &text)
{
    QString address = text.trimmed();
    while (address.endsWith(u'/'))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return address;
}

QList<ConnectionField> WooCommerceConnector::connectionFields() const
{
    ConnectionField store { storeUrlField, QStringLiteral("crmStoreAddress"),
                            [] {
                                return /*% "Store address" */ qtTrId("woocommerce_store_address");
                            },
                            [] {
                                //% "Please enter the store's address"
                                return qtTrId("woocommerce_store_address_required");
                            } };
    store.initialValue
        = [](const json &info) { return connectionText(info, "url").value_or(QString()); };
    ConnectionField key { consumerKeyField, QStringLiteral("crmConsumerKey"),
                          [] { return /*% "Consumer key" */ qtTrId("woocommerce_consumer_key"); },
                          [] {
                              //% "Please enter the consumer key"
                              return qtTrId("woocommerce_consumer_key_required");
                          } };
    key.hint = [] {
        //% "Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write "
        //% "permissions."
        return qtTrId("woocommerce_key_hint");
    };
    ConnectionField secret {
        consumerSecretField, QStringLiteral("crmConsumerSecret"),
        [] { return /*% "Consumer secret" */ qtTrId("woocommerce_consumer_secret"); },
        [] {
            return /*% "Please enter the consumer secret" */ qtTrId(
                "woocommerce_consumer_secret_required");
        },
        true
    };
    ConnectionField upload {
        uploadPicturesField,
        QStringLiteral("crmUploadPictures"),
        [] { return /*% "Upload pictures to WordPress" */ qtTrId("woocommerce_upload_pictures"); },
        {}
    };
    upload.kind = ConnectionField::Kind::Switch;
    ConnectionField user { appUserField, QStringLiteral("crmAppUser"),
                           [] { return /*% "WordPress user" */ qtTrId("woocommerce_app_user"); },
                           [] {
                               //% "Please enter the WordPress user"
                               return qtTrId("woocommerce_app_user_required");
                           } };
    user.shownWhen = uploadPicturesField;
    ConnectionField password {
        appPasswordField, QStringLiteral("crmAppPassword"),
        [] { return /*% "Application password" */ qtTrId("woocommerce_app_password"); },
        [] {
            //% "Please enter the application password"
            return qtTrId("woocommerce_app_password_required");
        },
        true
    };
    password.shownWhen = uploadPicturesField;
    password.hint = [] {
        //% "Pictures held as data are uploaded with a WordPress application password "
        //% "(Users › Profile › Application Passwords); without one they are left out."
        return qtTrId("woocommerce_app_password_hint");
    };
    store.symbol = ConnectionField::Symbol::WebAddress;
    key.symbol = ConnectionField::Symbol::Key;
    return { store, key, secret, upload, user, password };
}

QString WooCommerceConnector::signInDescription() const
{
    //% "Enter your CRM credentials to access product data. Your credentials are stored "
    //% "securely on this device."
    return qtTrId("crm_login_description");
}

CredentialKeys WooCommerceConnector::credentialKeys() const
{
    return CredentialKeys { { consumerKeyKey, consumerSecretKey, storeUrlKey },
                            { appUserKey, appPasswordKey },
                            expiryKey };
}

QString WooCommerceConnector::connectionLine(const json &info) const
{
    return QStringLiteral("WOOCOMMERCE - ")
        + QUrl(connectionText(info, "url").value_or(QString())).host();
}

std::optional<QUrl> WooCommerceConnector::connectionLink(const json &info) const
{
    const QString address = storeAddress(connectionText(info, "url").value_or(QString()));
    if (address.isEmpty())
        return std::nullopt;
    return QUrl(address);
}

QCoro::Task<StoredCredentials> WooCommerceConnector::signIn(json info, ConnectionValues values,
                                                            CrmSignInContext) const
{
    const QString typed = values.value(storeUrlField).trimmed();
    const QString address
        = storeAddress(typed.isEmpty() ? connectionText(info, "url").value_or(QString()) : typed);
    if (address.isEmpty())
        throw CrmException(/*% "The store address is not a web address (https://…)." */ qtTrId(
            "crmpolish_woocommerce_not_web_address"));
    WooCommerceConnection connection { address, values.value(consumerKeyField).trimmed(),
                                       values.value(consumerSecretField).trimmed(),
                                       values.value(appUserField).trimmed(),
                                       values.value(appPasswordField) };
    WooCommerceService service(connection);
    try {
        co_await service.call(getMethod, productsPath, oneProduct());
    } catch (const CrmException &error) {
        throw signInFailure(error);
    }
    qCInfo(lcCrm).noquote() << "[CRM] Connected to the WooCommerce store" << QUrl(address).host();
    StoredCredentials stored { { storeUrlKey, address },
                               { consumerKeyKey, connection.consumerKey },
                               { consumerSecretKey, connection.consumerSecret } };
    if (connection.hasAppPassword()) {
        stored.insert(appUserKey, connection.appUser);
        stored.insert(appPasswordKey, connection.appPassword);
    }
    co_return stored;
}

bool WooCommerceConnector::belongsTo(const StoredCredentials &stored, const json &info) const
{
    const QString configured = storeAddress(connectionText(info, "url").value_or(QString()));
    // A store typed into the form when the connection names none.
    if (configured.isEmpty())
        return true;
    return QUrl(configured).adjusted(QUrl::StripTrailingSlash)
        == QUrl(stored.value(storeUrlKey)).adjusted(QUrl::StripTrailingSlash);
}

std::shared_ptr<ProductRepository> WooCommerceConnector::open(const StoredCredentials &stored,
                                                              const json &) const
{
    return repositoryFor({ stored.value(storeUrlKey), stored.value(consumerKeyKey),
                           stored.value(consumerSecretKey), stored.value(appUserKey),
                           stored.value(appPasswordKey) });
}

bool WooCommerceConnector::canPushFromServer(const json &settings) const
{
    return !connectionText(settings, "consumerKey").value_or(QString()).isEmpty()
        && !connectionText(settings, "consumerSecret").value_or(QString()).isEmpty();
}

QCoro::Task<std::shared_ptr<ProductRepository>>
WooCommerceConnector::openForServer(ServerConnection connection) const
{
    // Every call carries the key: there is no sign-in to make first.
    co_return repositoryFor(
        { connectionText(connection.settings, "url").value_or(QString()),
          connectionText(connection.settings, "consumerKey").value_or(QString()),
          connection.secrets.value(QStringLiteral("consumerSecret")),
          connectionText(connection.settings, "appPasswordUser").value_or(QString()),
          connection.secrets.value(QStringLiteral("appPassword")) },
        connection.perCall);
}
