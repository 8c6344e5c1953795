#pragma once

#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

// Support tickets as the backend sends them. The records are read-only: the
// program never sends a ticket back, only plain fields (subject, message).

enum class TicketStatus { Open, InProgress, WaitingCustomer, Resolved, Closed };
enum class TicketCategory { General, Technical, Billing, FeatureRequest, BugReport };
enum class TicketPriority { Low, Medium, High };

// A colour either fixed or taken from the theme in use.
struct TicketColor
{
    enum class Role { Fixed, Tertiary, Outline };
    Role role = Role::Fixed;
    QRgb argb = 0;
};

// A ticket or message member of the wrong kind, an unreadable date or a
// "messages" that is not a list of objects: the whole ticket is unreadable.
class TicketFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace TicketStatuses {
inline constexpr TicketStatus all[]
    = { TicketStatus::Open, TicketStatus::InProgress, TicketStatus::WaitingCustomer,
        TicketStatus::Resolved, TicketStatus::Closed };
// Unknown wire strings read as `open`; the comparison is case-sensitive.
TicketStatus fromString(const QString &wire);
QString wireString(TicketStatus status);
QString displayText(TicketStatus status);
TicketColor color(TicketStatus status);
} // namespace TicketStatuses

namespace TicketCategories {
inline constexpr TicketCategory all[]
    = { TicketCategory::General, TicketCategory::Technical, TicketCategory::Billing,
        TicketCategory::FeatureRequest, TicketCategory::BugReport };
// Unknown wire strings read as `general`.
TicketCategory fromString(const QString &wire);
QString wireString(TicketCategory category);
QString displayText(TicketCategory category);
} // namespace TicketCategories

namespace TicketPriorities {
// Unknown wire strings read as `medium`.
TicketPriority fromString(const QString &wire);
QString wireString(TicketPriority priority);
QString displayText(TicketPriority priority);
TicketColor color(TicketPriority priority);
} // namespace TicketPriorities

struct TicketMessage
{
    QString id;
    std::optional<QString> senderId;
    std::optional<QString> senderName;
    std::optional<QString> senderEmail;
    QString senderRole = QStringLiteral("user");
    QString content;
    QDateTime createdAt;

    bool isFromSupport() const { return senderRole == QLatin1String("superadmin"); }

    // Throws TicketFormatError.
    static TicketMessage fromJson(const nlohmann::ordered_json &json);
};

struct SupportTicket
{
    QString id;
    QString ticketNumber;
    std::optional<QString> companyId;
    std::optional<QString> companyName;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> userEmail;
    TicketCategory category = TicketCategory::General;
    TicketPriority priority = TicketPriority::Medium;
    QString subject;
    TicketStatus status = TicketStatus::Open;
    QString source = QStringLiteral("desktop");
    QList<TicketMessage> messages;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> resolvedAt;

    bool canReply() const { return status != TicketStatus::Closed; }
    QString initialMessage() const
    {
        return messages.isEmpty() ? QString() : messages.first().content;
    }

    // Throws TicketFormatError.
    static SupportTicket fromJson(const nlohmann::ordered_json &json);
};

// English-only date texts of the ticket screens.
namespace TicketDates {
// The card's age of a ticket: "5m ago", "3h ago", "Yesterday", "4d ago", else "d/m/yyyy".
QString formatAge(const QDateTime &createdAt, const QDateTime &now);
// "HH:mm" of the value's own calendar fields.
QString formatTime(const QDateTime &value);
// The value's calendar date, without leading zeros: "d/m/yyyy".
QString formatDate(const QDate &date);
} // namespace TicketDates

namespace TicketDates {
// The thread's time stamp: "<todayAt> HH:mm" on `today`, "<yesterdayAt> HH:mm"
// the day before, else "d/m/yyyy HH:mm"; calendar fields as the value has them.
QString formatDateTime(const QDateTime &value, const QDate &today, const QString &todayAt,
                       const QString &yesterdayAt);
} // namespace TicketDates
