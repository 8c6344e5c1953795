/*
 * Turns a parsed HTTP request into an answer for the program's API. Api::handle owns the request
 * and its JSON body, passes both to route and turns exceptions into error answers. Route serves
 * what needs no session, then resolves the bearer token to a Caller and hands on to routeSignedIn.
 * Sign-in runs from checkPassword through secondFactorOrSignIn, and on to checkSecondFactor when
 * the account has a second factor; tokens are issued in signInAnswer. The handlers share the
 * accounts, the company settings and throttles kept in the database, and a throttle is asked
 * before the costly or guessable step it guards.
 */
#include "Api.h"

#include "CrmPush.h"
#include "Crypto.h"
#include "Database.h"
#include "LearnedSources.h"
#include "Metrics.h"
#include "ServerLog.h"
#include "admin/AdminApi.h"
#include "admin/AdminWeb.h"
#include "common/BoundedJson.h"
#include "common/JsonMembers.h"
#include "net/HttpClient.h"

#include <QCoroTimer>
#include <QRegularExpression>

using Json = nlohmann::ordered_json;

namespace {

// Password lengths are compared with QString::size(), which counts UTF-16 units, so a character
// outside the basic plane counts as two. The minimum applies at registration and is not asked of a
// password at sign-in.
constexpr int minimumPasswordLength = 8;
// Bounds the text handed to the hasher. Registration answers a longer password with 422, while
// sign-in and turning off the second factor treat it as a wrong one.
constexpr qsizetype maximumPasswordLength = 1024;
// Wrong codes one temporary token may collect: after five counted tries the next call finds
// attempts at 5, drops the token and asks for a new sign-in.
constexpr int twoFactorAttempts = 5;
constexpr qsizetype maximumNameLength = 200;
constexpr qsizetype maximumEmailLength = 254;
// Far deeper than anything the program sends. Copying and writing out JSON
// recurse once per level, so a body of a million brackets would overflow
// the stack.
constexpr int maximumJsonNesting = 64;

// An absent member reads as an empty string, so the handlers below need one isEmpty() test for
// both "not sent" and "sent empty".
QString text(const Json &object, const char *key)
{
    return JsonMembers::text(object, key).value_or(QString());
}

bool plausibleEmail(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return email.size() <= maximumEmailLength && pattern.match(email).hasMatch();
}

// Gives an empty string for a missing header or another scheme, which then fails authentication
// like an unknown token. The scheme is compared exactly, capital B and one space included, and
// mid(7) drops those seven bytes.
QString bearerToken(const ServerRequest &request)
{
    const QByteArray header = request.header("authorization");
    if (!header.startsWith("Bearer "))
        return {};
    return QString::fromLatin1(header.mid(7).trimmed());
}

// A 503 with Retry-After tells the client that the trouble is temporary and the same request may
// be sent again. The cause stays out of the answer; the callers log it.
ServerResponse databaseUnavailable()
{
    ServerResponse response = ServerResponse::error(
        503, QStringLiteral("The service's database is unavailable. Please try again later."));
    response.headers.append({ "Retry-After", QByteArray::number(databaseRetryAfterSeconds) });
    return response;
}

// The refusal of a registration that needs an invitation code: the same for
// an address that has an account and one that has none, so registering
// tells nobody which accounts exist. The program shows its code field.
ServerResponse invitationNeeded(const QString &message)
{
    return ServerResponse::json(Json { { "success", false },
                                       { "message", message.toStdString() },
                                       { "requiresInvitationCode", true } },
                                403);
}

// Admission gives this in two cases: the policy admits invited people, or the address itself has
// an open invitation but came without its code.
ServerResponse invitationOnly()
{
    return invitationNeeded(QStringLiteral(
        "Registration is by invitation only. Please enter the invitation code you received, "
        "or ask your administrator for one."));
}

// Expects the positive wait of a throttle. The metric counts refused requests, so one lock that
// turns away three tries adds three.
ServerResponse tooManyAttempts(qint64 seconds)
{
    Metrics::instance().countLockout();
    ServerResponse response
        = ServerResponse::error(429, QStringLiteral("Too many attempts. Please wait a moment."));
    response.headers.append({ "Retry-After", QByteArray::number(seconds) });
    return response;
}

// The methods whose body handle() parses and route() requires to be an object. With another
// method, DELETE included, the handlers get a null Json and any body sent is ignored.
bool hasBody(const QByteArray &method)
{
    return method == "POST" || method == "PUT" || method == "PATCH";
}

// How much a body may hold. Objects keep their members in order and find a
// key by searching them, so reading an object of many members grows with
// the square of their number; the bounds keep every body quick to read and
// small in memory (a picture is one value, however large).
constexpr BoundedJson::Limits bodyLimits { maximumJsonNesting, BoundedJson::maxMembers,
                                           BoundedJson::maxValues };

// The body as JSON, or the answer that refuses it.
std::optional<ServerResponse> parseBody(const QByteArray &bytes, Json &body)
{
    // The parsed value may be used only when nothing is returned. Broken syntax and too much depth
    // are the client's mistake in form (400); too many members or values count as too large (413).
    BoundedJson::Refusal why = BoundedJson::Refusal::None;
    body = BoundedJson::parse(bytes, bodyLimits, &why);
    switch (why) {
    case BoundedJson::Refusal::None:
        return std::nullopt;
    case BoundedJson::Refusal::NotJson:
        return ServerResponse::error(400, QStringLiteral("The request body is not valid JSON"));
    case BoundedJson::Refusal::TooDeep:
        return ServerResponse::error(
            400,
            QStringLiteral("The request body is nested more than %1 levels deep")
                .arg(maximumJsonNesting));
    case BoundedJson::Refusal::TooManyMembers:
        return ServerResponse::error(
            413,
            QStringLiteral("An object in the request body has more than %1 members")
                .arg(bodyLimits.membersPerObject));
    // Leaves the switch for the return at the end, so the function also has an answer after the
    // last case.
    case BoundedJson::Refusal::TooManyValues:
        break;
    }
    return ServerResponse::error(
        413, QStringLiteral("The request body holds more than %1 values").arg(bodyLimits.values));
}

} // namespace

