#pragma once

#include "storage/SecureStorage.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct CrmCredentials
{
    QString apiKey;
    QString uid;
    QString url;
    QString dbName;

    bool operator==(const CrmCredentials &) const = default;
};

struct ShopifyCredentials
{
    QString accessToken;
    QString shopDomain;
    std::optional<QString> scope;

    bool operator==(const ShopifyCredentials &) const = default;
};

struct ApiKeyAndUid
{
    QString key;
    std::optional<QString> uid;

    bool operator==(const ApiKeyAndUid &) const = default;
};

// Typed access to the credentials kept in the secure store. The get
// operations never fail outward (a keychain error reads as "nothing stored");
// save and clear let keychain errors reach the caller.
class SecureStorageService
{
public:
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    static constexpr std::chrono::milliseconds credentialLifetime = std::chrono::days(30);

    explicit SecureStorageService(std::shared_ptr<SecureStorage> storage, Clock now = {});

    QCoro::Task<> saveCrmCredentials(QString apiKey, QString uid, QString url, QString dbName);
    QCoro::Task<std::optional<CrmCredentials>> getCrmCredentials();
    QCoro::Task<> clearCrmCredentials();

    QCoro::Task<> saveShopifyCredentials(QString accessToken, QString shopDomain,
                                         std::optional<QString> scope);
    QCoro::Task<std::optional<ShopifyCredentials>> getShopifyCredentials();
    QCoro::Task<> clearShopifyCredentials();

    QCoro::Task<std::optional<ApiKeyAndUid>> getApiKeyAndUid();

private:
    QString expiryText() const;
    bool hasExpired(const std::optional<QString> &ttl) const;

    std::shared_ptr<SecureStorage> m_storage;
    Clock m_now;
};
