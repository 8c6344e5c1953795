/*
 * Answers the JSON requests under /api/admin/ for a browser back office. handle passes each
 * request to route and adds the security headers to whatever comes back. route lets sign-in, the
 * second factor and password reset through without a session, then demands the session cookie and,
 * for anything but GET, the matching CSRF header. Tickets and the session itself are open to any
 * role with a session; the other paths need an administrator. Most changes go through AdminRules,
 * whose refusals become error answers, while reads are put together from the database, the
 * accounts and the company store.
 */
#include "admin/AdminApi.h"

#include "Api.h"
#include "CrmPush.h"
#include "Crypto.h"
#include "Database.h"
#include "LearnedSources.h"
#include "Tickets.h"
#include "admin/AdminRules.h"
#include "admin/AdminWeb.h"
#include "admin/CatalogueExport.h"
#include "common/JsonMembers.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTextStream>

using Json = nlohmann::ordered_json;

namespace {

// cookie writes this name and cookieSessionId looks for it; changing it signs out every browser
// that holds the old one.
const QByteArray sessionCookie = "mw_admin";
// products asks the database for one row more than this, to learn whether another page follows.
constexpr int productPageSize = 20;
constexpr int ticketListLimit = 200;
// Pictures larger than this are not sent as thumbnails (the page shows a
// placeholder): a catalogue page stays a few hundred kilobytes.
constexpr qsizetype largestThumbnail = 256 * 1024;
constexpr std::chrono::hours passwordResetLifetime { 24 };
// 604,800,000 milliseconds; overview subtracts it from the current time in epoch milliseconds, the
// unit it compares created_at in.
constexpr qint64 weekMs = 7LL * 24 * 3600 * 1000;
// versions answers in this order, with one entry for each platform named here.
const QStringList versionPlatforms { QStringLiteral("macos"), QStringLiteral("windows"),
                                     QStringLiteral("linux") };

// Absent comes out as an empty string, so callers cannot tell a missing member from an empty one
// and test isEmpty() for both.
QString text(const Json &object, const char *key)
{
    return JsonMembers::text(object, key).value_or(QString());
}

// SQL NULL becomes an empty string, so a nullable column such as crm_type shows as "" and not as
// null.
std::string str(const QVariant &value)
{
    return value.toString().toStdString();
}

// Merges the members of `extra` beside "success". The key is reserved: an `extra` with its own
// "success" would overwrite the true set here.
ServerResponse done(Json extra = Json::object())
{
    Json answer { { "success", true } };
    for (auto &[key, value] : extra.items())
        answer[key] = value;
    return ServerResponse::json(answer);
}

// Invalid leaves the switch for the 422 at the end, which is also what a kind added without a case
// of its own would get.
ServerResponse refused(const AdminRules::Refusal &refusal)
{
    switch (refusal.kind) {
    case AdminRules::Refusal::Kind::NotFound:
        return ServerResponse::error(404, refusal.message);
    case AdminRules::Refusal::Kind::Conflict:
        return ServerResponse::error(409, refusal.message);
    case AdminRules::Refusal::Kind::Invalid:
        break;
    }
    return ServerResponse::error(422, refusal.message);
}

// An Outcome holds a refusal or nothing, so an empty one means the change was made. It suits
// changes that have no data to return; those that do test the refusal themselves.
ServerResponse doneOr(const AdminRules::Outcome &outcome)
{
    return outcome ? refused(*outcome) : done();
}

ServerResponse notForThisRole()
{
    return ServerResponse::error(403,
                                 QStringLiteral("This page is for your company's administrators."));
}

ServerResponse notSignedIn()
{
    return ServerResponse::error(401, QStringLiteral("Please sign in."));
}

// Lets the plain methods share route's return type with the ones that wait. The argument is worked
// out before the call, so their work is finished by then, and it is taken by value so that the
// coroutine owns it for as long as the task lives.
QCoro::Task<ServerResponse> ready(ServerResponse response)
{
    co_return response;
}

// Decides which requests must carry the CSRF token. Everything but GET counts, even a method no
// route knows, so a GET route must not change anything.
bool changes(const QByteArray &method)
{
    return method != "GET";
}

// What the back office shows of an account.
Json userRow(const User &user)
{
    Json row = user.record();
    row["disabled"] = user.disabled;
    return row;
}

// A LIKE pattern that finds `needle` anywhere, its own % and _ taken literally.
QString containing(const QString &needle)
{
    // Lower case because the query compares against LOWER(column). The backslash is doubled first;
    // done last, it would double the ones just put before % and _. "50%_A" becomes %50\%\_a%, and
    // the query has to name the backslash in its ESCAPE clause.
    QString escaped = needle.toLower();
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

AdminApi::AdminApi(Api &api, Database &db)
    : m_api(api)
    , m_db(db)
    , m_sessions(db, api.m_accounts)
{ }

// The closing slash is part of the prefix, so a longer word such as /api/administrators is not
// taken for a back-office path.
bool AdminApi::handles(const QString &path)
{
    return path.startsWith(QLatin1String("/api/admin/"));
}

// Gives the value of the first cookie with our name, or an empty string when there is none. Parts
// are trimmed because browsers put a space after each semicolon: "a=1; mw_admin=abc" gives "abc".
// The equals sign belongs to the prefix, so a cookie named mw_admin2 does not match.
QString AdminApi::cookieSessionId(const ServerRequest &request) const
{
    const QList<QByteArray> parts = request.header("cookie").split(';');
    for (const QByteArray &part : parts) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.startsWith(sessionCookie + '='))
            return QString::fromLatin1(trimmed.mid(sessionCookie.size() + 1));
    }
    return {};
}

