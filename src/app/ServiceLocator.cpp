#include "app/ServiceLocator.h"

#include "app/AppConfig.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "storage/PlatformStorage.h"
#include "storage/SecureStorageService.h"

ServiceLocator &serviceLocator()
{
    static ServiceLocator locator;
    return locator;
}

ServiceLocator::Entry &ServiceLocator::find(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw NotRegistered(std::string("Service not registered: ") + type.name());
    return it->second;
}

void ServiceLocator::unregister(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        return;
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    if (entry.instance && entry.dispose)
        entry.dispose(entry.instance.get());
}

void ServiceLocator::reset()
{
    while (!m_entries.empty())
        unregister(m_entries.begin()->first);
}

void setupServiceLocatorWithBackend()
{
    auto &locator = serviceLocator();
    if (locator.isRegistered<SecureStorageService>())
        return;

    locator.registerLazySingleton<SecureStorageService>([] {
        return std::make_shared<SecureStorageService>(
            std::make_shared<SecureStorage>(PlatformStorage::create()));
    });
    locator.registerLazySingleton<ClipboardService>([] { return std::make_shared<ClipboardService>(); });
    locator.registerLazySingleton<ClipboardManager>([] { return std::make_shared<ClipboardManager>(); });
}
