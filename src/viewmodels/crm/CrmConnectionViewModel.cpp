#include "viewmodels/crm/CrmConnectionViewModel.h"

#include "crm/CrmAddress.h"
#include "crm/CrmErrors.h"
#include "crm/OdooDirectService.h"
#include "crm/ShopifyDirectService.h"
#include "crm/ShopifyOAuthService.h"
#include "storage/SecureStorageService.h"

#include <QDebug>
#include <QPointer>

namespace {

// The server address as this computer reaches it: a CRM configured under the
// container host alias runs on this machine.
QString reachableServerAddress(QString url)
{
    return url.replace(CrmAddress::containerHostAlias, CrmAddress::loopbackName);
}

// Clearing is best effort: a keychain that refuses leaves the entries, and the
// next check tries again.
QCoro::Task<> clearStoredCrm(std::shared_ptr<SecureStorageService> storage)
{
    try {
        co_await storage->clearCrmCredentials();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[CRM] Could not clear the stored CRM credentials:" << error.what();
    }
}

QCoro::Task<> clearStoredShopify(std::shared_ptr<SecureStorageService> storage)
{
    try {
        co_await storage->clearShopifyCredentials();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[CRM] Could not clear the stored Shopify credentials:"
                             << error.what();
    }
}

} // namespace

CrmConnectionViewModel::CrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo,
                                               CrmConnectionServices services, QObject *parent)
    : QObject(parent)
    , m_connectionInfo(std::move(connectionInfo))
    , m_services(std::move(services))
{
    if (!m_services.makeOdoo)
        m_services.makeOdoo = [](QString url, QString dbName) {
            return std::make_shared<OdooDirectService>(std::move(url), std::move(dbName));
        };
}

