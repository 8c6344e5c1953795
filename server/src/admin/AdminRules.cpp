/*
 * Turns requested administration changes into calls on the stores, or into a Refusal that says why
 * not. A function that makes a change tests its input first, returns at the first problem and
 * reaches the store's setter last, so a refused request leaves the store as it was. Price rules
 * and the AI provider's name are judged by the store itself, and its answer is translated into the
 * same Refusal. The CRM part runs on one table of systems and fields, which serves both to
 * describe the form and to check what comes back. Nothing is kept here between calls except
 * constant tables and compiled patterns.
 */
#include "AdminRules.h"

#include "Accounts.h"
#include "Company.h"
#include "LearnedSources.h"
#include "Tickets.h"
#include "crm/shopify/ShopifyDirectService.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace AdminRules {

namespace {

// invite() tests this bound before it multiplies days by 24, so the hours stay at 8760 or less and
// the int product cannot overflow.
constexpr int longestInvitationDays = 365;
constexpr qsizetype longestSettingText = 2000;

Refusal invalid(const QString &message)
{
    return Refusal { Refusal::Kind::Invalid, message };
}

// Reads a string member, trimmed. A missing key, a value of another type and a non-object all come
// back as an empty string, so callers cannot tell "left out" from "blank" and treat both alike.
QString text(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>()).trimmed();
}

bool isWebAddress(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool plausibleEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return email.size() <= 254 && pattern.match(email).hasMatch();
}

// A field of a CRM connection form: its key, whether it must be given,
// whether it is a secret (never shown again), and what it holds.
struct CrmField
{
    // The same key names the member in the submitted form, in the stored settings and in the
    // crmSecret() lookup, so renaming one detaches values already stored under it.
    const char *key;
    bool required;
    // Decides two things: crmForm() reports such a field only as set or not set, and setCrm() may
    // fill it from the store when it is left out.
    bool secret;
    // ShopDomain has a check of its own in problemWith(), but crmForm() announces it as plain
    // "text".
    enum class Holds { Text, WebAddress, ShopDomain } holds;
};

struct CrmSystem
{
    const char *type;
    QList<CrmField> fields;
};

// The systems the server can push to, and their forms. The back office
// draws the CRM page from this table, so a new system is one entry here.
const QList<CrmSystem> &crmSystems()
{
    using H = CrmField::Holds;
    // Static and const, because crmSystem() hands out pointers into this list. "none" has no
    // fields, so choosing it makes setCrm() pass on settings that hold nothing but the type.
    static const QList<CrmSystem> systems {
        { "none", {} },
        { "odoo",
          { { "url", true, false, H::WebAddress },
            { "dbName", true, false, H::Text },
            { "login", false, false, H::Text },
            { "apiKey", false, true, H::Text } } },
        { "shopify",
          { { "shopDomain", true, false, H::ShopDomain },
            { "clientId", true, false, H::Text },
            { "clientSecret", true, true, H::Text },
            { "accessToken", false, true, H::Text },
            // The program's own address (marbleweft://…), not a web one.
            { "oauthCallbackUrl", false, false, H::Text },
            { "shopifyBaseUrl", false, false, H::WebAddress } } },
        { "woocommerce",
          { { "url", true, false, H::WebAddress },
            { "consumerKey", true, false, H::Text },
            { "consumerSecret", true, true, H::Text },
            { "appPasswordUser", false, false, H::Text },
            { "appPassword", false, true, H::Text } } },
    };
    return systems;
}

// Exact, case-sensitive match; null for an unknown or empty type, which callers must test for. The
// pointer stays valid for the life of the program and is not the caller's to delete.
const CrmSystem *crmSystem(const QString &type)
{
    for (const CrmSystem &system : crmSystems()) {
        if (type == QLatin1String(system.type))
            return &system;
    }
    return nullptr;
}

std::optional<QString> problemWith(const CrmField &field, const QString &value)
{
    if (value.size() > longestSettingText)
        return QStringLiteral("%1 is too long.").arg(QLatin1String(field.key));
    // Empty is no problem here, even for a required field: setCrm() may still fill in a stored
    // secret, and it tests for required values after that.
    if (value.isEmpty())
        return std::nullopt;
    switch (field.holds) {
    case CrmField::Holds::WebAddress:
        if (!isWebAddress(value))
            return QStringLiteral("%1 must be an http or https address.")
                .arg(QLatin1String(field.key));
        break;
    case CrmField::Holds::ShopDomain:
        if (!ShopifyAddress::isValidShopDomain(value.toLower()))
            return QStringLiteral(
                "shopDomain is the shop's host name, for example example.myshopify.com.");
        break;
    case CrmField::Holds::Text:
        break;
    }
    return std::nullopt;
}

} // namespace