// Builds the Set-Cookie value for both starting and ending a session. The browser replaces or
// drops a cookie only under the same name and path, so both cases share this text. Without Max-Age
// the cookie lasts as long as the browser's own session; Max-Age=0 removes it at once.
QByteArray AdminApi::cookie(const QString &value, bool ending) const
{
    QByteArray header
        = sessionCookie + '=' + value.toLatin1() + "; Path=/; HttpOnly; SameSite=Strict";
    // A browser does not keep a Secure cookie that comes over plain HTTP from an ordinary host, so
    // sign-in there would not hold if the flag were always set.
    if (m_api.m_options.publicUrl.scheme() == QLatin1String("https"))
        header += "; Secure";
    if (ending)
        header += "; Max-Age=0";
    return header;
}

// The headers go on after route has finished, so refusals and errors carry them as well. Both
// parameters are references held across the wait: the caller must keep the request and the body
// alive until the task is done.
QCoro::Task<ServerResponse> AdminApi::handle(const ServerRequest &request, Json &body)
{
    ServerResponse answer = co_await route(request, body);
    AdminWeb::addSecurityHeaders(answer);
    co_return answer;
}

// An ordinary function that hands back a task, not a coroutine itself: its locals, the session and
// the path matches among them, are gone once it returns. Whatever a waiting method needs from them
// must be passed by value. The order of the checks matters: paths without a session, then the
// session, then the CSRF token, then the role.
QCoro::Task<ServerResponse> AdminApi::route(const ServerRequest &request, Json &body)
{
    static const QRegularExpression pushPath(
        QStringLiteral("^/api/admin/products/([0-9a-f-]{36})/push$"));
    const QByteArray &method = request.method;
    const QString &path = request.path;
    // The steps before a session have no CSRF token: JSON only, which a
    // form on another site cannot send (signing someone in to an account
    // of the sender's choosing).
    if (method == "POST" && !request.header("content-type").startsWith("application/json")
        && (path == QLatin1String("/api/admin/session")
            || path == QLatin1String("/api/admin/session/verify")
            || path == QLatin1String("/api/admin/password-reset")))
        return ready(ServerResponse::error(415, QStringLiteral("Please send JSON.")));
    if (method == "POST" && path == QLatin1String("/api/admin/session"))
        return signIn(request, body);
    if (method == "POST" && path == QLatin1String("/api/admin/session/verify"))
        return ready(verifySecondFactor(request, body));
    if (method == "POST" && path == QLatin1String("/api/admin/password-reset"))
        return ready(resetPassword(body));

    // A request without the cookie looks up an empty id here. Everything below this check may rely
    // on a signed-in user.
    const auto session = m_sessions.find(cookieSessionId(request));
    if (!session)
        return ready(notSignedIn());
    // Cookies go along with any request the browser makes to this server:
    // only the page itself, which read the token, can send it back.
    if (changes(method)
        && !Crypto::constantTimeEquals(request.header("x-csrf-token"),
                                       session->csrfToken.toLatin1()))
        return ready(ServerResponse::error(
            403, QStringLiteral("The request lacks its security token. Please reload the page.")));
    // This route and the push below wait on an outside system, so they are answered here and do
    // not pass through routeSignedIn. That is why each repeats the administrator check; a further
    // waiting route added here needs its own too.
    if (method == "POST" && path == QLatin1String("/api/admin/crm/test")) {
        if (!AdminRules::isAdministrator(session->user.role))
            return ready(notForThisRole());
        return testCrmConnection();
    }
    if (const auto match = pushPath.match(path); method == "POST" && match.hasMatch()) {
        if (!AdminRules::isAdministrator(session->user.role))
            return ready(notForThisRole());
        return pushAgain(match.captured(1));
    }
    return ready(routeSignedIn(request, body, *session));
}

// --- Sign-in --------------------------------------------------------------------------

QCoro::Task<ServerResponse> AdminApi::signIn(const ServerRequest &request, const Json &body)
{
    // The check yields either a finished refusal, which is sent as it is, or the user whose
    // password was right.
    const SignInCheck check
        = co_await m_api.checkPassword(request, text(body, "email"), text(body, "password"));
    if (check.refusal)
        co_return *check.refusal;
    // Refused after the password, so the answer tells nothing to someone
    // who does not know it.
    if (!AdminRules::mayUseBackOffice(check.user.role))
        co_return notForThisRole();
    // With a second factor no session starts yet and no cookie is set. The page gets a temporary
    // token, which it sends back with the code to verifySecondFactor.
    if (check.user.totpEnabled) {
        const QString temp
            = m_api.m_accounts.createPending(QStringLiteral("2fa"), check.user.id, QString());
        co_return ServerResponse::json(Json { { "success", true },
                                              { "requiresTwoFactor", true },
                                              { "tempToken", temp.toStdString() } });
    }
    co_return sessionStarted(request, check.user);
}

// Second half of signIn for accounts with a second factor. The role is tested again because this
// request stands on its own: the user comes from the temporary token, not from the earlier call.
ServerResponse AdminApi::verifySecondFactor(const ServerRequest &request, const Json &body)
{
    const SignInCheck check = m_api.checkSecondFactor(text(body, "tempToken"), text(body, "code"));
    if (check.refusal)
        return *check.refusal;
    if (!AdminRules::mayUseBackOffice(check.user.role))
        return notForThisRole();
    return sessionStarted(request, check.user);
}

