/*
 * Talks to one shop's Admin API and turns the ways a call can fail into a ShopifyApiException
 * whose kind sorts the failure for the caller. Operations go through graphql(), which hands the
 * request to post() for the HTTP exchange and repeats it while the store throttles.
 * createProduct() and uploadPicture() read their payload from the data graphql() returns; the
 * picture's bytes then travel through uploadToTarget(), without the token. Both HTTP paths share
 * sendOnce(). The shop's address comes from shopOrigin(), which a process-wide override can
 * redirect, so the override must be set before the calls it should affect.
 */
#include "crm/shopify/ShopifyDirectService.h"

#include "common/BoundedJson.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "net/HttpClient.h"

#include <QCoroTimer>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Operations, as Shopify's GraphQL Admin reference writes them.
const QString shopQuery = QStringLiteral("query { shop { name } }");
const QString productSetMutation
    = QStringLiteral("mutation productSet($input: ProductSetInput!, $synchronous: Boolean!) {"
                     " productSet(input: $input, synchronous: $synchronous) {"
                     " product { id handle } userErrors { field message code } } }");
const QString stagedUploadsMutation
    = QStringLiteral("mutation stagedUploadsCreate($input: [StagedUploadInput!]!) {"
                     " stagedUploadsCreate(input: $input) {"
                     " stagedTargets { url resourceUrl parameters { name value } }"
                     " userErrors { field message } } }");

// Process-wide holder of the replacement origin, handed out by reference so that the setter writes
// what the getters read. An empty URL means no replacement.
QUrl &overrideOrigin()
{
    static QUrl origin;
    return origin;
}

// Sorts a failure by HTTP status when its thrower gave no kind. Just the gateway answers 502, 503
// and 504 count as Unreachable; a 500 or 404 falls through to Rejected, as does a failure without
// a status, such as a reason from userErrors.
SaveFailureKind kindOfStatus(std::optional<int> status)
{
    if (!status)
        return SaveFailureKind::Rejected;
    if (*status == 401 || *status == 403)
        return SaveFailureKind::SessionExpired;
    if (*status == 429)
        return SaveFailureKind::RateLimited;
    if (*status == 502 || *status == 503 || *status == 504)
        return SaveFailureKind::Unreachable;
    return SaveFailureKind::Rejected;
}

// The wait Shopify asks for after a 429: a number of seconds, else 1.
std::chrono::seconds retryAfterOf(const QByteArray &header)
{
    // A missing header or the HTTP date form does not match and gives 1 second; six digits keep
    // the number well inside qint64.
    static const QRegularExpression seconds(QStringLiteral("^\\d{1,6}(\\.\\d{1,3})?$"));
    const QString text = QString::fromLatin1(header).trimmed();
    if (!seconds.match(text).hasMatch())
        return std::chrono::seconds(1);
    // Rounded up so that a retry does not come too early: "2.5" gives 3 seconds, and "0" is lifted
    // to 1.
    return std::chrono::seconds(std::max<qint64>(1, qint64(std::ceil(text.toDouble()))));
}

// Shopify's "errors": a text as it is, a list of {message} joined, an object
// as "key: value" pairs.
std::optional<QString> errorsText(const json &decoded)
{
    if (!decoded.is_object())
        return std::nullopt;
    const auto errors = decoded.find("errors");
    if (errors == decoded.end())
        return std::nullopt;
    if (errors->is_string())
        return QString::fromStdString(errors->get<std::string>());
    QStringList parts;
    if (errors->is_array()) {
        for (const json &error : *errors)
            parts.append(error.is_object() ? jsonTextForm(error.value("message", json()))
                                           : jsonTextForm(error));
    } else if (errors->is_object()) {
        for (const auto &[key, value] : errors->items())
            parts.append(QString::fromStdString(key) + QStringLiteral(": ") + jsonTextForm(value));
    }
    // Entries without text are dropped, so an "errors" that is null or an empty list counts as no
    // error.
    parts.removeAll(QString());
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral("; "));
}

