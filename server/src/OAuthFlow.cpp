// Sign-in through outside identity providers (OpenID Connect authorisation
// code with state and PKCE) and the Shopify code exchange. The server is the
// OAuth client: the program only sees the server's own one-use code.

#include "Api.h"
#include "Crypto.h"
#include "Database.h"
#include "ServerLog.h"
#include "common/BoundedJson.h"
#include "common/JsonMembers.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

// Covers the time the person spends at the provider, from the redirect in oauthAuthorize to the
// arrival in oauthReturn.
constexpr std::chrono::seconds oauthAttemptLifetime { std::chrono::minutes(10) };
// Covers the time between oauthCallback finding no account and registerWithOAuth creating one,
// while the person fills in the registration.
constexpr std::chrono::seconds oauthRegistrationLifetime { std::chrono::minutes(15) };
// In bytes: 1,048,576, the most readJson takes from one answer.
constexpr qsizetype maximumOutsideAnswer = 1024 * 1024;

// A missing value reads as an empty string, so callers need only isEmpty() and cannot tell absent
// from empty.
QString text(const Json &object, const char *key)
{
    return JsonMembers::text(object, key).value_or(QString());
}

// Like text(), but also takes whole numbers, for providers that send an id as a number: 12345
// becomes "12345". Fractions, booleans, null and nested values give an empty string.
QString field(const Json &object, const char *key)
{
    // The contains() test has to come first: operator[] on a const Json with a missing key is
    // undefined behaviour. The is_object() test also covers the null Json left by a failed call.
    if (!object.is_object() || !object.contains(key))
        return {};
    const Json &value = object[key];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    return {};
}

// Used by the two steps the browser itself visits, oauthAuthorize and oauthReturn, so the message
// is plain text for a person to read.
ServerResponse browserError(const QString &message)
{
    ServerResponse response;
    response.status = 400;
    response.contentType = "text/plain; charset=utf-8";
    response.body = message.toUtf8();
    return response;
}

// Starts from browserError and replaces its 400 with 429. Retry-After is given in seconds, the
// unit waitSeconds returns.
ServerResponse tooManySignInsBegun(qint64 seconds)
{
    ServerResponse response = browserError(
        QStringLiteral("Too many sign-ins were begun from your address. Please wait a moment."));
    response.status = 429;
    response.headers.append({ "Retry-After", QByteArray::number(seconds) });
    return response;
}

// What the provider told about the person, kept for the program's callback.
QString outcomeOfSignIn(const QString &providerId, const QString &clientState,
                        const QString &subject, const Json &info)
{
    // Only an address the provider says it verified may join an existing account.
    const bool emailVerified = JsonMembers::isTrue(info, "email_verified");
    // This object outlives the sign-in code when no account is found: oauthCallback stores it
    // again for registerWithOAuth, so the member names here must match what both of them read.
    Json profile = Json::object();
    profile["provider"] = providerId.toStdString();
    profile["providerId"] = subject.toStdString();
    profile["email"] = text(info, "email").trimmed().toLower().toStdString();
    profile["emailVerified"] = emailVerified;
    const QString name = text(info, "name");
    profile["name"] = (name.isEmpty() ? text(info, "email") : name).toStdString();
    // Optional members are left out when empty; text() reads them back as empty strings all the
    // same.
    if (!text(info, "given_name").isEmpty())
        profile["firstName"] = text(info, "given_name").toStdString();
    if (!text(info, "family_name").isEmpty())
        profile["lastName"] = text(info, "family_name").toStdString();
    if (!text(info, "picture").isEmpty())
        profile["avatar"] = text(info, "picture").toStdString();
    // provider and clientState stand beside the profile so that oauthCallback can check who
    // redeems the code before it uses the profile.
    Json outcome = Json::object();
    outcome["provider"] = providerId.toStdString();
    outcome["clientState"] = clientState.toStdString();
    outcome["profile"] = profile;
    return QString::fromStdString(outcome.dump());
}

} // namespace

