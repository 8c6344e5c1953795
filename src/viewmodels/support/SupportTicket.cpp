/*
 * Turns the backend's JSON into ticket and message records, and their values into display text.
 * The two fromJson functions read most members through shared helpers that treat a missing member
 * and null alike. A TicketFormatError from any helper or message leaves SupportTicket::fromJson
 * uncaught, so no half-read ticket is returned. Status, category and priority are translated by
 * tables indexed by enum value.
 */
#include "viewmodels/support/SupportTicket.h"

using Json = nlohmann::ordered_json;

namespace {

// One row per enum value: the backend's spelling and the text id that qtTrId() looks up. Rows are
// picked by int(value), so each table must keep its enum's order and have a row for every
// enumerator, or a lookup gives the wrong name or reads past the array.
struct WireName
{
    const char *wire;
    const char *display;
};

// The display names are text ids, read in the interface's language.
constexpr WireName statusNames[]
    = { { "open", /*% "Open" */ QT_TRID_NOOP("ticket_status_open") },
        { "in_progress", /*% "In Progress" */ QT_TRID_NOOP("ticket_status_in_progress") },
        { "waiting_customer",
          /*% "Awaiting Reply" */ QT_TRID_NOOP("ticket_status_awaiting_reply") },
        { "resolved", /*% "Resolved" */ QT_TRID_NOOP("ticket_status_resolved") },
        { "closed", /*% "Closed" */ QT_TRID_NOOP("ticket_status_closed") } };
constexpr WireName categoryNames[]
    = { { "general", /*% "General Question" */ QT_TRID_NOOP("ticket_category_general") },
        { "technical", /*% "Technical Issue" */ QT_TRID_NOOP("ticket_category_technical") },
        { "billing", /*% "Billing" */ QT_TRID_NOOP("ticket_category_billing") },
        { "feature_request",
          /*% "Feature Request" */ QT_TRID_NOOP("ticket_category_feature_request") },
        { "bug_report", /*% "Bug Report" */ QT_TRID_NOOP("ticket_category_bug_report") } };
constexpr WireName priorityNames[]
    = { { "low", /*% "Low" */ QT_TRID_NOOP("ticket_priority_low") },
        { "medium", /*% "Medium" */ QT_TRID_NOOP("ticket_priority_medium") },
        { "high", /*% "High" */ QT_TRID_NOOP("ticket_priority_high") } };

// The index of the matching row becomes the enum value: "waiting_customer" is row 2 of
// statusNames, hence TicketStatus::WaitingCustomer.
template<typename Enum, std::size_t N>
Enum fromWire(const WireName (&names)[N], const QString &wire, Enum fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (wire == QLatin1String(names[i].wire))
            return static_cast<Enum>(i);
    }
    return fallback;
}

// find() returns end() when the JSON value is not an object, so such a value counts as lacking the
// member.
bool isAbsent(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null();
}

// A member that must be text when present.
std::optional<QString> textMember(const Json &object, const char *key)
{
    if (!object.is_object() || isAbsent(object, key))
        return std::nullopt;
    const Json &value = object.at(key);
    // Numbers are not converted here: "subject": 42 throws, whereas "ticketNumber": 42 goes
    // through anyAsText() and reads as "42".
    if (!value.is_string())
        throw TicketFormatError(std::string("\"") + key + "\" is not text");
    return QString::fromStdString(value.get<std::string>());
}

// Any value written as text ("id": 42 reads as "42").
QString asText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // dump() would put quotes around a string, which is why strings are returned above. An object
    // or list comes out as its JSON text.
    return QString::fromStdString(value.dump());
}

std::optional<QString> anyAsText(const Json &object, const char *key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return asText(object.at(key));
}

// A zone designator gives a UTC value, no designator local time.
std::optional<QDateTime> dateMember(const Json &object, const char *key)
{
    const std::optional<QString> text = textMember(object, key);
    if (!text)
        return std::nullopt;
    // Qt reports unreadable text through an invalid value, not an exception, so validity has to be
    // checked before the value is used.
    QDateTime value = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!value.isValid())
        throw TicketFormatError(std::string("\"") + key + "\" is not a date and time");
    return value;
}

// "companyId"/"userId"/"senderId" as an object: its "id", else its "_id".
std::optional<QString> objectId(const Json &object)
{
    // "_id" is tried when "id" is missing or null; an "id" of another kind throws instead.
    if (auto id = textMember(object, "id"))
        return id;
    return textMember(object, "_id");
}