// Last step of both ways of signing in, reached only after the role check. The session id travels
// in the HttpOnly cookie alone, out of reach of scripts, while the CSRF token goes in the body,
// since the page must read it to send it back in X-CSRF-Token.
ServerResponse AdminApi::sessionStarted(const ServerRequest &, const User &user)
{
    m_api.m_accounts.touchLastLogin(user.id);
    const AdminSessions::Started started = m_sessions.start(user);
    ServerResponse answer = done(
        Json { { "user", userRow(user) }, { "csrfToken", started.csrfToken.toStdString() } });
    answer.headers.append(
        qMakePair(QByteArray("Set-Cookie"), QByteArray(cookie(started.sessionId, false))));
    return answer;
}

ServerResponse AdminApi::resetPassword(const Json &body)
{
    const QString token = text(body, "token");
    const QString password = text(body, "password");
    const auto pending = m_api.m_accounts.pending(QStringLiteral("password-reset"), token);
    if (!pending)
        return ServerResponse::error(
            410, QStringLiteral("This link has expired or was used. Please ask for a new one."));
    // Tested while the token is still pending, so a password of the wrong length does not use up
    // the link. size() counts UTF-16 units: a character outside the basic plane, such as most
    // emoji, counts as two.
    if (password.size() < 8 || password.size() > 1024)
        return ServerResponse::error(
            422, QStringLiteral("The password must have at least 8 characters."));
    // One-time: spent before the (slow) hash is made.
    m_api.m_accounts.removePending(token);
    m_api.m_accounts.setPasswordHash(pending->userId, m_api.m_hasher.hashNow(password));
    m_api.m_accounts.revokeAllFor(pending->userId);
    return done();
}

// --- Routing ----------------------------------------------------------------------------

ServerResponse AdminApi::routeSignedIn(const ServerRequest &request, const Json &body,
                                       const AdminSessions::Session &session)
{
    const QByteArray &method = request.method;
    const QString &path = request.path;
    // Lets a reloaded page carry on: it has lost the CSRF token from its memory, but the cookie
    // still finds the session, which gives the token again.
    if (method == "GET" && path == QLatin1String("/api/admin/session"))
        return done(Json { { "user", userRow(session.user) },
                           { "csrfToken", session.csrfToken.toStdString() } });
    // Ends the session on the server and also tells the browser to drop its cookie. As a DELETE it
    // has passed the CSRF check in route.
    if (method == "DELETE" && path == QLatin1String("/api/admin/session")) {
        m_sessions.end(cookieSessionId(request));
        ServerResponse answer = done();
        answer.headers.append(
            qMakePair(QByteArray("Set-Cookie"), QByteArray(cookie(QString(), true))));
        return answer;
    }
    // Must stand before the administrator check, since support staff work with tickets too. The
    // prefix is loose; routeSupport answers 404 for paths that merely begin like this one.
    if (path.startsWith(QLatin1String("/api/admin/tickets")))
        return routeSupport(request, body, session);
    if (!AdminRules::isAdministrator(session.user.role))
        return notForThisRole();
    return routeAdministrator(request, body, session);
}

// Relies on the caller for the administrator check and makes none of its own. Routes are tried
// from top to bottom. A known path with a method that has no route falls through to the 404 at the
// end, except for pricing, which takes every method and answers 405 itself.
ServerResponse AdminApi::routeAdministrator(const ServerRequest &request, const Json &body,
                                            const AdminSessions::Session &session)
{
    // The actions here and the branches in changeUser belong together: a word added only to this
    // pattern would reach changeUser, match no branch and be answered as done without any change.
    static const QRegularExpression userPath(
        QStringLiteral("^/api/admin/users/([0-9a-f-]{36})/"
                       "(role|disable|enable|two-factor-off|sign-out|reset-password|delete)$"));
    // An id cannot contain a slash, so the optional second group is set only by a closing /move:
    // "x1/move" is provider x1 to be moved, while "move" alone is a provider with that id.
    static const QRegularExpression aiPath(
        QStringLiteral("^/api/admin/ai/providers/([A-Za-z0-9_-]{1,64})(/move)?$"));
    const QByteArray &method = request.method;
    const QString &path = request.path;
    CompanyStore &company = m_api.m_company;

    if (method == "GET" && path == QLatin1String("/api/admin/overview"))
        return overview();
    if (method == "GET" && path == QLatin1String("/api/admin/users"))
        return users();
    if (const auto match = userPath.match(path); method == "POST" && match.hasMatch())
        return changeUser(match.captured(1), match.captured(2), body, session);
    if (method == "GET" && path == QLatin1String("/api/admin/invitations"))
        return done(Json { { "invitations", m_api.m_accounts.invitations() } });
    if (method == "POST" && path == QLatin1String("/api/admin/invitations"))
        return invite(body);
    if (method == "GET" && path == QLatin1String("/api/admin/registration"))
        return registration();
    if (method == "PUT" && path == QLatin1String("/api/admin/registration"))
        return setRegistration(body);
    if (method == "GET" && path == QLatin1String("/api/admin/crm"))
        return done(Json { { "crm", AdminRules::crmForm(company) } });
    if (method == "PUT" && path == QLatin1String("/api/admin/crm"))
        return doneOr(AdminRules::setCrm(company, body, AdminRules::SecretsLeftOut::Kept));
    if (method == "GET" && path == QLatin1String("/api/admin/ai"))
        return aiProviders();
    if (method == "PUT" && path == QLatin1String("/api/admin/ai")) {
        // A missing member reads as null and is refused like any other value that is not a
        // boolean, the string "true" included. The check also guards the next step: operator[] on
        // a const object needs the key to be there.
        if (!body.value("enabled", Json()).is_boolean())
            return ServerResponse::error(422, QStringLiteral("enabled is true or false."));
        company.setAiEnabled(body["enabled"].get<bool>());
        return done();
    }
    if (method == "POST" && path == QLatin1String("/api/admin/ai/providers"))
        return doneOr(AdminRules::upsertAiProvider(company, body));
    // The path alone is matched first, and the method and the /move part then choose. DELETE with
    // /move, or POST without it, finds nothing here and ends in the 404 below.
    if (const auto match = aiPath.match(path); match.hasMatch()) {
        if (method == "DELETE" && !match.hasCaptured(2))
            return company.removeAiProvider(match.captured(1))
                ? done()
                : ServerResponse::error(404, QStringLiteral("No such AI provider."));
        if (method == "POST" && match.hasCaptured(2))
            return moveAiProvider(match.captured(1), body);
    }
    if (method == "GET" && path == QLatin1String("/api/admin/schema"))
        return done(Json { { "fields", company.fieldSchema()["fields"] },
                           { "defaultFields", CompanyStore::defaultFieldSchema() } });
    if (method == "PUT" && path == QLatin1String("/api/admin/schema"))
        return doneOr(AdminRules::setFieldSchema(company, body));
    if (method == "DELETE" && path == QLatin1String("/api/admin/schema")) {
        company.resetFieldSchema();
        return done();
    }
    if (path == QLatin1String("/api/admin/pricing"))
        return pricing(method, body);
    if (path == QLatin1String("/api/admin/learned")
        || path.startsWith(QLatin1String("/api/admin/learned/")))
        return learned(request);
    if (method == "GET" && path == QLatin1String("/api/admin/products"))
        return products(request);
    if (method == "GET" && path == QLatin1String("/api/admin/products/export"))
        return exportCatalogue(request);
    if (method == "GET" && path == QLatin1String("/api/admin/version"))
        return versions();
    if (method == "PUT" && path == QLatin1String("/api/admin/version"))
        return doneOr(AdminRules::setLatestVersion(company, text(body, "platform"),
                                                   text(body, "version").trimmed(),
                                                   text(body, "downloadUrl").trimmed()));
    return ServerResponse::error(404, QStringLiteral("Not found"));
}