// First step of the sign-in: stores the attempt and sends the browser to the provider. Two states
// are in play. The program's own is kept in the stored attempt and handed back at the end, while
// the provider sees only the server's, which is the key to that attempt.
ServerResponse Api::oauthAuthorize(const ServerRequest &request, const QString &providerId)
{
    const auto provider = m_company.oauthProvider(providerId);
    if (!provider)
        return browserError(QStringLiteral("This sign-in provider is not offered by the server."));
    const QString clientState
        = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The state goes into a stored row, so its length is bounded; an empty one would leave the
    // program unable to match the answer to its request.
    if (clientState.isEmpty() || clientState.size() > 256)
        return browserError(QStringLiteral("The sign-in request has no valid state."));
    // Each attempt is stored until it ends or expires: one client may keep
    // only so many going.
    const QString client = clientKey(request);
    if (const qint64 wait = m_oauthThrottle.waitSeconds(client); wait > 0)
        return tooManySignInsBegun(wait);
    // Counts every attempt begun, not only failed ones, despite the method's name. It stands after
    // the wait check, so a refused request adds nothing to the count.
    m_oauthThrottle.recordFailure(client);

    // The PKCE secret stays in the stored attempt; the browser and the provider's sign-in page get
    // only its challenge. oauthReturn sends the verifier itself with the code.
    const QString verifier = Crypto::randomToken();
    const Json attempt { { "provider", providerId.toStdString() },
                         { "clientState", clientState.toStdString() },
                         { "verifier", verifier.toStdString() } };
    // The user id is empty because nobody is known yet. The token returned doubles as the state
    // parameter, so finding it again in oauthReturn proves that this server began the attempt.
    const QString serverState
        = m_accounts.createPending(QStringLiteral("oauth-state"), QString(),
                                   QString::fromStdString(attempt.dump()), oauthAttemptLifetime);
    QUrl target(provider->authorizationUrl);
    // Starts from the query already in the configured address, so parameters an operator put there
    // are kept and not replaced by setQuery below.
    QUrlQuery query(target);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), provider->clientId);
    // oauthReturn must send the identical string with the code, as OAuth requires the two to
    // match; change both together. The leading slash makes resolved() replace any path in
    // publicUrl.
    query.addQueryItem(
        QStringLiteral("redirect_uri"),
        m_options.publicUrl
            .resolved(QUrl(QStringLiteral("/api/auth/oauth/%1/return").arg(providerId)))
            .toString());
    query.addQueryItem(QStringLiteral("scope"), provider->scopes);
    query.addQueryItem(QStringLiteral("state"), serverState);
    query.addQueryItem(QStringLiteral("code_challenge"), Crypto::pkceChallenge(verifier));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    target.setQuery(query);
    return ServerResponse::redirect(target.toEncoded());
}

