/*
 * Talks to a WooCommerce store's REST API and to WordPress's media endpoint, and turns refusals,
 * transport errors and unreadable answers into WooCommerceException. call() checks the key, builds
 * the address, query and body, then lets authorize() add the credentials before send() does the
 * exchange. uploadMedia() shares address() and send() but brings its own Basic header, made from
 * the application password. Over plain http the signature covers the method, address and query, so
 * these must be final before authorize() runs. The connection data is shared state: once
 * clearCredentials() has emptied it, both routes throw before anything is sent.
 */
#include "crm/woocommerce/WooCommerceService.h"

#include "common/BoundedJson.h"
#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "net/HttpClient.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <algorithm>

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QByteArray getMethod = "GET";
const QString productsPath = QStringLiteral("/products");
// One product is enough to show that the key can read, so the check stays cheap in a store with a
// large catalogue.
const QList<QPair<QString, QString>> onePerPage { { QStringLiteral("per_page"),
                                                    QStringLiteral("1") } };

// Encodes the UTF-8 bytes and leaves only letters, digits, "-", ".", "_" and "~" as they are,
// which is the set OAuth signing expects. A space becomes %20, not "+": "a b&c" gives "a%20b%26c".
QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// name=value pairs, each percent-encoded, joined with "&".
QString queryText(const QList<QPair<QString, QString>> &items)
{
    QByteArray query;
    for (const auto &[name, value] : items)
        query += (query.isEmpty() ? "" : "&") + encoded(name) + '=' + encoded(value);
    // Percent-encoded text is pure ASCII, so Latin-1 loses nothing here.
    return QString::fromLatin1(query);
}

