/*
 * Reads and changes support tickets and their messages in the database and shapes them as JSON.
 * find() turns an id or ticket number into the id that record(), addStaffReply() and setStatus()
 * expect. Both writing methods stamp updated_at, and list() sorts by it, so a ticket just changed
 * comes first. No ticket is cached here; each call queries the database again.
 */
#include "Tickets.h"

#include "Company.h"
#include "Crypto.h"
#include "Database.h"

#include <QDateTime>
#include <QSqlRecord>

using Json = nlohmann::ordered_json;

namespace {

// Stored milliseconds become UTC text: 0 gives "1970-01-01T00:00:00.000Z". NULL also converts to 0
// and would show as 1970, so a nullable column has to be tested before the call.
std::string iso(const QVariant &msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs.toLongLong(), Qt::UTC)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// NULL becomes an empty string. A ticket whose user was deleted therefore shows an empty id, name
// and address, not null.
std::string str(const QVariant &value)
{
    return value.toString().toStdString();
}

} // namespace

// The SQL in addStaffReply() and setStatus() spells some of these values out again, so renaming
// one means changing it there and in the stored rows too.
const QStringList &Tickets::statuses()
{
    static const QStringList all { QStringLiteral("open"), QStringLiteral("in_progress"),
                                   QStringLiteral("waiting_customer"), QStringLiteral("resolved"),
                                   QStringLiteral("closed") };
    return all;
}

// Both are kept by reference and must outlive this object.
Tickets::Tickets(Database &db, CompanyStore &company)
    : m_db(db)
    , m_company(company)
{ }

// Gives JSON null for an unknown id. The LEFT JOIN keeps tickets whose user is gone. Values are
// read by position, so a column added in the middle of the SELECT shifts every index after it.
Json Tickets::record(const QString &id)
{
    const auto row = m_db.selectOne(
        QStringLiteral("SELECT t.id, t.ticket_number, t.user_id, u.name, u.email, t.category, "
                       "t.priority, t.subject,"
                       " t.status, t.source, t.created_at, t.updated_at, t.resolved_at"
                       " FROM tickets t LEFT JOIN users u ON u.id = t.user_id WHERE t.id = ?"),
        { id });
    if (!row)
        return nullptr;
    // The record is const, and nlohmann's const lookup does not cope with absent keys, so
    // companyRecord() has to supply id, name and displayName.
    const Json company = m_company.companyRecord();
    Json ticket { { "id", str(row->value(0)) },
                  { "ticketNumber", str(row->value(1)) },
                  { "companyId",
                    Json { { "id", company["id"] },
                           { "name", company["name"] },
                           { "displayName", company["displayName"] } } },
                  { "userId",
                    Json { { "id", str(row->value(2)) },
                           { "name", str(row->value(3)) },
                           { "email", str(row->value(4)) } } },
                  { "category", str(row->value(5)) },
                  { "priority", str(row->value(6)) },
                  { "subject", str(row->value(7)) },
                  { "status", str(row->value(8)) },
                  { "source", str(row->value(9)) } };
    Json messages = Json::array();
    // The id settles the order of messages written in the same millisecond, so repeated reads list
    // them alike.
    for (const QSqlRecord &message : m_db.select(
             QStringLiteral(
                 "SELECT m.id, m.user_id, u.name, u.email, m.sender_role, m.content, m.created_at"
                 " FROM ticket_messages m LEFT JOIN users u ON u.id = m.user_id"
                 " WHERE m.ticket_id = ? ORDER BY m.created_at, m.id"),
             { id })) {
        // Replies are stored with staffRole(), so that value and this literal have to agree for a
        // reply to be marked as staff.
        const bool staff = message.value(4).toString() == QLatin1String("superadmin");
        messages.push_back(Json { { "id", str(message.value(0)) },
                                  { "userId", str(message.value(1)) },
                                  { "userName", str(message.value(2)) },
                                  { "userEmail", str(message.value(3)) },
                                  { "senderRole", str(message.value(4)) },
                                  { "isStaff", staff },
                                  { "content", str(message.value(5)) },
                                  { "createdAt", iso(message.value(6)) } });
    }
    ticket["messages"] = messages;
    ticket["createdAt"] = iso(row->value(10));
    ticket["updatedAt"] = iso(row->value(11));
    // The key is absent, not null, while the ticket is unresolved.
    if (!row->value(12).isNull())
        ticket["resolvedAt"] = iso(row->value(12));
    return ticket;
}