// Second step: the provider sends the browser here. The code is exchanged for an access token, the
// token for the person's details, and these are stored under a new code for the program.
// providerId is taken by value so that it lives across the awaits; request is a reference and is
// read only before the first one.
QCoro::Task<ServerResponse> Api::oauthReturn(const ServerRequest &request, QString providerId)
{
    const QString serverState
        = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const auto pending = m_accounts.pending(QStringLiteral("oauth-state"), serverState);
    if (!pending)
        co_return browserError(
            QStringLiteral("This sign-in has expired. Please start again from the program."));
    // Removed before anything is exchanged, so a state works once even if a later step fails;
    // reloading the page gets the expired message.
    m_accounts.removePending(serverState);
    // The false argument turns exceptions off: text that cannot be parsed gives a discarded value
    // instead of a throw.
    const Json attempt = Json::parse(pending->payload.toStdString(), nullptr, false);
    // Ties the state to the provider it was made for, so an answer meant for one provider's return
    // path is not accepted on another's.
    if (text(attempt, "provider") != providerId)
        co_return browserError(QStringLiteral("This sign-in belongs to another provider."));
    const QString clientState = text(attempt, "clientState");

    // Unlike in oauthAuthorize, setQuery here replaces any query already in the callback address.
    auto backToProgram = [&](const QUrlQuery &query) {
        QUrl target = m_options.appCallbackUrl;
        target.setQuery(query);
        return ServerResponse::redirect(target.toEncoded());
    };
    const QString code = request.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const auto provider = m_company.oauthProvider(providerId);
    // A missing code usually means the person declined. That case, and a provider removed from the
    // settings meanwhile, go back to the program with its own state, so that it can stop waiting.
    if (code.isEmpty() || !provider) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
        query.addQueryItem(QStringLiteral("state"), clientState);
        co_return backToProgram(query);
    }

    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), code);
    form.addQueryItem(
        QStringLiteral("redirect_uri"),
        m_options.publicUrl
            .resolved(QUrl(QStringLiteral("/api/auth/oauth/%1/return").arg(providerId)))
            .toString());
    form.addQueryItem(QStringLiteral("client_id"), provider->clientId);
    form.addQueryItem(QStringLiteral("client_secret"), provider->clientSecret);
    // The provider hashes this and compares it with the challenge from oauthAuthorize, so a code
    // taken on its way is no use without the stored attempt.
    form.addQueryItem(QStringLiteral("code_verifier"), text(attempt, "verifier"));
    QString failure;
    // Arguments are named locals: GCC 12 mishandles temporaries in co_await
    // expressions.
    const QUrl tokenUrl(provider->tokenUrl);
    const QByteArray formBytes = form.query(QUrl::FullyEncoded).toUtf8();
    const Json tokens = co_await postForm(tokenUrl, formBytes, &failure);
    const QString accessToken = text(tokens, "access_token");
    Json info;
    // A failed token call yields no access token, so the second call is skipped and info stays
    // null. Both failures then meet in the one check on subject, with failure holding the reason.
    if (!accessToken.isEmpty()) {
        const QUrl userinfoUrl(provider->userinfoUrl);
        const QByteArray bearer = accessToken.toUtf8();
        info = co_await getJson(userinfoUrl, bearer, &failure);
    }
    // Read with field(), not text(), since some providers send the id as a number.
    const QString subject = field(info, "sub");
    if (subject.isEmpty()) {
        qCWarning(serverLog) << "[oauth] the provider" << providerId
                             << "gave no identity:" << failure;
        co_return browserError(
            QStringLiteral("The sign-in provider did not confirm who you are. Please try again."));
    }
    // The provider's access token is not stored; only the profile and the program's state are. No
    // lifetime is passed, so the default of createPending applies.
    const QString serverCode
        = m_accounts.createPending(QStringLiteral("oauth-code"), QString(),
                                   outcomeOfSignIn(providerId, clientState, subject, info));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("code"), serverCode);
    query.addQueryItem(QStringLiteral("state"), clientState);
    co_return backToProgram(query);
}

