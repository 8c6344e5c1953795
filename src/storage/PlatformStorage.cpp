#include "storage/PlatformStorage.h"

#include "storage/KeychainSecureStore.h"

std::unique_ptr<SecureStore> PlatformStorage::create()
{
    return std::make_unique<KeychainSecureStore>();
}