// The limit depends on method and exact path: a POST to /api/products gets the product limit, a
// GET there the default. Relay paths are recognised with the same split() that later routes them,
// so limit and routing cannot disagree about what a relay request is.
qsizetype bodyLimitFor(const QByteArray &method, const QString &path)
{
    if (method == "POST" && path == QLatin1String("/api/products"))
        return productBodyLimit;
    if (method == "POST" && AiRelay::split(path))
        return aiRelayBodyLimit;
    return defaultBodyLimit;
}

// Members are initialised in the order the class declares them, whatever the order of this list.
// The options are moved into m_options, so the later members must read m_options and not the
// emptied parameter. The relay keeps references to m_company and to the client behind
// m_relayClient, which must therefore outlive it. Each throttle's prefix must stay unique, since
// they share one table.
Api::Api(Database &db, PasswordHasher &hasher, const SecretBox &box, ApiOptions options)
    : m_db(db)
    , m_hasher(hasher)
    , m_box(box)
    , m_options(std::move(options))
    , m_accounts(db, m_options.lifetimes)
    , m_company(db, box)
    , m_pairThrottle(db, QStringLiteral("pair:"), m_options.pairThrottle)
    , m_accountThrottle(db, QStringLiteral("account:"), m_options.accountThrottle)
    , m_addressThrottle(db, QStringLiteral("address:"), m_options.addressThrottle)
    , m_secondFactorThrottle(db, QStringLiteral("2fa:"), m_options.secondFactorThrottle)
    , m_mailThrottle(db, QStringLiteral("mail:"), m_options.mailThrottle)
    , m_oauthThrottle(db, QStringLiteral("oauth:"), m_options.oauthThrottle)
    , m_mail(std::make_unique<MailRelay>(m_options.mailRelay))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_crmPush(std::make_unique<CrmPush>(
          m_company, CrmPush::Limits { m_options.crmCallTimeout, m_options.crmPushTimeout }))
    , m_relayClient(std::make_unique<HttpClient>(m_network.get()))
    , m_aiRelay(std::make_unique<AiRelay>(db, m_company, *m_relayClient, m_options.aiRelay))
    // Unknown e-mail addresses are checked against this, so a sign-in takes
    // as long whether or not the account exists.
    , m_dummyHash(hasher.dummyHash())
    , m_admin(std::make_unique<AdminApi>(*this, db))
{
    // Lets Qt delete a network reply once it has finished; otherwise each finished reply would
    // stay until some code deleted it.
    m_network->setAutoDeleteReplies(true);
}

// Defined here because destroying a unique_ptr needs the complete type it holds, and this is where
// those headers are included.
Api::~Api() = default;

// Decides from the head and the size whether a body may be taken in; nothing returned means go
// ahead. The path's own limit comes first, then bodies up to the default size pass without a look
// at the token, so the database is asked for the large ones alone.
std::optional<ServerResponse> Api::checkBody(const ServerRequest &head, qsizetype bodySize)
{
    if (bodySize > bodyLimitFor(head.method, head.path))
        return ServerResponse::error(413, QStringLiteral("Request body too large"));
    if (bodySize <= defaultBodyLimit)
        return std::nullopt;
    // Only members send the larger bodies (products with pictures): anyone
    // else is turned away before megabytes of it are held in memory. 401,
    // as the handler would answer, so the program renews an expired token.
    try {
        // This is only a gate: route() authenticates the token again when the request is handled,
        // as it may have expired or been revoked by then.
        if (m_accounts.authenticate(bearerToken(head)))
            return std::nullopt;
    } catch (const DatabaseError &error) {
        qCWarning(serverLog) << "[database]" << error.what();
        return databaseUnavailable();
    } catch (const UnstorableTextError &) { }
    // Reached for an unknown token and also for one that raised UnstorableTextError: text the
    // database cannot hold cannot belong to a session, so both get the same answer.
    return ServerResponse::error(401,
                                 QStringLiteral("Your session has expired. Please sign in again."));
}

// The throttles are swept one by one because each drops just the entries under its own prefix,
// judged by its own window. A throttle added to this class needs a line here too, or its old
// entries stay in the table.
void Api::removeExpired()
{
    m_accounts.removeExpired();
    m_pairThrottle.removeExpired();
    m_accountThrottle.removeExpired();
    m_addressThrottle.removeExpired();
    m_secondFactorThrottle.removeExpired();
    m_mailThrottle.removeExpired();
    m_oauthThrottle.removeExpired();
    m_aiRelay->removeExpired();
    m_admin->removeExpired();
}