// Third step: the program redeems the code from oauthReturn. It ends in a sign-in for a known
// account or, for an unknown person, in a token for registerWithOAuth.
ServerResponse Api::oauthCallback(const ServerRequest &request, const QString &providerId)
{
    const QString code = request.query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString state = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const auto pending = m_accounts.pending(QStringLiteral("oauth-code"), code);
    if (!pending)
        return ServerResponse::error(400, QStringLiteral("Invalid authorization code"));
    const Json outcome = Json::parse(pending->payload.toStdString(), nullptr, false);
    // Checked before removal, so a call with the wrong provider or state does not use up the code
    // of the program that began the sign-in.
    if (text(outcome, "provider") != providerId || text(outcome, "clientState") != state)
        return ServerResponse::error(400, QStringLiteral("Invalid authorization code"));
    m_accounts.removePending(code);

    Json profile = outcome.value("profile", Json::object());
    const QString subject = text(profile, "providerId");
    const QString email = text(profile, "email");
    // The linked identity is tried first because the provider's id stays the same when the person
    // changes address. Only without a link does the address decide, and the link made then lets
    // the next sign-in take the first branch.
    std::optional<User> user;
    if (const auto linked = m_accounts.userIdForIdentity(providerId, subject))
        user = m_accounts.userById(*linked);
    // An existing account is joined only on an address the provider vouches for.
    if (!user && !email.isEmpty() && JsonMembers::isTrue(profile, "emailVerified")) {
        user = m_accounts.userByEmail(email);
        if (user)
            m_accounts.linkIdentity(providerId, subject, user->id);
    }
    // Reached also when the address belongs to an account but is not verified; registerWithOAuth
    // then refuses for the same reason.
    if (!user) {
        const QString verification = m_accounts.createPending(
            QStringLiteral("oauth-registration"), QString(), QString::fromStdString(profile.dump()),
            oauthRegistrationLifetime);
        // Erased only after the profile was stored above: the stored copy must keep the flag,
        // since registerWithOAuth tests it. The program merely gets a copy to show.
        profile.erase("emailVerified");
        return ServerResponse::json(
            Json { { "success", true },
                   { "requiresRegistration", true },
                   { "oauthProfile", profile },
                   { "oauthVerificationToken", verification.toStdString() } });
    }
    if (user->disabled)
        return ServerResponse::error(
            403, QStringLiteral("This account is disabled. Please contact your administrator."));
    // The provider's word replaces the password only, so the account goes through the second
    // factor step as in other sign-ins. The disabled check has to stand before this.
    return secondFactorOrSignIn(*user);
}

// Creates the account for a person oauthCallback did not know. The token is removed only after
// success, so a refusal, for example over the invitation code, leaves it usable for another try
// until it expires.
QCoro::Task<ServerResponse> Api::registerWithOAuth(const Json &body)
{
    const QString verification = text(body, "oauthVerificationToken");
    const auto pending = m_accounts.pending(QStringLiteral("oauth-registration"), verification);
    if (!pending)
        co_return ServerResponse::error(
            401, QStringLiteral("The sign-in with the provider has expired. Please start again."));
    if (!body.contains("consent") || !body["consent"].is_object())
        co_return ServerResponse::error(400, QStringLiteral("Consent is required."));
    // The identity is the one the provider confirmed to the server, not
    // whatever the request claims.
    const Json profile = Json::parse(pending->payload.toStdString(), nullptr, false);
    const QString email = text(profile, "email");
    const QString provider = text(profile, "provider");
    const QString subject = text(profile, "providerId");
    if (email.isEmpty())
        co_return ServerResponse::error(
            422, QStringLiteral("The provider did not share an email address."));
    // An address the provider does not vouch for could be anyone's.
    if (!JsonMembers::isTrue(profile, "emailVerified"))
        co_return ServerResponse::error(
            403,
            QStringLiteral("The sign-in provider has not confirmed your email address. Please "
                           "confirm it with the provider first, then try again."));
    const Admission admitted = admission(email, text(body, "invitationCode"), true);
    if (admitted.refusal)
        co_return *admitted.refusal;
    // Asked first to give a clear 409; the UNIQUE email column would otherwise make the insert
    // fail.
    if (m_accounts.userByEmail(email))
        co_return ServerResponse::error(409, QStringLiteral("This email is already registered."));
    const QString role = admitted.role;
    const Json &consent = body["consent"];
    // A name typed by the person wins over the provider's; one of blanks only counts as none. If
    // both are empty, the address serves as the name below.
    const QString name = text(body, "name").trimmed().isEmpty() ? text(profile, "name")
                                                                : text(body, "name").trimmed();
    // One transaction, because an account left without its linked identity would block a retry:
    // the address would already be taken and the answer 409.
    const User user = m_db.transaction([&] {
        User created
            = m_accounts.createUser(email, name.isEmpty() ? email : name.left(200), QString(), role,
                                    JsonMembers::isTrue(consent, "analytics"),
                                    JsonMembers::isTrue(consent, "marketing"), true);
        m_accounts.setProfile(created.id, text(profile, "firstName"), text(profile, "lastName"),
                              text(profile, "avatar"));
        // Must follow createUser, as oauth_identities.user_id references a row in users.
        m_accounts.linkIdentity(provider, subject, created.id);
        m_accounts.useInvitations(email);
        return created;
    });
    m_accounts.removePending(verification);
    co_return signInAnswer(user, 201);
}

