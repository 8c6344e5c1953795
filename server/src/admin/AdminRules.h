#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

class Accounts;
class CompanyStore;
class LearnedSources;
class Tickets;

// The administration changes that both the command line and the back office
// make. Each checks its input here, once, so both refuse the same bad input
// with the same message.
namespace AdminRules {

using Json = nlohmann::ordered_json;

struct Refusal
{
    enum class Kind { Invalid, NotFound, Conflict };
    Kind kind = Kind::Invalid;
    QString message;
};
using Outcome = std::optional<Refusal>; // nothing: done

// user, support (the back office's Support page only) and admin.
const QStringList &roles();
bool mayUseBackOffice(const QString &role);
bool isAdministrator(const QString &role);

Outcome checkRole(const QString &role);
Outcome setRole(Accounts &accounts, const QString &email, const QString &role);

struct Invitation
{
    QString email;
    QString role;
    int days = 14;
    QString code;
    QString link; // marbleweft://invite?email=…&code=…
};
constexpr int defaultInvitationDays = 14;
Outcome invite(Accounts &accounts, Invitation &invitation);

// "open", "invitation" or "domains" with `domains`; `canConfirmAddresses`:
// the server has an identity provider or a mail relay.
Outcome setRegistrationPolicy(CompanyStore &company, const QString &policy,
                              const QStringList &domains, bool canConfirmAddresses);

// A list of field entries, or {"fields": [...]}.
Outcome setFieldSchema(CompanyStore &company, Json fields);

// The company's price rules (see crm/PriceRules.h), checked as a whole:
// either all are taken or none, with the first problem found.
Outcome setPriceRules(CompanyStore &company, const Json &rules);

// Forgets a shop's learned sources, of one field when `field` is not empty;
// `removed` gets how many went.
Outcome removeLearnedSources(LearnedSources &sources, const QString &host, const QString &field,
                             int &removed);

// The CRM connection as a form gives it: "type" and its fields. A secret
// left out (or empty) keeps the one stored for the same system when
// `leftOut` says so (the back office, which never has it to send back).
enum class SecretsLeftOut { Kept, Dropped };
Outcome setCrm(CompanyStore &company, const Json &form, SecretsLeftOut leftOut);
// What the CRM page shows: every system's fields (so the page is drawn
// from them), and the stored values with secrets as set / not set.
Json crmForm(CompanyStore &company);

// An AI provider; a key left out keeps the stored one.
Outcome upsertAiProvider(CompanyStore &company, Json provider);

constexpr qsizetype longestReply = 20000;
Outcome replyToTicket(Tickets &tickets, const QString &ticketId, const QString &staffUserId,
                      const QString &text);
Outcome setTicketStatus(Tickets &tickets, const QString &ticketId, const QString &status);

Outcome setLatestVersion(CompanyStore &company, const QString &platform, const QString &version,
                         const QString &downloadUrl);

} // namespace AdminRules