// Whether the answer is the cost-based limit's refusal.
bool isThrottled(const json &decoded)
{
    const auto errors = decoded.find("errors");
    if (errors == decoded.end() || !errors->is_array())
        return false;
    return std::any_of(errors->begin(), errors->end(), [](const json &error) {
        return error.is_object() && error.contains("extensions") && error["extensions"].is_object()
            && error["extensions"].value("code", json()) == json("THROTTLED");
    });
}

// How long until the bucket holds what the call costs: (requested -
// available) / restore rate, from extensions.cost.
std::chrono::milliseconds throttleWait(const json &decoded, std::chrono::milliseconds longest)
{
    // Each level is checked before the next is read, since value() throws on a non-object. A
    // missing level becomes null and its numbers 0, so an answer without cost figures has a
    // restore rate of 0 and gets the longest wait.
    const json cost = decoded.contains("extensions") && decoded["extensions"].is_object()
        ? decoded["extensions"].value("cost", json())
        : json();
    const json status = cost.is_object() ? cost.value("throttleStatus", json()) : json();
    const auto number = [](const json &object, const char *key) {
        const json value = object.is_object() ? object.value(key, json()) : json();
        return value.is_number() ? value.get<double>() : 0.0;
    };
    const double requested = number(cost, "requestedQueryCost");
    const double available = number(status, "currentlyAvailable");
    const double restoreRate = number(status, "restoreRate");
    if (restoreRate <= 0 || !std::isfinite(requested) || !std::isfinite(available))
        return longest;
    // A call costing 500 with 200 available and 50 restored per second waits (500 - 200) / 50 = 6
    // seconds, or `longest` if that is shorter. If the bucket already holds enough, the wait is 0.
    const double seconds = std::max(0.0, requested - available) / restoreRate;
    return std::min(longest, std::chrono::milliseconds(qint64(std::ceil(seconds * 1000))));
}

// The store's userErrors, one reason ("title: Title can't be blank").
std::optional<QString> userErrorsText(const json &payload)
{
    const json errors = payload.is_object() ? payload.value("userErrors", json()) : json();
    // An empty list means the mutation was accepted. A non-empty one yields a value even if no
    // entry in it is an object, so the callers still treat the mutation as refused.
    if (!errors.is_array() || errors.empty())
        return std::nullopt;
    QStringList parts;
    for (const json &error : errors) {
        if (!error.is_object())
            continue;
        const QString message = jsonTextForm(error.value("message", json()));
        QStringList field;
        // The path is a list: ["input", "title"] with "can't be blank" reads "input.title: can't
        // be blank". A null path leaves the message alone.
        if (const json path = error.value("field", json()); path.is_array()) {
            for (const json &part : path)
                field.append(jsonTextForm(part));
        }
        parts.append(field.isEmpty() ? message : field.join(u'.') + QStringLiteral(": ") + message);
    }
    return parts.join(QStringLiteral("; "));
}

// Built outside the coroutines: GCC cannot keep initializer lists in them.
json requestBody(const QString &query, const json &variables)
{
    return json { { "query", query.toStdString() },
                  { "variables", variables.is_object() ? variables : json::object() } };
}

json productSetVariables(json input)
{
    // With `synchronous` true the store answers once the product is written, so createProduct()
    // can take the id from that same answer.
    return json { { "input", std::move(input) }, { "synchronous", true } };
}

json stagedUploadVariables(const QString &filename, const QString &mimeType, qsizetype size)
{
    // `input` is a list of one file, hence the explicit json::array around the object. The size
    // goes as text: 2048 bytes become "2048".
    return json { { "input",
                    json::array({ json { { "resource", "IMAGE" },
                                         { "filename", filename.toStdString() },
                                         { "mimeType", mimeType.toStdString() },
                                         { "httpMethod", "POST" },
                                         { "fileSize", std::to_string(size) } } }) } };
}

// One exchange with a client of its own, gone with the call whatever its
// outcome; no answer at all is Unreachable, the text after `prefix`.
QCoro::Task<HttpResponse> sendOnce(HttpRequest request, QString prefix,
                                   std::optional<QString> secret)
{
    std::exception_ptr failure;
    try {
        HttpClient http;
        co_return co_await http.send(std::move(request));
    } catch (...) {
        failure = std::current_exception();
    }
    // The kind is given outright, since an absent status alone would be sorted as Rejected. The
    // whole text is passed through withoutSecret(), as the wording of the caught failure is not
    // chosen here.
    throw ShopifyApiException(withoutSecret(prefix + failureText(failure), secret), std::nullopt,
                              SaveFailureKind::Unreachable);
}

