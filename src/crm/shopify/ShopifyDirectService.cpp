#include "crm/shopify/ShopifyDirectService.h"

#include "common/BoundedJson.h"
#include "crm/CrmErrors.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "net/HttpClient.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QString getMethod = QStringLiteral("GET");
const QString postMethod = QStringLiteral("POST");
const QString shopPath = QStringLiteral("/shop.json");
const QString productsPath = QStringLiteral("/products.json");

QUrl &overrideOrigin()
{
    static QUrl origin;
    return origin;
}

// The wait Shopify asks for, as it may appear in a message: a number of
// seconds, else the default of 1.
QString retryAfterOf(const QByteArray &header)
{
    static const QRegularExpression seconds(QStringLiteral("^\\d{1,6}(\\.\\d{1,3})?$"));
    const QString text = QString::fromLatin1(header).trimmed();
    if (!seconds.match(text).hasMatch())
        return QStringLiteral("1");
    const double value = text.toDouble();
    return value == std::floor(value) ? QString::number(qint64(value)) : text;
}

// Shopify's "errors": a text as it is, an object as "key: value" pairs.
std::optional<QString> errorsText(const QByteArray &body)
{
    const json decoded = BoundedJson::parse(body);
    if (!decoded.is_object())
        return std::nullopt;
    const auto errors = decoded.find("errors");
    if (errors == decoded.end())
        return std::nullopt;
    if (errors->is_string())
        return QString::fromStdString(errors->get<std::string>());
    if (errors->is_object()) {
        QStringList parts;
        for (const auto &[key, value] : errors->items())
            parts.append(QString::fromStdString(key) + QStringLiteral(": ") + jsonTextForm(value));
        return parts.join(QStringLiteral(", "));
    }
    return std::nullopt;
}

json emptySuccess()
{
    return json { { "success", true } };
}

json productRequest(json product)
{
    return json { { "product", std::move(product) } };
}

} // namespace

namespace {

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
    static const QRegularExpression host(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$"));
    return host.match(shopDomain).hasMatch() && !shopDomain.contains(QLatin1String(".."));
}

QUrl ShopifyAddress::shopOrigin(const QString &shopDomain)
{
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
    try {
        co_await restCall(getMethod, shopPath);
        co_return true;
    } catch (...) { }
    co_return false;
}

QCoro::Task<json> ShopifyDirectService::restCall(QString method, QString path,
                                                 std::optional<json> body)
{
    if (!m_accessToken)
        throw ShopifyApiException(QStringLiteral("Not authenticated. Please login first."));
    const QString verb = method.toUpper();
    if (verb != QLatin1String("GET") && verb != QLatin1String("POST")
        && verb != QLatin1String("PUT") && verb != QLatin1String("DELETE"))
        throw ShopifyApiException(QStringLiteral("Unsupported HTTP method: ") + method);

    const std::optional<QString> token = m_accessToken;
    std::exception_ptr failure;
    try {
        co_return co_await send(verb.toLatin1(), path, std::move(body));
    } catch (const ShopifyApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw ShopifyApiException(
        withoutSecret(QStringLiteral("API call failed: ") + failureText(failure), token));
}

QCoro::Task<json> ShopifyDirectService::send(QByteArray method, QString path,
                                             std::optional<json> body)
{
    QUrl url = ShopifyAddress::shopOrigin(m_shopDomain);
    url.setPath(url.path() + QStringLiteral("/admin/api/") + m_apiVersion + path);

    HttpRequest request;
    request.method = method;
    request.url = url;
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    request.headers.append(
        qMakePair(QByteArray("X-Shopify-Access-Token"), m_accessToken->toUtf8()));
    if (body && (method == "POST" || method == "PUT"))
        request.body
            = QByteArray::fromStdString(body->dump(-1, ' ', false, json::error_handler_t::replace));
    request.timeout = m_timeLimit;
    request.followRedirects = false;

    // A client per call, gone with the call whatever its outcome.
    HttpClient http;
    const HttpResponse response = co_await http.send(std::move(request));

    if (response.status == 429)
        throw ShopifyApiException(QStringLiteral("Rate limited. Please retry after ")
                                      + retryAfterOf(response.header("Retry-After"))
                                      + QStringLiteral(" seconds."),
                                  429);
    if (!response.isSuccess()) {
        const QString message = withoutSecret(
            errorsText(response.body).value_or(QStringLiteral("HTTP %1").arg(response.status)),
            m_accessToken);
        qCWarning(lcCrm).noquote()
            << "[ShopifyDirectService]" << method << path << "failed:" << message;
        throw ShopifyApiException(message, response.status);
    }
    if (response.body.trimmed().isEmpty())
        co_return emptySuccess();
    json decoded = BoundedJson::parse(response.body);
    if (decoded.is_discarded())
        throw CrmException(QStringLiteral("Malformed JSON response"));
    if (!decoded.is_object())
        throw CrmException(QStringLiteral("Response is not a JSON object"));
    co_return decoded;
}

QCoro::Task<qint64> ShopifyDirectService::createProduct(json product)
{
    const json answer
        = co_await restCall(postMethod, productsPath, productRequest(std::move(product)));
    const auto created = answer.find("product");
    if (created == answer.end() || !created->is_object())
        throw ShopifyApiException(QStringLiteral("Invalid response: missing product ID"));
    const auto id = created->find("id");
    if (id == created->end() || !id->is_number_integer())
        throw ShopifyApiException(QStringLiteral("Invalid response: missing product ID"));
    co_return id->get<qint64>();
}
