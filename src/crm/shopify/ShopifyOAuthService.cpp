/*
 * Runs the browser sign-in that turns a shop domain into an access token. authenticate() wraps
 * runFlow() and turns what it throws into a failed result. runFlow() normalises the domain, opens
 * the page from authorizationUrl() in the web session, checks the callback and lets the backend
 * trade its query for the token. The order matters: the state is made before the browser opens and
 * compared before the backend is asked.
 */
#include "crm/shopify/ShopifyOAuthService.h"

#include "auth/OAuthService.h"
#include "auth/WebAuthSession.h"
#include "backend/BackendApiClient.h"
#include "common/JsonMembers.h"
#include "crm/CrmLogging.h"
#include "crm/shopify/ShopifyDirectService.h"

#include <QRegularExpression>
#include <QUrlQuery>

using json = nlohmann::ordered_json;

namespace {

QString queryValue(const QUrlQuery &query, const char *key)
{
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The message of a failure, as the result's error shows it.
QString messageOf(std::exception_ptr failure)
{
    // Rethrown so that the handlers can sort it by type. They are tried in order, so the two
    // Shopify types, whose message is already a QString, stand before std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const ShopifyOAuthException &e) {
        return e.message();
    } catch (const ShopifyApiException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

// The kind is the same whatever went wrong, so callers can tell these failures apart by the
// message alone.
ShopifyOAuthException::ShopifyOAuthException(const QString &message)
    : CrmException(message, SaveFailureKind::CredentialsRefused)
{ }

ShopifyOAuthResult ShopifyOAuthResult::failed(QString error)
{
    ShopifyOAuthResult result;
    result.error = std::move(error);
    return result;
}

// A null session is accepted here; runFlow() reports it when a sign-in is tried.
ShopifyOAuthService::ShopifyOAuthService(BackendApiClient *client, QString callbackScheme,
                                         std::shared_ptr<WebAuthSession> webAuthSession)
    : m_client(client)
    , m_callbackScheme(std::move(callbackScheme))
    , m_webAuthSession(std::move(webAuthSession))
{ }

QString ShopifyOAuthService::normalizeShopDomain(const QString &shopDomain)
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    static const QRegularExpression trailingSlash(QStringLiteral("/$"));
    // Both "My-Shop.myshopify.com/" and "my-shop" end up as "my-shop.myshopify.com".
    QString domain = shopDomain;
    domain.remove(scheme);
    domain.remove(trailingSlash);
    if (!domain.contains(shopDomainSuffix))
        domain += shopDomainSuffix;
    return domain.toLower();
}

QUrl ShopifyOAuthService::authorizationUrl(const QString &shopDomain, const QString &clientId,
                                           const QString &redirectUri, const QString &state)
{
    QUrl url = ShopifyAddress::shopOrigin(shopDomain);
    url.setPath(url.path() + QStringLiteral("/admin/oauth/authorize"));
    QUrlQuery query;
    const auto add = [&query](const QString &key, const QString &value) {
        // Encoded beforehand, because QUrlQuery takes its items as already encoded and leaves a
        // "+" as it is, which many servers read as a space. In a redirect address, "://" goes in
        // as "%3A%2F%2F".
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("client_id"), clientId);
    add(QStringLiteral("scope"), scopes);
    add(QStringLiteral("redirect_uri"), redirectUri);
    add(QStringLiteral("state"), state);
    add(QStringLiteral("grant_options[]"), QStringLiteral("per-user"));
    url.setQuery(query);
    return url;
}

QCoro::Task<ShopifyOAuthResult>
ShopifyOAuthService::authenticate(std::optional<QString> callbackUrl, QString clientId,
                                  QString shopDomain)
{
    std::exception_ptr failure;
    try {
        co_return co_await runFlow(std::move(callbackUrl), std::move(clientId),
                                   std::move(shopDomain));
    } catch (...) {
        failure = std::current_exception();
    }
    const QString message = messageOf(failure);
    // A closed window is recognised by its message, in either of two spellings and with their
    // case. It is the user's choice, so it returns before the warning is logged.
    if (message.contains(QLatin1String("CANCELED")) || message.contains(QLatin1String("cancelled")))
        co_return ShopifyOAuthResult::failed(QStringLiteral("Authentication cancelled"));
    qCWarning(lcCrm).noquote() << "[ShopifyOAuthService] Authorisation failed:" << message;
    co_return ShopifyOAuthResult::failed(message);
}

QCoro::Task<ShopifyOAuthResult> ShopifyOAuthService::runFlow(std::optional<QString> callbackUrl,
                                                             QString clientId, QString shopDomain)
{
    if (!m_webAuthSession)
        throw ShopifyOAuthException(QStringLiteral("No web authentication session available"));
    const QString state = OAuthService::generateState();
    const QString domain = normalizeShopDomain(shopDomain);
    const QString redirectUri
        = callbackUrl.value_or(m_callbackScheme + QStringLiteral("://shopify/callback"));
    // An unusable domain throws here, before any browser window opens.
    const QUrl authUrl = authorizationUrl(domain, clientId, redirectUri, state);

    const QUrl callback = co_await m_webAuthSession->authenticate(authUrl, m_callbackScheme);

    const QUrlQuery query(callback);
    const QString code = queryValue(query, "code");
    if (!query.hasQueryItem(QStringLiteral("code")) || code.isEmpty())
        throw ShopifyOAuthException(QStringLiteral("No authorization code received"));
    // The state must equal the one made above, which is kept in this call alone. A callback that
    // belongs to another sign-in fails here, and its code does not reach the backend.
    if (!query.hasQueryItem(QStringLiteral("state")) || queryValue(query, "state") != state)
        throw ShopifyOAuthException(QStringLiteral("State mismatch - possible CSRF attack"));
    // The backend verifies Shopify's hmac over the whole query, so it goes
    // over exactly as the browser brought it back.
    const json answer
        = co_await m_client->exchangeShopifyCallback(callback.query(QUrl::FullyEncoded));
    const auto accessToken = JsonMembers::text(answer, "accessToken");
    const auto grantedShop = JsonMembers::text(answer, "shopDomain");
    if (!accessToken || accessToken->isEmpty() || !grantedShop)
        throw ShopifyOAuthException(QStringLiteral("The code exchange gave no access token"));

    ShopifyOAuthResult result;
    result.success = true;
    result.accessToken = accessToken;
    // The shop the backend names is kept, not the one typed in, so that token and domain belong
    // together. Both are required above, while a missing scope just stays empty.
    result.shopDomain = grantedShop;
    result.scope = JsonMembers::text(answer, "scope");
    qCInfo(lcCrm).noquote() << "[ShopifyOAuthService] Connected to" << *grantedShop;
    co_return result;
}
