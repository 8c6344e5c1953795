#pragma once

#include "crm/Product.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DraftStore;

// Keeps the signed-in user's product list on disk while they work, so
// nothing they prepared is lost to a quit, a crash or an expired session,
// and gives it back at their next sign-in. A change is written a short
// delay after it happened (one write for a burst of typing); pictures and
// other large values go to files of their own once, so a write during
// typing rewrites only a small document.
class ProductListKeeper : public QObject
{
    Q_OBJECT

public:
    // Time from the first change of a burst to its write; tests shorten it.
    static constexpr std::chrono::milliseconds defaultWriteDelay { 600 };
    // Values at least this long (pictures as Base64) are kept in files of their own.
    static constexpr size_t separateValueBytes = 16 * 1024;

    struct List
    {
        QList<Product> products;
        int currentIndex = 0;
    };

    // What is to be written, read when the write happens.
    struct Snapshot
    {
        QString user; // empty: nobody signed in yet, nothing written
        const QList<Product> *products = nullptr;
        int currentIndex = 0;
        bool worthKeeping = false; // false: the user's kept list is removed
    };
    using Source = std::function<Snapshot()>;

    ProductListKeeper(std::shared_ptr<DraftStore> store, Source source, QObject *parent = nullptr);
    ~ProductListKeeper() override;

    void setWriteDelay(std::chrono::milliseconds delay);

    // The list kept for `user`; nothing when none is kept or the file is
    // unreadable (logged, never fatal).
    std::optional<List> restore(const QString &user) const;
    // Asks for a write after the delay; the timer is not restarted by later
    // changes, so continuous typing is still written every delay.
    void listChanged();
    // Writes at once, pictures included (quit, expired session, a product
    // just created in the catalogue).
    void writeNow();
    bool hasPendingWrite() const;

Q_SIGNALS:
    // After each write (tests and the benchmark wait for it).
    void written();

private:
    struct Composed
    {
        nlohmann::ordered_json document;
        QSet<QString> keys;
        // Valid only until the list changes.
        std::vector<const std::string *> missingTexts;
    };

    Composed compose(const Snapshot &snapshot) const;
    void startWrite();
    QCoro::Task<> writeInBackground();

    std::shared_ptr<DraftStore> m_store;
    Source m_source;
    QTimer m_delay;
    bool m_dirty = false;
    bool m_writing = false;
    // Counts the writes made at once, so a background write that was
    // overtaken by one does not put its older document back.
    quint64 m_generation = 0;
};
