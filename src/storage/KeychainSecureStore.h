#pragma once

#include "storage/SecureStore.h"

// The system keychain through QtKeychain, on Linux and Windows. Every instance
// uses the same fixed service name (PlatformStorage::serviceName), so entries
// written by one version stay readable by the next.
// There is deliberately no plain-text fallback: without a reachable keychain
// reads throw and callers treat that as "nothing stored".
class KeychainSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};
