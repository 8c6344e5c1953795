#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

class CompanyStore;
class Database;

// Support tickets as staff see them: every customer's tickets, replies from
// support and status changes. Staff messages carry the sender role the
// program reads as support ("superadmin", with "isStaff" true).
class Tickets
{
public:
    using Json = nlohmann::ordered_json;

    Tickets(Database &db, CompanyStore &company);

    static const QStringList &statuses();
    static QString staffRole() { return QStringLiteral("superadmin"); }

    // The ticket record the program reads, with its messages; null when unknown.
    Json record(const QString &id);
    // A ticket by its id or its number ("T-1A2B3C4D").
    std::optional<QString> find(const QString &idOrNumber);
    // The newest first, one line each; `status` empty for all.
    Json list(const QString &status, int limit);
    // False when the ticket is closed. Open and in-progress tickets then
    // wait for the customer (whose answer opens them again).
    bool addStaffReply(const QString &ticketId, const QString &staffUserId, const QString &content);
    // Resolving or closing stamps resolvedAt; any other status clears it.
    void setStatus(const QString &ticketId, const QString &status);

private:
    Database &m_db;
    CompanyStore &m_company;
};