// Reached by every role that has a session. The ticket is read before the method is looked at, so
// an unknown id gets 404 for replies and status changes as well, and AdminRules is called only for
// a ticket that was just found.
ServerResponse AdminApi::routeSupport(const ServerRequest &request, const Json &body,
                                      const AdminSessions::Session &session)
{
    static const QRegularExpression ticketPath(
        QStringLiteral("^/api/admin/tickets/([0-9a-f-]{36})(/reply|/status)?$"));
    const QByteArray &method = request.method;
    Tickets tickets(m_db, m_api.m_company);
    // The local `tickets` hides the method of the same name, hence the this->.
    if (method == "GET" && request.path == QLatin1String("/api/admin/tickets"))
        return this->tickets(request);
    const auto match = ticketPath.match(request.path);
    if (!match.hasMatch())
        return ServerResponse::error(404, QStringLiteral("Not found"));
    const QString id = match.captured(1);
    const Json record = tickets.record(id);
    if (record.is_null())
        return ServerResponse::error(404, QStringLiteral("Ticket not found"));
    if (method == "GET" && !match.hasCaptured(2))
        return done(Json { { "ticket", record } });
    // The author of the reply is taken from the session and not from the body, so nobody can
    // answer in another person's name.
    if (method == "POST" && match.captured(2) == QLatin1String("/reply"))
        return doneOr(AdminRules::replyToTicket(tickets, id, session.user.id, text(body, "text")));
    if (method == "PUT" && match.captured(2) == QLatin1String("/status"))
        return doneOr(AdminRules::setTicketStatus(tickets, id, text(body, "status")));
    return ServerResponse::error(404, QStringLiteral("Not found"));
}

// --- Pages' data -------------------------------------------------------------------------

ServerResponse AdminApi::overview()
{
    const qint64 weekAgo = QDateTime::currentMSecsSinceEpoch() - weekMs;
    // Runs a query whose first column is a number and gives 0 when no row comes back. Any values
    // are bound to the placeholders in order.
    const auto count = [this](const QString &sql, const QVariantList &values = {}) {
        const auto row = m_db.selectOne(sql, values);
        return row ? row->value(0).toLongLong() : 0;
    };
    Json refused = Json::array();
    // Shows the ten newest at most, while refusedProducts below counts them all: with 14 refused
    // products the answer has the count 14 and ten entries.
    for (const QSqlRecord &row :
         m_db.select(QStringLiteral("SELECT id, fields, crm_type, crm_error FROM products"
                                    " WHERE crm_error IS NOT NULL ORDER BY created_at DESC, id"
                                    " LIMIT 10"))) {
        // With exceptions switched off, broken JSON gives a discarded value that is not an object.
        // Such a product is still listed, with an empty name, instead of failing the whole
        // overview.
        const Json fields = Json::parse(str(row.value(1)), nullptr, false);
        refused.push_back(
            Json { { "id", str(row.value(0)) },
                   { "name", fields.is_object() ? fields.value("name", Json("")) : "" },
                   { "crmType", str(row.value(2)) },
                   { "error", str(row.value(3)) } });
    }
    return done(Json {
        { "users", count(QStringLiteral("SELECT COUNT(*) FROM users")) },
        { "productsThisWeek",
          count(QStringLiteral("SELECT COUNT(*) FROM products WHERE created_at >= ?"),
                { weekAgo }) },
        { "refusedProducts",
          count(QStringLiteral("SELECT COUNT(*) FROM products WHERE crm_error IS NOT NULL")) },
        { "refused", refused },
        { "openTickets",
          count(QStringLiteral("SELECT COUNT(*) FROM tickets WHERE status NOT IN"
                               " ('resolved', 'closed')")) },
        { "version", MARBLEWEFT_SERVER_VERSION },
        { "storage", m_db.isPostgres() ? "PostgreSQL" : "SQLite" } });
}

