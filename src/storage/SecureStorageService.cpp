#include "storage/SecureStorageService.h"

#include "storage/StorageKeys.h"

#include <QDateTime>

namespace {

std::optional<qint64> parseInstant(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

SecureStorageService::SecureStorageService(std::shared_ptr<SecureStorage> storage, Clock now)
    : m_storage(std::move(storage))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{ }

QString SecureStorageService::expiryText() const
{
    return QString::number(m_now() + credentialLifetime.count());
}

// A missing or unparsable expiry means the entries never expire; an expiry
// equal to the current millisecond is still valid.
bool SecureStorageService::hasExpired(const std::optional<QString> &ttl) const
{
    const auto expiry = parseInstant(ttl);
    return expiry && *expiry < m_now();
}

QCoro::Task<> SecureStorageService::saveCrmCredentials(QString apiKey, QString uid, QString url,
                                                       QString dbName)
{
    const QString expiry = expiryText();
    co_await m_storage->writeSecureData(SecureKeys::crmApiKey, apiKey);
    co_await m_storage->writeSecureData(SecureKeys::crmUid, uid);
    co_await m_storage->writeSecureData(SecureKeys::crmUrl, url);
    co_await m_storage->writeSecureData(SecureKeys::crmDbName, dbName);
    co_await m_storage->writeSecureData(SecureKeys::crmTtl, expiry);
}

QCoro::Task<std::optional<CrmCredentials>> SecureStorageService::getCrmCredentials()
{
    try {
        const auto apiKey = co_await m_storage->readSecureData(SecureKeys::crmApiKey);
        const auto uid = co_await m_storage->readSecureData(SecureKeys::crmUid);
        const auto url = co_await m_storage->readSecureData(SecureKeys::crmUrl);
        const auto dbName = co_await m_storage->readSecureData(SecureKeys::crmDbName);
        const auto ttl = co_await m_storage->readSecureData(SecureKeys::crmTtl);
        if (!apiKey || !uid)
            co_return std::nullopt;
        if (hasExpired(ttl)) {
            co_await clearCrmCredentials();
            co_return std::nullopt;
        }
        co_return CrmCredentials { *apiKey, *uid, url.value_or(QString()),
                                   dbName.value_or(QString()) };
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> SecureStorageService::clearCrmCredentials()
{
    for (const auto key : { SecureKeys::crmApiKey, SecureKeys::crmUid, SecureKeys::crmUrl,
                            SecureKeys::crmDbName, SecureKeys::crmTtl })
        co_await m_storage->deleteSecureData(key);
}

QCoro::Task<> SecureStorageService::saveShopifyCredentials(QString accessToken, QString shopDomain,
                                                           std::optional<QString> scope)
{
    const QString expiry = expiryText();
    co_await m_storage->writeSecureData(SecureKeys::shopifyAccessToken, accessToken);
    co_await m_storage->writeSecureData(SecureKeys::shopifyShopDomain, shopDomain);
    if (scope)
        co_await m_storage->writeSecureData(SecureKeys::shopifyScope, *scope);
    co_await m_storage->writeSecureData(SecureKeys::shopifyTtl, expiry);
}

QCoro::Task<std::optional<ShopifyCredentials>> SecureStorageService::getShopifyCredentials()
{
    try {
        const auto accessToken = co_await m_storage->readSecureData(SecureKeys::shopifyAccessToken);
        const auto shopDomain = co_await m_storage->readSecureData(SecureKeys::shopifyShopDomain);
        const auto scope = co_await m_storage->readSecureData(SecureKeys::shopifyScope);
        const auto ttl = co_await m_storage->readSecureData(SecureKeys::shopifyTtl);
        if (!accessToken || !shopDomain)
            co_return std::nullopt;
        if (hasExpired(ttl)) {
            co_await clearShopifyCredentials();
            co_return std::nullopt;
        }
        co_return ShopifyCredentials { *accessToken, *shopDomain, scope };
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> SecureStorageService::clearShopifyCredentials()
{
    for (const auto key : { SecureKeys::shopifyAccessToken, SecureKeys::shopifyShopDomain,
                            SecureKeys::shopifyScope, SecureKeys::shopifyTtl })
        co_await m_storage->deleteSecureData(key);
}

QCoro::Task<std::optional<ApiKeyAndUid>> SecureStorageService::getApiKeyAndUid()
{
    try {
        const auto token = co_await m_storage->readSecureData(SecureKeys::accessToken);
        if (token && !token->isEmpty())
            co_return ApiKeyAndUid { *token, QStringLiteral("jwt_user") };

        const auto key = co_await m_storage->readSecureData(SecureKeys::legacyApiKey);
        const auto ttl = co_await m_storage->readSecureData(SecureKeys::legacyApiKeyTtl);
        const auto uid = co_await m_storage->readSecureData(SecureKeys::legacyUid);
        const auto expiry = parseInstant(ttl);
        if (key && expiry && m_now() < *expiry)
            co_return ApiKeyAndUid { *key, uid };
        co_return std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
}
