/*
 * Picks the store class at compile time, so a build includes only the header its platform needs.
 */
#include "storage/PlatformStorage.h"

#if defined(Q_OS_MACOS)
#include "storage/MacKeychainSecureStore.h"
#else
#include "storage/KeychainSecureStore.h"
#endif

std::unique_ptr<SecureStore> PlatformStorage::create()
{
#if defined(Q_OS_MACOS)
    return std::make_unique<MacKeychainSecureStore>();
#else
    return std::make_unique<KeychainSecureStore>();
#endif
}
