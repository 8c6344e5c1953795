/*
 * Turns calls on the backend service into HTTP requests and JSON answers, and looks after the
 * tokens those requests depend on. Apart from the token renewal, an operation builds an ApiRequest
 * and passes it to one of three send helpers, which differ in how strictly they treat the answer.
 * Sign-ins and registrations go on to storeSignIn and saveTokens, which update memory first and
 * then the secure store. m_keepSignIn decides whether the store is written at all, so it has to be
 * set before the tokens are saved. m_tokenSession counts token replacements, which lets a
 * suspended renewal notice that its tokens are no longer current.
 */
#include "backend/BackendApiClient.h"

#include "backend/AuthInterceptor.h"
#include "backend/BackendLog.h"
#include "backend/ErrorMessages.h"
#include "backend/PathSegment.h"
#include "common/JsonMembers.h"
#include "storage/PlatformStorage.h"
#include "storage/SecureStorage.h"
#include "storage/StorageKeys.h"

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// Shared by tickets, feedback and analytics, so the three report the same "source".
const QString sourceDesktop = QStringLiteral("desktop");

// nlohmann::json has no conversion from QString and expects strings in UTF-8, which is what
// toStdString gives.
Json text(const QString &value)
{
    return value.toStdString();
}

// An answer that lacks what the operation needs. The response is left out
// on purpose: a success body's "message" is no explanation of the failure.
ApiError malformed(const ApiRequest &request, const char *what)
{
    // Method and path lead the message, for example "POST /api/auth/login: sign-in answer without
    // text tokens".
    return ApiError(ApiErrorKind::BadResponse, request, std::nullopt,
                    QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path
                        + QStringLiteral(": ") + QString::fromLatin1(what));
}

// Without `body` the request keeps an empty optional, which is different from a JSON null. Values
// placed in `path` must already be encoded by the caller; query items are added to the returned
// request afterwards.
ApiRequest makeRequest(const char *method, QString path, std::optional<Json> body = std::nullopt)
{
    ApiRequest request;
    request.method = method;
    request.path = std::move(path);
    request.body = std::move(body);
    return request;
}

// Enveloped configuration answers: {"success": ..., "data": {...}} gives the
// inner object; a body that is not an object gives an empty object.
Json unwrapResponse(const Json &body, const ApiRequest &request)
{
    // Tested first because the return type promises an object: a list or null becomes {} here
    // instead of reaching the caller.
    if (!body.is_object())
        return Json::object();
    // Both members are required before the body counts as an envelope. {"success": true, "data":
    // {"a": 1}} gives {"a": 1}, while {"data": {"a": 1}} without "success" comes back whole. The
    // test also protects the lookup below, since operator[] on a const object needs the key to
    // exist.
    if (body.contains("data") && body.contains("success")) {
        const Json &data = body["data"];
        if (!data.is_object())
            throw malformed(request, "\"data\" is not an object");
        // Returned as a copy, so the result doesn't refer to `body`, which is a temporary in
        // sendForUnwrapped.
        return data;
    }
    return body;
}

} // namespace

// Gives the "consent" member of both registration requests. updateConsent doesn't use it: it sends
// only the two choices that can change.
Json ConsentRecord::toJson() const
{
    return Json { { "technical", technical },
                  { "analytics", analytics },
                  { "marketing", marketing } };
}

// m_baseUrl is declared before the two clients and so is initialised first. They must be built
// from the member, because the parameter has been moved from by then.
BackendApiClient::BackendApiClient(QUrl baseUrl, std::unique_ptr<SecureStore> store,
                                   QNetworkAccessManager *manager)
    : m_baseUrl(std::move(baseUrl))
    , m_storage(
          std::make_unique<SecureStorage>(store ? std::move(store) : PlatformStorage::create()))
    , m_client(std::make_unique<ApiClient>(m_baseUrl, manager))
    , m_refreshClient(std::make_unique<ApiClient>(m_baseUrl, manager))
{
    // Set here for both clients, so that no request can leave before the limits are in place.
    setTimeouts(defaultConnectTimeout, defaultReceiveTimeout);
    // Only the main client gets the interceptor. The renewal runs on m_refreshClient, so a 401
    // that answers it ends the renewal instead of asking for another one. The interceptor keeps a
    // reference to this object, which is why the class must stay impossible to copy or move.
    m_client->addInterceptor(std::make_unique<AuthInterceptor>(*this));
}

