#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A text to be stored or looked up holds the character U+0000, which
// PostgreSQL cannot keep. Refused on SQLite too, so both behave alike.
class UnstorableTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the data lives: a SQLite file in a data folder, or a PostgreSQL
// database named by a postgresql://USER[:PASSWORD]@HOST:PORT/DB address.
struct DatabaseAddress
{
    QString sqliteFile;
    QString postgresUrl;
    // Given apart from the address (which the process list shows); wins over
    // a password in it.
    QString postgresPassword;
    // How long a SQLite writer waits for a lock another process holds.
    int sqliteBusyTimeoutMs = 5000;
    // The longest a PostgreSQL statement may run before the database ends
    // it; 0 for no limit (administration commands, migrations).
    int postgresStatementTimeoutMs = 0;

    bool isPostgres() const { return !postgresUrl.isEmpty(); }
    // The address without its password, for messages.
    QString displayName() const;
};

// One connection to the database, used from the thread that opened it. Every
// statement is prepared once and run with bound values. A PostgreSQL
// connection that was lost (server restarted) is opened again and the
// statement repeated once.
class Database
{
public:
    explicit Database(DatabaseAddress address,
                      const QString &connectionName = QStringLiteral("marbleweft"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void open();
    // Throws when the SQLite file was removed or replaced since it was
    // opened: writing on would lose every change at the next start.
    void ensureStillThere();
    bool isPostgres() const { return m_address.isPostgres(); }
    const DatabaseAddress &address() const { return m_address; }

    // Rows of a SELECT (or RETURNING), read whole.
    QList<QSqlRecord> select(const QString &sql, const QVariantList &values = {});
    std::optional<QSqlRecord> selectOne(const QString &sql, const QVariantList &values = {});
    // Rows changed by an INSERT, UPDATE or DELETE.
    int execute(const QString &sql, const QVariantList &values = {});

    // Schema statements (CREATE, LOCK), which PostgreSQL cannot prepare.
    // Only for the server's own fixed texts, never with outside input.
    void executeSchema(const QString &sql);

    void begin();
    void commit();
    void rollback();

    // Moves whenever another connection (another server process, an
    // administration command) may have changed the data, so what was read
    // before may be stale: PostgreSQL notifications on the change channel
    // (and every reconnection, which may have missed some), SQLite's
    // data_version. Cheap on PostgreSQL (no round trip).
    quint64 outsideChanges();
    // Tells the other connections that shared data changed (PostgreSQL:
    // a notification, delivered when the transaction commits; SQLite's
    // data_version moves by itself).
    void announceChange();

    // Runs `work` in a transaction; rolls back and rethrows when it throws.
    template<typename Work> auto transaction(Work &&work)
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                commit();
            } else {
                auto result = work();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    QSqlQuery &run(const QString &sql, const QVariantList &values);
    bool runOnce(QSqlQuery &query, const QVariantList &values);
    void reconnect();
    void listenForChanges();

    DatabaseAddress m_address;
    QString m_connectionName;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_prepared;
    int m_transactionDepth = 0;
    quint64 m_fileId = 0;
    bool m_listening = false;
    bool m_notificationsConnected = false;
    quint64 m_notifications = 0;
};
