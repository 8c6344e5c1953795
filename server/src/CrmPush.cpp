/*
 * Creates a product in the company's outside CRM under the credentials stored on the server, and
 * turns whatever goes wrong into an outcome with a readable error. push() looks up a connector for
 * the stored settings and pushThrough() opens the secrets, signs in or reuses the kept repository,
 * types the fields by the schema and creates the product. The kept repository and the digest of
 * the settings it was made for are shared between pushes. Both are touched after suspension
 * points, so the CrmPush object must outlive the pushes it started.
 */
#include "CrmPush.h"

#include "Company.h"
#include "Metrics.h"
#include "common/TimeLimit.h"
#include "crm/CrmConnector.h"
#include "crm/CrmErrors.h"
#include "crm/FieldSchema.h"

#include <QCryptographicHash>

using Json = nlohmann::ordered_json;

namespace {

constexpr qsizetype longestFailureText = 500;

QString text(const Json &object, const char *key)
{
    return connectionText(object, key).value_or(QString());
}

CrmPushOutcome failed(const CrmConnector &connector, SaveFailure failure)
{
    CrmPushOutcome outcome;
    outcome.attempted = true;
    outcome.crmType = connector.type();
    outcome.error = crmFailureMessage(connector.displayName(), failure);
    outcome.failureKind = failure.kind;
    return outcome;
}

QString withoutSecrets(QString message, const QMap<QString, QString> &secrets)
{
    // Iterates over the map's values, the opened secrets, not over their names.
    for (const QString &secret : secrets)
        message = withoutSecret(message, secret);
    return message;
}

QCoro::Task<std::shared_ptr<ProductRepository>> opened(const CrmConnector *connector,
                                                       ServerConnection connection)
{
    // The coroutine owns the connection it was given, so the sign-in doesn't depend on the
    // caller's variables while it is suspended.
    co_return co_await connector->openForServer(std::move(connection));
}

QCoro::Task<SaveOutcome> created(std::shared_ptr<ProductRepository> repository, Json typed,
                                 Product product)
{
    // The shared pointer in this frame keeps the repository alive during the call, even if the
    // kept one is dropped or replaced meanwhile.
    co_return co_await repository->createProduct(std::move(typed), std::move(product), nullptr);
}

} // namespace

QString crmFailureMessage(const QString &crmName, const SaveFailure &failure)
{
    // For these two kinds the failure's own reason is left out of the text.
    if (failure.kind == SaveFailureKind::SessionExpired
        || failure.kind == SaveFailureKind::CredentialsRefused)
        return QStringLiteral("%1 refused the server's credentials. Please ask your administrator "
                              "to check the CRM "
                              "connection.")
            .arg(crmName);
    QString detail = failure.reason;
    // Each prefix is tried once, in this order: "Exception: OdooApiKeyException: x" becomes "x",
    // while "OdooApiKeyException: Exception: x" keeps its second prefix.
    for (const char *prefix : { "Exception: ", "OdooApiKeyException: ", "ShopifyApiException: " }) {
        if (detail.startsWith(QLatin1String(prefix)))
            detail = detail.mid(qsizetype(qstrlen(prefix)));
    }
    // Exactly 500 characters stay whole; 501 become the first 500 and an ellipsis.
    if (detail.size() > longestFailureText)
        detail = detail.left(longestFailureText) + QStringLiteral("…");
    // Both values go into one arg() call, so a "%1" inside the CRM's own message is not taken for
    // a place marker.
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

const CrmConnector *CrmPush::pushingConnector(const Json &settings) const
{
    const CrmConnector *connector = CrmConnectors::find(text(settings, "type"));
    // Null stands both for a type without a connector and for a connector that cannot push with
    // these settings.
    return connector && connector->canPushFromServer(settings) ? connector : nullptr;
}

bool CrmPush::willPush()
{
    return pushingConnector(m_company.crmSettings()) != nullptr;
}

QCoro::Task<CrmPushOutcome> CrmPush::push(Json fields, Product product)
{
    const Json settings = m_company.crmSettings();
    const CrmConnector *connector = pushingConnector(settings);
    if (!connector)
        co_return CrmPushOutcome {};
    const CrmPushOutcome outcome
        = co_await pushThrough(*connector, settings, std::move(fields), std::move(product));
    // Reached only when a connector was found, so companies without an outside CRM don't appear in
    // the count.
    Metrics::instance().countCrmPush(outcome.crmType.toUtf8(),
                                     outcome.error.isEmpty() ? "created" : "failed");
    co_return outcome;
}

QCoro::Task<CrmPushOutcome> CrmPush::pushThrough(const CrmConnector &connector, Json settings,
                                                 Json fields, Product product)
{
    ServerConnection connection { settings, {}, m_limits.perCall };
    try {
        // A secret that isn't stored is passed on as an empty string; one that doesn't open throws
        // and ends the push here.
        for (const QString &name : connector.serverSecretNames())
            connection.secrets.insert(
                name, m_company.crmSecret(name.toStdString().c_str()).value_or(QString()));
    } catch (const std::exception &) {
        co_return failed(connector,
                         SaveFailure { SaveFailureKind::CredentialsRefused,
                                       QStringLiteral("the stored secrets cannot be opened with "
                                                      "this server key"),
                                       std::nullopt });
    }
    // Copied before the connection is moved into the sign-in, because the failure path below needs
    // the values to strip them from messages.
    const QMap<QString, QString> secrets = connection.secrets;
    // The stored connection, with the sealed secrets standing for them.
    const QString connectionId
        = QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(settings.dump()),
                                                       QCryptographicHash::Sha256)
                                  .toHex());
    const QString signInLate = connector.displayName() + QStringLiteral(" did not answer in time");
    const QString createLate = connector.displayName()
        + QStringLiteral(" did not answer in time; the product may still appear there");
    // A changed setting gives another digest and so a new sign-in. The local shared pointer holds
    // the repository even if another push resets the member during a wait.
    std::shared_ptr<ProductRepository> repository
        = m_repositoryFor == connectionId ? m_repository : nullptr;
    std::optional<SaveFailure> failure;
    Json id;
    try {
        if (!repository) {
            repository = co_await withTimeLimit(opened(&connector, std::move(connection)),
                                                m_limits.whole, signInLate);
            // Kept only once the sign-in has succeeded, together with the digest it belongs to.
            m_repository = repository;
            m_repositoryFor = connectionId;
        }
        const Json typed = repository->processProductData(
            repository->filterProduct(connector.serverFields(std::move(fields))), fieldSchema());
        const SaveOutcome outcome = co_await withTimeLimit(
            created(repository, typed, std::move(product)), m_limits.whole, createLate);
        if (outcome.isCreated())
            id = outcome.created().id;
        else
            failure = outcome.failure();
    } catch (...) {
        // Exceptions from the sign-in, the field typing and the creation all end up here as a
        // SaveFailure.
        failure = saveFailureOf(std::current_exception());
    }
    if (failure) {
        // Signed in afresh next time: the credentials may have been replaced.
        if (m_repository == repository)
            m_repository.reset();
        // Must come before failed(), which shortens the text: a secret cut in half at the limit
        // would no longer be found and its first part would remain.
        failure->reason = withoutSecrets(failure->reason, secrets);
        co_return failed(connector, *failure);
    }
    CrmPushOutcome outcome;
    outcome.attempted = true;
    outcome.crmType = connector.type();
    // The id may come wrapped: {"id": 42} gives 42, and a bare 42 stays as it is.
    outcome.id = id.is_object() && id.contains("id") ? id["id"] : id;
    co_return outcome;
}