// The API paths start with a slash, so one left on the store address would double it. "shop//"
// becomes "shop"; an empty text ends the loop at once.
QString withoutTrailingSlashes(QString url)
{
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

// An address typed without its scheme parses as a bare path with no host, so the host test turns
// it down. QUrl lower-cases the scheme while parsing, which is why exact comparisons are enough.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// QHostAddress reads only literal IP addresses and is null for a host name. No name is looked up,
// so apart from "localhost" a name that happens to resolve to this machine does not count.
bool isLoopback(const QUrl &url)
{
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

QPair<QByteArray, QByteArray> header(const QByteArray &name, const QByteArray &value)
{
    return { name, value };
}

QString randomNonce()
{
    // The buffer may start uninitialized because fillRange overwrites all of it: 16 bytes are 4
    // words of 4 bytes, giving 32 hex digits. Keep the size a multiple of 4, or the last bytes
    // would stay unset.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

// WooCommerce's error answer: {"code": ..., "message": ..., "data": {"status": ...}}.
QPair<QString, QString> errorOf(const QByteArray &body)
{
    const json decoded = BoundedJson::parse(body);
    // A body that is not a JSON object, such as an HTML error page from a proxy, yields two empty
    // texts. failureOf() then names the HTTP status instead of a reason.
    if (!decoded.is_object())
        return {};
    // Gives an empty text for a missing key or a value of another type, because get<std::string>()
    // would throw on a number or null and hide the real failure.
    const auto text = [&decoded](const char *key) {
        const auto it = decoded.find(key);
        return it != decoded.end() && it->is_string()
            ? QString::fromStdString(it->get<std::string>())
            : QString();
    };
    return { text("code"), text("message") };
}

// Reads only the form in seconds; a Retry-After holding an HTTP date fails toInt and gives no
// delay, as does a negative number. The wait is capped at an hour: "120" gives 120 s, "7200" gives
// 3600 s.
std::optional<std::chrono::seconds> retryAfterOf(const HttpResponse &response)
{
    bool ok = false;
    const int seconds = response.header("retry-after").trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return std::chrono::seconds(std::min(seconds, 3600));
}

// Maps an unsuccessful status to the kind of failure. The order matters: 401, 403 and 429 lie
// inside the 4xx range, so they must be tested before the general 4xx case or they would be
// reported as plain refusals. What matches no test, such as 500, ends as Unreachable.
WooCommerceException failureOf(const HttpResponse &response)
{
    const auto [code, reason] = errorOf(response.body);
    // The store's reason is cut to 500 characters so that a very long answer cannot flood the
    // message shown to the user.
    const QString said = reason.isEmpty()
        ? /*% "no reason given (HTTP %1)" */ qtTrId("woocommerce_no_reason").arg(response.status)
        : reason.left(500);
    if (response.status == 401 || response.status == 403)
        return WooCommerceException(SaveFailureKind::SessionExpired,
                                    /*% "WooCommerce refused the REST API key: %1" */
                                    qtTrId("woocommerce_key_refused").arg(said), response.status,
                                    code);
    if (response.status == 429)
        return WooCommerceException(SaveFailureKind::RateLimited,
                                    /*% "WooCommerce asks to wait: %1" */
                                    qtTrId("woocommerce_asks_to_wait").arg(said), response.status,
                                    code, retryAfterOf(response));
    // Redirects arrive here because send() does not follow them. A relative Location is resolved
    // against the request's address, and the query is dropped from the message since it can repeat
    // the OAuth parameters.
    if (response.status >= 300 && response.status < 400)
        return WooCommerceException(
            SaveFailureKind::Unreachable,
            /*% "The store moved to %1. Please enter that address instead." */
            qtTrId("woocommerce_store_moved")
                .arg(response.url.resolved(QUrl::fromEncoded(response.header("location")))
                         .toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)),
            response.status, code);
    if (response.status >= 400 && response.status < 500)
        return WooCommerceException(SaveFailureKind::Rejected,
                                    /*% "WooCommerce refused the request: %1" */
                                    qtTrId("woocommerce_request_refused").arg(said),
                                    response.status, code);
    return WooCommerceException(SaveFailureKind::Unreachable,
                                /*% "The store reported an error: %1" */
                                qtTrId("woocommerce_store_failed").arg(said), response.status,
                                code);
}

} // namespace

// The status stays empty when no HTTP answer exists, for example when the address is invalid or
// the transport fails.
WooCommerceException::WooCommerceException(SaveFailureKind kind, const QString &message,
                                           std::optional<int> status, QString code,
                                           std::optional<std::chrono::seconds> retryAfter)
    : CrmException(message, kind, retryAfter)
    , m_status(status)
    , m_code(std::move(code))
{ }

namespace WooCommerceSigning {

// Expects the complete parameter list, including those already in the address, because the address
// itself is signed without its query. Sorting happens after encoding, so the order is that of the
// encoded bytes. The separators are written already encoded: b=2 and a=1 give "a%3D1%26b%3D2".
QByteArray signatureBase(const QByteArray &method, const QUrl &url,
                         QList<QPair<QString, QString>> parameters)
{
    QList<QByteArray> pairs;
    pairs.reserve(parameters.size());
    for (const auto &[name, value] : parameters)
        pairs.append(encoded(name) + "%3D" + encoded(value));
    std::sort(pairs.begin(), pairs.end());
    const QUrl base = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    return method.toUpper() + '&' + encoded(base.toString(QUrl::FullyEncoded)) + '&'
        + pairs.join("%26");
}

// The "&" after the secret belongs to the HMAC key: OAuth puts the token secret behind it, and a
// one-legged request has none. Without it the signature would not match.
QString signature(const QByteArray &base, const QString &consumerSecret, Method method)
{
    const auto algorithm
        = method == Method::HmacSha1 ? QCryptographicHash::Sha1 : QCryptographicHash::Sha256;
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(base, consumerSecret.toUtf8() + '&', algorithm)
            .toBase64());
}

QUrl signedUrl(const QByteArray &method, const QUrl &url, const QString &consumerKey,
               const QString &consumerSecret, const QString &nonce, qint64 timestamp,
               Method signatureMethod)
{
    QList<QPair<QString, QString>> parameters;
    const QUrlQuery existing(url);
    // Existing parameters are decoded first, then encoded again by the same helper for both the
    // signature and the final query. Mixing in the original spelling could make the two differ.
    for (const auto &[name, value] : existing.queryItems(QUrl::FullyDecoded))
        parameters.append({ name, value });
    parameters.append({ QStringLiteral("oauth_consumer_key"), consumerKey });
    parameters.append({ QStringLiteral("oauth_nonce"), nonce });
    parameters.append({ QStringLiteral("oauth_signature_method"),
                        signatureMethod == Method::HmacSha1 ? QStringLiteral("HMAC-SHA1")
                                                            : QStringLiteral("HMAC-SHA256") });
    parameters.append({ QStringLiteral("oauth_timestamp"), QString::number(timestamp) });
    // The signature is worked out from the list before it is appended, so it covers the other
    // oauth_ parameters but not itself. A parameter added after this point would be sent unsigned.
    parameters.append(
        { QStringLiteral("oauth_signature"),
          signature(signatureBase(method, url, parameters), consumerSecret, signatureMethod) });
    QUrl result = url;
    // The text is already encoded, including the "+", "/" and "=" that Base64 can put in the
    // signature. A bare "+" would be read as a space on the server.
    result.setQuery(queryText(parameters), QUrl::StrictMode);
    return result;
}

// Basic credentials are split at the first colon, so a user name must not contain one; a password
// may.
QByteArray basicAuthorization(const QString &user, const QString &password)
{
    return "Basic " + (user.toUtf8() + ':' + password.toUtf8()).toBase64();
}

// Call this last, once method, address and query are set: over http it replaces the address with a
// signed one, and a later change to the query would make the signature wrong. The request body is
// not part of the signature.
void authorize(HttpRequest &request, const WooCommerceConnection &connection)
{
    if (request.url.scheme() == QLatin1String("https")) {
        request.headers.append(
            header("authorization",
                   basicAuthorization(connection.consumerKey, connection.consumerSecret)));
        return;
    }
    request.url
        = signedUrl(request.method, request.url, connection.consumerKey, connection.consumerSecret,
                    randomNonce(), QDateTime::currentSecsSinceEpoch());
}

} // namespace WooCommerceSigning