const QStringList &roles()
{
    static const QStringList all { QStringLiteral("user"), QStringLiteral("support"),
                                   QStringLiteral("admin") };
    return all;
}

bool isAdministrator(const QString &role)
{
    return role == QLatin1String("admin");
}

// An unknown or empty role gets false, as "user" does.
bool mayUseBackOffice(const QString &role)
{
    return isAdministrator(role) || role == QLatin1String("support");
}

Outcome checkRole(const QString &role)
{
    if (roles().contains(role))
        return std::nullopt;
    return invalid(QStringLiteral("The role is user, support or admin."));
}

// The role is checked before the account is looked up, so a bad role with an unknown address gives
// Invalid, not NotFound. The lookup uses the trimmed, lower-case address, the form invite() also
// uses, while the message repeats the address as typed.
Outcome setRole(Accounts &accounts, const QString &email, const QString &role)
{
    if (auto refusal = checkRole(role))
        return refusal;
    const auto user = accounts.userByEmail(email.trimmed().toLower());
    if (!user)
        return Refusal { Refusal::Kind::NotFound,
                         QStringLiteral("There is no account with the e-mail %1.").arg(email) };
    accounts.setRole(user->id, role);
    return std::nullopt;
}

// `invitation` is both input and output. Its email is normalized in place even when the call is
// refused; code and link are filled in only on success.
Outcome invite(Accounts &accounts, Invitation &invitation)
{
    invitation.email = invitation.email.trimmed().toLower();
    if (!plausibleEmail(invitation.email))
        return invalid(QStringLiteral("Please enter a valid email address."));
    if (auto refusal = checkRole(invitation.role))
        return refusal;
    if (invitation.days < 1 || invitation.days > longestInvitationDays)
        return invalid(
            QStringLiteral("An invitation is good for 1 to %1 days.").arg(longestInvitationDays));
    // The lifetime is passed in hours: 14 days become 336.
    const Accounts::Invitation made = accounts.createInvitation(
        invitation.email, invitation.role, std::chrono::hours(24 * invitation.days));
    invitation.code = made.code;
    QUrlQuery link;
    link.addQueryItem(QStringLiteral("email"),
                      QString::fromLatin1(QUrl::toPercentEncoding(invitation.email)));
    link.addQueryItem(QStringLiteral("code"), made.code);
    invitation.link = QStringLiteral("marbleweft://invite?") + link.query(QUrl::FullyEncoded);
    return std::nullopt;
}

Outcome setRegistrationPolicy(CompanyStore &company, const QString &policyName,
                              const QStringList &domains, bool canConfirmAddresses)
{
    const auto policy = CompanyStore::policyFromName(policyName);
    if (!policy)
        return invalid(QStringLiteral("The policy is open, domains or invitation."));
    if (*policy == RegistrationPolicy::Domains && domains.isEmpty())
        return invalid(QStringLiteral("The domains policy needs the e-mail domains."));
    // Anyone can type an address of the domain: it admits only addresses
    // someone confirmed.
    if (*policy == RegistrationPolicy::Domains && !canConfirmAddresses)
        return invalid(QStringLiteral(
            "The domains policy needs a way to confirm that an address is the registrant's: an "
            "identity provider (oauth add) or a mail relay for confirmation codes (serve "
            "--smtp-url). This server has neither."));
    // The domains are handed over whatever the policy; only the domains policy insists that there
    // are some.
    company.setRegistrationPolicy(*policy, domains);
    return std::nullopt;
}

Outcome setFieldSchema(CompanyStore &company, Json fields)
{
    // Unwraps the object form; a bare list goes on unchanged. The inner value is copied into a
    // Json of its own before it replaces the object that contains it.
    if (fields.is_object() && fields.contains("fields"))
        fields = Json(fields["fields"]);
    if (const auto problem = CompanyStore::checkFieldSchema(fields))
        return invalid(QStringLiteral("The schema is not usable: %1.").arg(*problem));
    company.setFieldSchema(fields);
    return std::nullopt;
}