// Takes the request by value so that the coroutine's frame owns it along with the parsed body. The
// handlers started by route() hold references into both, which stay valid until the co_await below
// has finished.
QCoro::Task<ServerResponse> Api::handle(ServerRequest request)
{
    // Answered as GET; the connection leaves the body out.
    if (request.method == "HEAD")
        request.method = "GET";
    // A request that may carry a body always gets an object, empty when none came.
    Json body = hasBody(request.method) ? Json::object() : Json();
    // A body of nothing but white space counts as none and leaves the empty object, so the handler
    // can say which fields are missing instead of reporting broken JSON.
    if (hasBody(request.method) && !request.body.trimmed().isEmpty()) {
        // A body that cannot be read is refused before the database is touched.
        if (auto refusal = parseBody(request.body, body))
            co_return *refusal;
        // Read; the parsed value is what counts now, except for a relayed
        // provider request, which goes on as it came.
        if (!AiRelay::split(request.path))
            request.body = QByteArray();
    }
    try {
        m_db.ensureStillThere();
        // Awaited here rather than returned as a task: an exception from a handler that suspended
        // is rethrown at this co_await, so the catches below serve plain and waiting handlers
        // alike.
        co_return co_await route(request, body);
    } catch (const DatabaseError &error) {
        // The detail goes to the log; the client gets a general message.
        qCWarning(serverLog) << "[database]" << error.what();
        co_return databaseUnavailable();
    } catch (const UnstorableTextError &) {
        co_return ServerResponse::error(
            400, QStringLiteral("Texts must not contain the character U+0000."));
    } catch (const CryptoError &error) {
        qCWarning(serverLog) << "[crypto]" << error.what();
        co_return ServerResponse::error(500, QStringLiteral("Internal server error"));
    } catch (const nlohmann::json::exception &error) {
        // Handlers may read body members with nlohmann's throwing accessors without a try of their
        // own: a member of the wrong type ends here as a 400. The library's text goes to the
        // client, since it describes what the client sent.
        co_return ServerResponse::error(400,
                                        QStringLiteral("Unexpected value in the request: %1")
                                            .arg(QString::fromUtf8(error.what())));
    }
}

namespace {

// A finished answer, as a task, for the endpoints that never wait.
QCoro::Task<ServerResponse> ready(ServerResponse response)
{
    // The argument is evaluated before the task exists, so in ready(refresh(body)) the whole work
    // is done while route() runs and the task merely carries the result. An exception then comes
    // out of route() itself, still within the try in handle().
    co_return response;
}

} // namespace

// Accepts HEAD as well as GET, so it gives the same result whether or not handle() has already
// rewritten the method. It uses no member that reaches the database, and must stay that way to
// answer while the database is down.
std::optional<ServerResponse> Api::answerWithoutDatabase(const ServerRequest &request)
{
    const bool get = request.method == "GET" || request.method == "HEAD";
    if (get && request.path == QLatin1String("/healthz"))
        return ServerResponse::json(Json { { "status", "ok" } });
    return AdminWeb::answer(request);
}

// Plain functions, not coroutines: they pick the handler and give its task.
// (Answers are built outside coroutine bodies, where GCC 12 mishandles
// brace-initialised temporaries.)
QCoro::Task<ServerResponse> Api::route(const ServerRequest &request, Json &body)
{
    // Captures the provider id and the step: /api/auth/oauth/abc/return gives "abc" and "return".
    // Being static, the pattern is compiled once and shared by later requests.
    static const QRegularExpression oauthPath(
        QStringLiteral("^/api/auth/oauth/([A-Za-z0-9_-]{1,64})/(authorize|return|callback)$"));
    const QByteArray &method = request.method;
    const QString &path = request.path;

    // A body such as [] or 5 is valid JSON but has no members to look up. Refusing it here lets
    // the handlers treat the body as an object; an absent body already is one.
    if (hasBody(method) && !body.is_object())
        return ready(
            ServerResponse::error(400, QStringLiteral("The request body must be a JSON object")));

    if (auto answer = answerWithoutDatabase(request))
        return ready(*answer);
    // Admin paths leave before the bearer check further down, so nothing in this function has
    // established who is calling.
    if (AdminApi::handles(path))
        return m_admin->handle(request, body);
    if (method == "POST" && path == QLatin1String("/api/auth/login"))
        return login(request, body);
    if (method == "POST" && path == QLatin1String("/api/auth/register"))
        return registerAccount(request, body);
    if (method == "POST" && path == QLatin1String("/api/auth/register/oauth"))
        return registerWithOAuth(body);
    if (method == "POST" && path == QLatin1String("/api/auth/2fa/verify"))
        return ready(verifyTwoFactor(body));
    if (method == "POST" && path == QLatin1String("/api/auth/token/refresh"))
        return ready(refresh(body));
    if (method == "GET" && path == QLatin1String("/api/auth/providers")) {
        Json providers = Json::array();
        for (const auto &provider : m_company.oauthProviders())
            providers.push_back(Json { { "id", provider.id.toStdString() },
                                       { "name", provider.name.toStdString() } });
        return ready(
            ServerResponse::json(Json { { "success", true }, { "providers", providers } }));
    }
    if (method == "GET" && path == QLatin1String("/api/config/app-version")) {
        QString platform = request.query.queryItemValue(QStringLiteral("platform"));
        static const QRegularExpression platformName(QStringLiteral("^[a-z0-9]{1,20}$"));
        // A missing or malformed name falls back instead of failing: "windows" goes through as
        // given, "Windows" does not match because of its capital and is answered as macos.
        if (!platformName.match(platform).hasMatch())
            platform = QStringLiteral("macos");
        return ready(ServerResponse::json(
            Json { { "success", true }, { "data", m_company.latestVersion(platform) } }));
    }
    // The match is made for any method but used for GET alone; a POST to such a path goes on to
    // the token check.
    if (const auto match = oauthPath.match(path); method == "GET" && match.hasMatch()) {
        const QString provider = match.captured(1);
        const QString step = match.captured(2);
        if (step == QLatin1String("authorize"))
            return ready(oauthAuthorize(request, provider));
        if (step == QLatin1String("return"))
            return oauthReturn(request, provider);
        // The pattern admits three step names, so what is left here is "callback".
        return ready(oauthCallback(request, provider));
    }

    // From here on a valid access token is needed. An unknown path therefore answers 401 without
    // one and 404 with one.
    const auto caller = m_accounts.authenticate(bearerToken(request));
    if (!caller)
        return ready(ServerResponse::error(
            401, QStringLiteral("Your session has expired. Please sign in again.")));
    return routeSignedIn(request, body, *caller);
}