WooCommerceService::WooCommerceService(WooCommerceConnection connection,
                                       std::chrono::milliseconds timeLimit)
    : m_connection(std::move(connection))
    , m_timeLimit(timeLimit)
{
    // Only the address is tidied, so that address() can simply append a path; the key, secret and
    // password are kept exactly as given.
    m_connection.storeUrl = withoutTrailingSlashes(m_connection.storeUrl.trimmed());
}

// Defined here because the header only forward-declares HttpClient, and destroying the unique_ptr
// needs the complete type.
WooCommerceService::~WooCommerceService() = default;

// Leaves the store address and the user name in place. Afterwards hasCredentials() and
// hasAppPassword() are both false.
void WooCommerceService::clearCredentials()
{
    m_connection.consumerKey.clear();
    m_connection.consumerSecret.clear();
    m_connection.appPassword.clear();
}

// The address is checked at each request rather than in the constructor, so a mistyped store
// address surfaces as an exception from the call. A folder in the store address is kept, as the
// path is joined on as text.
QUrl WooCommerceService::address(const QString &path) const
{
    const QUrl url(m_connection.storeUrl + path);
    if (!isWebAddress(url))
        throw WooCommerceException(
            SaveFailureKind::Unreachable,
            /*% "The store address %1 is not a web address (https://…)." */
            qtTrId("woocommerce_invalid_store_address").arg(m_connection.storeUrl));
    return url;
}

QCoro::Task<json> WooCommerceService::send(HttpRequest request)
{
    // The client is created with the first request and then reused for later ones.
    if (!m_http)
        m_http = std::make_unique<HttpClient>();
    request.timeout = m_timeLimit;
    // A redirect would carry a signature made for another address, or
    // Basic credentials to another host: it is reported, not followed.
    request.followRedirects = false;
    HttpResponse response;
    try {
        response = co_await m_http->send(std::move(request));
    } catch (const TransportError &error) {
        throw WooCommerceException(SaveFailureKind::Unreachable,
                                   /*% "The store did not answer: %1" */
                                   qtTrId("woocommerce_no_answer").arg(error.message()));
    }
    if (!response.isSuccess())
        throw failureOf(response);
    // Success without a body becomes an empty object, so callers need not tell it apart from
    // unparsable text, which throws below.
    if (response.body.trimmed().isEmpty())
        co_return json::object();
    json decoded = BoundedJson::parse(response.body);
    if (decoded.is_discarded())
        throw WooCommerceException(SaveFailureKind::Unreachable,
                                   /*% "The store's answer could not be read: it is not JSON." */
                                   qtTrId("woocommerce_answer_not_json"), response.status);
    co_return decoded;
}