// A part of a multipart/form-data body.
QByteArray formPart(const QByteArray &boundary, const QByteArray &disposition,
                    const QByteArray &contentType, const QByteArray &content)
{
    // The empty line after the headers marks where the content starts; the line break after the
    // content belongs to the next delimiter, not to the data.
    QByteArray part
        = "--" + boundary + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
    if (!contentType.isEmpty())
        part += "Content-Type: " + contentType + "\r\n";
    return part + "\r\n" + content + "\r\n";
}

// A form field's name or a file name inside quotes: no quote, no line break.
QByteArray quoted(const QString &text)
{
    // These characters would end the quoted value or the header line early: a"b.png goes out as
    // "ab.png".
    QString clean = text;
    clean.remove(u'"').remove(u'\r').remove(u'\n');
    return '"' + clean.toUtf8() + '"';
}

} // namespace

ShopifyApiException::ShopifyApiException(const QString &message, std::optional<int> status,
                                         std::optional<SaveFailureKind> kind,
                                         std::optional<std::chrono::seconds> wait)
    : CrmException(message, kind.value_or(kindOfStatus(status)), wait)
    , m_status(status)
{ }

QString ShopifyApiException::toString() const
{
    QString text = QStringLiteral("ShopifyApiException: ") + message();
    if (m_status)
        text += QStringLiteral(" (HTTP %1)").arg(*m_status);
    return text;
}

void ShopifyAddress::setOriginOverride(const QUrl &origin)
{
    overrideOrigin() = origin.adjusted(QUrl::StripTrailingSlash);
}

QUrl ShopifyAddress::originOverride()
{
    return overrideOrigin();
}

bool ShopifyAddress::isValidShopDomain(const QString &shopDomain)
{
    // The pattern's pieces add up to 253 characters (1 + 251 + 1), and a single character passes
    // too. The middle class lets dots stand side by side, so a name such as "a..b" needs the
    // separate test.
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$"));
    return host.match(shopDomain).hasMatch() && !shopDomain.contains(QLatin1String(".."));
}

QUrl ShopifyAddress::shopOrigin(const QString &shopDomain)
{
    // Checked even while an override is set, so a bad domain fails against a test store as well.
    if (!isValidShopDomain(shopDomain))
        throw ShopifyApiException(QStringLiteral("Invalid shop domain"));
    if (!overrideOrigin().isEmpty())
        return overrideOrigin();
    QUrl origin;
    origin.setScheme(QStringLiteral("https"));
    origin.setHost(shopDomain);
    return origin;
}

ShopifyDirectService::ShopifyDirectService(QString shopDomain, QString apiVersion,
                                           std::optional<QString> accessToken,
                                           std::chrono::milliseconds timeLimit)
    : m_shopDomain(std::move(shopDomain))
    , m_apiVersion(std::move(apiVersion))
    , m_accessToken(std::move(accessToken))
    , m_timeLimit(timeLimit)
{ }

QCoro::Task<bool> ShopifyDirectService::validateCredentials()
{
    if (!m_accessToken)
        co_return false;
    // Any failure leaves this false, a network fault or lasting throttling as much as a refused
    // token, so false does not prove that the token is bad.
    bool valid = false;
    try {
        const json data = co_await graphql(shopQuery);
        valid = data.is_object() && data.contains("shop");
    } catch (...) { }
    co_return valid;
}

