/*
 * Passes each call to the store given at construction and awaits it, so results and exceptions
 * come back to the caller as the store produced them.
 */
#include "storage/SecureStorage.h"

SecureStorage::SecureStorage(std::unique_ptr<SecureStore> store)
    : m_store(std::move(store))
{ }

QCoro::Task<std::optional<QString>> SecureStorage::readSecureData(QString key)
{
    co_return co_await m_store->read(std::move(key));
}

QCoro::Task<> SecureStorage::writeSecureData(QString key, QString value)
{
    co_await m_store->write(std::move(key), std::move(value));
}

QCoro::Task<> SecureStorage::deleteSecureData(QString key)
{
    co_await m_store->remove(std::move(key));
}