// Defined here because the header only forward-declares SecureStorage, and unique_ptr needs the
// complete type to delete it.
BackendApiClient::~BackendApiClient() = default;

void BackendApiClient::setTimeouts(std::chrono::milliseconds connect,
                                   std::chrono::milliseconds receive)
{
    m_client->setConnectTimeout(connect);
    m_client->setReceiveTimeout(receive);
    // Every failed request waits while a renewal runs, so the renewal gets
    // the same limits: a silent server must not hold them all forever.
    m_refreshClient->setConnectTimeout(connect);
    m_refreshClient->setReceiveTimeout(receive);
}

// --- Sending -------------------------------------------------------------

QCoro::Task<Json> BackendApiClient::sendForObject(ApiRequest request)
{
    // Passed without std::move, because `request` is still needed for the error text below.
    const ApiResponse response = co_await m_client->send(request);
    Json body = response.json();
    if (!body.is_object())
        throw malformed(request, "answer is not a JSON object");
    co_return body;
}

// For configuration answers, with or without an envelope. A body that isn't an object counts as
// empty here, whereas sendForObject throws on it.
QCoro::Task<Json> BackendApiClient::sendForUnwrapped(ApiRequest request)
{
    const ApiResponse response = co_await m_client->send(request);
    co_return unwrapResponse(response.json(), request);
}

// For operations whose success doesn't depend on the content of the answer: a body such as null or
// [1] gives {} instead of an error. A failed request still throws.
QCoro::Task<Json> BackendApiClient::sendIgnoringBody(ApiRequest request)
{
    const ApiResponse response = co_await m_client->send(std::move(request));
    Json body = response.json();
    co_return body.is_object() ? body : Json::object();
}

// Set m_keepSignIn before calling this, since saveTokens reads it. `response` and `request` are
// references held across suspensions, so the caller must keep both alive until this finishes; the
// callers here await it at once with their own locals.
QCoro::Task<> BackendApiClient::storeSignIn(const Json &response, const ApiRequest &request,
                                            bool withIdentity, std::optional<QString> fallbackEmail)
{
    // Both tokens are checked before anything is saved, so an incomplete answer throws and leaves
    // the tokens already held as they were.
    const auto access = JsonMembers::text(response, "accessToken");
    const auto refresh = JsonMembers::text(response, "refreshToken");
    if (!access || !refresh)
        throw malformed(request, "sign-in answer without text tokens");
    if (!withIdentity) {
        co_await saveTokens(*access, *refresh);
        co_return;
    }
    // Looked up only if present, because operator[] on a const object needs an existing key.
    const Json user = response.contains("user") ? response["user"] : Json();
    // The service's own e-mail wins. The fallback is the address the user signed in or registered
    // with; handleOAuthCallback and verify2FA have none to give, so there the e-mail can stay
    // absent.
    std::optional<QString> email = JsonMembers::text(user, "email");
    if (!email)
        email = fallbackEmail;
    // The four identity arguments share one type, so the compiler won't notice a swap. The order
    // is e-mail, name, role, id, which differs from the member order of StoredUserInfo.
    co_await saveTokens(*access, *refresh, email, JsonMembers::text(user, "name"),
                        JsonMembers::text(user, "role"), JsonMembers::text(user, "id"));
}

// --- Accounts -------------------------------------------------------------

