#pragma once

#include "storage/SecureStore.h"

#include <memory>

// Forwards to one secure store unchanged; the seam every caller of the
// keychain goes through.
class SecureStorage
{
public:
    explicit SecureStorage(std::unique_ptr<SecureStore> store);

    QCoro::Task<std::optional<QString>> readSecureData(QString key);
    QCoro::Task<> writeSecureData(QString key, QString value);
    QCoro::Task<> deleteSecureData(QString key);

private:
    std::unique_ptr<SecureStore> m_store;
};
