/*
 * Saves, reads and clears sets of credentials in the secure store, each set with one expiry entry
 * in milliseconds since the epoch. saveCredentials writes that entry and getCredentials checks it,
 * clearing the set once it has passed. getApiKeyAndUid reads an access token first and falls back
 * to the legacy key entries. The clock can be supplied at construction, so expiry can be decided
 * against a time other than the system's.
 */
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
    // Text that is not wholly a number gives nothing, just like an absent entry; the callers
    // decide what that means.
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

SecureStorageService::SecureStorageService(std::shared_ptr<SecureStorage> storage, Clock now)
    : m_storage(std::move(storage))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{ }

// With the clock at 1000 ms the text is "2592001000", as 30 days are 2592000000 ms.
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

QCoro::Task<> SecureStorageService::saveCredentials(CredentialKeys keys, StoredCredentials values)
{
    // Taken before the writes, so the time they need does not lengthen the lifetime.
    const QString expiry = expiryText();
    for (const QString &key : std::as_const(keys.required))
        co_await m_storage->writeSecureData(key, values.value(key));
    for (const QString &key : std::as_const(keys.optional)) {
        if (values.contains(key))
            co_await m_storage->writeSecureData(key, values.value(key));
    }
    co_await m_storage->writeSecureData(keys.expiry, expiry);
}

QCoro::Task<std::optional<StoredCredentials>>
SecureStorageService::getCredentials(CredentialKeys keys)
{
    try {
        StoredCredentials stored;
        bool complete = true;
        for (const QString &key : std::as_const(keys.required)) {
            const auto value = co_await m_storage->readSecureData(key);
            if (!value)
                complete = false;
            else
                stored.insert(key, *value);
        }
        for (const QString &key : std::as_const(keys.optional)) {
            if (const auto value = co_await m_storage->readSecureData(key))
                stored.insert(key, *value);
        }
        const auto ttl = co_await m_storage->readSecureData(keys.expiry);
        // An incomplete set is reported as absent but not cleared; only an expired one is removed.
        if (!complete)
            co_return std::nullopt;
        if (hasExpired(ttl)) {
            // If this throws, the catch below still answers with nothing.
            co_await clearCredentials(keys);
            co_return std::nullopt;
        }
        co_return stored;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<> SecureStorageService::clearCredentials(CredentialKeys keys)
{
    for (const QString &key : keys.all())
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
        // Stricter than hasExpired: a missing or unparsable expiry rejects the key, and so does
        // one equal to the current millisecond. With expiry and clock both at 1000, hasExpired is
        // false, yet this test fails.
        if (key && expiry && m_now() < *expiry)
            co_return ApiKeyAndUid { *key, uid };
        co_return std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
}