ServerResponse AdminApi::users()
{
    Json list = Json::array();
    for (const User &user : m_api.m_accounts.users())
        list.push_back(userRow(user));
    return done(Json { { "users", list } });
}

// Carries out one of the actions routeAdministrator lets through. The role change goes through
// AdminRules, which may refuse it; the others act on the accounts directly and share the plain
// success at the end, apart from the password reset, which returns its link.
ServerResponse AdminApi::changeUser(const QString &userId, const QString &action, const Json &body,
                                    const AdminSessions::Session &session)
{
    Accounts &accounts = m_api.m_accounts;
    const auto user = accounts.userById(userId);
    if (!user)
        return ServerResponse::error(404, QStringLiteral("No such account."));
    // An administrator cannot lock themselves out of the back office here.
    const bool own = user->id == session.user.id;
    // Turning off the second factor is the one change allowed on one's own account. The rest, even
    // enable and sign-out, get 409.
    if (own && action != QLatin1String("two-factor-off"))
        return ServerResponse::error(409,
                                     QStringLiteral("You cannot change your own account here."));
    if (action == QLatin1String("role"))
        return doneOr(AdminRules::setRole(accounts, user->email, text(body, "role")));
    if (action == QLatin1String("disable") || action == QLatin1String("enable"))
        accounts.setDisabled(user->id, action == QLatin1String("disable"));
    else if (action == QLatin1String("two-factor-off"))
        accounts.setTotp(user->id, QString(), false);
    else if (action == QLatin1String("sign-out"))
        accounts.revokeAllFor(user->id);
    else if (action == QLatin1String("delete"))
        accounts.deleteUser(user->id);
    else if (action == QLatin1String("reset-password")) {
        // The old password stops working now; the owner sets a new one
        // with the one-time link. No password is ever shown.
        const QString token = m_db.transaction([&] {
            // The three steps share a transaction: should making the link fail, the account must
            // not be left without both its old password and a way to set a new one.
            accounts.setPasswordHash(user->id, QString());
            accounts.revokeAllFor(user->id);
            return accounts.createPending(
                QStringLiteral("password-reset"), user->id, QString(),
                std::chrono::duration_cast<std::chrono::seconds>(passwordResetLifetime));
        });
        // Cuts the public address down to its origin, so a path or query configured there does not
        // end up in front of /admin/reset-password. The token follows a # because browsers do not
        // send that part to the server; the page reads it and posts it to resetPassword.
        QString origin = m_api.m_options.publicUrl.toString(QUrl::RemovePath | QUrl::RemoveQuery
                                                            | QUrl::StripTrailingSlash);
        return done(
            Json { { "code", token.toStdString() },
                   { "link",
                     (origin + QStringLiteral("/admin/reset-password#") + token).toStdString() } });
    }
    return done();
}

// Gathers the wishes from the body and leaves the judging to AdminRules::invite, which works on
// the same struct: the code and link sent back are read from it afterwards, so the answer must be
// built after that call.
ServerResponse AdminApi::invite(const Json &body)
{
    AdminRules::Invitation invitation;
    invitation.email = text(body, "email");
    invitation.role = text(body, "role").isEmpty() ? QStringLiteral("user") : text(body, "role");
    // Without the member the default number of days applies. A value that is not an integer, such
    // as "7" or 7.5, becomes 0, so it is never rounded or quietly replaced by the default.
    invitation.days
        = body.value("days", Json(AdminRules::defaultInvitationDays)).is_number_integer()
        ? body.value("days", AdminRules::defaultInvitationDays)
        : 0;
    if (const auto refusal = AdminRules::invite(m_api.m_accounts, invitation))
        return refused(*refusal);
    return done(Json { { "email", invitation.email.toStdString() },
                       { "role", invitation.role.toStdString() },
                       { "days", invitation.days },
                       { "code", invitation.code.toStdString() },
                       { "link", invitation.link.toStdString() } });
}

ServerResponse AdminApi::registration()
{
    CompanyStore &company = m_api.m_company;
    Json domains = Json::array();
    for (const QString &domain : company.registrationDomains())
        domains.push_back(domain.toStdString());
    return done(
        Json { { "policy", CompanyStore::policyName(company.registrationPolicy()).toStdString() },
               { "domains", domains } });
}

// The domains come as one comma-separated string and are trimmed and put in lower case one by one:
// "A.test, b.test" gives a.test and b.test.
ServerResponse AdminApi::setRegistration(const Json &body)
{
    CompanyStore &company = m_api.m_company;
    QStringList domains;
    for (const QString &domain : text(body, "domains").split(QLatin1Char(','), Qt::SkipEmptyParts))
        domains.append(domain.trimmed().toLower());
    // True when an OAuth provider is set up or mail is configured. It goes along with the policy
    // because AdminRules does not get to see the mail settings by itself here.
    const bool canConfirm = !company.oauthProviders().isEmpty() || m_api.m_mail->isConfigured();
    return doneOr(
        AdminRules::setRegistrationPolicy(company, text(body, "policy"), domains, canConfirm));
}

