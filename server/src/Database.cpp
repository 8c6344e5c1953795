/*
 * Runs SQL on one SQLite or PostgreSQL connection, with a cache of prepared statements, nested
 * transactions and a counter that tells when data changed elsewhere. select(), selectOne() and
 * execute() go through run(), which prepares or reuses the statement and, on PostgreSQL outside a
 * transaction, reopens a lost connection once. The transaction depth decides whether that is
 * allowed and which begin, commit or rollback reaches the database. open() has to come first, and
 * failures are thrown as DatabaseError.
 */
#include "Database.h"

#include "Metrics.h"
#include "ServerLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <sys/stat.h>

namespace {

// The PostgreSQL channel on which configuration changes are announced.
const QString changeChannel = QStringLiteral("marbleweft_changes");

// Device and inode tell whether a path still leads to the same file: rewriting it in place keeps
// the value, putting another file under its name changes it. Zero means the file can't be
// examined.
quint64 fileIdentity(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return (quint64(info.st_dev) << 32) ^ quint64(info.st_ino);
}

QString describe(const QSqlError &error)
{
    return error.text().isEmpty() ? QStringLiteral("unknown database error") : error.text();
}

} // namespace

QString DatabaseAddress::displayName() const
{
    if (!isPostgres())
        return sqliteFile;
    QUrl url(postgresUrl);
    // The name goes into error messages, so the password is taken out of the address first.
    url.setPassword(QString());
    return url.toString();
}

Database::Database(DatabaseAddress address, const QString &connectionName)
    : m_address(std::move(address))
    , m_connectionName(connectionName)
{ }

Database::~Database()
{
    // The order matters: Qt expects no query and no handle to use a connection any more when
    // removeDatabase() is called, so the cached statements go first and the member handle is
    // emptied before the name is removed.
    m_prepared.clear();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::open()
{
    if (m_address.isPostgres()) {
        const QUrl url(m_address.postgresUrl);
        if (!url.isValid()
            || (url.scheme() != QLatin1String("postgresql")
                && url.scheme() != QLatin1String("postgres")))
            throw DatabaseError(
                "the database address must look like postgresql://USER@HOST:PORT/DB");
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        m_db.setHostName(url.host().isEmpty() ? QStringLiteral("localhost") : url.host());
        m_db.setPort(url.port(5432));
        m_db.setUserName(url.userName(QUrl::FullyDecoded));
        // A password given on its own takes precedence over one inside the address.
        m_db.setPassword(m_address.postgresPassword.isEmpty() ? url.password(QUrl::FullyDecoded)
                                                              : m_address.postgresPassword);
        // The path starts with a slash: "/shop" names the database "shop".
        m_db.setDatabaseName(url.path().mid(1));
        // Qt separates connect options with semicolons. A limit of 15000 adds ";options='-c
        // statement_timeout=15000'"; zero or less leaves the server's own setting in force.
        QString options = QStringLiteral("connect_timeout=5");
        if (m_address.postgresStatementTimeoutMs > 0)
            options += QStringLiteral(";options='-c statement_timeout=%1'")
                           .arg(m_address.postgresStatementTimeoutMs);
        m_db.setConnectOptions(options);
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        m_db.setDatabaseName(m_address.sqliteFile);
        m_db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_address.sqliteBusyTimeoutMs));
    }
    // addDatabase() hands back an invalid connection rather than failing when the driver plugin is
    // missing.
    if (!m_db.isValid())
        throw DatabaseError(
            "the database driver is not installed (libqt6sql6-sqlite or libqt6sql6-psql)");
    if (!m_db.open())
        throw DatabaseError("cannot open the database " + m_address.displayName().toStdString()
                            + ": " + describe(m_db.lastError()).toStdString());
    if (!m_address.isPostgres()) {
        // One file, readers never blocked by the writer, integrity checked.
        for (const char *pragma :
             { "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON" }) {
            // Foreign keys and the synchronous level hold per connection in SQLite, so they are
            // set at each opening.
            QSqlQuery query(m_db);
            if (!query.exec(QString::fromLatin1(pragma)))
                throw DatabaseError("cannot set up the database file: "
                                    + describe(query.lastError()).toStdString());
        }
        // Taken after opening, because opening creates a file that doesn't exist yet.
        m_fileId = fileIdentity(m_address.sqliteFile);
    }
}

