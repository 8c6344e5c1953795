/*
 * Turns a password, a new account, a second factor or an identity provider into one AuthResult.
 * The password paths await a single client call, and an exception from it or from reading the
 * answer goes through failureResult. The provider path is longer: signInWithOAuth wraps
 * runOAuthFlow, which sends the user to the browser with a fresh state, checks the callback
 * against it, exchanges the code at the backend and, for a new account with consent, registers it.
 * What an attempt must remember lives in the coroutine frames, not in members.
 */
#include "auth/OAuthService.h"

#include "auth/AuthLogging.h"
#include "auth/JsonFields.h"
#include "auth/OAuthException.h"
#include "auth/WebAuthSession.h"
#include "backend/ApiClient.h"
#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "backend/PathSegment.h"
#include "common/JsonMembers.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

using json = nlohmann::ordered_json;

namespace {

// Both values may be absent. The token is what verify2FA later takes together with the user's
// code.
AuthResult twoFactorResult(const json &response)
{
    return AuthResult::twoFactorRequired(JsonMembers::text(response, "tempToken"),
                                         JsonMembers::text(response, "method"));
}

AuthResult signedInResult(const json &response)
{
    // value() below throws the JSON library's own type error on anything but an object; this check
    // gives a clearer one.
    if (!response.is_object())
        throw std::invalid_argument("sign-in response is not an object");
    // A missing "user" or "company" becomes a null value, which fromJson refuses, so a half-filled
    // answer never counts as signed in.
    return AuthResult::signedIn(AuthUser::fromJson(response.value("user", json())),
                                AuthCompany::fromJson(response.value("company", json())));
}

// The status of a refusal; an answer that came with 2xx but could not be
// used is no refusal.
std::optional<int> statusOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &apiError) {
        // A refusal with 401 gives 401; an ApiError with status 200, or one without a response,
        // gives nothing.
        if (apiError.response() && (apiError.status() < 200 || apiError.status() > 299))
            return apiError.status();
    } catch (...) { }
    return std::nullopt;
}

// Whether the refusal asks for an invitation code ("requiresInvitationCode").
bool asksForInvitationCode(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiError &apiError) {
        return apiError.response()
            && JsonMembers::isTrue(apiError.response()->json(), "requiresInvitationCode");
    } catch (...) { }
    return false;
}

AuthResult failureResult(std::exception_ptr error)
{
    // Checked first, because such a refusal is also an ordinary failure and would lose its flag in
    // the general case.
    if (asksForInvitationCode(error))
        return AuthResult::invitationCodeRequired(getUserFriendlyErrorMessage(error),
                                                  statusOf(error));
    return AuthResult::failed(getUserFriendlyErrorMessage(error), statusOf(error));
}

