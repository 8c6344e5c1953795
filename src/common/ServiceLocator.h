#pragma once

#include <QString>
#include <QtGlobal>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// The one place where long-lived services are made; everything else looks
// them up by type. An entry is a lazy singleton (made on first lookup, then
// shared), a singleton (handed over at registration) or a factory with one
// parameter (a new instance per lookup), optionally with a disposal action.
//
// Services keep plain pointers to the services they were made from, so they
// go in the reverse order of their making: a lazy singleton's construction
// looks up what it needs first, so whatever it uses was made before it and is
// disposed and released after it. Registering a type again replaces the entry
// as unregister() would, disposal included.
class ServiceLocator
{
public:
    class NotRegistered : public std::logic_error
    {
    public:
        using std::logic_error::logic_error;
    };

    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> make,
                               std::function<void(T &)> dispose = {})
    {
        Entry entry;
        entry.make = [make = std::move(make)] { return std::shared_ptr<void>(make()); };
        entry.dispose = wrapDispose(std::move(dispose));
        replace(typeid(T), std::move(entry));
    }

    template<typename T>
    void registerSingleton(std::shared_ptr<T> instance, std::function<void(T &)> dispose = {})
    {
        Entry entry;
        entry.instance = std::move(instance);
        entry.madeAs = ++m_made;
        entry.dispose = wrapDispose(std::move(dispose));
        replace(typeid(T), std::move(entry));
    }

    template<typename T, typename Param>
    void registerFactoryParam(std::function<std::shared_ptr<T>(Param)> make)
    {
        Entry entry;
        entry.factory = std::move(make);
        replace(typeid(T), std::move(entry));
    }

    template<typename T> bool isRegistered() const { return m_entries.count(typeid(T)) > 0; }

    template<typename T> std::shared_ptr<T> get()
    {
        Entry &entry = find(typeid(T));
        if (entry.instance)
            return std::static_pointer_cast<T>(entry.instance);
        if (!entry.make)
            throw NotRegistered(std::string("Not a singleton: ") + typeid(T).name());
        // Making it looks up (and so makes) what it depends on first; those
        // count as made earlier.
        const auto make = entry.make;
        std::shared_ptr<void> made = make();
        Entry &madeEntry = find(typeid(T));
        if (!madeEntry.instance) {
            madeEntry.instance = std::move(made);
            madeEntry.madeAs = ++m_made;
        }
        return std::static_pointer_cast<T>(madeEntry.instance);
    }

    template<typename T, typename Param> std::shared_ptr<T> get(Param param)
    {
        Entry &entry = find(typeid(T));
        auto *make = std::any_cast<std::function<std::shared_ptr<T>(Param)>>(&entry.factory);
        if (!make)
            throw NotRegistered(std::string("Not a factory with this parameter: ")
                                + typeid(T).name());
        return (*make)(std::move(param));
    }

    // Removes the entry, running its disposal action on an instance made so far.
    template<typename T> void unregister() { unregister(typeid(T)); }

    // Disposes every entry, the last made first, and releases each instance
    // right after its disposal; used when the process ends and between tests.
    void reset();

private:
    struct Entry
    {
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> instance;
        std::function<void(void *)> dispose;
        std::any factory;
        quint64 madeAs = 0; // when the instance was made; 0: not made
    };

    template<typename T>
    static std::function<void(void *)> wrapDispose(std::function<void(T &)> dispose)
    {
        if (!dispose)
            return {};
        return [dispose = std::move(dispose)](void *p) { dispose(*static_cast<T *>(p)); };
    }

    Entry &find(std::type_index type);
    void unregister(std::type_index type);
    void replace(std::type_index type, Entry entry);

    std::unordered_map<std::type_index, Entry> m_entries;
    quint64 m_made = 0;
};

// The program's registry.
ServiceLocator &serviceLocator();