// The arguments are taken by value because the coroutine can suspend while the request runs, and
// references to a caller's temporaries would dangle by then.
QCoro::Task<json> WooCommerceService::call(QByteArray method, QString path,
                                           QList<QPair<QString, QString>> query,
                                           std::optional<json> body)
{
    if (!hasCredentials())
        throw WooCommerceException(SaveFailureKind::SessionExpired,
                                   /*% "Not connected to WooCommerce. Please sign in again." */
                                   qtTrId("woocommerce_not_connected"));
    HttpRequest request;
    request.method = method;
    request.url = address(apiPath + path);
    if (!query.isEmpty())
        request.url.setQuery(queryText(query), QUrl::StrictMode);
    if (body) {
        request.headers.append(header("content-type", "application/json"));
        // Writes compact JSON. With the replace handler invalid UTF-8 in a product text becomes
        // U+FFFD, where the default handler would throw.
        request.body
            = QByteArray::fromStdString(body->dump(-1, ' ', false, json::error_handler_t::replace));
    }
    WooCommerceSigning::authorize(request, m_connection);
    co_return co_await send(std::move(request));
}

// Catching std::exception keeps the promise not to throw; a refused key and a store that does not
// answer both end in false, and only the log line tells them apart.
QCoro::Task<bool> WooCommerceService::validateCredentials()
{
    try {
        co_await call(getMethod, productsPath, onePerPage);
        co_return true;
    } catch (const std::exception &error) {
        qCInfo(lcCrm).noquote() << "[WooCommerceService] Stored key not accepted:" << error.what();
    }
    co_return false;
}

// Depends on the application password alone; the REST key is neither checked nor sent.
QCoro::Task<qint64> WooCommerceService::uploadMedia(QByteArray bytes, QString mimeType,
                                                    QString fileName)
{
    if (!m_connection.hasAppPassword())
        throw WooCommerceException(
            SaveFailureKind::CredentialsRefused,
            /*% "The connection has no WordPress application password for uploading pictures." */
            qtTrId("woocommerce_no_app_password"));
    HttpRequest request;
    request.method = "POST";
    request.url = address(mediaPath);
    // WordPress takes application passwords as Basic credentials only; off
    // this machine they must not travel unencrypted.
    if (request.url.scheme() != QLatin1String("https") && !isLoopback(request.url))
        throw WooCommerceException(SaveFailureKind::Rejected,
                                   /*% "Pictures are uploaded to WordPress over https only." */
                                   qtTrId("woocommerce_upload_needs_https"));
    request.headers.append(header(
        "authorization",
        WooCommerceSigning::basicAuthorization(m_connection.appUser, m_connection.appPassword)));
    request.headers.append(header("content-type", mimeType.toLatin1()));
    // Encoding the name keeps quotes, line breaks and non-ASCII letters from breaking the header:
    // a"b.png is sent as a%22b.png. The body is the raw picture, not a multipart form.
    request.headers.append(
        header("content-disposition", "attachment; filename=\"" + encoded(fileName) + '"'));
    request.body = std::move(bytes);
    const json media = co_await send(std::move(request));
    // The key must be tested before it is read, since operator[] on a const object has undefined
    // behaviour for a missing key. An id given as text is refused too.
    if (!media.is_object() || !media.contains("id") || !media["id"].is_number_integer())
        throw WooCommerceException(SaveFailureKind::Rejected,
                                   /*% "WordPress gave no id for the uploaded picture." */
                                   qtTrId("woocommerce_picture_without_id"));
    co_return media["id"].get<qint64>();
}
