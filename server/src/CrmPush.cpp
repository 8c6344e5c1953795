#include "CrmPush.h"

#include "Company.h"
#include "Metrics.h"
#include "ServerLog.h"
#include "common/TimeLimit.h"
#include "crm/CrmErrors.h"
#include "crm/FieldSchema.h"
#include "crm/OdooDirectRepository.h"
#include "crm/OdooDirectService.h"
#include "crm/ShopifyDirectRepository.h"
#include "crm/ShopifyDirectService.h"
#include "crm/woocommerce/WooCommerceRepository.h"
#include "crm/woocommerce/WooCommerceService.h"

#include <QCryptographicHash>
#include <QRegularExpression>

using Json = nlohmann::ordered_json;

namespace {

constexpr qsizetype longestFailureText = 500;

QString text(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>());
}

// Odoo takes a picture as bare Base64 in image_1920: a data address loses
// its prefix, a web address (which Odoo would not fetch) is left out.
Json forOdoo(Json fields)
{
    const auto image = fields.find("image_1920");
    if (image != fields.end() && image->is_string()) {
        const QString value = QString::fromStdString(image->get<std::string>());
        if (value.startsWith(QLatin1String("http://"))
            || value.startsWith(QLatin1String("https://"))) {
            qCInfo(serverLog) << "[crm] a picture given by address is not sent to Odoo";
            fields.erase(image);
        } else if (const qsizetype marker = value.indexOf(QLatin1String(";base64,"));
                   value.startsWith(QLatin1String("data:")) && marker > 0) {
            *image = value.mid(marker + 8).toStdString();
        }
    }
    fields.erase("images"); // no such field on Odoo's product template
    return fields;
}

// The repositories' answer: an id (or record) on success, "Error: ..." text.
CrmPushOutcome outcomeOf(const QString &crmType, const QString &crmName, const Json &result)
{
    CrmPushOutcome outcome;
    outcome.attempted = true;
    outcome.crmType = crmType;
    if (result.is_string()
        && QString::fromStdString(result.get<std::string>()).startsWith(QLatin1String("Error: "))) {
        outcome.error
            = crmFailureMessage(crmName, QString::fromStdString(result.get<std::string>()).mid(7));
        return outcome;
    }
    outcome.id = result.is_object() && result.contains("id") ? result["id"] : result;
    return outcome;
}

CrmPushOutcome failed(const QString &crmType, const QString &crmName, const QString &failure)
{
    CrmPushOutcome outcome;
    outcome.attempted = true;
    outcome.crmType = crmType;
    outcome.error = crmFailureMessage(crmName, failure);
    return outcome;
}

template<typename Repository>
QCoro::Task<Json> createThrough(std::shared_ptr<Repository> repository, Json typed,
                                ProductAttributes attributes)
{
    co_return co_await repository->createProduct(std::move(typed), std::move(attributes), nullptr);
}

} // namespace

QString crmFailureMessage(const QString &crmName, const QString &failure)
{
    // Words the program reads as its own session having ended. A status
    // counts only as one: an address's port (127.0.0.1:40123) is no refusal.
    static const QRegularExpression credentialWords(
        QStringLiteral("\\b(?:HTTP|status:?)\\s*40[13]\\b|unauthori[sz]ed|not authenticated"
                       "|please log ?in|please authenticate|session expired"
                       "|access denied|invalid api key|access token|refused the login"
                       "|refused the rest api key"),
        QRegularExpression::CaseInsensitiveOption);
    if (credentialWords.match(failure).hasMatch())
        return QStringLiteral("%1 refused the server's credentials. Please ask your administrator "
                              "to check the CRM "
                              "connection.")
            .arg(crmName);
    QString detail = failure;
    for (const char *prefix : { "Exception: ", "OdooApiKeyException: ", "ShopifyApiException: ",
                                "WooCommerceException: " }) {
        if (detail.startsWith(QLatin1String(prefix)))
            detail = detail.mid(qsizetype(qstrlen(prefix)));
    }
    if (detail.size() > longestFailureText)
        detail = detail.left(longestFailureText) + QStringLiteral("…");
    return QStringLiteral("%1 did not accept the product: %2").arg(crmName, detail.simplified());
}

