#pragma once

#include "storage/SecureStore.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

// A secure store held in memory, for tests. Its contents are shared through
// a handle, so a test can inspect what the code under test wrote. Switching
// `failing` on makes every operation throw, as an unreachable keychain does.
class InMemorySecureStore final : public SecureStore
{
public:
    struct State
    {
        QHash<QString, QString> values;
        QStringList log; // "write key", "delete key", in order
        bool failing = false;
        // Runs once a write has landed, before the writer resumes: what a
        // real keychain call lets happen on the event loop meanwhile.
        std::function<void(const QString &key)> afterWrite;
    };

    InMemorySecureStore()
        : m_state(std::make_shared<State>())
    { }
    explicit InMemorySecureStore(std::shared_ptr<State> state)
        : m_state(std::move(state))
    { }

    std::shared_ptr<State> state() const { return m_state; }

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        failIfUnreachable();
        const auto it = m_state->values.constFind(key);
        co_return it == m_state->values.cend() ? std::nullopt : std::optional(*it);
    }

    QCoro::Task<> write(QString key, QString value) override
    {
        failIfUnreachable();
        m_state->log.append(QStringLiteral("write ") + key);
        m_state->values.insert(key, value);
        if (m_state->afterWrite)
            m_state->afterWrite(key);
        co_return;
    }

    QCoro::Task<> remove(QString key) override
    {
        failIfUnreachable();
        m_state->log.append(QStringLiteral("delete ") + key);
        m_state->values.remove(key);
        co_return;
    }

private:
    void failIfUnreachable() const
    {
        if (m_state->failing)
            throw SecureStoreError("Keychain not reachable");
    }

    std::shared_ptr<State> m_state;
};