// The caller lives in route(), which has returned by the time a suspended task goes on. A
// coroutine started here must take it by value, as disableTwoFactor does; a plain function wrapped
// in ready() may use the reference. Request and body belong to handle() and last as long as the
// task.
QCoro::Task<ServerResponse> Api::routeSignedIn(const ServerRequest &request, Json &body,
                                               const Caller &caller)
{
    // The id is 36 characters of lower-case hex digits and dashes, so an upper-case id does not
    // match and ends in the 404. The second group is set only when the path ends in /reply.
    static const QRegularExpression ticketPath(
        QStringLiteral("^/api/support/tickets/([0-9a-f-]{36})(/reply)?$"));
    static const QRegularExpression productPath(QStringLiteral("^/api/products/([0-9a-f-]{36})$"));
    const QByteArray &method = request.method;
    const QString &path = request.path;

    if (method == "GET" && path == QLatin1String("/api/auth/me"))
        return ready(ServerResponse::json(Json { { "success", true },
                                                 { "user", caller.user.record() },
                                                 { "company", m_company.companyRecord() } }));
    if (method == "POST" && path == QLatin1String("/api/auth/logout")) {
        // Ends the token family of this sign-in; the account's other sign-ins go on.
        m_accounts.revokeFamily(caller.familyId);
        return ready(ServerResponse::json(Json { { "success", true } }));
    }
    if (method == "GET" && path == QLatin1String("/api/auth/consent"))
        return ready(consent(caller));
    if (method == "PUT" && path == QLatin1String("/api/auth/consent"))
        return ready(updateConsent(body, caller));
    if (method == "POST" && path == QLatin1String("/api/auth/2fa/setup"))
        return ready(startTwoFactorSetup(caller));
    if (method == "POST" && path == QLatin1String("/api/auth/2fa/enable"))
        return ready(enableTwoFactor(body, caller));
    if (method == "POST" && path == QLatin1String("/api/auth/2fa/disable"))
        return disableTwoFactor(request, body, caller);
    if (method == "POST" && path == QLatin1String("/api/auth/shopify/direct-exchange"))
        return shopifyExchange(body);
    if (method == "GET" && path == QLatin1String("/api/config/ai"))
        return ready(aiConfig());
    // Uses the raw bytes that handle() left in place for relay paths, so the provider gets the
    // request exactly as the program wrote it. The user id is what the relay counts its rate
    // under.
    if (const auto relayed = AiRelay::split(path); method == "POST" && relayed)
        return m_aiRelay->relay(relayed->first, relayed->second, request.body, caller.user.id);
    if (method == "GET" && path == QLatin1String("/api/config/fields"))
        return ready(
            ServerResponse::json(Json { { "success", true },
                                        { "data",
                                          Json { { "fieldSchema", m_company.fieldSchema() },
                                                 // With the schema, so the form that fills a price
                                                 // has its rules from the same answer.
                                                 { "priceRules", m_company.priceRules() } } } }));
    if (method == "GET" && path == QLatin1String("/api/config/crm/connection-info"))
        return ready(ServerResponse::json(
            Json { { "success", true }, { "data", m_company.crmConnectionInfo() } }));
    if (method == "POST" && path == QLatin1String("/api/products"))
        return createProduct(std::move(body), caller); // moved: it holds the pictures
    // The mere presence of a parameter picks the lookup, even when its value is empty. Values are
    // read fully decoded because a source address has reserved characters of its own, which the
    // default decoding may leave as percent codes.
    if (method == "GET" && path == QLatin1String("/api/products")) {
        // With a source address or a reference it is the duplicate lookup.
        if (request.query.hasQueryItem(QStringLiteral("source_url"))
            || request.query.hasQueryItem(QStringLiteral("reference")))
            return ready(findProducts(
                request.query.queryItemValue(QStringLiteral("source_url"), QUrl::FullyDecoded),
                request.query.queryItemValue(QStringLiteral("reference"), QUrl::FullyDecoded)));
        return ready(listProducts(request));
    }
    if (const auto match = productPath.match(path); method == "GET" && match.hasMatch())
        return ready(getProduct(match.captured(1)));
    if (method == "GET" && path == QLatin1String("/api/support/tickets"))
        return ready(listTickets(request, caller));
    if (method == "POST" && path == QLatin1String("/api/support/tickets"))
        return ready(createTicket(body, caller));
    if (const auto match = ticketPath.match(path); match.hasMatch()) {
        // GET goes with the bare ticket path and POST with /reply. The two other combinations fall
        // through to the 404.
        if (method == "GET" && !match.hasCaptured(2))
            return ready(getTicket(match.captured(1), caller));
        if (method == "POST" && match.hasCaptured(2))
            return ready(replyToTicket(match.captured(1), body, caller));
    }
    if (method == "POST" && path == QLatin1String("/api/feedback"))
        return ready(submitFeedback(body, caller));
    if (method == "POST" && path == QLatin1String("/api/analytics/track"))
        return ready(trackAnalytics(body, caller));
    if (method == "POST" && path == QLatin1String("/api/error-reports"))
        return ready(reportErrors(body, caller));
    // Asked last, after the fixed paths: when it gives no answer, the request ends in the 404
    // below.
    LearnedSources learned(m_db);
    if (std::optional<ServerResponse> answer
        = answerLearnedSources(learned, request, body, caller.user.email))
        return ready(std::move(*answer));
    return ready(ServerResponse::error(404, QStringLiteral("Not found")));
}

// Asks for the provider list with false, where the relay passes true because it goes on to read
// the apiKey. Erasing a member that is absent does nothing, so a provider without a baseUrl is
// fine.
ServerResponse Api::aiConfig()
{
    // Where the services are reached is the server's business too: the
    // program sends everything to the relay.
    Json providers = m_company.aiProviders(false);
    for (Json &provider : providers)
        provider.erase("baseUrl");
    return ServerResponse::json(Json { { "success", true },
                                       { "data",
                                         Json { { "enabled", m_company.aiEnabled() },
                                                { "relay", true },
                                                { "providers", providers } } } });
}