void Database::ensureStillThere()
{
    if (m_address.isPostgres())
        return;
    // An open SQLite connection goes on working with a file that was deleted or renamed away, so
    // its writes would vanish unnoticed. A missing file has identity 0 and is reported the same
    // way.
    if (fileIdentity(m_address.sqliteFile) != m_fileId)
        throw DatabaseError("the database file " + m_address.sqliteFile.toStdString()
                            + " was removed or replaced; restore it and restart the server");
}

bool Database::runOnce(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        // PostgreSQL cannot store this character in a text, so it is refused for both databases
        // before anything is executed.
        if (values[i].typeId() == QMetaType::QString && values[i].toString().contains(QChar(0)))
            throw UnstorableTextError("a text holds the character U+0000");
        query.bindValue(i, values[i]);
    }
    return query.exec();
}

void Database::reconnect()
{
    qCWarning(serverLog) << "[database] connection lost, opening it again";
    // Prepared statements belong to the lost session. Clearing them also invalidates iterators
    // into the cache, so run() looks its statement up again afterwards.
    m_prepared.clear();
    m_db.close();
    // Notifications sent meanwhile were lost with the connection.
    ++m_notifications;
    const bool wasListening = m_listening;
    // Reset before opening: if that fails, outsideChanges() will subscribe again later instead of
    // trusting a subscription that is gone.
    m_listening = false;
    if (!m_db.open())
        throw DatabaseError("the database is unreachable: "
                            + describe(m_db.lastError()).toStdString());
    if (wasListening)
        listenForChanges();
}

void Database::listenForChanges()
{
    QSqlDriver *driver = m_db.driver();
    // On failure m_listening stays false, so each outsideChanges() call tries again and raises the
    // counter, and callers that compare it keep reading afresh.
    if (!driver->subscribeToNotification(changeChannel)) {
        qCWarning(serverLog) << "[database] cannot listen for changes:"
                             << describe(driver->lastError());
        return;
    }
    // Connecting a second time would count each notification twice.
    if (!m_notificationsConnected) {
        // The driver stays the same across reconnections.
        QObject::connect(
            driver, &QSqlDriver::notification, driver,
            [this](const QString &name, QSqlDriver::NotificationSource, const QVariant &) {
                if (name == changeChannel)
                    ++m_notifications;
            });
        m_notificationsConnected = true;
    }
    m_listening = true;
}

quint64 Database::outsideChanges()
{
    if (m_address.isPostgres()) {
        if (!m_listening) {
            // Subscribing comes before the counter is raised, and so before the caller reads
            // again; a change made in between is then announced and not missed.
            listenForChanges();
            ++m_notifications; // whatever was read before listening may be stale
        }
        return m_notifications;
    }
    // SQLite changes this value when another connection commits, not for this connection's own
    // writes. As with the PostgreSQL counter, it means something only when compared with an
    // earlier value.
    const auto row = selectOne(QStringLiteral("PRAGMA data_version"));
    return row ? row->value(0).toULongLong() : 0;
}

void Database::announceChange()
{
    // Inside a transaction PostgreSQL delivers the notification at commit, and not at all after a
    // rollback. SQLite needs no announcement, since data_version shows the change.
    if (m_address.isPostgres())
        execute(QStringLiteral("SELECT pg_notify(?, '')"), { changeChannel });
}