QCoro::Task<Json> BackendApiClient::login(QString email, QString password, bool rememberMe)
{
    // "rememberMe" is added only when it is true; otherwise the member is missing rather than
    // false.
    Json body { { "email", text(email) }, { "password", text(password) } };
    if (rememberMe)
        body["rememberMe"] = true;
    const ApiRequest request
        = makeRequest("POST", QStringLiteral("/api/auth/login"), std::move(body));
    // m_keepSignIn changes only after this succeeds, so a rejected password leaves the current
    // setting alone.
    Json response = co_await sendForObject(request);
    // Holds for the second factor's answer too, which stores the tokens.
    m_keepSignIn = rememberMe;
    if (JsonMembers::isTrue(response, "requiresTwoFactor"))
        co_return response;

    co_await storeSignIn(response, request, true, email);
    if (rememberMe) {
        // The e-mail is written before the flag, so if this write throws, the flag isn't newly set
        // without an address to go with it. getRememberedEmail accepts exactly the text "true".
        co_await m_storage->writeSecureData(SecureKeys::rememberEmail, email);
        co_await m_storage->writeSecureData(SecureKeys::rememberMeEnabled, QStringLiteral("true"));
    } else {
        co_await clearRememberedCredentials();
    }
    co_return response;
}

QCoro::Task<Json> BackendApiClient::registerAccount(ConsentRecord consent, QString email,
                                                    QString name, QString password,
                                                    QString invitationCode)
{
    Json body { { "email", text(email) },
                { "password", text(password) },
                { "name", text(name) },
                { "consent", consent.toJson() } };
    // Blanks around the code are dropped: "  AB12 " is sent as "AB12", and a code of blanks alone
    // is not sent.
    if (!invitationCode.trimmed().isEmpty())
        body["invitationCode"] = text(invitationCode.trimmed());
    const ApiRequest request
        = makeRequest("POST", QStringLiteral("/api/auth/register"), std::move(body));
    Json response = co_await sendForObject(request);
    // A registration offers no choice about being remembered, so it is kept. Without this line, a
    // false left by an earlier run-only login would keep the new account's tokens out of the
    // store.
    m_keepSignIn = true;
    co_await storeSignIn(response, request, true, email);
    co_return response;
}

QCoro::Task<Json> BackendApiClient::registerWithOAuth(OAuthRegistration registration)
{
    Json body { { "provider", text(registration.provider) },
                { "providerId", text(registration.providerId) },
                { "email", text(registration.email) },
                { "name", text(registration.name) } };
    if (registration.firstName)
        body["firstName"] = text(*registration.firstName);
    if (registration.lastName)
        body["lastName"] = text(*registration.lastName);
    if (registration.avatar)
        body["avatar"] = text(*registration.avatar);
    body["consent"] = registration.consent.toJson();
    body["oauthVerificationToken"]
        = registration.oauthVerificationToken ? text(*registration.oauthVerificationToken) : Json();
    const ApiRequest request
        = makeRequest("POST", QStringLiteral("/api/auth/register/oauth"), std::move(body));
    Json response = co_await sendForObject(request);
    // As in registerAccount, this must come before storeSignIn, which saves according to the flag.
    m_keepSignIn = true;
    co_await storeSignIn(response, request, true, registration.email);
    co_return response;
}

QCoro::Task<Json> BackendApiClient::handleOAuthCallback(QString code, QString provider,
                                                        QString state)
{
    // The provider becomes part of the path, so it is encoded as a single segment before being
    // inserted.
    ApiRequest request = makeRequest(
        "GET", QStringLiteral("/api/auth/oauth/%1/callback").arg(encodePathSegment(provider)));
    // Encoded by hand because QUrlQuery leaves characters such as "+" as they are, and a server
    // may read that as a space. "a+b" goes out as "a%2Bb".
    request.query.addQueryItem(QStringLiteral("code"),
                               QString::fromLatin1(QUrl::toPercentEncoding(code)));
    request.query.addQueryItem(QStringLiteral("state"),
                               QString::fromLatin1(QUrl::toPercentEncoding(state)));
    Json response = co_await sendForObject(request);
    // Set before the flags are looked at, because a second factor may follow and verify2FA saves
    // its tokens under this setting.
    m_keepSignIn = true;
    // Either flag means that the answer isn't a finished sign-in, so it goes back to the caller
    // with nothing stored. An answer with neither flag must carry both tokens, or storeSignIn
    // throws.
    if (!JsonMembers::isTrue(response, "requiresRegistration")
        && !JsonMembers::isTrue(response, "requiresTwoFactor"))
        co_await storeSignIn(response, request, true);
    co_return response;
}

