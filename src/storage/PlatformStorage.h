#pragma once

#include "storage/SecureStore.h"

#include <QString>
#include <memory>

// Makes the secure store of the platform the program runs on: the
// Security-framework keychain on macOS, QtKeychain (Secret Service, Windows
// credential store) elsewhere.
class PlatformStorage
{
public:
    // The keychain service name of every entry. It never changes, so entries
    // written by one version stay readable by the next.
    static inline const QString serviceName = QStringLiteral("com.marbleweft.desktop");

    static std::unique_ptr<SecureStore> create();
};