ServerResponse AdminApi::aiProviders()
{
    CompanyStore &company = m_api.m_company;
    Json providers = Json::array();
    // The true brings the API keys along, so each entry is a copy that must lose its key before it
    // enters the answer. hasKey is worked out first, while the key is still there, and tells the
    // page only whether one is set.
    for (Json provider : company.aiProviders(true)) {
        provider["hasKey"] = !text(provider, "apiKey").isEmpty();
        provider.erase("apiKey");
        providers.push_back(provider);
    }
    return done(Json { { "enabled", company.aiEnabled() }, { "providers", providers } });
}

// Swaps a provider with its neighbour in the list as aiProviders returns it, then writes the whole
// list back with new priorities. The list is read with its keys, as in aiProviders, so the entries
// written back still hold them.
ServerResponse AdminApi::moveAiProvider(const QString &id, const Json &body)
{
    CompanyStore &company = m_api.m_company;
    Json providers = company.aiProviders(true);
    const QString direction = text(body, "direction");
    if (direction != QLatin1String("up") && direction != QLatin1String("down"))
        return ServerResponse::error(422, QStringLiteral("direction is up or down."));
    // The list's size stands for "not found", since no valid index can equal it.
    std::size_t at = providers.size();
    for (std::size_t i = 0; i < providers.size(); ++i) {
        if (text(providers[i], "id") == id)
            at = i;
    }
    if (at == providers.size())
        return ServerResponse::error(404, QStringLiteral("No such AI provider."));
    // For the first provider moved up, the unsigned at - 1 wraps round to a huge number. That is
    // harmless only because the next check returns before `other` is used as an index.
    const std::size_t other = direction == QLatin1String("up") ? at - 1 : at + 1;
    if (at == 0 && direction == QLatin1String("up"))
        return done();
    // Moving the last one down, like the first one up, counts as success and writes nothing, so
    // the page need not treat the ends as errors.
    if (other >= providers.size())
        return done();
    std::swap(providers[at], providers[other]);
    // Priorities renumbered in the new order, so equal ones cannot tie.
    m_db.transaction([&] {
        // Position becomes priority. Take A, B and C with priorities 5, 5 and 9: moving C up gives
        // the order A, C, B, stored as 0, 1 and 2. One transaction keeps a half-renumbered list
        // from being stored.
        for (std::size_t i = 0; i < providers.size(); ++i) {
            providers[i]["priority"] = int(i);
            company.upsertAiProvider(providers[i]);
        }
    });
    return done();
}

ServerResponse AdminApi::products(const ServerRequest &request)
{
    bool ok = false;
    // A missing, unreadable or too small page number means the first page. The upper bound keeps
    // the offset small: page 100000 starts at row 1,999,980.
    int page = request.query.queryItemValue(QStringLiteral("page")).toInt(&ok);
    if (!ok || page < 1)
        page = 1;
    page = std::min(page, 100000);
    const QString search
        = request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed().left(200);
    // LIMIT and OFFSET in the order of their placeholders. Page 3 binds 21 and 40: it skips two
    // pages of 20 and reads one row beyond its own.
    const QVariantList paging { productPageSize + 1, qint64(page - 1) * productPageSize };
    // Sorting by id after created_at gives products of the same moment a fixed order; without it a
    // product could turn up on two pages or on none. The search text is bound twice, once for each
    // LIKE, and must come before the paging values.
    const QList<QSqlRecord> rows = search.isEmpty()
        ? m_db.select(QStringLiteral("SELECT id FROM products ORDER BY created_at DESC, id"
                                     " LIMIT ? OFFSET ?"),
                      paging)
        : m_db.select(
            QStringLiteral("SELECT id FROM products WHERE LOWER(fields) LIKE ? ESCAPE '\\'"
                           " OR LOWER(source_url) LIKE ? ESCAPE '\\'"
                           " ORDER BY created_at DESC, id LIMIT ? OFFSET ?"),
            QVariantList { containing(search), containing(search) } + paging);
    Json list = Json::array();
    // Stops at 20 even when 21 rows came, as the extra row only serves hasMore below.
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), productPageSize); ++i) {
        const QString id = rows[i].value(0).toString();
        // An empty set of pictures is handed to productRecord; the single picture a row needs is
        // read by its own query further down.
        const Api::StoredPictures none;
        Json record = m_api.productRecord(id, &none);
        // value() fills in an empty string where a product lacks a name, a reference or a page
        // address. The address is looked up as sourceUrl first and then as source_url, so records
        // with either spelling show it.
        Json row { { "id", record["id"] },
                   { "name", record.value("name", Json("")) },
                   { "reference", record.value("default_code", Json("")) },
                   { "sourceUrl", record.value("sourceUrl", record.value("source_url", Json(""))) },
                   { "createdAt", record["createdAt"] },
                   { "crm", record.value("crm", Json()) } };
        const auto picture = m_db.selectOne(
            QStringLiteral("SELECT content FROM product_pictures WHERE product_id = ?"
                           " ORDER BY position LIMIT 1"),
            { id });
        // The stored text is itself a data URI and goes into the row unchanged. The limit
        // therefore counts characters: 262,144 of them hold about 196,000 bytes of picture in
        // base64. A product without pictures has an empty string here and gets no thumbnail
        // member.
        const QString content = picture ? picture->value(0).toString() : QString();
        if (content.startsWith(QLatin1String("data:image/")) && content.size() <= largestThumbnail)
            row["thumbnail"] = content.toStdString();
        list.push_back(row);
    }
    return done(Json {
        { "products", list }, { "page", page }, { "hasMore", rows.size() > productPageSize } });
}