// --- Shopify ---------------------------------------------------------------------------

namespace {

// For state=x, code=a, hmac=h and shop=s the signed text is "code=a&shop=s&state=x". The values
// are the decoded ones.
bool shopifyCallbackIsSigned(const QUrlQuery &callback, const QString &clientSecret)
{
    // Shopify signs its callback: HMAC-SHA256, with the app's secret, of
    // every other parameter as "key=value", sorted, joined by "&", in hex.
    QList<QPair<QString, QString>> items = callback.queryItems(QUrl::FullyDecoded);
    QString hmac;
    for (const auto &[key, value] : std::as_const(items)) {
        if (key == QLatin1String("hmac"))
            hmac = value;
    }
    // Without a signature there is nothing to compare, so the callback counts as unsigned.
    if (hmac.isEmpty())
        return false;
    // Only keys are compared; the stable sort keeps repeated keys in the order they arrived.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList pairs;
    for (const auto &[key, value] : std::as_const(items)) {
        if (key != QLatin1String("hmac"))
            pairs.append(key + u'=' + value);
    }
    const QByteArray expected
        = QMessageAuthenticationCode::hash(pairs.join(u'&').toUtf8(), clientSecret.toUtf8(),
                                           QCryptographicHash::Sha256)
              .toHex();
    // toHex() writes lower case, so the received value is lowered to match. The constant-time
    // comparison keeps the response time from telling how much of a guess was right.
    return Crypto::constantTimeEquals(expected, hmac.toLower().toLatin1());
}

} // namespace

// Trades the code of a signed Shopify callback for an access token. The checks run from cheap to
// costly, and the client secret leaves the server only after the domain and the signature have
// both passed.
QCoro::Task<ServerResponse> Api::shopifyExchange(const Json &body)
{
    static const QRegularExpression shopDomain(
        QStringLiteral("^[a-z0-9][a-z0-9-]{0,60}\\.myshopify\\.com$"));
    // The callback as the browser brought it back: code, shop, state,
    // timestamp, host and the hmac over them. Only a query Shopify signed
    // is exchanged, and only for a shop on Shopify's own domain.
    const QString callbackText = text(body, "callbackQuery");
    // Bounds the text before it is parsed, sorted and hashed.
    if (callbackText.isEmpty() || callbackText.size() > 4096)
        co_return ServerResponse::error(400, QStringLiteral("callbackQuery is required."));
    const QUrlQuery callback(callbackText);
    const QString code = callback.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString shop
        = callback.queryItemValue(QStringLiteral("shop"), QUrl::FullyDecoded).trimmed().toLower();
    if (code.isEmpty() || shop.isEmpty())
        co_return ServerResponse::error(400, QStringLiteral("code and shop are required."));
    // The shop becomes the host that receives the client secret, so the whole name must match. It
    // was trimmed and lower-cased first, so capitals do not matter; the part before the domain may
    // have 1 to 61 characters.
    if (!shopDomain.match(shop).hasMatch())
        co_return ServerResponse::error(400,
                                        QStringLiteral("The shop must be a myshopify.com domain."));
    const Json settings = m_company.crmSettings();
    const auto secret = m_company.shopifyClientSecret();
    if (text(settings, "type") != QLatin1String("shopify") || text(settings, "clientId").isEmpty()
        || !secret)
        co_return ServerResponse::error(409,
                                        QStringLiteral("Shopify is not configured on the server."));
    if (!shopifyCallbackIsSigned(callback, *secret)) {
        qCWarning(serverLog) << "[shopify] a callback without Shopify's signature was refused";
        // 400, not 401: the caller's own session is fine.
        co_return ServerResponse::error(
            400, QStringLiteral("The Shopify callback is not signed by Shopify."));
    }

    // Shops are reached at https://SHOP unless the operator (or a test) set
    // another base address for them.
    const QString base = text(settings, "shopifyBaseUrl");
    // With a base address set, the shop's name does not appear in the URL, and the leading slash
    // drops any path the base had.
    const QUrl url = base.isEmpty()
        ? QUrl(QStringLiteral("https://%1/admin/oauth/access_token").arg(shop))
        : QUrl(base).resolved(QUrl(QStringLiteral("/admin/oauth/access_token")));
    QString failure;
    Json exchange = Json::object();
    exchange["client_id"] = text(settings, "clientId").toStdString();
    exchange["client_secret"] = secret->toStdString();
    exchange["code"] = code.toStdString();
    const Json answer = co_await postJson(url, exchange, &failure);
    const QString accessToken = text(answer, "access_token");
    // An empty token stands for every failure: no connection, an HTTP error, or an answer without
    // the member. failure stays empty in the last case.
    if (accessToken.isEmpty()) {
        qCWarning(serverLog) << "[shopify] code exchange failed:" << failure;
        co_return ServerResponse::error(
            502, QStringLiteral("The shop did not accept the authorization code."));
    }
    Json result = Json::object();
    result["accessToken"] = accessToken.toStdString();
    result["shopDomain"] = shop.toStdString();
    // scope is present in the result even when the shop sent none, as null, whereas associatedUser
    // appears only if it was sent.
    result["scope"]
        = answer.contains("scope") && answer["scope"].is_string() ? answer["scope"] : Json();
    if (answer.contains("associated_user"))
        result["associatedUser"] = answer["associated_user"];
    co_return ServerResponse::json(result);
}

