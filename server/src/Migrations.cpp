/*
 * Holds the database schema as a numbered list of changes and applies the part a database lacks.
 * migrate() makes sure the schema_migrations table exists, reads the highest version recorded
 * there, then runs each later entry and records it, all but the first step in one transaction.
 * latestSchemaVersion() reads the same list without touching a database, so a caller can compare
 * the two. Because only the highest recorded version counts, a change to the schema belongs in a
 * new entry at the end; an edit to an old entry does not reach a database that already passed it.
 */
#include "Migrations.h"

#include "Database.h"
#include "ServerLog.h"

#include <QDateTime>
#include <QStringList>

namespace {

// One step of the schema. Its statements run in list order, which matters where one names what
// another made: users comes before oauth_identities, which references it, and refresh_tokens
// before the index on it.
struct Migration
{
    // Must be higher than in the entries before it. It becomes the primary key of a
    // schema_migrations row, so a number can be used only once.
    int version;
    QStringList statements;
};

// Each statement is one literal split over lines, so the list mixes joined
// and single literals on purpose.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const QList<Migration> &migrations()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. Neighbouring literals without a comma join into one statement; a comma
    // forgotten between two statements would send both as a single string.
    static const QList<Migration> all = {
        { 1,
          {
              "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
              "CREATE TABLE users ("
              " id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
              " first_name TEXT, last_name TEXT, avatar TEXT,"
              " password_hash TEXT, role TEXT NOT NULL,"
              " totp_secret TEXT, totp_enabled INTEGER NOT NULL DEFAULT 0,"
              " consent_technical INTEGER NOT NULL DEFAULT 1,"
              " consent_analytics INTEGER NOT NULL DEFAULT 0,"
              " consent_marketing INTEGER NOT NULL DEFAULT 0,"
              " consent_given_at BIGINT,"
              " disabled INTEGER NOT NULL DEFAULT 0,"
              " created_at BIGINT NOT NULL, last_login BIGINT)",
              // Each statement is one literal over several lines.
              // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
              "CREATE TABLE oauth_identities ("
              " provider TEXT NOT NULL, subject TEXT NOT NULL, user_id TEXT NOT NULL REFERENCES "
              "users(id) ON DELETE CASCADE,"
              " PRIMARY KEY (provider, subject))",
              "CREATE TABLE refresh_tokens ("
              " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE "
              "CASCADE,"
              " family_id TEXT NOT NULL, created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL,"
              " used_at BIGINT, revoked_at BIGINT)",
              "CREATE INDEX refresh_tokens_family ON refresh_tokens (family_id)",
              "CREATE TABLE access_tokens ("
              " token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE "
              "CASCADE,"
              " family_id TEXT NOT NULL, expires_at BIGINT NOT NULL)",
              "CREATE INDEX access_tokens_family ON access_tokens (family_id)",
              "CREATE TABLE pending_sign_ins ("
              " token_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, user_id TEXT,"
              " payload TEXT, expires_at BIGINT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0)",
              "CREATE TABLE invitations ("
              " token_hash TEXT PRIMARY KEY, email TEXT NOT NULL, role TEXT NOT NULL,"
              " created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL, used_at BIGINT)",
              "CREATE TABLE ai_providers ("
              " id TEXT PRIMARY KEY, provider TEXT NOT NULL, name TEXT NOT NULL, api_key TEXT NOT "
              "NULL,"
              " model TEXT NOT NULL, base_url TEXT, enabled INTEGER NOT NULL DEFAULT 1,"
              " priority INTEGER NOT NULL DEFAULT 0)",
              "CREATE TABLE oauth_providers ("
              " id TEXT PRIMARY KEY, name TEXT NOT NULL, authorization_url TEXT NOT NULL,"
              " token_url TEXT NOT NULL, userinfo_url TEXT NOT NULL, client_id TEXT NOT NULL,"
              " client_secret TEXT NOT NULL, scopes TEXT NOT NULL)",
              "CREATE TABLE products ("
              " id TEXT PRIMARY KEY, created_by TEXT REFERENCES users(id) ON DELETE SET NULL,"
              " created_at BIGINT NOT NULL, fields TEXT NOT NULL)",
              "CREATE TABLE product_attributes ("
              " product_id TEXT NOT NULL REFERENCES products(id) ON DELETE CASCADE,"
              " position INTEGER NOT NULL, name TEXT NOT NULL, attribute_values TEXT NOT NULL,"
              " PRIMARY KEY (product_id, position))",
              "CREATE TABLE product_pictures ("
              " product_id TEXT NOT NULL REFERENCES products(id) ON DELETE CASCADE,"
              " field TEXT NOT NULL, position INTEGER NOT NULL, content TEXT NOT NULL,"
              " PRIMARY KEY (product_id, field, position))",
              "CREATE TABLE tickets ("
              " id TEXT PRIMARY KEY, ticket_number TEXT NOT NULL UNIQUE,"
              " user_id TEXT REFERENCES users(id) ON DELETE SET NULL,"
              " category TEXT NOT NULL, priority TEXT NOT NULL, subject TEXT NOT NULL,"
              " status TEXT NOT NULL, source TEXT NOT NULL,"
              " created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL, resolved_at BIGINT)",
              "CREATE TABLE ticket_messages ("
              " id TEXT PRIMARY KEY, ticket_id TEXT NOT NULL REFERENCES tickets(id) ON DELETE "
              "CASCADE,"
              " user_id TEXT REFERENCES users(id) ON DELETE SET NULL, sender_role TEXT NOT NULL,"
              " content TEXT NOT NULL, created_at BIGINT NOT NULL)",
              "CREATE INDEX ticket_messages_ticket ON ticket_messages (ticket_id, created_at)",
              "CREATE TABLE feedback ("
              " id TEXT PRIMARY KEY, user_id TEXT, rating INTEGER NOT NULL, message TEXT,"
              " source TEXT NOT NULL, created_at BIGINT NOT NULL)",
              "CREATE TABLE analytics_events ("
              " id TEXT PRIMARY KEY, user_id TEXT, event TEXT NOT NULL, metadata TEXT NOT NULL,"
              " environment TEXT, source TEXT NOT NULL, created_at BIGINT NOT NULL)",
              "CREATE TABLE error_reports ("
              " id TEXT PRIMARY KEY, user_id TEXT, severity TEXT, context TEXT, record TEXT NOT "
              "NULL,"
              " created_at BIGINT NOT NULL)",
          } },
        // What became of each product in the company's outside CRM.
        { 2,
          {
              "ALTER TABLE products ADD COLUMN crm_type TEXT",
              "ALTER TABLE products ADD COLUMN crm_id TEXT",
              "ALTER TABLE products ADD COLUMN crm_error TEXT",
          } },
        // The last authenticator time step accepted per account: a code is
        // good once (RFC 6238, section 5.2).
        { 3,
          {
              "ALTER TABLE users ADD COLUMN totp_last_step BIGINT",
          } },
        // Failed sign-ins per account and per address, shared by every
        // server process on the database.
        { 4,
          {
              "CREATE TABLE sign_in_failures ("
              " key TEXT PRIMARY KEY, failures INTEGER NOT NULL, first_at BIGINT NOT NULL, "
              "locked_until BIGINT)",
          } },
        // Back office sessions: a cookie's hash, the account, its CSRF token,
        // and what the account was when the session began (a change of role
        // or password ends it).
        { 5,
          {
              "CREATE TABLE admin_sessions ("
              " id_hash TEXT PRIMARY KEY,"
              " user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
              " csrf_token TEXT NOT NULL, role TEXT NOT NULL, password_stamp TEXT NOT NULL,"
              " created_at BIGINT NOT NULL, last_seen BIGINT NOT NULL)",
          } },
        // Where the company's users found a field's value on a shop's pages.
        { 6,
          {
              "CREATE TABLE learned_sources ("
              " id TEXT PRIMARY KEY, host TEXT NOT NULL, field TEXT NOT NULL, kind TEXT NOT NULL,"
              " path TEXT NOT NULL, attribute TEXT NOT NULL, learned_by TEXT,"
              " learned_at BIGINT NOT NULL)",
              "CREATE INDEX learned_sources_host ON learned_sources (host, field, learned_at)",
          } },
        // The page each product was read from and its reference, looked up
        // before a product is created again.
        { 7,
          {
              "ALTER TABLE products ADD COLUMN source_url TEXT",
              "ALTER TABLE products ADD COLUMN source_read_at TEXT",
              "ALTER TABLE products ADD COLUMN reference TEXT",
              "CREATE INDEX products_source_url ON products (source_url)",
              "CREATE INDEX products_reference ON products (reference)",
          } },
        // AI calls relayed per user in their current window, shared by
        // every server process on the database.
        { 8,
          {
              "CREATE TABLE ai_relay_calls ("
              " user_id TEXT PRIMARY KEY, window_start BIGINT NOT NULL, calls INTEGER NOT NULL)",
          } },
    };
    return all;
}
// NOLINTEND(bugprone-suspicious-missing-comma)

} // namespace

