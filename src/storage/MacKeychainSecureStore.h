#pragma once

#include "storage/SecureStore.h"

// The macOS keychain through the Security framework (built on macOS only).
// Every item is a generic password of the program's fixed service name
// (PlatformStorage::serviceName), one per key, with the protection the store
// requires set explicitly on every item:
// - readable only while the Mac is unlocked, and only on this Mac
//   (kSecAttrAccessibleWhenUnlockedThisDeviceOnly);
// - never synchronised to other devices (kSecAttrSynchronizable false);
// - kept in the data-protection keychain, not the legacy login keychain
//   (kSecUseDataProtectionKeychain), which needs the program to be signed.
// The keychain calls return at once; failures throw SecureStoreError with the
// system's message and never the stored value.
class MacKeychainSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};