// --- Sign-in ------------------------------------------------------------------

ServerResponse Api::signInAnswer(const User &user, int status)
{
    // The one place here where a completed sign-in becomes tokens, so whatever can refuse it has
    // to be checked before the call. Without a family id, issueTokens starts a new family, which
    // makes this sign-in revocable by itself.
    m_accounts.touchLastLogin(user.id);
    const TokenPair tokens = m_accounts.issueTokens(user.id);
    // Read again after touchLastLogin so the answer shows the account as it is now stored; if the
    // row has gone meanwhile, the record passed in is used.
    const User current = m_accounts.userById(user.id).value_or(user);
    return ServerResponse::json(Json { { "success", true },
                                       { "accessToken", tokens.accessToken.toStdString() },
                                       { "refreshToken", tokens.refreshToken.toStdString() },
                                       { "user", current.record() },
                                       { "company", m_company.companyRecord() } },
                                status);
}

// With a second factor the password earns no access or refresh token, just a pending token bound
// to the user id. The client shows it again with the code at /api/auth/2fa/verify.
ServerResponse Api::secondFactorOrSignIn(const User &user)
{
    if (!user.totpEnabled)
        return signInAnswer(user);
    const QString temp = m_accounts.createPending(QStringLiteral("2fa"), user.id, QString());
    return ServerResponse::json(Json { { "success", true },
                                       { "requiresTwoFactor", true },
                                       { "tempToken", temp.toStdString() },
                                       { "method", "authenticator" } });
}

QCoro::Task<ServerResponse> Api::login(const ServerRequest &request, const Json &body)
{
    SignInCheck check
        = co_await checkPassword(request, text(body, "email"), text(body, "password"));
    // A check holds either a refusal or a user, so the refusal must be tested before the user is
    // read.
    if (check.refusal)
        co_return *check.refusal;
    co_return secondFactorOrSignIn(check.user);
}

// Email and password come by value because the coroutine still needs them after it has waited for
// the hasher. The cheap refusals come first, then the throttles, and the expensive hash last.
QCoro::Task<SignInCheck> Api::checkPassword(const ServerRequest &request, QString email,
                                            QString password)
{
    // Registration trims and lower-cases in the same way, so each spelling finds the same account
    // and counts under the same throttle keys. The password is left as typed, spaces included.
    email = email.trimmed().toLower();
    if (email.isEmpty() || password.isEmpty())
        co_return SignInCheck::refused(
            ServerResponse::error(400, QStringLiteral("Email and password are required.")));
    // No account has such an address; refused before it reaches the
    // throttle's keys (an index cannot hold texts of any length).
    if (password.size() > maximumPasswordLength || email.size() > maximumEmailLength)
        co_return SignInCheck::refused(
            ServerResponse::error(401, QStringLiteral("Invalid email or password.")));

    const PasswordAttempt attempt = passwordAttempt(email, request);
    // Asked before hashing, so an attempt refused here costs no hash; it is not counted as another
    // failure either.
    if (const qint64 wait = passwordWait(attempt); wait > 0)
        co_return SignInCheck::refused(tooManyAttempts(wait));

    const std::optional<User> user = m_accounts.userByEmail(email);
    // An unknown address and an account without a password both get the dummy hash, so the
    // verification below runs in all cases.
    const QString stored = user && !user->passwordHash.isEmpty() ? user->passwordHash : m_dummyHash;
    const bool matches = co_await m_hasher.verify(stored, password);
    // The first two conditions are repeated because a match against the dummy hash must not sign
    // anybody in. The three cases share one count and one message, so the answer does not tell
    // which it was.
    if (!user || user->passwordHash.isEmpty() || !matches) {
        Metrics::instance().countSignInFailure();
        recordWrongPassword(attempt);
        co_return SignInCheck::refused(
            ServerResponse::error(401, QStringLiteral("Invalid email or password.")));
    }
    // Said only after the right password: with a wrong one, a disabled account answers like any
    // other. It also comes before the throttle is cleared.
    if (user->disabled)
        co_return SignInCheck::refused(
            ServerResponse::error(403,
                                  QStringLiteral("This account is disabled. Please contact "
                                                 "your administrator.")));
    // Only this client's count: the account-wide one keeps counting what
    // others tried, and the second factor's failures stand.
    m_pairThrottle.clear(attempt.pair);
    // The account may have changed while the hash was checked.
    const std::optional<User> current = m_accounts.userById(user->id);
    // An account deleted in the meantime is answered like a wrong password. Otherwise the fresh
    // record goes on, so a second factor switched on during the wait is still asked for.
    if (!current)
        co_return SignInCheck::refused(
            ServerResponse::error(401, QStringLiteral("Invalid email or password.")));
    co_return SignInCheck::passed(*current);
}

// The forwarded header goes in with the peer and the configured proxies instead of being believed
// as it stands, since a client can write that header itself. Password attempts and confirmation
// mails both count clients by this key.
QString Api::clientKey(const ServerRequest &request) const
{
    return limitedAddress(clientAddress(request.peer, request.header("x-forwarded-for"),
                                        m_options.trustedProxies))
        .toString();
}

// Three keys for three patterns: the pair for one client trying one account, the account for tries
// on it from many clients, and the address for one client going through many accounts.
Api::PasswordAttempt Api::passwordAttempt(const QString &email, const ServerRequest &request) const
{
    const QString address = clientKey(request);
    return PasswordAttempt { email, address, email + QLatin1Char(' ') + address };
}

qint64 Api::passwordWait(const PasswordAttempt &attempt)
{
    // All three locks must have run out, so the longest counts: waits of 0, 30 and 120 seconds
    // give 120.
    return std::max({ m_pairThrottle.waitSeconds(attempt.pair),
                      m_accountThrottle.waitSeconds(attempt.account),
                      m_addressThrottle.waitSeconds(attempt.address) });
}

