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
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    if (entry.instance && entry.dispose)
        entry.dispose(entry.instance.get());
    // The registry's share of the instance goes here, before the next entry
    // is disposed.
    entry.instance.reset();
}

void ServiceLocator::replace(std::type_index type, Entry entry)
{
    unregister(type);
    m_entries.emplace(type, std::move(entry));
}

void ServiceLocator::reset()
{
    // A disposal action may still look up services made before its own.
    while (!m_entries.empty()) {
        auto last = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.madeAs > last->second.madeAs)
                last = it;
        }
        unregister(last->first);
    }
}
