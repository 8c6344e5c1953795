/*
 * Turns a Shopify store's connection information into stored credentials, and those into a
 * repository that creates products. On the interactive path, signIn runs the browser authorisation
 * and returns a token with its shop domain, belongsTo checks that pair against the current
 * connection, and open builds the repository from it. The server path has no sign-in:
 * openForServer takes the shop from the settings and the token from the connection's secrets. The
 * class adds no data members, so the steps are linked by the key names used in StoredCredentials.
 */
#include "crm/shopify/ShopifyConnector.h"

#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/shopify/ShopifyDirectRepository.h"
#include "crm/shopify/ShopifyDirectService.h"
#include "crm/shopify/ShopifyOAuthService.h"

using json = nlohmann::ordered_json;

QString ShopifyConnector::signInDescription() const
{
    //% "Connect with your Shopify staff account to access product data. You will be "
    //% "redirected to Shopify to authorize access."
    return qtTrId("shopify_login_description");
}

QString ShopifyConnector::browserButtonText() const
{
    //% "Connect with Shopify"
    return qtTrId("connect_with_shopify");
}

CredentialKeys ShopifyConnector::credentialKeys() const
{
    // signIn fills the first two keys whenever it succeeds, and the scope only when the
    // authorisation result carries one.
    return CredentialKeys { { accessTokenKey, shopDomainKey }, { scopeKey }, expiryKey };
}

QString ShopifyConnector::connectionLine(const json &info) const
{
    return QStringLiteral("SHOPIFY - ") + connectionText(info, "shopDomain").value_or(QString());
}

std::optional<QUrl> ShopifyConnector::connectionLink(const json &info) const
{
    const QString shopDomain = connectionText(info, "shopDomain").value_or(QString()).trimmed();
    // The domain comes from outside: only a plain host name becomes an address.
    if (shopDomain.isEmpty() || !ShopifyAddress::isValidShopDomain(shopDomain))
        return std::nullopt;
    return QUrl(QStringLiteral("https://") + shopDomain);
}

QCoro::Task<StoredCredentials> ShopifyConnector::signIn(json info, ConnectionValues,
                                                        CrmSignInContext context) const
{
    // The information is taken by value, so the coroutine owns it and can still read it after a
    // suspension. Both inputs are checked before the authorisation starts.
    const std::optional<QString> shopDomain = connectionText(info, "shopDomain");
    const std::optional<QString> clientId = connectionText(info, "clientId");
    if (!shopDomain || shopDomain->isEmpty())
        throw CrmException(shopDomainMissingMessage);
    if (!clientId || clientId->isEmpty())
        throw CrmException(clientIdMissingMessage);
    if (!context.backend)
        throw CrmException(failedMessage);
    ShopifyOAuthService oauth(context.backend, context.callbackScheme, context.browser);
    const ShopifyOAuthResult result = co_await oauth.authenticate(
        connectionText(info, "oauthCallbackUrl"), *clientId, *shopDomain);
    if (!result.success)
        throw CrmException(result.error.value_or(failedMessage));
    if (!result.accessToken || result.accessToken->isEmpty() || !result.shopDomain
        || result.shopDomain->isEmpty())
        throw CrmException(missingTokenMessage);
    qCInfo(lcCrm).noquote() << "[CRM] Connected to the Shopify store" << *result.shopDomain;
    // The domain kept is the one the authorisation returned, not the one in the connection
    // information; belongsTo later compares against it.
    StoredCredentials stored { { accessTokenKey, *result.accessToken },
                               { shopDomainKey, *result.shopDomain } };
    if (result.scope)
        stored.insert(scopeKey, *result.scope);
    co_return stored;
}

bool ShopifyConnector::belongsTo(const StoredCredentials &stored, const json &info) const
{
    // Both domains are normalised before the comparison, so two spellings that normalise alike
    // count as the same shop. A missing domain or an empty token gives false.
    const std::optional<QString> shopDomain = connectionText(info, "shopDomain");
    return shopDomain && !stored.value(accessTokenKey).isEmpty()
        && !stored.value(shopDomainKey).isEmpty()
        && ShopifyOAuthService::normalizeShopDomain(*shopDomain)
        == ShopifyOAuthService::normalizeShopDomain(stored.value(shopDomainKey));
}

std::shared_ptr<ProductRepository> ShopifyConnector::open(const StoredCredentials &stored,
                                                          const json &) const
{
    // Stays empty when no token is stored, which keeps a missing token distinct from an empty one.
    std::optional<QString> token;
    if (stored.contains(accessTokenKey))
        token = stored.value(accessTokenKey);
    return std::make_shared<ShopifyDirectRepository>(std::make_shared<ShopifyDirectService>(
        stored.value(shopDomainKey), ShopifyDirectService::defaultApiVersion, token));
}

bool ShopifyConnector::canPushFromServer(const json &settings) const
{
    return !connectionText(settings, "accessToken").value_or(QString()).isEmpty();
}

QCoro::Task<std::shared_ptr<ProductRepository>>
ShopifyConnector::openForServer(ServerConnection connection) const
{
    const QString shop = connectionText(connection.settings, "shopDomain").value_or(QString());
    // Checked before the override is set, so a rejected shop leaves the origin as it was. An
    // absent shopifyBaseUrl is passed on as an empty QUrl, not skipped.
    if (!ShopifyAddress::isValidShopDomain(shop))
        throw CrmException(QStringLiteral("the stored shop domain is not a plain host name"));
    // Where shops are reached is a company setting (a proxy, a test store).
    ShopifyAddress::setOriginOverride(
        QUrl(connectionText(connection.settings, "shopifyBaseUrl").value_or(QString())));
    co_return std::make_shared<ShopifyDirectRepository>(std::make_shared<ShopifyDirectService>(
        shop, ShopifyDirectService::defaultApiVersion,
        connection.secrets.value(QStringLiteral("accessToken")), connection.perCall));
}