int latestSchemaVersion()
{
    // Relies on the list not being empty, since last() needs an element, and on the highest
    // version standing at the end. With the entries above the answer is 8.
    return migrations().last().version;
}

// For a database at version 5, entries 1 to 5 are skipped, 6, 7 and 8 run in turn, and 8 is
// returned. A database already at 8 gets no schema change and also returns 8.
int migrate(Database &db)
{
    // Comes before the transaction because the lock and the version query inside it both need the
    // table to exist. IF NOT EXISTS lets it run on every start.
    db.executeSchema(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                                    " version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)"));
    // The version read, the schema statements and the rows that record them share one transaction;
    // SQLite and PostgreSQL can both roll back CREATE and ALTER. A half-run migration kept without
    // its row would fail on the next start, when its CREATE TABLE met a table already there.
    return db.transaction([&db] {
        // Two servers starting on one PostgreSQL database migrate one after
        // the other; SQLite's write lock does the same for a file.
        if (db.isPostgres())
            db.executeSchema(QStringLiteral("LOCK TABLE schema_migrations IN EXCLUSIVE MODE"));
        // Read only once the lock is held: a server that had to wait then sees the rows the first
        // one committed and skips those entries. Read earlier, it could run the same CREATE TABLE
        // a second time.
        const auto row
            = db.selectOne(QStringLiteral("SELECT MAX(version) AS version FROM schema_migrations"));
        // MAX over an empty table still gives one row, holding NULL, so a new database is
        // recognised by isNull() and counts as version 0, below the first entry.
        int current = row && !row->value(0).isNull() ? row->value(0).toInt() : 0;
        for (const Migration &migration : migrations()) {
            if (migration.version <= current)
                continue;
            for (const QString &statement : migration.statements)
                db.executeSchema(statement);
            // Recorded per entry, not once at the end, so the table tells when each version
            // arrived. Milliseconds since the epoch do not fit in 32 bits, hence the BIGINT
            // column.
            db.execute(
                QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"),
                { migration.version, QDateTime::currentMSecsSinceEpoch() });
            qCInfo(serverLog) << "[database] schema version" << migration.version << "applied";
            // The skip test above compares with this moving value, so the list has to be
            // ascending: were 9 listed before 8, then 8 would be passed over as already in place.
            current = migration.version;
        }
        // A database already at a higher version than the list knows, say 9, skips all entries and
        // returns 9, which is then greater than latestSchemaVersion().
        return current;
    });
}
