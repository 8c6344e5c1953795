/*
 * Keeps entries in a map by type and takes each one out before disposing of it.
 */
#include "common/ServiceLocator.h"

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
    // Moved out and erased first, so a disposal action that uses the locator no longer finds this
    // entry.
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    if (entry.instance && entry.dispose)
        entry.dispose(entry.instance.get());
}

void ServiceLocator::reset()
{
    // Starts from begin() each round, since disposal may change the map.
    while (!m_entries.empty())
        unregister(m_entries.begin()->first);
}