// Unlike objectId(), this accepts numbers, and it gives an empty string when both members are
// absent.
QString recordId(const Json &json)
{
    if (auto id = anyAsText(json, "id"))
        return *id;
    return anyAsText(json, "_id").value_or(QString());
}

} // namespace

namespace TicketStatuses {
TicketStatus fromString(const QString &wire)
{
    return fromWire(statusNames, wire, TicketStatus::Open);
}
QString wireString(TicketStatus status)
{
    return QLatin1String(statusNames[int(status)].wire);
}
QString displayText(TicketStatus status)
{
    return qtTrId(statusNames[int(status)].display);
}
TicketColor color(TicketStatus status)
{
    switch (status) {
    case TicketStatus::Open:
        return { TicketColor::Role::Fixed, 0xFF0EA5E9 };
    case TicketStatus::InProgress:
        return { TicketColor::Role::Fixed, 0xFFF59E0B };
    case TicketStatus::WaitingCustomer:
        // The role stands for a theme colour, so argb carries nothing here.
        return { TicketColor::Role::Tertiary, 0 };
    case TicketStatus::Resolved:
        return { TicketColor::Role::Fixed, 0xFF059669 };
    // Closed shares the last return with any value outside the enum.
    case TicketStatus::Closed:
        break;
    }
    return { TicketColor::Role::Outline, 0 };
}
} // namespace TicketStatuses

namespace TicketCategories {
TicketCategory fromString(const QString &wire)
{
    return fromWire(categoryNames, wire, TicketCategory::General);
}
QString wireString(TicketCategory category)
{
    return QLatin1String(categoryNames[int(category)].wire);
}
QString displayText(TicketCategory category)
{
    return qtTrId(categoryNames[int(category)].display);
}
} // namespace TicketCategories

namespace TicketPriorities {
TicketPriority fromString(const QString &wire)
{
    return fromWire(priorityNames, wire, TicketPriority::Medium);
}
QString wireString(TicketPriority priority)
{
    return QLatin1String(priorityNames[int(priority)].wire);
}
QString displayText(TicketPriority priority)
{
    return qtTrId(priorityNames[int(priority)].display);
}
TicketColor color(TicketPriority priority)
{
    switch (priority) {
    case TicketPriority::Low:
        break;
    case TicketPriority::Medium:
        return { TicketColor::Role::Fixed, 0xFF0EA5E9 };
    case TicketPriority::High:
        return { TicketColor::Role::Fixed, 0xFFDC2626 };
    }
    return { TicketColor::Role::Outline, 0 };
}
} // namespace TicketPriorities

TicketMessage TicketMessage::fromJson(const Json &json)
{
    if (!json.is_object())
        throw TicketFormatError("a message is not an object");
    TicketMessage message;
    message.id = recordId(json);

    // Three shapes of sender are accepted, tried in this order: "userId" with "userName" and
    // "userEmail", then "senderId" as an object with its own id, name and email, then a plain
    // "senderId" with "senderName" and "senderEmail". A null "userId" moves on to the next shape.
    if (!isAbsent(json, "userId")) {
        message.senderId = asText(json.at("userId"));
        message.senderName = textMember(json, "userName");
        message.senderEmail = textMember(json, "userEmail");
    } else if (json.contains("senderId") && json.at("senderId").is_object()) {
        const Json &sender = json.at("senderId");
        message.senderId = objectId(sender);
        message.senderName = textMember(sender, "name");
        message.senderEmail = textMember(sender, "email");
    } else {
        message.senderId = anyAsText(json, "senderId");
        message.senderName = textMember(json, "senderName");
        message.senderEmail = textMember(json, "senderEmail");
    }

    const std::optional<QString> role = textMember(json, "senderRole");
    const auto staff = json.find("isStaff");
    // A true "isStaff" outranks the role text: with "senderRole": "user" the result is still
    // "superadmin", the value isFromSupport() compares with. If it is false or not a boolean, the
    // role text decides, and without one the default "user" stays.
    if (staff != json.end() && staff->is_boolean() && staff->get<bool>())
        message.senderRole = QStringLiteral("superadmin");
    else if (role)
        message.senderRole = *role;

    message.content = textMember(json, "content").value_or(QString());
    // A missing or null date becomes the time of reading; an unreadable one throws.
    message.createdAt = dateMember(json, "createdAt").value_or(QDateTime::currentDateTime());
    return message;
}