CrmPush::CrmPush(CompanyStore &company, Limits limits)
    : m_company(company)
    , m_limits(limits)
{ }

CrmPush::~CrmPush() = default;

Json CrmPush::fieldSchema()
{
    try {
        return normalizeFieldSchema(Json { { "fieldSchema", m_company.fieldSchema() } });
    } catch (const std::invalid_argument &) {
        return Json::object(); // values then go as they came
    }
}

bool CrmPush::willPush()
{
    const Json settings = m_company.crmSettings();
    const QString type = text(settings, "type");
    return (type == QLatin1String("odoo") && !text(settings, "login").isEmpty()
            && !text(settings, "apiKey").isEmpty())
        || (type == QLatin1String("shopify") && !text(settings, "accessToken").isEmpty())
        || (type == QLatin1String("woocommerce") && !text(settings, "consumerKey").isEmpty()
            && !text(settings, "consumerSecret").isEmpty());
}

QCoro::Task<CrmPushOutcome> CrmPush::push(Json fields, ProductAttributes attributes)
{
    const Json settings = m_company.crmSettings();
    const QString type = text(settings, "type");
    CrmPushOutcome outcome;
    if (type == QLatin1String("odoo") && !text(settings, "login").isEmpty()
        && !text(settings, "apiKey").isEmpty())
        outcome = co_await pushToOdoo(settings, std::move(fields), std::move(attributes));
    else if (type == QLatin1String("shopify") && !text(settings, "accessToken").isEmpty())
        outcome = co_await pushToShopify(settings, std::move(fields), std::move(attributes));
    else if (type == QLatin1String("woocommerce") && !text(settings, "consumerKey").isEmpty()
             && !text(settings, "consumerSecret").isEmpty())
        outcome = co_await pushToWooCommerce(settings, std::move(fields), std::move(attributes));
    if (outcome.attempted)
        Metrics::instance().countCrmPush(outcome.crmType.toUtf8(),
                                         outcome.error.isEmpty() ? "created" : "failed");
    co_return outcome;
}

QCoro::Task<CrmPushOutcome> CrmPush::pushToOdoo(Json settings, Json fields,
                                                ProductAttributes attributes)
{
    const QString crmType = QStringLiteral("odoo");
    const QString crmName = QStringLiteral("Odoo");
    QString apiKey;
    try {
        apiKey = m_company.crmSecret("apiKey").value_or(QString());
    } catch (const std::exception &) {
        co_return failed(
            crmType, crmName,
            QStringLiteral("the stored API key cannot be opened with this server key"));
    }
    const QString login = text(settings, "login");
    // The stored connection, with the sealed key standing for the key.
    const QString connection
        = QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(settings.dump()),
                                                       QCryptographicHash::Sha256)
                                  .toHex());
    if (!m_odoo || m_odooFor != connection) {
        m_odoo = std::make_shared<OdooDirectService>(text(settings, "url"),
                                                     text(settings, "dbName"), m_limits.perCall);
        m_odooFor = connection;
    }
    std::shared_ptr<OdooDirectService> service = m_odoo;
    auto repository = std::make_shared<OdooDirectRepository>(service);
    QString failure;
    Json result;
    const QString signInLate = QStringLiteral("Odoo did not answer in time");
    const QString createLate
        = QStringLiteral("Odoo did not answer in time; the product may still appear there");
    try {
        if (!service->hasCredentials())
            co_await withTimeLimit(service->signInWithApiKey(login, apiKey), m_limits.whole,
                                   signInLate);
        const Json typed = repository->processProductData(
            repository->filterProduct(forOdoo(std::move(fields))), fieldSchema());
        result = co_await withTimeLimit(createThrough(repository, typed, std::move(attributes)),
                                        m_limits.whole, createLate);
    } catch (const std::exception &error) {
        failure = withoutSecret(QString::fromUtf8(error.what()), apiKey);
    }
    if (failure.isEmpty() && result.is_string())
        failure = withoutSecret(QString::fromStdString(result.get<std::string>()), apiKey);
    if (!failure.isEmpty()) {
        // Signed in afresh next time: the key may have been replaced.
        if (m_odoo == service)
            m_odoo.reset();
        co_return outcomeOf(crmType, crmName,
                            failure.startsWith(QLatin1String("Error: "))
                                ? Json(failure.toStdString())
                                : Json(("Error: " + failure).toStdString()));
    }
    co_return outcomeOf(crmType, crmName, result);
}