// GET passes through all the branches, and PUT and DELETE join it after their change, so all three
// end with the rules now in force. A refused PUT returns earlier and leaves out the rules.
ServerResponse AdminApi::pricing(const QByteArray &method, const Json &body)
{
    CompanyStore &company = m_api.m_company;
    if (method == "PUT") {
        if (const auto refusal = AdminRules::setPriceRules(company, body))
            return refused(*refusal);
    } else if (method == "DELETE") {
        company.resetPriceRules();
    } else if (method != "GET") {
        return ServerResponse::error(405, QStringLiteral("Method not allowed"));
    }
    // The rules as kept (in their checked form), so the page shows what the
    // program will get.
    return done(Json { { "rules", company.priceRules() } });
}

// GET on the bare path lists the sources, filtered by host when one is given. DELETE takes a host
// and optionally one field: learned/shop.test/price gives shop.test and price, while
// learned/shop.test leaves the field empty. Everything else is 404.
ServerResponse AdminApi::learned(const ServerRequest &request)
{
    // A host is letters, digits, dots and hyphens; a field a lower-case word.
    static const QRegularExpression onePath(
        QStringLiteral("^/api/admin/learned/([^/]{1,253})(?:/([a-z]{1,20}))?$"));
    LearnedSources sources(m_db);
    if (request.method == "GET" && request.path == QLatin1String("/api/admin/learned")) {
        const QString host
            = request.query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded).trimmed();
        // Checked before the search, so an overlong host gets the same words as a bad host
        // elsewhere and does not reach the database.
        if (host.size() > LearnedSources::maxHostLength)
            return ServerResponse::error(
                422, LearnedSources::refusalText(LearnedSources::Refusal::BadHost));
        Json list = Json::array();
        for (const LearnedSource &source : sources.list(host))
            list.push_back(source.record());
        Json fields = Json::array();
        for (const QString &field : LearnedSources::fields())
            fields.push_back(field.toStdString());
        return done(Json { { "sources", list }, { "fields", fields } });
    }
    const auto match = onePath.match(request.path);
    if (request.method != "DELETE" || !match.hasMatch())
        return ServerResponse::error(404, QStringLiteral("Not found"));
    // Filled in by removeLearnedSources through a reference, so it holds the count only after that
    // call.
    int removed = 0;
    if (const auto refusal
        = AdminRules::removeLearnedSources(sources, match.captured(1), match.captured(2), removed))
        return refused(*refusal);
    return done(Json { { "removed", removed } });
}

// An empty status means all tickets, while an unknown one is refused so that a misspelt filter
// does not look like an empty list. The known statuses go along, which saves the page from keeping
// its own copy.
ServerResponse AdminApi::tickets(const ServerRequest &request)
{
    const QString status = request.query.queryItemValue(QStringLiteral("status"));
    if (!status.isEmpty() && !Tickets::statuses().contains(status))
        return ServerResponse::error(422, QStringLiteral("Unknown ticket status."));
    Json statuses = Json::array();
    for (const QString &known : Tickets::statuses())
        statuses.push_back(known.toStdString());
    return done(Json { { "tickets", Tickets(m_db, m_api.m_company).list(status, ticketListLimit) },
                       { "statuses", statuses } });
}

ServerResponse AdminApi::versions()
{
    Json list = Json::array();
    for (const QString &platform : versionPlatforms) {
        // The platform's name is added to whatever the store returns; nlohmann turns a null entry
        // into an object here, so a platform without a stored version would still be listed.
        Json entry = m_api.m_company.latestVersion(platform);
        entry["platform"] = platform.toStdString();
        list.push_back(entry);
    }
    return done(Json { { "versions", list } });
}

// The catalogue is written to a string and then converted to UTF-8, so the whole export is held in
// memory before the answer leaves.
ServerResponse AdminApi::exportCatalogue(const ServerRequest &request)
{
    const QString name = request.query.queryItemValue(QStringLiteral("format"));
    const auto format = CatalogueExport::formatNamed(name);
    if (!format)
        return ServerResponse::error(422, QStringLiteral("The format is jsonl or csv."));
    QString written;
    QTextStream stream(&written);
    CatalogueExport::write(m_db, *format, CatalogueExport::Pictures::Counted, stream);
    stream.flush();
    ServerResponse answer;
    answer.contentType = *format == CatalogueExport::Format::Csv ? "text/csv; charset=utf-8"
                                                                 : "application/x-ndjson";
    answer.body = written.toUtf8();
    // The name is used in the header only after formatNamed has accepted it, so the download ends
    // in the format asked for, such as catalogue.csv.
    answer.headers.append(qMakePair(QByteArray("Content-Disposition"),
                                    "attachment; filename=\"catalogue." + name.toLatin1() + "\""));
    return answer;
}