std::optional<QString> CrmConnectionViewModel::member(const char *name) const
{
    if (!m_connectionInfo || !m_connectionInfo->is_object())
        return std::nullopt;
    const auto found = m_connectionInfo->find(name);
    if (found == m_connectionInfo->end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

void CrmConnectionViewModel::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    Q_EMIT changed();
}

bool CrmConnectionViewModel::needsLoginForm() const
{
    return member("crmType").has_value() && !m_crmConnected;
}

QString CrmConnectionViewModel::crmType() const
{
    return member("crmType").value_or(QStringLiteral("CRM")).toLower();
}

QString CrmConnectionViewModel::connectionLine() const
{
    if (isShopify())
        return QStringLiteral("SHOPIFY - ") + member("shopDomain").value_or(QString());
    return crmType().toUpper() + QStringLiteral(" - ") + member("dbName").value_or(QString());
}

std::optional<QUrl> CrmConnectionViewModel::connectionLink() const
{
    if (isShopify()) {
        const QString shopDomain = member("shopDomain").value_or(QString()).trimmed();
        // The domain comes from outside: only a plain host name becomes an address.
        if (shopDomain.isEmpty() || !ShopifyAddress::isValidShopDomain(shopDomain))
            return std::nullopt;
        return QUrl(QStringLiteral("https://") + shopDomain);
    }
    const QString url = member("url").value_or(QString()).trimmed();
    if (url.isEmpty())
        return std::nullopt;
    const QUrl link(reachableServerAddress(url), QUrl::StrictMode);
    // Only web addresses are opened, never a file or another program's scheme.
    if (!link.isValid() || link.host().isEmpty()
        || (link.scheme() != QStringLiteral("http") && link.scheme() != QStringLiteral("https")))
        return std::nullopt;
    return link;
}

void CrmConnectionViewModel::openConnectionLink() const
{
    openUrl(connectionLink());
}

QUrl CrmConnectionViewModel::crmConfigurationUrl() const
{
    QString portal = m_services.adminPortalUrl;
    while (portal.endsWith(QLatin1Char('/')))
        portal.chop(1);
    return QUrl(portal + crmConfigurationPath);
}

void CrmConnectionViewModel::openCrmConfiguration() const
{
    openUrl(crmConfigurationUrl());
}

void CrmConnectionViewModel::openUrl(const std::optional<QUrl> &url) const
{
    if (!url || !url->isValid() || !m_services.openUrl)
        return;
    if (!m_services.openUrl(*url))
        qWarning().noquote() << "[CRM] The system could not open" << url->toString();
}

void CrmConnectionViewModel::setConnected()
{
    m_crmConnected = true;
    m_busy = false;
    m_errorMessage.reset();
    Q_EMIT changed();
}

void CrmConnectionViewModel::startAttempt()
{
    m_busy = true;
    m_errorMessage.reset();
    Q_EMIT changed();
}

void CrmConnectionViewModel::failAttempt(const QString &message)
{
    m_busy = false;
    m_errorMessage = message;
    Q_EMIT changed();
}

QCoro::Task<> CrmConnectionViewModel::checkCrmCredentials()
{
    QPointer<CrmConnectionViewModel> self(this);
    // Kept by the task: the view model may go while it waits.
    const CrmConnectionServices services = m_services;
    const std::optional<QString> url = member("url");
    const std::optional<QString> dbName = member("dbName");
    const std::optional<QString> shopDomain = member("shopDomain");
    const bool hasConnectionInfo = m_connectionInfo && m_connectionInfo->is_object();
    const bool shopify = isShopify();

    if (auto odoo = services.registeredOdoo ? services.registeredOdoo() : nullptr;
        odoo && odoo->hasCredentials()) {
        if (co_await odoo->validateCredentials()) {
            if (self)
                self->setConnected();
            co_return;
        }
        co_await clearStoredCrm(services.storage);
        odoo->clearCredentials();
    }
    if (!self)
        co_return;

    if (auto store = services.registeredShopify ? services.registeredShopify() : nullptr;
        store && store->hasAccessToken()) {
        if (co_await store->validateCredentials()) {
            if (self)
                self->setConnected();
            co_return;
        }
        co_await clearStoredShopify(services.storage);
        store->clearAccessToken();
    }
    if (!self)
        co_return;

    const std::optional<CrmCredentials> storedCrm = co_await services.storage->getCrmCredentials();
    if (!self)
        co_return;
    if (storedCrm && hasConnectionInfo
        && CrmAddress::areCrmConfigsEqual(storedCrm->url, storedCrm->dbName, url, dbName)) {
        services.registerOdoo(storedCrm->apiKey, *dbName, storedCrm->uid,
                              CrmAddress::prepareUrlForApi(*url));
        auto odoo = services.registeredOdoo ? services.registeredOdoo() : nullptr;
        if (odoo && co_await odoo->validateCredentials()) {
            if (self)
                self->setConnected();
            co_return;
        }
        co_await clearStoredCrm(services.storage);
        if (odoo)
            odoo->clearCredentials();
    }
    if (!self)
        co_return;

    const std::optional<ShopifyCredentials> storedShop
        = co_await services.storage->getShopifyCredentials();
    if (!self || !storedShop || storedShop->accessToken.isEmpty()
        || storedShop->shopDomain.isEmpty())
        co_return;
    // A token granted for another shop, or kept from when the company used
    // Shopify, would make saves go to a store the company no longer names.
    if (hasConnectionInfo
        && (!shopify || !shopDomain
            || ShopifyOAuthService::normalizeShopDomain(*shopDomain)
                != ShopifyOAuthService::normalizeShopDomain(storedShop->shopDomain)))
        co_return;
    services.registerShopify(storedShop->accessToken, storedShop->shopDomain);
    auto store = services.registeredShopify ? services.registeredShopify() : nullptr;
    if (store && co_await store->validateCredentials()) {
        if (self)
            self->setConnected();
        co_return;
    }
    co_await clearStoredShopify(services.storage);
    if (store)
        store->clearAccessToken();
}

QCoro::Task<> CrmConnectionViewModel::handleCrmLogin(QString userName, QString password)
{
    if (m_busy || !isUserNameValid(userName) || !isPasswordValid(password))
        co_return;
    startAttempt();
    const std::optional<QString> url = member("url");
    const std::optional<QString> dbName = member("dbName");
    if (!url || url->trimmed().isEmpty() || !dbName || dbName->trimmed().isEmpty()) {
        failAttempt(notConfiguredMessage);
        co_return;
    }
    QPointer<CrmConnectionViewModel> self(this);
    const CrmConnectionServices services = m_services;
    QString message;
    try {
        const QString serverAddress = reachableServerAddress(*url);
        const std::shared_ptr<OdooDirectService> odoo = services.makeOdoo(serverAddress, *dbName);
        const auto [apiKey, uid] = co_await odoo->createApiKey(userName.trimmed(), password);
        co_await services.storage->saveCrmCredentials(apiKey, uid, serverAddress, *dbName);
        services.registerOdoo(apiKey, *dbName, uid, serverAddress);
        qInfo().noquote() << "[CRM] Connected to the Odoo database" << *dbName;
        if (self)
            self->setConnected();
        co_return;
    } catch (const std::exception &error) {
        message = withoutSecret(QString::fromUtf8(error.what()), password);
    }
    if (self)
        self->failAttempt(message);
}

QCoro::Task<> CrmConnectionViewModel::handleShopifyLogin()
{
    if (m_busy)
        co_return;
    startAttempt();
    const std::optional<QString> shopDomain = member("shopDomain");
    const std::optional<QString> clientId = member("clientId");
    const std::optional<QString> callbackUrl = member("oauthCallbackUrl");
    if (!shopDomain || shopDomain->isEmpty()) {
        failAttempt(shopDomainMissingMessage);
        co_return;
    }
    if (!clientId || clientId->isEmpty()) {
        failAttempt(clientIdMissingMessage);
        co_return;
    }
    if (!m_services.shopifyOAuth) {
        failAttempt(shopifyFailedMessage);
        co_return;
    }
    QPointer<CrmConnectionViewModel> self(this);
    const CrmConnectionServices services = m_services;
    QString message;
    try {
        const ShopifyOAuthResult result
            = co_await services.shopifyOAuth->authenticate(callbackUrl, *clientId, *shopDomain);
        if (!result.success)
            throw std::runtime_error(result.error.value_or(shopifyFailedMessage).toStdString());
        if (!result.accessToken || result.accessToken->isEmpty() || !result.shopDomain
            || result.shopDomain->isEmpty())
            throw std::runtime_error(missingTokenMessage.toStdString());
        co_await services.storage->saveShopifyCredentials(*result.accessToken, *result.shopDomain,
                                                          result.scope);
        services.registerShopify(*result.accessToken, *result.shopDomain);
        qInfo().noquote() << "[CRM] Connected to the Shopify store" << *result.shopDomain;
        if (self)
            self->setConnected();
        co_return;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    if (self)
        self->failAttempt(message);
}
