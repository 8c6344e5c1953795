#pragma once

#include "storage/SecureStorage.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Where one shop system keeps its credentials in the secure store: the
// entries it cannot work without, those it may have, and the entry holding
// their expiry. The system's connector names them.
struct CredentialKeys
{
    QStringList required;
    QStringList optional;
    QString expiry;

    QStringList all() const { return required + optional + QStringList { expiry }; }
};

// Stored credentials by their key in the secure store.
using StoredCredentials = QMap<QString, QString>;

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

    // Writes the values under their keys, and the expiry (now plus
    // credentialLifetime).
    QCoro::Task<> saveCredentials(CredentialKeys keys, StoredCredentials values);
    // Nothing when a required entry is missing or the expiry has passed
    // (then the entries are removed).
    QCoro::Task<std::optional<StoredCredentials>> getCredentials(CredentialKeys keys);
    QCoro::Task<> clearCredentials(CredentialKeys keys);

    QCoro::Task<std::optional<ApiKeyAndUid>> getApiKeyAndUid();

private:
    QString expiryText() const;
    bool hasExpired(const std::optional<QString> &ttl) const;

    std::shared_ptr<SecureStorage> m_storage;
    Clock m_now;
};