QCoro::Task<CrmPushOutcome> CrmPush::pushToShopify(Json settings, Json fields,
                                                   ProductAttributes attributes)
{
    const QString crmType = QStringLiteral("shopify");
    const QString crmName = QStringLiteral("Shopify");
    QString token;
    try {
        token = m_company.crmSecret("accessToken").value_or(QString());
    } catch (const std::exception &) {
        co_return failed(
            crmType, crmName,
            QStringLiteral("the stored access token cannot be opened with this server key"));
    }
    const QString shop = text(settings, "shopDomain");
    if (!ShopifyAddress::isValidShopDomain(shop))
        co_return failed(crmType, crmName,
                         QStringLiteral("the stored shop domain is not a plain host name"));
    // Where shops are reached is a company setting (a proxy, a test store).
    ShopifyAddress::setOriginOverride(QUrl(text(settings, "shopifyBaseUrl")));
    auto service = std::make_shared<ShopifyDirectService>(
        shop, ShopifyDirectService::defaultApiVersion, token, m_limits.perCall);
    auto repository = std::make_shared<ShopifyDirectRepository>(service);
    const QStringList secrets(token);
    const Json result = co_await createMasked(
        repository, std::move(fields), std::move(attributes),
        QStringLiteral("Shopify did not answer in time; the product may still appear there"),
        secrets);
    co_return outcomeOf(crmType, crmName, result);
}

QCoro::Task<CrmPushOutcome> CrmPush::pushToWooCommerce(Json settings, Json fields,
                                                       ProductAttributes attributes)
{
    const QString crmType = QStringLiteral("woocommerce");
    const QString crmName = QStringLiteral("WooCommerce");
    WooCommerceConnection connection { text(settings, "url"),
                                       text(settings, "consumerKey"),
                                       {},
                                       text(settings, "appPasswordUser"),
                                       {} };
    try {
        connection.consumerSecret = m_company.crmSecret("consumerSecret").value_or(QString());
        if (!connection.appUser.isEmpty())
            connection.appPassword = m_company.crmSecret("appPassword").value_or(QString());
    } catch (const std::exception &) {
        co_return failed(
            crmType, crmName,
            QStringLiteral("the stored consumer secret cannot be opened with this server key"));
    }
    auto repository = std::make_shared<WooCommerceRepository>(
        std::make_shared<WooCommerceService>(connection, m_limits.perCall));
    QStringList secrets(connection.consumerSecret);
    secrets.append(connection.appPassword);
    const Json result = co_await createMasked(
        repository, std::move(fields), std::move(attributes),
        QStringLiteral("WooCommerce did not answer in time; the product may still appear there"),
        secrets);
    if (result.is_object() && result.contains("notice"))
        qCInfo(serverLog).noquote()
            << "[crm] WooCommerce:"
            << QString::fromStdString(result.value("notice", std::string()));
    co_return outcomeOf(crmType, crmName, result);
}

QCoro::Task<Json> CrmPush::createMasked(std::shared_ptr<ProductRepository> repository, Json fields,
                                        ProductAttributes attributes, QString late,
                                        QStringList secrets)
{
    const auto masked = [&secrets](QString message) {
        for (const QString &secret : secrets)
            message = withoutSecret(std::move(message), secret);
        return message;
    };
    Json result;
    try {
        const Json typed
            = repository->processProductData(repository->filterProduct(fields), fieldSchema());
        result = co_await withTimeLimit(createThrough(repository, typed, std::move(attributes)),
                                        m_limits.whole, late);
    } catch (const std::exception &error) {
        result = ("Error: " + masked(QString::fromUtf8(error.what()))).toStdString();
    }
    if (result.is_string())
        result = masked(QString::fromStdString(result.get<std::string>())).toStdString();
    co_return result;
}