// Both callers return before this when passwordWait refuses, so trying again during a lock does
// not lengthen it.
void Api::recordWrongPassword(const PasswordAttempt &attempt)
{
    m_pairThrottle.recordFailure(attempt.pair);
    m_accountThrottle.recordFailure(attempt.account);
    m_addressThrottle.recordFailure(attempt.address);
}

// Decides whether an address may register and with which role; vouched means a sign-in provider
// has confirmed the address. The order of the checks is the rule itself, and the first that
// applies wins. It reads without spending an invitation, so it can be asked again. Callers must
// look at the refusal, then at confirmByMail, before using the role.
Api::Admission Api::admission(const QString &email, const QString &code, bool vouched)
{
    // Comes before the code and the policy, so an empty server can be set up under any policy and
    // without an invitation.
    if (m_accounts.userCount() == 0)
        return { std::nullopt, QStringLiteral("admin") }; // the first account runs the server
    // A code that was typed decides alone. A wrong one is refused even under the open policy;
    // otherwise a typing mistake would quietly turn an invited role into plain "user".
    if (!code.trimmed().isEmpty()) {
        if (const auto role = m_accounts.invitationRole(email, code))
            return { std::nullopt, *role };
        return { invitationNeeded(
                     QStringLiteral("This invitation code is not valid for this address, or it "
                                    "has expired or been used. Please check it, or ask for a new "
                                    "one.")),
                 {} };
    }
    if (vouched) {
        // Looked up before the policy so that the role of the invitation wins over the "user" the
        // policy would give.
        if (const auto role = m_accounts.invitationRole(email))
            return { std::nullopt, *role };
    }
    // Takes what follows the first @ and compares it exactly: with "shop.example" in the list, an
    // address at mail.shop.example does not belong to it.
    const bool companyDomain = m_company.registrationPolicy() == RegistrationPolicy::Domains
        && m_company.registrationDomains().contains(email.section(QLatin1Char('@'), 1));
    // A mailed code proves the address as well as a provider does.
    if (companyDomain && !vouched && m_mail->isConfigured())
        return { std::nullopt, QStringLiteral("user"), true };
    // An address someone was invited with is theirs to register, whatever
    // the policy says for others.
    if (!vouched && m_accounts.invitationRole(email))
        return { invitationOnly(), {} };
    switch (m_company.registrationPolicy()) {
    case RegistrationPolicy::Open:
        return { std::nullopt, QStringLiteral("user") };
    case RegistrationPolicy::Domains:
        if (companyDomain && vouched)
            return { std::nullopt, QStringLiteral("user") };
        // Reached when no mail relay is configured; with one, the check further up has already
        // chosen the mailed code.
        if (companyDomain)
            return { invitationNeeded(QStringLiteral(
                         "Please register with the company's sign-in provider, which confirms "
                         "your address, or enter an invitation code from your administrator.")),
                     {} };
        return { invitationNeeded(QStringLiteral(
                     "Registration is limited to the company's e-mail domains. Please enter an "
                     "invitation code, or ask your administrator for one.")),
                 {} };
    // Shares the last return, which also covers a policy value that none of the cases names.
    case RegistrationPolicy::Invitation:
        break;
    }
    return { invitationOnly(), {} };
}

ServerResponse Api::mailConfirmationCode(const ServerRequest &request, const QString &email)
{
    // Addresses and clients are counted in the same throttle. The prefix keeps them apart: it
    // contains a space, which an address accepted by plausibleEmail cannot.
    const QString addressKey = QStringLiteral("from ") + clientKey(request);
    if (const qint64 wait
        = std::max(m_mailThrottle.waitSeconds(email), m_mailThrottle.waitSeconds(addressKey));
        wait > 0)
        return tooManyAttempts(wait);
    // Here the throttle limits how often mail is asked for, so each request counts as a "failure".
    // Counting comes before the account lookup, so known and unknown addresses run into the limit
    // alike.
    m_mailThrottle.recordFailure(email);
    m_mailThrottle.recordFailure(addressKey);
    // An address with an account gets the same answer and no mail.
    if (!m_accounts.userByEmail(email)) {
        // The confirmation code is an ordinary invitation with the role "user", so the second
        // registration request goes through the code branch of admission() and needs no handling
        // of its own.
        const Accounts::Invitation code = m_accounts.createInvitation(
            email, QStringLiteral("user"), m_options.confirmationLifetime);
        // Whole minutes, rounded down: 600 seconds read as 10, 90 seconds as 1.
        const qint64 minutes = qint64(m_options.confirmationLifetime.count()) / 60;
        m_mail->send(email, QStringLiteral("Your Marbleweft confirmation code"),
                     QStringLiteral("Your code to finish registering %1 with Marbleweft:\n\n"
                                    "    %2\n\n"
                                    "Enter it as the invitation code. It is good for %3 "
                                    "minutes. If you did not ask for it, ignore this mail.\n")
                         .arg(email, code.code)
                         .arg(minutes));
    }
    // Nothing of the registration is kept at this point. The client sends it all again, password
    // included, with the code added.
    return invitationNeeded(
        QStringLiteral("We sent a confirmation code to %1. Please enter it as the invitation code.")
            .arg(email));
}