// Completes a sign-in that login or handleOAuthCallback left open. It doesn't set m_keepSignIn, so
// the choice made in that first step decides whether these tokens reach the store.
QCoro::Task<Json> BackendApiClient::verify2FA(QString code, QString tempToken)
{
    const ApiRequest request
        = makeRequest("POST", QStringLiteral("/api/auth/2fa/verify"),
                      Json { { "tempToken", text(tempToken) }, { "code", text(code) } });
    Json response = co_await sendForObject(request);
    co_await storeSignIn(response, request, true);
    co_return response;
}

QCoro::Task<Json> BackendApiClient::getCurrentUser()
{
    co_return co_await sendForObject(makeRequest("GET", QStringLiteral("/api/auth/me")));
}

QCoro::Task<> BackendApiClient::logout()
{
    // C++ doesn't allow co_await inside a catch handler, so the failure is held here, the tokens
    // are cleared outside the handler, and only then is the failure thrown again.
    std::exception_ptr failure;
    try {
        // Must run before clearTokens, since afterwards the request would leave without a token.
        co_await sendIgnoringBody(makeRequest("POST", QStringLiteral("/api/auth/logout")));
    } catch (...) {
        failure = std::current_exception();
    }
    co_await clearTokens();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<Json> BackendApiClient::getOAuthProviders()
{
    co_return co_await sendForObject(makeRequest("GET", QStringLiteral("/api/auth/providers")));
}

QCoro::Task<Json> BackendApiClient::getConsent()
{
    co_return co_await sendForObject(makeRequest("GET", QStringLiteral("/api/auth/consent")));
}

QCoro::Task<Json> BackendApiClient::updateConsent(bool analytics, bool marketing)
{
    ApiRequest request
        = makeRequest("PUT", QStringLiteral("/api/auth/consent"),
                      Json { { "analytics", analytics }, { "marketing", marketing } });
    co_return co_await sendIgnoringBody(std::move(request));
}

QCoro::Task<Json> BackendApiClient::exchangeShopifyCallback(QString callbackQuery)
{
    // A braced list whose elements are pairs starting with a string becomes a JSON object, so the
    // inner braces matter: this gives {"callbackQuery": "..."}.
    ApiRequest request = makeRequest("POST", QStringLiteral("/api/auth/shopify/direct-exchange"),
                                     Json { { "callbackQuery", text(callbackQuery) } });
    co_return co_await sendForObject(std::move(request));
}

// --- Configuration --------------------------------------------------------

QCoro::Task<Json> BackendApiClient::getAIConfig()
{
    co_return co_await sendForUnwrapped(makeRequest("GET", QStringLiteral("/api/config/ai")));
}

QCoro::Task<Json> BackendApiClient::getFieldSchema()
{
    co_return co_await sendForUnwrapped(makeRequest("GET", QStringLiteral("/api/config/fields")));
}

QCoro::Task<Json> BackendApiClient::getCrmConnectionInfo()
{
    co_return co_await sendForUnwrapped(
        makeRequest("GET", QStringLiteral("/api/config/crm/connection-info")));
}

QCoro::Task<Json> BackendApiClient::getLatestVersion()
{
    ApiRequest request = makeRequest("GET", QStringLiteral("/api/config/app-version"));
    request.query.addQueryItem(QStringLiteral("platform"), QStringLiteral("macos"));
    Json body = co_await sendForObject(request);
    // Looser than unwrapResponse: "data" counts even without "success", and when it is missing or
    // null the whole body is the answer. {"data": {"v": 1}} gives {"v": 1}, {"v": 1} comes back
    // unchanged, and {"data": [1]} throws.
    const auto data = body.find("data");
    if (data == body.end() || data->is_null())
        co_return body;
    if (!data->is_object())
        throw malformed(request, "\"data\" is not an object");
    // Copies the inner object out of the local `body`. Parentheses matter: with braces,
    // nlohmann::json could wrap the value in a list.
    co_return Json(*data);
}

// --- Products, support, feedback, telemetry ------------------------------

QCoro::Task<Json> BackendApiClient::createProduct(Json product)
{
    co_return co_await sendForObject(
        makeRequest("POST", QStringLiteral("/api/products"), std::move(product)));
}

QCoro::Task<Json> BackendApiClient::findProducts(QString sourceUrl, QString reference)
{
    ApiRequest request = makeRequest("GET", QStringLiteral("/api/products"));
    // Encoded here: an address carries its own "&", "=" and "+".
    const auto encoded
        = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // For example, "a=1&b=2" is sent as "a%3D1%26b%3D2" and so stays one value. If both arguments
    // are empty, the request carries no query.
    if (!sourceUrl.isEmpty())
        request.query.addQueryItem(QStringLiteral("source_url"), encoded(sourceUrl));
    if (!reference.isEmpty())
        request.query.addQueryItem(QStringLiteral("reference"), encoded(reference));
    co_return co_await sendForObject(std::move(request));
}

QCoro::Task<Json> BackendApiClient::getTickets(std::optional<QString> status)
{
    ApiRequest request = makeRequest("GET", QStringLiteral("/api/support/tickets"));
    // Tests for presence, not content: an empty status is still sent, as an empty value. Use
    // std::nullopt to ask without a status.
    if (status)
        request.query.addQueryItem(QStringLiteral("status"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(*status)));
    // The page and limit are fixed, so callers get just the first page, requested with a limit of
    // 20.
    request.query.addQueryItem(QStringLiteral("page"), QStringLiteral("1"));
    request.query.addQueryItem(QStringLiteral("limit"), QStringLiteral("20"));
    co_return co_await sendForObject(std::move(request));
}

QCoro::Task<Json> BackendApiClient::getLearnedSources()
{
    co_return co_await sendForObject(makeRequest("GET", QStringLiteral("/api/learned-sources")));
}

QCoro::Task<Json> BackendApiClient::learnSource(Json source)
{
    co_return co_await sendForObject(
        makeRequest("POST", QStringLiteral("/api/learned-sources"), std::move(source)));
}

QCoro::Task<Json> BackendApiClient::forgetLearnedSources(QString host, QString field)
{
    ApiRequest request = makeRequest("DELETE", QStringLiteral("/api/learned-sources"));
    request.query.addQueryItem(QStringLiteral("host"),
                               QString::fromLatin1(QUrl::toPercentEncoding(host)));
    // Leaving out "field" widens the deletion from one field to the whole host, so a caller that
    // means a single field must make sure it isn't empty.
    if (!field.isEmpty())
        request.query.addQueryItem(QStringLiteral("field"),
                                   QString::fromLatin1(QUrl::toPercentEncoding(field)));
    co_return co_await sendForObject(std::move(request));
}

QCoro::Task<Json> BackendApiClient::getTicket(QString id)
{
    // The id is encoded as one path segment, so its characters can't alter the path around it.
    co_return co_await sendForObject(
        makeRequest("GET", QStringLiteral("/api/support/tickets/%1").arg(encodePathSegment(id))));
}

QCoro::Task<Json> BackendApiClient::createTicket(QString category, QString message,
                                                 QString priority, QString subject)
{
    ApiRequest request = makeRequest("POST", QStringLiteral("/api/support/tickets"),
                                     Json { { "category", text(category) },
                                            { "priority", text(priority) },
                                            { "subject", text(subject) },
                                            { "message", text(message) },
                                            { "source", text(sourceDesktop) } });
    co_return co_await sendIgnoringBody(std::move(request));
}

QCoro::Task<Json> BackendApiClient::replyToTicket(QString message, QString id)
{
    ApiRequest request = makeRequest(
        "POST", QStringLiteral("/api/support/tickets/%1/reply").arg(encodePathSegment(id)),
        Json { { "message", text(message) } });
    co_return co_await sendIgnoringBody(std::move(request));
}

QCoro::Task<Json> BackendApiClient::submitFeedback(QString message, int rating)
{
    // ordered_json keeps members in the order they are added: rating, message if there is one,
    // then source. Unlike the invitation code, the message isn't trimmed, so one made of blanks is
    // still sent.
    Json body { { "rating", rating } };
    if (!message.isEmpty())
        body["message"] = text(message);
    body["source"] = text(sourceDesktop);
    co_return co_await sendIgnoringBody(
        makeRequest("POST", QStringLiteral("/api/feedback"), std::move(body)));
}

QCoro::Task<Json> BackendApiClient::trackAnalytics(Json environment)
{
    // "metadata" is given as an explicit empty object, because a default-constructed Json would be
    // sent as null.
    ApiRequest request = makeRequest("POST", QStringLiteral("/api/analytics/track"),
                                     Json { { "event", "session_start" },
                                            { "metadata", Json::object() },
                                            { "source", text(sourceDesktop) },
                                            { "environment", std::move(environment) } });
    co_return co_await sendIgnoringBody(std::move(request));
}

QCoro::Task<Json> BackendApiClient::reportErrors(Json errors)
{
    ApiRequest request = makeRequest("POST", QStringLiteral("/api/error-reports"),
                                     Json { { "errors", std::move(errors) } });
    co_return co_await sendIgnoringBody(std::move(request));
}

// --- Tokens and identity --------------------------------------------------

QCoro::Task<> BackendApiClient::saveTokens(QString accessToken, QString refreshToken,
                                           std::optional<QString> email,
                                           std::optional<QString> name, std::optional<QString> role,
                                           std::optional<QString> id)
{
    // Counter, tokens and identity all change before the first co_await, so a coroutine that runs
    // during the store writes already sees the new sign-in, and a waiting renewal finds its
    // session outdated.
    ++m_tokenSession;
    m_accessToken = accessToken;
    m_refreshToken = refreshToken;
    // One given value replaces the whole identity, clearing the values not given, so nothing of a
    // previous user remains in memory. With none given, the call only replaces tokens and the
    // identity stays.
    if (email || name || role || id)
        m_identity = StoredUserInfo { name, email, role, id };
    if (!m_keepSignIn) {
        // A sign-in for this run only: whatever an earlier, remembered one
        // left in the store goes, so the next start shows the sign-in.
        co_await deleteStoredSignIn();
        co_return;
    }
    co_await m_storage->writeSecureData(SecureKeys::accessToken, accessToken);
    co_await m_storage->writeSecureData(SecureKeys::refreshToken, refreshToken);
    if (email)
        co_await m_storage->writeSecureData(SecureKeys::userEmail, *email);
    if (role)
        co_await m_storage->writeSecureData(SecureKeys::userRole, *role);
    if (name)
        co_await m_storage->writeSecureData(SecureKeys::userName, *name);
    // An identity that comes without an id removes the stored one, which could belong to another
    // account. A call with tokens alone leaves it in place.
    if (id)
        co_await m_storage->writeSecureData(SecureKeys::userId, *id);
    else if (email || name || role)
        co_await m_storage->deleteSecureData(SecureKeys::userId);
}

QCoro::Task<> BackendApiClient::loadTokens()
{
    // Both reads finish before any member changes, so a store failure throws with the tokens in
    // memory untouched, and an access token is never paired with a refresh token from another
    // load.
    std::optional<QString> access = co_await m_storage->readSecureData(SecureKeys::accessToken);
    std::optional<QString> refresh = co_await m_storage->readSecureData(SecureKeys::refreshToken);
    ++m_tokenSession;
    m_accessToken = std::move(access);
    m_refreshToken = std::move(refresh);
    // What came from the store is also kept there: later renewals write back to it, and
    // getStoredUserInfo reads the identity from it, which is why m_identity can be emptied below.
    m_keepSignIn = true;
    m_identity = StoredUserInfo {};
}

QCoro::Task<> BackendApiClient::clearTokens()
{
    // Memory first: requests leaving while the store is still busy already
    // go without a token.
    ++m_tokenSession;
    m_accessToken.reset();
    m_refreshToken.reset();
    m_identity = StoredUserInfo {};
    co_await deleteStoredSignIn();
}

// Used by clearTokens and by run-only sign-ins. The remembered e-mail and its flag are not
// touched, so they outlast a sign-out. The deletions run in order, and one that throws ends the
// sequence.
QCoro::Task<> BackendApiClient::deleteStoredSignIn()
{
    co_await m_storage->deleteSecureData(SecureKeys::accessToken);
    co_await m_storage->deleteSecureData(SecureKeys::refreshToken);
    co_await m_storage->deleteSecureData(SecureKeys::userEmail);
    co_await m_storage->deleteSecureData(SecureKeys::userRole);
    co_await m_storage->deleteSecureData(SecureKeys::userName);
    co_await m_storage->deleteSecureData(SecureKeys::userId);
}

QCoro::Task<> BackendApiClient::refreshAccessToken()
{
    // Checked before the first suspension, so without a refresh token no request is sent.
    if (!m_refreshToken)
        throw UserFacingError(QStringLiteral("No refresh token available"));

    // Every co_await below lets a sign-out (or a new sign-in) run; after each
    // one the renewal checks that the tokens are still the ones it renews, so
    // it neither revives cleared tokens nor overwrites newer ones.
    const quint64 session = m_tokenSession;
    // Compares the counter, not the token texts. If the renewal starts at session 4 and a sign-out
    // raises it to 5, the next check throws.
    const auto stillOurs = [this, session] {
        if (m_tokenSession != session)
            throw UserFacingError(QStringLiteral("Signed out during the token renewal"));
    };

    // Copies the refresh token into the body, so clearing m_refreshToken during the wait doesn't
    // affect the request.
    const ApiRequest request = makeRequest("POST", QStringLiteral("/api/auth/token/refresh"),
                                           Json { { "refreshToken", text(*m_refreshToken) } });
    const ApiResponse response = co_await m_refreshClient->send(request);
    // Must come before the answer is used: the assignments below would otherwise put a token back
    // after a sign-out.
    stillOurs();
    const Json body = response.json();
    const auto access = JsonMembers::text(body, "accessToken");
    if (!access)
        throw malformed(request, "renewal answer without access token");

    // Set in memory before the store write, so requests sent during that write already use the new
    // token.
    m_accessToken = *access;
    // For a run-only sign-in, the renewed tokens stay in memory as the first ones did.
    if (m_keepSignIn) {
        co_await m_storage->writeSecureData(SecureKeys::accessToken, *access);
        stillOurs();
    }
    // The service may or may not issue a new refresh token. If the answer has none, the current
    // one stays in use for the next renewal.
    if (const auto refresh = JsonMembers::text(body, "refreshToken")) {
        m_refreshToken = *refresh;
        if (m_keepSignIn) {
            co_await m_storage->writeSecureData(SecureKeys::refreshToken, *refresh);
            stillOurs();
        }
    }
    qCInfo(lcBackend) << "[BackendApiClient] Access token renewed";
}

QCoro::Task<std::optional<QString>> BackendApiClient::getRememberedEmail()
{
    const auto enabled = co_await m_storage->readSecureData(SecureKeys::rememberMeEnabled);
    // A missing flag is an empty optional, which also differs from "true", so a store without the
    // entry gives no e-mail.
    if (enabled != QStringLiteral("true"))
        co_return std::nullopt;
    co_return co_await m_storage->readSecureData(SecureKeys::rememberEmail);
}

QCoro::Task<> BackendApiClient::clearRememberedCredentials()
{
    co_await m_storage->deleteSecureData(SecureKeys::rememberEmail);
    co_await m_storage->deleteSecureData(SecureKeys::rememberMeEnabled);
    // No method of this class writes this entry or the next one; they are deleted so that any
    // found in the store go together with the e-mail.
    co_await m_storage->deleteSecureData(SecureKeys::rememberPassword);
    co_await m_storage->deleteSecureData(SecureKeys::rememberExpiry);
}

QCoro::Task<StoredUserInfo> BackendApiClient::getStoredUserInfo()
{
    // A run-only sign-in has its identity only in memory, as saveTokens removes the stored one.
    // Otherwise the store is read, since m_identity is empty after loadTokens.
    if (!m_keepSignIn)
        co_return m_identity;
    StoredUserInfo info;
    info.name = co_await m_storage->readSecureData(SecureKeys::userName);
    info.email = co_await m_storage->readSecureData(SecureKeys::userEmail);
    info.role = co_await m_storage->readSecureData(SecureKeys::userRole);
    info.id = co_await m_storage->readSecureData(SecureKeys::userId);
    co_return info;
}