// The reference points into the statement cache, so a caller must take what it needs and finish
// the query before the next statement runs.
QSqlQuery &Database::run(const QString &sql, const QVariantList &values)
{
    for (int attempt = 0;; ++attempt) {
        auto it = m_prepared.find(sql);
        if (it == m_prepared.end()) {
            QSqlQuery query(m_db);
            // Rows are read once from first to last, so the driver needn't keep the earlier ones.
            query.setForwardOnly(true);
            if (!query.prepare(sql)) {
                // Preparing is often the first thing to notice a lost connection. One retry is
                // made, and none inside a transaction.
                if (attempt == 0 && m_address.isPostgres() && m_transactionDepth == 0) {
                    reconnect();
                    continue;
                }
                throw DatabaseError("cannot prepare a statement: "
                                    + describe(query.lastError()).toStdString());
            }
            it = m_prepared.insert(sql, query);
        }
        QElapsedTimer clock;
        // The time covers binding and execution, not preparing.
        clock.start();
        const bool ran = runOnce(*it, values);
        Metrics::instance().recordStatement(std::chrono::nanoseconds(clock.nsecsElapsed()), !ran);
        if (ran)
            return *it;
        // Copied, because the entry it comes from may be erased below.
        const QSqlError error = it->lastError();
        // A lost PostgreSQL connection is opened again and the statement
        // repeated, but never inside a transaction, whose earlier statements
        // went with the connection.
        const bool connectionLost = m_address.isPostgres() && m_transactionDepth == 0
            && (error.type() == QSqlError::ConnectionError || !m_db.isOpen()
                || error.text().contains(QLatin1String("server closed the connection"))
                || error.text().contains(QLatin1String("terminating connection"))
                || error.text().contains(QLatin1String("no connection to the server")));
        // The second round prepares the statement anew on the fresh connection; if it fails again,
        // the error is thrown.
        if (attempt == 0 && connectionLost) {
            reconnect();
            continue;
        }
        // A failed statement isn't kept; the next call with this text prepares it from scratch.
        m_prepared.erase(it);
        throw DatabaseError("database statement failed: " + describe(error).toStdString());
    }
}

QList<QSqlRecord> Database::select(const QString &sql, const QVariantList &values)
{
    QSqlQuery &query = run(sql, values);
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    // The statement stays in the cache, so it has to be reset here; left active, it could hold a
    // SQLite read transaction open.
    query.finish();
    return rows;
}

std::optional<QSqlRecord> Database::selectOne(const QString &sql, const QVariantList &values)
{
    // Fetches all rows and keeps the first, so the statement itself should limit a large result.
    QList<QSqlRecord> rows = select(sql, values);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    QSqlQuery &query = run(sql, values);
    // Read before finish(), which ends the result. Qt gives -1 when the number can't be
    // determined.
    const int affected = query.numRowsAffected();
    query.finish();
    return affected;
}

void Database::executeSchema(const QString &sql)
{
    // Runs outside the cache, without the reconnection and the timing that run() adds.
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        throw DatabaseError("schema statement failed: "
                            + describe(query.lastError()).toStdString());
}

void Database::begin()
{
    // Inner calls just count: begin, begin, commit, commit takes the depth through 1, 2, 1, 0, and
    // only the first and the last reach the database.
    if (m_transactionDepth++ > 0)
        return;
    if (!m_address.isPostgres()) {
        // Takes the write lock at once: a transaction that read first and
        // then wrote after another connection's write would fail at once
        // instead of waiting for the lock.
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return;
        // Taken back because no transaction was opened; otherwise the next begin() would pass for
        // an inner one and start nothing.
        --m_transactionDepth;
        throw DatabaseError("cannot start a transaction: "
                            + describe(query.lastError()).toStdString());
    }
    // A connection lost while idle may show only here. No statement of this transaction has run
    // yet, so opening it again loses none of its work.
    if (!m_db.transaction()) {
        if (m_address.isPostgres()) {
            reconnect();
            if (m_db.transaction())
                return;
        }
        --m_transactionDepth;
        throw DatabaseError("cannot start a transaction: "
                            + describe(m_db.lastError()).toStdString());
    }
}

void Database::commit()
{
    // The depth is already zero when the real commit runs. A failed commit rolls back by itself,
    // so the caller must not call rollback() after its exception: the depth would fall below zero.
    if (--m_transactionDepth > 0)
        return;
    if (!m_address.isPostgres()) {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("COMMIT")))
            return;
        const QString error = describe(query.lastError());
        // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
        // refused.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        throw DatabaseError("cannot commit: " + error.toStdString());
    }
    if (!m_db.commit()) {
        // Read before the rollback, which may replace the connection's last error.
        const QString error = describe(m_db.lastError());
        m_db.rollback();
        throw DatabaseError("cannot commit: " + error.toStdString());
    }
}

void Database::rollback()
{
    // An inner rollback undoes nothing by itself; the work is discarded when the outermost level
    // rolls back, so a failure has to be passed outwards to it.
    if (--m_transactionDepth > 0)
        return;
    if (!m_address.isPostgres()) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return;
    }
    m_db.rollback();
}