QCoro::Task<ServerResponse> Api::registerAccount(const ServerRequest &request, const Json &body)
{
    const QString email = text(body, "email").trimmed().toLower();
    const QString password = text(body, "password");
    const QString name = text(body, "name").trimmed();
    const QString code = text(body, "invitationCode");
    // The contains() test is needed: on a const Json, operator[] must not be used with a missing
    // key. A missing consent becomes null and is refused just below as not being an object.
    const Json consent = body.is_object() && body.contains("consent") ? body["consent"] : Json();
    if (email.isEmpty() || password.isEmpty() || !consent.is_object())
        co_return ServerResponse::error(
            400, QStringLiteral("Email, password and consent are required."));
    if (!plausibleEmail(email))
        co_return ServerResponse::error(422, QStringLiteral("Please enter a valid email address."));
    if (password.size() < minimumPasswordLength || password.size() > maximumPasswordLength)
        co_return ServerResponse::error(
            422,
            QStringLiteral("The password must have at least %1 characters.")
                .arg(minimumPasswordLength));
    if (name.size() > maximumNameLength)
        co_return ServerResponse::error(422, QStringLiteral("The name is too long."));
    // Whether the address may register comes before whether it has an
    // account: a refusal must not tell.
    Admission admitted = admission(email, code, false);
    if (admitted.refusal)
        co_return *admitted.refusal;
    // The address is allowed but not yet proved, so no account is made in this request.
    if (admitted.confirmByMail)
        co_return mailConfirmationCode(request, email);
    // By now the address may register, so the 409 reaches only someone who was admitted. It also
    // saves hashing a password for nothing.
    if (m_accounts.userByEmail(email))
        co_return ServerResponse::error(409, QStringLiteral("This email is already registered."));

    // Hashed before the transaction opens: it takes time and suspends the coroutine, which the
    // plain function given to transaction() could not do.
    const QString hash = co_await m_hasher.hash(password);
    // Checked again after hashing: another registration may have come first.
    try {
        const User user = m_db.transaction([&] {
            // The invitation may have expired or been used while the hash was made, or another
            // account may have come first. The role is taken from this second answer, not from the
            // one above.
            const Admission final = admission(email, code, false);
            if (final.refusal || final.confirmByMail)
                throw std::invalid_argument(
                    "Registration is by invitation only. Please ask your administrator.");
            // Only a literal true counts as consent; a missing or odd value is stored as no.
            // createUser throws when the address was taken meanwhile, which leads to the catch
            // below. An empty name is replaced by the address.
            User created
                = m_accounts.createUser(email, name.isEmpty() ? email : name, hash, final.role,
                                        JsonMembers::isTrue(consent, "analytics"),
                                        JsonMembers::isTrue(consent, "marketing"), true);
            // In the same transaction as the account, so a code cannot stay usable once its
            // account exists.
            m_accounts.useInvitations(email);
            return created;
        });
        qCInfo(serverLog) << "[accounts] registered a" << user.role;
        co_return signInAnswer(user, 201);
    } catch (const std::invalid_argument &error) {
        const QString message = QString::fromUtf8(error.what());
        // Both failures arrive as std::invalid_argument and are told apart by their text: one that
        // begins with "This email" becomes 409, any other 403. Rewording the message thrown by
        // createUser would change the status.
        co_return ServerResponse::error(message.startsWith(QLatin1String("This email")) ? 409 : 403,
                                        message);
    }
}

ServerResponse Api::verifyTwoFactor(const Json &body)
{
    const SignInCheck check = checkSecondFactor(text(body, "tempToken"), text(body, "code"));
    if (check.refusal)
        return *check.refusal;
    return signInAnswer(check.user);
}

SignInCheck Api::checkSecondFactor(const QString &temp, const QString &code)
{
    // One answer for an unknown token, a used-up one and an account that no longer qualifies, so
    // the client simply starts over with the password.
    const ServerResponse expired = ServerResponse::error(
        401, QStringLiteral("The sign-in has expired. Please sign in again."));
    const auto pending = m_accounts.pending(QStringLiteral("2fa"), temp);
    if (!pending || pending->attempts >= twoFactorAttempts) {
        if (pending)
            m_accounts.removePending(temp);
        return SignInCheck::refused(expired);
    }
    const auto user = m_accounts.userById(pending->userId);
    // The account is read again because it may have changed since the password step. The token is
    // dropped, as it can no longer lead to a sign-in.
    if (!user || user->disabled || !user->totpEnabled) {
        m_accounts.removePending(temp);
        return SignInCheck::refused(expired);
    }
    // Counted per account: every correct password hands out a new
    // temporary token, so its own few tries alone do not bound the guesses.
    if (const qint64 wait = m_secondFactorThrottle.waitSeconds(user->id); wait > 0)
        return SignInCheck::refused(tooManyAttempts(wait));
    // The reverse of startTwoFactorSetup, which stores the secret as base64 text and seals that.
    const QByteArray secret = QByteArray::fromBase64(m_box.open(user->totpSecret).toLatin1());
    // Gives the time step the code belongs to rather than a plain yes, because the step is what
    // gets spent.
    const auto step = Totp::matchingStep(secret, code, QDateTime::currentSecsSinceEpoch());
    // A step is spent only after a match, so a wrong code uses up nothing. A right code shown a
    // second time fails here and counts as a wrong one, against both the token and the account.
    if (!step || !m_accounts.spendTotpStep(user->id, *step)) {
        m_accounts.countPendingAttempt(temp);
        m_secondFactorThrottle.recordFailure(user->id);
        return SignInCheck::refused(ServerResponse::error(400, QStringLiteral("Invalid code")));
    }
    // Reached once the code has been accepted: the account's count starts afresh and the token
    // goes, so it serves a single sign-in.
    m_secondFactorThrottle.clear(user->id);
    m_accounts.removePending(temp);
    return SignInCheck::passed(*user);
}