// Accepts either form in any letter case. This relies on ids being stored in lower case and ticket
// numbers in upper case.
std::optional<QString> Tickets::find(const QString &idOrNumber)
{
    const auto row
        = m_db.selectOne(QStringLiteral("SELECT id FROM tickets WHERE id = ? OR ticket_number = ?"),
                         { idOrNumber.toLower(), idOrNumber.toUpper() });
    if (!row)
        return std::nullopt;
    return row->value(0).toString();
}

// An empty status means tickets of every status; the limit applies either way.
Json Tickets::list(const QString &status, int limit)
{
    // Messages are counted in a subquery because joining them would repeat each ticket once per
    // message.
    const QString columns
        = QStringLiteral("SELECT t.id, t.ticket_number, t.status, t.priority, t.category, "
                         "t.subject, u.email, t.updated_at,"
                         " (SELECT COUNT(*) FROM ticket_messages m WHERE m.ticket_id = t.id)"
                         " FROM tickets t LEFT JOIN users u ON u.id = t.user_id");
    const QList<QSqlRecord> rows = status.isEmpty()
        ? m_db.select(columns + QStringLiteral(" ORDER BY t.updated_at DESC, t.id LIMIT ?"),
                      { limit })
        : m_db.select(
            columns
                + QStringLiteral(" WHERE t.status = ? ORDER BY t.updated_at DESC, t.id LIMIT ?"),
            { status, limit });
    Json list = Json::array();
    for (const QSqlRecord &row : rows) {
        list.push_back(Json { { "id", str(row.value(0)) },
                              { "ticketNumber", str(row.value(1)) },
                              { "status", str(row.value(2)) },
                              { "priority", str(row.value(3)) },
                              { "category", str(row.value(4)) },
                              { "subject", str(row.value(5)) },
                              { "from", str(row.value(6)) },
                              { "updatedAt", iso(row.value(7)) },
                              { "messages", row.value(8).toLongLong() } });
    }
    return list;
}

// Gives false and stores nothing when the ticket is unknown or closed.
bool Tickets::addStaffReply(const QString &ticketId, const QString &staffUserId,
                            const QString &content)
{
    const qint64 t = QDateTime::currentMSecsSinceEpoch();
    return m_db.transaction([&] {
        // The answer waits for the customer now; a closed ticket takes none.
        const int changed
            = m_db.execute(QStringLiteral("UPDATE tickets SET updated_at = ?,"
                                          " status = CASE WHEN status IN ('open', 'in_progress') "
                                          "THEN 'waiting_customer' ELSE status END"
                                          " WHERE id = ? AND status <> 'closed'"),
                           { t, ticketId });
        // The update doubles as the check: no row changes for an unknown or closed ticket, and the
        // message is then not inserted. An open ticket moves to waiting_customer, while a resolved
        // one keeps its status and only gets a new updated_at.
        if (changed != 1)
            return false;
        // Uses the same time as the update, so the message's created_at equals the ticket's
        // updated_at.
        m_db.execute(QStringLiteral("INSERT INTO ticket_messages (id, ticket_id, user_id, "
                                    "sender_role, content, created_at)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     { Crypto::newId(), ticketId, staffUserId, staffRole(), content, t });
        return true;
    });
}

// Resolved at 1000 and closed at 2000, a ticket keeps resolved_at 1000, as COALESCE prefers the
// stored time; any other status clears it. The status is not checked against statuses() here, and
// an unknown id changes nothing.
void Tickets::setStatus(const QString &ticketId, const QString &status)
{
    const qint64 t = QDateTime::currentMSecsSinceEpoch();
    // The placeholders are positional, so status and time are each bound twice, in the order they
    // appear in the SQL.
    m_db.execute(QStringLiteral("UPDATE tickets SET status = ?, updated_at = ?,"
                                " resolved_at = CASE WHEN ? IN ('resolved', 'closed') THEN "
                                "COALESCE(resolved_at, ?) ELSE NULL END"
                                " WHERE id = ?"),
                 { status, t, status, t, ticketId });
}