SupportTicket SupportTicket::fromJson(const Json &json)
{
    if (!json.is_object())
        throw TicketFormatError("a ticket is not an object");
    SupportTicket ticket;
    ticket.id = recordId(json);
    ticket.ticketNumber = anyAsText(json, "ticketNumber").value_or(QString());

    if (!isAbsent(json, "companyId")) {
        const Json &company = json.at("companyId");
        // The company comes either as an object or as a plain id. With a plain id the company name
        // stays absent.
        if (company.is_object()) {
            ticket.companyId = objectId(company);
            ticket.companyName = textMember(company, "displayName");
            if (!ticket.companyName)
                ticket.companyName = textMember(company, "name");
        } else {
            ticket.companyId = asText(company);
        }
    }
    if (!isAbsent(json, "userId")) {
        const Json &user = json.at("userId");
        if (user.is_object()) {
            ticket.userId = objectId(user);
            ticket.userName = textMember(user, "name");
            ticket.userEmail = textMember(user, "email");
        } else {
            ticket.userId = asText(user);
        }
    }

    // An absent category, priority or status keeps the struct's default, which is the same value
    // the table lookup gives for an unknown text: General, Medium or Open.
    if (auto category = textMember(json, "category"))
        ticket.category = TicketCategories::fromString(*category);
    if (auto priority = textMember(json, "priority"))
        ticket.priority = TicketPriorities::fromString(*priority);
    ticket.subject = textMember(json, "subject").value_or(QString());
    if (auto status = textMember(json, "status"))
        ticket.status = TicketStatuses::fromString(*status);
    ticket.source = textMember(json, "source").value_or(QStringLiteral("desktop"));

    if (!isAbsent(json, "messages")) {
        const Json &messages = json.at("messages");
        if (!messages.is_array())
            throw TicketFormatError("\"messages\" is not a list");
        // The backend's order is kept, and initialMessage() relies on it by taking the first
        // entry. One unreadable message ends the whole ticket.
        for (const Json &message : messages)
            ticket.messages.append(TicketMessage::fromJson(message));
    }

    // Read once, so a ticket lacking both dates gets equal createdAt and updatedAt. A missing
    // resolvedAt stays absent instead.
    const QDateTime now = QDateTime::currentDateTime();
    ticket.createdAt = dateMember(json, "createdAt").value_or(now);
    ticket.updatedAt = dateMember(json, "updatedAt").value_or(now);
    ticket.resolvedAt = dateMember(json, "resolvedAt");
    return ticket;
}

namespace TicketDates {

QString formatDate(const QDate &date)
{
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString formatTime(const QDateTime &value)
{
    const QTime time = value.time();
    // Width 2 and the fill character pad both numbers: 9 hours and 5 minutes give "09:05".
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// Counts elapsed spans of 86400 seconds, not calendar dates. 10800 seconds are 0 days and 3 hours;
// 90000 seconds are 1 day and read "Yesterday"; 604800 seconds are 7 days and give the date.
QString formatAge(const QDateTime &createdAt, const QDateTime &now)
{
    const qint64 elapsedSeconds = createdAt.secsTo(now);
    const qint64 days = elapsedSeconds / 86400;
    if (days == 0) {
        const qint64 hours = elapsedSeconds / 3600;
        if (hours >= 1)
            return /*% "%nh ago" */ qtTrId("ticket_age_hours", int(hours));
        return /*% "%nm ago" */ qtTrId("ticket_age_minutes", int(elapsedSeconds / 60));
    }
    if (days == 1)
        return /*% "Yesterday" */ qtTrId("ticket_age_yesterday");
    if (days >= 2 && days <= 6)
        return /*% "%nd ago" */ qtTrId("ticket_age_days", int(days));
    return formatDate(createdAt.date());
}

} // namespace TicketDates

namespace TicketDates {

// Compares calendar dates, unlike formatAge(): a value from 23:50 gets yesterdayAt as soon as
// `today` is the next day. No zone is converted here, so `value` and `today` must be in the same
// zone.
QString formatDateTime(const QDateTime &value, const QDate &today, const QString &todayAt,
                       const QString &yesterdayAt)
{
    const QString time = formatTime(value);
    if (value.date() == today)
        return todayAt + QLatin1Char(' ') + time;
    if (value.date() == today.addDays(-1))
        return yesterdayAt + QLatin1Char(' ') + time;
    return formatDate(value.date()) + QLatin1Char(' ') + time;
}

} // namespace TicketDates