QString textForm(std::exception_ptr error)
{
    try {
        // Caught ahead of its base class, so that the text keeps its prefix: "OAuthException: No
        // authorization code received".
        std::rethrow_exception(error);
    } catch (const OAuthException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The provider id comes from the backend's list; it is one path segment, so
// nothing in it may reach further into the address (the callback request
// applies the same rule).
QUrl authorizationUrl(const QUrl &origin, const QString &providerId, const QString &state)
{
    // Stripping the slash lets a base path of "/v1" or "/v1/" give the same address. Provider
    // "google" then adds "/api/auth/oauth/google/authorize?state=" and the state.
    const QByteArray base = origin.toEncoded(QUrl::StripTrailingSlash);
    // Parsed as already encoded, so the escapes made by encodePathSegment stay as they are. The
    // state needs none, as its alphabet is URL-safe.
    return QUrl::fromEncoded(base + "/api/auth/oauth/" + encodePathSegment(providerId).toLatin1()
                             + "/authorize?state=" + state.toLatin1());
}

} // namespace

// The client is held by plain pointer and must outlive every running operation. A null session is
// accepted here and fails only when a provider sign-in starts.
OAuthService::OAuthService(BackendApiClient *client, QString callbackScheme,
                           std::shared_ptr<WebAuthSession> webAuthSession)
    : m_client(client)
    , m_callbackScheme(std::move(callbackScheme))
    , m_webAuthSession(std::move(webAuthSession))
{ }

// The arguments are taken by value so that the coroutine owns them across its suspension, whatever
// becomes of the caller's strings.
QCoro::Task<AuthResult> OAuthService::signInWithEmailPassword(QString email, QString password,
                                                              bool rememberMe)
{
    try {
        const json response = co_await m_client->login(email, password, rememberMe);
        // Must precede signedInResult, which would treat an answer without user and company as
        // malformed.
        if (JsonMembers::isTrue(response, "requiresTwoFactor"))
            co_return twoFactorResult(response);
        co_return signedInResult(response);
    } catch (...) {
        co_return failureResult(std::current_exception());
    }
}

QCoro::Task<AuthResult> OAuthService::registerWithEmailPassword(ConsentRecord consent,
                                                                QString email, QString name,
                                                                QString password,
                                                                QString invitationCode)
{
    try {
        const json response
            = co_await m_client->registerAccount(consent, email, name, password, invitationCode);
        // The answer to a registration carries user and company like a sign-in, so the new user is
        // signed in at once.
        co_return signedInResult(response);
    } catch (...) {
        co_return failureResult(std::current_exception());
    }
}

QCoro::Task<AuthResult> OAuthService::verify2FA(QString code, QString tempToken)
{
    try {
        const json response = co_await m_client->verify2FA(code, tempToken);
        co_return signedInResult(response);
    } catch (...) {
        co_return failureResult(std::current_exception());
    }
}

QCoro::Task<AuthResult> OAuthService::signInWithOAuth(QString providerId,
                                                      std::optional<ConsentRecord> consent)
{
    std::exception_ptr failure;
    try {
        co_return co_await runOAuthFlow(providerId, consent);
    } catch (...) {
        failure = std::current_exception();
    }
    const QString text = textForm(failure);
    // Cancellation is recognised by the text alone, and case matters: "cancelled" matches,
    // "Cancelled" does not. Rewording the exceptions thrown below this call can therefore change
    // the outcome. The result carries a fixed text and no status.
    if (text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled")))
        co_return AuthResult::failed(QStringLiteral("Authentication cancelled"));
    co_return AuthResult::failed(text, statusOf(failure));
}

// Problems of the flow itself leave as exceptions for signInWithOAuth to translate; answers the
// backend gave in good order come back as results.
QCoro::Task<AuthResult> OAuthService::runOAuthFlow(QString providerId,
                                                   std::optional<ConsentRecord> consent)
{
    if (!m_webAuthSession)
        throw std::runtime_error("No web authentication session available");

    // Made anew for each attempt and kept in this frame, so two attempts at once each compare with
    // their own value.
    const QString state = generateState();
    const QUrl authUrl = authorizationUrl(m_client->baseUrl(), providerId, state);

    const QUrl callback = co_await m_webAuthSession->authenticate(authUrl, m_callbackScheme);

    const QUrlQuery callbackQuery(callback);
    if (!callbackQuery.hasQueryItem(QStringLiteral("code")))
        throw OAuthException(QStringLiteral("No authorization code received"));
    const QString code = callbackQuery.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString returnedState
        = callbackQuery.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // Compared before the code is sent on, so a callback that belongs to another attempt never
    // reaches the backend.
    if (!callbackQuery.hasQueryItem(QStringLiteral("state")) || returnedState != state)
        throw OAuthException(QStringLiteral("State mismatch - possible CSRF attack"));

    const json response = co_await m_client->handleOAuthCallback(code, providerId, returnedState);

    if (JsonMembers::isTrue(response, "requiresRegistration")) {
        const auto profile = response.find("oauthProfile");
        const bool hasProfile = profile != response.end() && profile->is_object();
        // Registration needs both consent and a profile. Without either, the user is told to
        // register first.
        if (consent && hasProfile)
            co_return co_await registerFromOAuthProfile(response, providerId, *consent);
        const QString email
            = hasProfile ? JsonMembers::text(*profile, "email").value_or(QString()) : QString();
        // Both placeholders are filled in one pass, so a "%2" inside the email would not be
        // replaced.
        co_return AuthResult::failed(QStringLiteral("No account found for %1. Please register "
                                                    "first, then sign in with %2.")
                                         .arg(email, providerId));
    }
    if (JsonMembers::isTrue(response, "requiresTwoFactor"))
        co_return twoFactorResult(response);
    co_return signedInResult(response);
}

// The reference parameters are valid only because runOAuthFlow awaits this call directly and its
// frame holds the objects. Starting the task and keeping it for later would leave them dangling.
QCoro::Task<AuthResult> OAuthService::registerFromOAuthProfile(const json &response,
                                                               const QString &providerId,
                                                               const ConsentRecord &consent)
{
    // The caller has checked that the member exists; on a const value this operator does not
    // insert a missing key.
    const json &profile = response["oauthProfile"];
    OAuthRegistration registration;
    registration.email = JsonMembers::text(profile, "email").value_or(QString());
    // A profile without a name registers under its email.
    registration.name = JsonMembers::text(profile, "name").value_or(registration.email);
    registration.firstName = JsonMembers::text(profile, "firstName");
    registration.lastName = JsonMembers::text(profile, "lastName");
    registration.avatar = JsonMembers::text(profile, "avatar");
    registration.provider = JsonMembers::text(profile, "provider").value_or(providerId);
    // Taken from the profile, and not the parameter of the same name, which names the provider and
    // serves as the fallback one line up.
    registration.providerId = JsonMembers::text(profile, "providerId").value_or(QString());
    registration.consent = consent;
    registration.oauthVerificationToken = JsonMembers::text(response, "oauthVerificationToken");
    // Caught here so that a refusal gets the friendly text and can ask for an invitation code; in
    // signInWithOAuth it would become plain text without that flag.
    try {
        const json registered = co_await m_client->registerWithOAuth(registration);
        co_return signedInResult(registered);
    } catch (...) {
        co_return failureResult(std::current_exception());
    }
}

// Callers cannot tell a failure from an empty list; the difference shows only in the log.
QCoro::Task<QList<OAuthProvider>> OAuthService::getAvailableProviders()
{
    try {
        const json response = co_await m_client->getOAuthProviders();
        JsonFields::requireObject(response, "providers response");
        const auto list = response.find("providers");
        if (list == response.end() || !list->is_array())
            throw std::invalid_argument("\"providers\" is not a list");
        QList<OAuthProvider> providers;
        for (const json &element : *list) {
            // One malformed entry throws and discards the whole list, including the providers
            // already read.
            JsonFields::requireObject(element, "provider");
            providers.append({ JsonFields::requiredText(element, "id"),
                               JsonFields::requiredText(element, "name") });
        }
        co_return providers;
    } catch (const std::exception &e) {
        qCWarning(lcAuth).noquote() << "[OAuthService] Failed to load OAuth providers:" << e.what();
    } catch (...) {
        qCWarning(lcAuth).noquote()
            << "[OAuthService] Failed to load OAuth providers: unknown error";
    }
    co_return QList<OAuthProvider>();
}

QString OAuthService::generateState()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // Fills all 32 bytes as 8 words of 4, so none stays uninitialised. The system generator is
    // used because the state must not be predictable.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          bytes.size() / int(sizeof(quint32)));
    // 32 bytes give 43 characters once the padding is dropped, all of them usable in a query
    // unescaped.
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