QCoro::Task<json> ShopifyDirectService::graphql(QString query, json variables)
{
    // Reported with the kind a 401 gives, so callers can handle a missing token like an expired
    // one.
    if (!m_accessToken)
        throw ShopifyApiException(QStringLiteral("Not authenticated. Please login first."),
                                  std::nullopt, SaveFailureKind::SessionExpired);
    const json body = requestBody(query, variables);
    // With throttleRetries at 3 the request goes out at most four times: attempts 0, 1 and 2 may
    // wait and repeat, attempt 3 throws. An HTTP 429 is not repeated; it leaves post() as an
    // exception and ends the loop.
    for (int attempt = 0;; ++attempt) {
        const json decoded = co_await post(body);
        // Tested before errorsText(), because a throttled answer carries an "errors" list too and
        // would otherwise be thrown as a plain rejection.
        if (isThrottled(decoded)) {
            const std::chrono::milliseconds wait = throttleWait(decoded, m_longestThrottleWait);
            if (attempt >= throttleRetries) {
                // Rounded up to whole seconds, with 1 as the least: 1200 ms are reported as 2
                // seconds.
                const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait);
                throw ShopifyApiException(
                    QStringLiteral("Throttled. Please retry after %1 seconds.")
                        .arg(std::max<qint64>(1, seconds.count())),
                    std::nullopt, SaveFailureKind::RateLimited,
                    std::max(std::chrono::seconds(1), seconds));
            }
            qCInfo(lcCrm).noquote()
                << "[ShopifyDirectService] Throttled; trying again in" << wait.count() << "ms";
            co_await QCoro::sleepFor(wait);
            continue;
        }
        // Errors win over data: an answer holding both is a failure, so callers do not get partial
        // results.
        if (const std::optional<QString> errors = errorsText(decoded))
            throw ShopifyApiException(withoutSecret(*errors, m_accessToken));
        const json data = decoded.value("data", json());
        // Callers use value() on the result, which throws on a non-object, so null or missing data
        // must stop here.
        if (!data.is_object())
            throw ShopifyApiException(QStringLiteral("Invalid response: no data"));
        co_return data;
    }
}

QCoro::Task<json> ShopifyDirectService::post(json body)
{
    QUrl url = ShopifyAddress::shopOrigin(m_shopDomain);
    url.setPath(url.path() + QStringLiteral("/admin/api/") + m_apiVersion
                + QStringLiteral("/graphql.json"));

    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    request.headers.append(
        qMakePair(QByteArray("X-Shopify-Access-Token"), m_accessToken->toUtf8()));
    // Invalid UTF-8 in the caller's texts is replaced; the default handler would throw.
    request.body
        = QByteArray::fromStdString(body.dump(-1, ' ', false, json::error_handler_t::replace));
    request.timeout = m_timeLimit;
    // Not followed, so that the request with its token is not carried on to an address the answer
    // names.
    request.followRedirects = false;

    // Copied before the suspension: the member may be changed while the request is out, and the
    // messages below must be cleared of the token that was sent.
    const std::optional<QString> token = m_accessToken;
    const HttpResponse response
        = co_await sendOnce(std::move(request), QStringLiteral("API call failed: "), token);

    if (response.status == 429) {
        const std::chrono::seconds wait = retryAfterOf(response.header("Retry-After"));
        throw ShopifyApiException(
            QStringLiteral("Rate limited. Please retry after %1 seconds.").arg(wait.count()), 429,
            SaveFailureKind::RateLimited, wait);
    }
    // Parsed before the status is judged, because a failing answer may explain itself in "errors".
    // If its body is not JSON, the message falls back to "HTTP 500" or the like; the parse failure
    // itself is reported just for a successful status.
    const json decoded = BoundedJson::parse(response.body);
    if (!response.isSuccess()) {
        const QString message = withoutSecret(
            errorsText(decoded).value_or(QStringLiteral("HTTP %1").arg(response.status)), token);
        qCWarning(lcCrm).noquote() << "[ShopifyDirectService] GraphQL call failed:" << message;
        throw ShopifyApiException(message, response.status);
    }
    if (decoded.is_discarded())
        throw ShopifyApiException(QStringLiteral("Malformed JSON response"));
    if (!decoded.is_object())
        throw ShopifyApiException(QStringLiteral("Response is not a JSON object"));
    co_return decoded;
}

