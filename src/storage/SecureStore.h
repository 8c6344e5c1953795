#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

// Raised by a secure store that cannot reach its backing keychain or whose
// keychain refused an operation. The message never carries a stored value.
class SecureStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Text values by key in a protected store. Reading an absent key gives no
// value; deleting an absent key is not an error.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};