// --- Outbound calls ----------------------------------------------------------------------

namespace {

// Shared end of the three calls below. It returns a JSON object, or a null Json with the reason in
// *failure, which must therefore point to a string; on success *failure is left alone.
QCoro::Task<Json> readJson(QNetworkReply *reply, QString *failure)
{
    co_await reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP answer came, as with a failed connection. Qt also reports an error
    // for a 404, but that has a status and is described below as "HTTP 404".
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        *failure = reply->errorString();
        co_return Json();
    }
    // A longer answer is cut at the limit, which as a rule leaves an incomplete object that fails
    // to parse.
    const QByteArray bytes = reply->read(maximumOutsideAnswer);
    if (status < 200 || status > 299) {
        *failure = QStringLiteral("HTTP %1").arg(status);
        co_return Json();
    }
    // An identity provider's answer is bounded like every outside answer.
    Json value = BoundedJson::parse(bytes);
    // Arrays and bare values are refused too, so callers can look up members in whatever comes
    // back without a failure.
    if (value.is_discarded() || !value.is_object()) {
        *failure = QStringLiteral("the answer is not a JSON object");
        co_return Json();
    }
    co_return value;
}

} // namespace

QCoro::Task<Json> Api::postForm(const QUrl &url, const QByteArray &form, QString *failure)
{
    QNetworkRequest request(url);
    // The int overload counts in milliseconds. Qt aborts the transfer when no data moves for that
    // long, which ends the await in readJson.
    request.setTransferTimeout(int(m_options.outboundTimeout.count()));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Some providers answer a token request as form text unless JSON is asked for, and readJson
    // would refuse that.
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = m_network->post(request, form);
    co_return co_await readJson(reply, failure);
}

QCoro::Task<Json> Api::postJson(const QUrl &url, const Json &body, QString *failure)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_options.outboundTimeout.count()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    // A named local for the same reason as in oauthReturn.
    const QByteArray bytes = QByteArray::fromStdString(body.dump());
    QNetworkReply *reply = m_network->post(request, bytes);
    co_return co_await readJson(reply, failure);
}

// The token travels in the Authorization header, not in the URL, where it could end up in logs.
QCoro::Task<Json> Api::getJson(const QUrl &url, const QByteArray &bearer, QString *failure)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_options.outboundTimeout.count()));
    request.setRawHeader("Authorization", "Bearer " + bearer);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = m_network->get(request);
    co_return co_await readJson(reply, failure);
}