QCoro::Task<QString> ShopifyDirectService::createProduct(json productSetInput)
{
    const json data
        = co_await graphql(productSetMutation, productSetVariables(std::move(productSetInput)));
    const json payload = data.value("productSet", json());
    // The store reports refused input here, apart from the top-level errors graphql() checks. It
    // is read before the product, which may then be null; otherwise the reason would be lost
    // behind "missing product ID".
    if (const std::optional<QString> reason = userErrorsText(payload))
        throw ShopifyApiException(*reason);
    const json product = payload.is_object() ? payload.value("product", json()) : json();
    const json id = product.is_object() ? product.value("id", json()) : json();
    if (!id.is_string() || id.get_ref<const std::string &>().empty())
        throw ShopifyApiException(QStringLiteral("Invalid response: missing product ID"));
    co_return QString::fromStdString(id.get<std::string>());
}

QCoro::Task<QString> ShopifyDirectService::uploadPicture(QByteArray bytes, QString mimeType,
                                                         QString filename)
{
    // Asks for a place to upload to before any picture data is sent. The size is read while
    // `bytes` is still whole; the data is moved away further down.
    const json data = co_await graphql(stagedUploadsMutation,
                                       stagedUploadVariables(filename, mimeType, bytes.size()));
    const json payload = data.value("stagedUploadsCreate", json());
    if (const std::optional<QString> reason = userErrorsText(payload))
        throw ShopifyApiException(*reason);
    const json targets = payload.is_object() ? payload.value("stagedTargets", json()) : json();
    if (!targets.is_array() || targets.empty() || !targets[0].is_object())
        throw ShopifyApiException(QStringLiteral("Invalid response: no staged upload target"));
    const json target = targets[0];
    const QString resourceUrl = jsonTextForm(target.value("resourceUrl", json()));
    // Checked before the upload, so that no bytes are sent for a picture that could not be
    // referred to afterwards.
    if (resourceUrl.isEmpty())
        throw ShopifyApiException(QStringLiteral("Invalid response: no staged resource address"));
    co_await uploadToTarget(target, std::move(bytes), mimeType, filename);
    co_return resourceUrl;
}

QCoro::Task<> ShopifyDirectService::uploadToTarget(json target, QByteArray bytes, QString mimeType,
                                                   QString filename)
{
    const QUrl url(jsonTextForm(target.value("url", json())), QUrl::StrictMode);
    // The target comes from the store's answer: only https, or the address
    // a test or demo store is reached at.
    const QUrl origin = ShopifyAddress::originOverride();
    // All three must match: with an override on port 8080, a plain http target on the same host
    // passes at 8080 and fails at 9090. Without an override `local` is false and the scheme must
    // be https.
    const bool local = !origin.isEmpty() && url.scheme() == origin.scheme()
        && url.host() == origin.host() && url.port() == origin.port();
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && !local))
        throw ShopifyApiException(QStringLiteral("Invalid staged upload address"));

    // The target's parameters first, the file last, as the storage requires.
    const QByteArray boundary
        = "marbleweft-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    // The boundary is new for each upload, since a picture that happened to contain it would be
    // cut short there. Its 11 fixed characters and 32 hex digits stay below the 70 that MIME
    // allows.
    QByteArray body;
    if (const json parameters = target.value("parameters", json()); parameters.is_array()) {
        for (const json &parameter : parameters) {
            if (!parameter.is_object())
                continue;
            body += formPart(boundary,
                             "name=" + quoted(jsonTextForm(parameter.value("name", json()))), {},
                             jsonTextForm(parameter.value("value", json())).toUtf8());
        }
    }
    body += formPart(boundary, "name=\"file\"; filename=" + quoted(filename), mimeType.toUtf8(),
                     bytes);
    body += "--" + boundary + "--\r\n";

    // No access token goes along: the target may be on another host, and what it asks for is
    // already in the form's parameters.
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.append(qMakePair(QByteArray("Content-Type"),
                                     QByteArray("multipart/form-data; boundary=") + boundary));
    request.body = std::move(body);
    request.timeout = m_timeLimit;
    request.followRedirects = false;
    const HttpResponse response
        = co_await sendOnce(std::move(request), QStringLiteral("Picture upload failed: "), {});
    // The status goes into the text only, and the kind is fixed: a 403 from the storage says
    // nothing about the shop's token and must not be sorted as SessionExpired.
    if (!response.isSuccess())
        throw ShopifyApiException(
            QStringLiteral("Picture upload failed (HTTP %1)").arg(response.status), std::nullopt,
            SaveFailureKind::Rejected);
}