ServerResponse Api::refresh(const Json &body)
{
    const QString token = text(body, "refreshToken");
    if (token.isEmpty())
        return ServerResponse::error(400, QStringLiteral("A refresh token is required."));
    // Holds tokens only when the outcome is Renewed; the other cases must not read it.
    TokenPair renewed;
    switch (m_accounts.refresh(token, renewed)) {
    case Accounts::RefreshOutcome::Renewed:
        return ServerResponse::json(
            Json { { "success", true },
                   { "accessToken", renewed.accessToken.toStdString() },
                   { "refreshToken", renewed.refreshToken.toStdString() } });
    // The client gets the same text as for the outcomes below. The difference is for the log,
    // since a reused token suggests that someone holds a copy.
    case Accounts::RefreshOutcome::Reused:
        qCWarning(serverLog)
            << "[accounts] a spent refresh token was shown again; its sign-in was ended";
        return ServerResponse::error(
            401, QStringLiteral("Your session has ended. Please sign in again."));
    // Named instead of left to a default, so a compiler that checks switches can point here when
    // an outcome is added.
    case Accounts::RefreshOutcome::Expired:
    case Accounts::RefreshOutcome::Revoked:
    case Accounts::RefreshOutcome::Unknown:
        break;
    }
    return ServerResponse::error(401,
                                 QStringLiteral("Your session has ended. Please sign in again."));
}

// --- Consent and two-factor set-up ---------------------------------------------------

ServerResponse Api::consent(const Caller &caller)
{
    // Whether the question must still be asked depends on consentGiven, not on the choices:
    // someone who declined both has answered and is not asked again. The technical part is fixed
    // and not stored with the user.
    const User &user = caller.user;
    return ServerResponse::json(
        Json { { "success", true },
               { "consentRequired", !user.consentGiven },
               { "consent",
                 Json { { "technical", Json { { "accepted", true } } },
                        { "analytics", Json { { "accepted", user.consentAnalytics } } },
                        { "marketing", Json { { "accepted", user.consentMarketing } } } } } });
}

ServerResponse Api::updateConsent(const Json &body, const Caller &caller)
{
    // value() gives null for a missing member, so missing, "true" as text and 1 are all refused.
    // Both choices must come together, as they are stored together; after this test the two reads
    // below cannot throw.
    if (!body.is_object() || !body.value("analytics", Json()).is_boolean()
        || !body.value("marketing", Json()).is_boolean())
        return ServerResponse::error(
            400, QStringLiteral("analytics and marketing must be true or false."));
    m_accounts.setConsent(caller.user.id, body["analytics"].get<bool>(),
                          body["marketing"].get<bool>());
    return ServerResponse::json(Json { { "success", true } });
}

ServerResponse Api::startTwoFactorSetup(const Caller &caller)
{
    // Needed because the set-up stores its secret with the second factor off: without this test,
    // starting again would switch it off without asking for the password.
    if (caller.user.totpEnabled)
        return ServerResponse::error(409, QStringLiteral("Two-factor sign-in is already on."));
    const QByteArray secret = Totp::newSecret();
    // Saved as not enabled, so sign-in goes on without a code until enableTwoFactor has seen one
    // that works. Starting over replaces the secret, and an authenticator entry made from the
    // earlier one no longer fits.
    m_accounts.setTotp(caller.user.id, m_box.seal(QString::fromLatin1(secret.toBase64())), false);
    const QString issuer
        = m_company.setting(QStringLiteral("company.name")).value_or(QStringLiteral("Marbleweft"));
    // Both members carry the same secret, once to type in and once as a link for the
    // authenticator. The database holds just the sealed form.
    return ServerResponse::json(Json {
        { "success", true },
        { "secret", Totp::base32(secret).toStdString() },
        { "otpauthUrl", Totp::provisioningUri(secret, caller.user.email, issuer).toStdString() } });
}

ServerResponse Api::enableTwoFactor(const Json &body, const Caller &caller)
{
    if (caller.user.totpSecret.isEmpty())
        return ServerResponse::error(409, QStringLiteral("Start the two-factor set-up first."));
    const QByteArray secret = QByteArray::fromBase64(m_box.open(caller.user.totpSecret).toLatin1());
    const auto step
        = Totp::matchingStep(secret, text(body, "code"), QDateTime::currentSecsSinceEpoch());
    // The step is spent here too, so the code that turns the second factor on cannot also be used
    // to sign in: after step 100 the next sign-in needs a code of step 101 or later.
    if (!step || !m_accounts.spendTotpStep(caller.user.id, *step))
        return ServerResponse::error(400, QStringLiteral("Invalid code"));
    // Whoever signed in with the password alone (perhaps the reason for
    // turning the second factor on) is signed out; this sign-in stays.
    m_db.transaction([&] {
        // Writes back the very secret the code was checked against, so the second factor goes on
        // with that one even if another set-up replaced it in between. The transaction keeps this
        // and the ending of other sign-ins together.
        m_accounts.setTotp(caller.user.id, caller.user.totpSecret, true);
        m_accounts.revokeOthersFor(caller.user.id, caller.familyId);
    });
    return ServerResponse::json(Json { { "success", true } });
}

// Body and caller are copies because the coroutine waits for the hasher after routeSignedIn has
// returned. The password is asked for again although the caller is signed in.
QCoro::Task<ServerResponse> Api::disableTwoFactor(const ServerRequest &request, Json body,
                                                  Caller caller)
{
    const User user = caller.user;
    const QString given = text(body, "password");
    if (!user.passwordHash.isEmpty()) {
        // A stolen access token must not open a second way to guess the
        // password: these attempts count with the sign-in's.
        const PasswordAttempt attempt = passwordAttempt(user.email, request);
        if (const qint64 wait = passwordWait(attempt); wait > 0)
            co_return tooManyAttempts(wait);
        // An overlong password is not hashed, yet counts as a wrong one like any other.
        if (given.size() > maximumPasswordLength
            || !co_await m_hasher.verify(user.passwordHash, given)) {
            recordWrongPassword(attempt);
            // A 403 and not a 401, which the program takes as an expired token to renew.
            co_return ServerResponse::error(403, QStringLiteral("The password is not correct."));
        }
        m_pairThrottle.clear(attempt.pair);
    }
    // Removes the secret together with the flag, so turning the second factor on again needs a new
    // set-up: enableTwoFactor refuses while the secret is empty.
    m_accounts.setTotp(user.id, QString(), false);
    co_return ServerResponse::json(Json { { "success", true } });
}