namespace {

// A stored product as the CRM push takes it: its fields with the pictures,
// and its attributes apart.
std::pair<Json, ProductAttributes> pushable(Json record)
{
    // Values that are not strings are skipped, and an attribute left with none is still passed on
    // with its name. A lone string counts as one value, since nlohmann iterates over a scalar as a
    // single element: "red" and ["red"] come out the same.
    ProductAttributes attributes;
    if (record.contains("attributes") && record["attributes"].is_object()) {
        for (const auto &[name, values] : record["attributes"].items()) {
            ProductAttribute attribute { QString::fromStdString(name), {} };
            for (const Json &value : values)
                if (value.is_string())
                    attribute.values.append(QString::fromStdString(value.get<std::string>()));
            attributes.append(attribute);
        }
    }
    // Whatever stays in the record is sent as a product field, so the server's own members must
    // go. The attributes go too, as they now travel separately; a new bookkeeping member in the
    // record belongs in this list.
    for (const char *bookkeeping : { "id", "attributes", "createdAt", "createdBy", "crm" })
        record.erase(bookkeeping);
    return { std::move(record), std::move(attributes) };
}

} // namespace

// The id is taken by value because it comes from a match local to route, which has returned by the
// time this coroutine resumes after the push.
QCoro::Task<ServerResponse> AdminApi::pushAgain(QString id)
{
    Json record = m_api.productRecord(id);
    if (record.is_null())
        co_return ServerResponse::error(404, QStringLiteral("Product not found"));
    // Asked before the record is taken apart, so a server that cannot push answers 409 without
    // trying.
    if (!m_api.m_crmPush->willPush())
        co_return ServerResponse::error(
            409, QStringLiteral("The server has no credentials of its own for an outside CRM."));
    auto [fields, attributes] = pushable(std::move(record));
    Product product;
    product.attributes = std::move(attributes);
    // The variants and the page it was read from go as the product's own, as
    // on its first push; left among the fields, a system would drop them.
    Api::takeProductMembers(fields, product);
    // Both arguments are moved away and must not be read afterwards. The answer is built from the
    // id and the outcome instead.
    const CrmPushOutcome outcome
        = co_await m_api.m_crmPush->push(std::move(fields), std::move(product));
    const Api::StoredPictures none;
    co_return m_api.productAnswer(id, outcome, none);
}

// --- Test connection -----------------------------------------------------------------------

namespace {

// "success" says that the test ran and "ok" how it turned out, so a refused connection still goes
// out through done, with the reason in "answer".
ServerResponse connectionTested(bool ok, const QString &answer)
{
    return done(Json { { "ok", ok }, { "answer", answer.toStdString() } });
}

// Odoo reads these arguments by position: database, login, key and then an environment, left empty
// here. Changing their order would make it check the wrong values.
Json odooAuthenticateCall(const QString &db, const QString &login, const QString &key)
{
    return Json { { "jsonrpc", "2.0" },
                  { "method", "call" },
                  { "params",
                    Json { { "service", "common" },
                           { "method", "authenticate" },
                           { "args",
                             Json::array({ db.toStdString(), login.toStdString(), key.toStdString(),
                                           Json::object() }) } } } };
}

// Odoo's answer to authenticate: a user id, false for refused credentials,
// or an error object.
std::pair<bool, QString> odooVerdict(const Json &answer)
{
    // Anything that is not an object, or has no result, is treated as null and falls through to
    // the checks below.
    const Json result = answer.is_object() ? answer.value("result", Json()) : Json();
    // Only a whole number counts as a user id. JSON false is a boolean to nlohmann and not the
    // number 0, so refused credentials do not pass this test.
    if (result.is_number_integer())
        return { true,
                 QStringLiteral("Odoo accepted the server's credentials (user #%1).")
                     .arg(result.get<qint64>()) };
    // Odoo's own message is passed on, as it says more than the general sentence below, which
    // remains for false and for any answer of an unexpected shape.
    if (answer.is_object() && answer.contains("error") && answer["error"].is_object())
        return { false, text(answer["error"], "message") };
    return { false, QStringLiteral("Odoo refused the server's credentials.") };
}

} // namespace

// How much is tested depends on the stored type: Odoo is really asked, Shopify is judged by
// whether a token is held, and any other type counts as the server's own catalogue and passes.
QCoro::Task<ServerResponse> AdminApi::testCrmConnection()
{
    CompanyStore &company = m_api.m_company;
    const Json settings = company.crmSettings();
    const QString type = text(settings, "type");
    if (type == QLatin1String("odoo")) {
        const QString login = text(settings, "login");
        const QString key = company.crmSecret("apiKey").value_or(QString());
        // Both are needed to authenticate, so without them the test ends here and no request is
        // sent.
        if (login.isEmpty() || key.isEmpty())
            co_return connectionTested(
                false, QStringLiteral("The server has no Odoo login and API key of its own."));
        const QUrl url(text(settings, "url") + QStringLiteral("/jsonrpc"));
        const Json call = odooAuthenticateCall(text(settings, "dbName"), login, key);
        // Lives in the coroutine's frame, so the pointer handed to postJson stays valid through
        // the wait. Text in it means that no usable answer came, and it is shown to the
        // administrator as it is.
        QString failure;
        const Json answer = co_await m_api.postJson(url, call, &failure);
        if (!failure.isEmpty())
            co_return connectionTested(false, failure);
        const auto [ok, said] = odooVerdict(answer);
        co_return connectionTested(ok, said);
    }
    if (type == QLatin1String("shopify")) {
        // Looks only at whether a token is stored. The shop is not contacted, so "ok" does not say
        // that the token still works, and the wording of the answer keeps to that.
        const bool hasToken = company.crmSecret("accessToken").has_value();
        co_return connectionTested(
            hasToken,
            hasToken ? QStringLiteral("The server holds an Admin API access token for the shop.")
                     : QStringLiteral("The server has no Admin API access token for the shop."));
    }
    co_return connectionTested(
        true, QStringLiteral("No outside CRM: the server's own catalogue takes the products."));
}
