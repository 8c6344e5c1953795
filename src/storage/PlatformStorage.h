#pragma once

#include "storage/SecureStore.h"

#include <memory>

// Makes the secure store of the platform the program runs on.
class PlatformStorage
{
public:
    static std::unique_ptr<SecureStore> create();
};
