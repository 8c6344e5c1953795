#pragma once

#include "crm/Product.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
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
        // Beside `products`: each one's lasting id, under which the content
        // names of its large values are remembered. Null: named afresh.
        const QList<quint64> *ids = nullptr;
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
    // A write is under way (past the delay).
    bool isWriting() const { return m_writing; }
    // The value of `field` in the product with `id` changed: its content
    // name must be taken again. Every write of a value must say so.
    void valueChanged(quint64 id, const QString &field);

Q_SIGNALS:
    // After each write (tests and the benchmark wait for it).
    void written();

private:
    struct Composed
    {
        nlohmann::ordered_json document;
        QSet<QString> keys;
        // Large values not yet on disk: valid only until the list changes.
        struct Missing
        {
            const std::string *text;
            qsizetype index;
            std::string field;
            QString key;
        };
        std::vector<Missing> missing;
    };

    struct NamedValue
    {
        size_t size = 0;
        QString key;
    };

    Composed compose(const Snapshot &snapshot);
    QString contentKeyOf(const Snapshot &snapshot, qsizetype index, const std::string &field,
                         const std::string &text);
    void startWrite();
    QCoro::Task<> writeInBackground();
    // Writes one large value straight from the live list, a piece per turn
    // of the event loop; false when it changed meanwhile or the disk failed.
    QCoro::Task<bool> writeValueInPieces(QString user, quint64 id, std::string field, QString key);
    // Takes the content names of large values not named yet, a piece per
    // turn of the event loop, before a write needs them all at once.
    QCoro::Task<> nameLargeValuesInPieces();
    QCoro::Task<> nameInPieces(quint64 id, std::string field);
    // The large value at `id`/`field` as the list holds it now, if any.
    const std::string *largeValueAt(quint64 id, const std::string &field) const;
    // The large value at `id`/`field` as the list holds it now, if it is
    // still the one of `version`.
    const std::string *currentValue(quint64 id, const std::string &field, quint64 version) const;
    quint64 versionOf(quint64 id, const std::string &field) const;
    // The large value `key` names, as the list holds it now; null once it changed.
    const std::string *liveValue(quint64 id, const std::string &field, const QString &key) const;

    std::shared_ptr<DraftStore> m_store;
    Source m_source;
    QTimer m_delay;
    bool m_dirty = false;
    bool m_writing = false;
    // Counts the writes made at once, so a background write that was
    // overtaken by one does not put its older document back.
    quint64 m_generation = 0;
    // Content names of large values by product id and field: hashing every
    // picture at every write would cost more than the write.
    QHash<QPair<quint64, QString>, NamedValue> m_names;
    // How often each value was replaced, so a name taken in pieces can tell
    // that its value changed meanwhile.
    QHash<QPair<quint64, QString>, quint64> m_versions;
};