Outcome setPriceRules(CompanyStore &company, const Json &rules)
{
    // The store checks and applies in one call, so there is no separate check first as in
    // setFieldSchema(). A returned problem means the rules were not taken.
    if (const auto problem = company.setPriceRules(rules))
        return invalid(QStringLiteral("The price rules were not changed: %1").arg(*problem));
    return std::nullopt;
}

Outcome removeLearnedSources(LearnedSources &sources, const QString &host, const QString &field,
                             int &removed)
{
    // Set before the checks, so a refused call reports 0 and not whatever the caller's variable
    // held.
    removed = 0;
    // Normalizing serves only to find out whether a usable host is left. The length is measured on
    // the host as given, and that same text goes to remove().
    if (LearnedSources::normalizedHost(host).isEmpty()
        || host.size() > LearnedSources::maxHostLength)
        return invalid(LearnedSources::refusalText(LearnedSources::Refusal::BadHost));
    if (!field.isEmpty() && !LearnedSources::fields().contains(field))
        return invalid(LearnedSources::refusalText(LearnedSources::Refusal::BadField));
    removed = sources.remove(host, field);
    return std::nullopt;
}

Json crmForm(CompanyStore &company)
{
    Json systems = Json::array();
    for (const CrmSystem &system : crmSystems()) {
        // An explicit array, so that "none", which adds no fields, yields [] and not null.
        Json fields = Json::array();
        for (const CrmField &field : system.fields)
            fields.push_back(
                Json { { "key", field.key },
                       { "required", field.required },
                       { "secret", field.secret },
                       { "kind", field.holds == CrmField::Holds::WebAddress ? "url" : "text" } });
        systems.push_back(Json { { "type", system.type }, { "fields", fields } });
    }
    // With nothing stored the type reads as "none". A stored type that is not in the table is
    // still reported, but values and secrets stay empty objects.
    const Json stored = company.crmSettings();
    const QString type
        = text(stored, "type").isEmpty() ? QStringLiteral("none") : text(stored, "type");
    Json values = Json::object();
    Json secrets = Json::object();
    if (const CrmSystem *system = crmSystem(type)) {
        for (const CrmField &field : system->fields) {
            // A secret leaves here only as true or false. Fields without a stored value still get
            // an entry, false or an empty string, so the page finds all keys of the chosen system.
            if (field.secret)
                secrets[field.key] = !text(stored, field.key).isEmpty();
            else
                values[field.key] = text(stored, field.key).toStdString();
        }
    }
    return Json { { "systems", systems },
                  { "type", type.toStdString() },
                  { "values", values },
                  { "secrets", secrets } };
}

// Builds the settings afresh from the table's fields and stores them only after the last field
// passes. Form members the table does not know are dropped, and a non-secret field left blank
// loses its earlier value.
Outcome setCrm(CompanyStore &company, const Json &form, SecretsLeftOut leftOut)
{
    const QString type = text(form, "type");
    const CrmSystem *system = crmSystem(type);
    if (!system) {
        QStringList types;
        for (const CrmSystem &known : crmSystems())
            types.append(QLatin1String(known.type));
        return invalid(
            QStringLiteral("The CRM is one of %1.").arg(types.join(QStringLiteral(", "))));
    }
    const Json stored = company.crmSettings();
    // Stored secrets are reused only within one system. Switching from shopify to woocommerce must
    // not carry anything over, even if two systems came to share a key name.
    const bool sameSystem = text(stored, "type") == type;
    Json settings { { "type", type.toStdString() } };
    for (const CrmField &field : system->fields) {
        QString value = text(form, field.key);
        if (field.holds == CrmField::Holds::ShopDomain)
            value = value.toLower();
        if (const auto problem = problemWith(field, value))
            return invalid(*problem);
        // This has to come before the required test. A shopify form without clientSecret passes
        // with Kept if one is stored for shopify; with Dropped it is refused. Odoo's apiKey is
        // optional, so with Dropped it is simply not saved.
        if (value.isEmpty() && field.secret && sameSystem && leftOut == SecretsLeftOut::Kept)
            value = company.crmSecret(field.key).value_or(QString());
        if (value.isEmpty() && field.required)
            return invalid(
                QStringLiteral("The %1 connection needs %2.").arg(type, QLatin1String(field.key)));
        if (!value.isEmpty())
            settings[field.key] = value.toStdString();
    }
    company.setCrmSettings(settings);
    return std::nullopt;
}

// Takes its own copy of the provider, because the stored key may be written into it before it goes
// to the store.
Outcome upsertAiProvider(CompanyStore &company, Json provider)
{
    if (!provider.is_object())
        return invalid(QStringLiteral("An AI provider is an object."));
    const QString id = text(provider, "id");
    static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (!idPattern.match(id).hasMatch())
        return invalid(
            QStringLiteral("The provider's id is 1 to 64 letters, digits, \"-\" or \"_\"."));
    if (text(provider, "model").isEmpty())
        return invalid(QStringLiteral("The provider needs a model."));
    const QString baseUrl = text(provider, "baseUrl");
    if (!baseUrl.isEmpty() && !isWebAddress(baseUrl))
        return invalid(QStringLiteral("The base address must be an http or https address."));
    // Left out is fine; 10 passes, while 1.5 and "10" are refused.
    if (provider.contains("priority") && !provider["priority"].is_number_integer())
        return invalid(QStringLiteral("The priority is a whole number."));
    if (provider.contains("enabled") && !provider["enabled"].is_boolean())
        return invalid(QStringLiteral("enabled is true or false."));
    // A key left out keeps the stored one: the page never has it to send back.
    if (text(provider, "apiKey").isEmpty()) {
        // A blank key counts as left out, so sending an empty one cannot clear the stored key. A
        // new id matches no entry and goes on without a key.
        for (const Json &existing : company.aiProviders(true)) {
            if (text(existing, "id") == id)
                provider["apiKey"] = existing.value("apiKey", "");
        }
    }
    // The list of provider names is enforced by the store, which throws std::invalid_argument.
    // Only that exception becomes a refusal; others travel on to the caller.
    try {
        company.upsertAiProvider(provider);
    } catch (const std::invalid_argument &) {
        return invalid(
            QStringLiteral("The provider is one of claude, openai, gemini, mistral or ollama."));
    }
    return std::nullopt;
}

Outcome replyToTicket(Tickets &tickets, const QString &ticketId, const QString &staffUserId,
                      const QString &text)
{
    // Emptiness and length are judged on the trimmed text, which is also what gets saved, so
    // surrounding blanks do not count towards the limit.
    const QString reply = text.trimmed();
    if (reply.isEmpty())
        return invalid(QStringLiteral("The reply is empty."));
    if (reply.size() > longestReply)
        return invalid(QStringLiteral("The reply is longer than %1 characters.").arg(longestReply));
    // A false result is reported as Conflict, not Invalid: the text was acceptable, but the
    // ticket's state did not allow it.
    if (!tickets.addStaffReply(ticketId, staffUserId, reply))
        return Refusal { Refusal::Kind::Conflict,
                         QStringLiteral("The ticket is closed; open it again first.") };
    return std::nullopt;
}

// Only the status is checked here; the ticket id goes to the store as given. The refusal lists the
// same statuses the test uses, so the two cannot drift apart.
Outcome setTicketStatus(Tickets &tickets, const QString &ticketId, const QString &status)
{
    if (!Tickets::statuses().contains(status))
        return invalid(QStringLiteral("The status is one of %1.")
                           .arg(Tickets::statuses().join(QStringLiteral(", "))));
    tickets.setStatus(ticketId, status);
    return std::nullopt;
}

Outcome setLatestVersion(CompanyStore &company, const QString &platform, const QString &version,
                         const QString &downloadUrl)
{
    static const QRegularExpression platformName(QStringLiteral("^[a-z0-9]{1,20}$"));
    static const QRegularExpression versionPattern(QStringLiteral("^[0-9]+(\\.[0-9]+){1,3}$"));
    if (!platformName.match(platform).hasMatch())
        return invalid(
            QStringLiteral("The platform is a short name such as macos, windows or linux."));
    if (!versionPattern.match(version).hasMatch())
        return invalid(QStringLiteral("The version is numbers with dots, for example 1.2.0."));
    // An empty download address is allowed and is passed on as empty.
    if (!downloadUrl.isEmpty() && !isWebAddress(downloadUrl))
        return invalid(QStringLiteral("The download address must be an http or https address."));
    company.setLatestVersion(platform, version, downloadUrl);
    return std::nullopt;
}

} // namespace AdminRules
