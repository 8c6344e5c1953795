#include "app/AppSessionHooks.h"

#include "ai/AIFieldDefinition.h"
#include "app/AIServiceRegistration.h"
#include "app/ServiceLocator.h"
#include "common/ServiceLocator.h"
#include "crm/CrmAddress.h"
#include "crm/PriceRules.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <stdexcept>

namespace {

// A text member of the connection information; absent when missing or not text.
std::optional<QString> textMember(const nlohmann::ordered_json &object, const char *name)
{
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    return QString::fromStdString(member->get<std::string>());
}

} // namespace

QCoro::Task<> AppSessionHooks::registerAIAnalysisService()
{
    const std::optional<QString> failure = co_await ::registerAIAnalysisService();
    if (failure)
        throw std::runtime_error(failure->toStdString());
}

CompanyPriceRules *AppSessionHooks::priceRules()
{
    auto &registry = serviceLocator();
    return registry.isRegistered<CompanyPriceRules>() ? registry.get<CompanyPriceRules>().get()
                                                      : nullptr;
}

void AppSessionHooks::setAIFieldDefinitions(const FieldSchema &fieldSchema)
{
    auto &registry = serviceLocator();
    if (!registry.isRegistered<ClipboardViewModel>())
        return;
    registry.get<ClipboardViewModel>()->setAIFieldDefinitions(
        fieldSchema.is_object() && !fieldSchema.empty()
            ? std::optional(AIFieldDefinition::fromBackendFields(fieldSchema))
            : std::nullopt);
}

QCoro::Task<>
AppSessionHooks::installDirectCrmConnector(const nlohmann::ordered_json &connectionInfo)
{
    if (!connectionInfo.is_object())
        co_return;
    const auto storage = serviceLocator().get<SecureStorageService>();
    if (textMember(connectionInfo, "crmType") == QStringLiteral("shopify")) {
        const std::optional<QString> shopDomain = textMember(connectionInfo, "shopDomain");
        if (!shopDomain)
            co_return;
        const std::optional<ShopifyCredentials> stored = co_await storage->getShopifyCredentials();
        // A token is only ever sent to the shop it was granted for.
        if (stored && stored->shopDomain == *shopDomain)
            registerShopifyDirectService(stored->accessToken, *shopDomain);
        co_return;
    }
    const std::optional<QString> url = textMember(connectionInfo, "url");
    const std::optional<QString> dbName = textMember(connectionInfo, "dbName");
    if (!url || !dbName)
        co_return;
    const std::optional<CrmCredentials> stored = co_await storage->getCrmCredentials();
    if (stored && CrmAddress::areCrmConfigsEqual(stored->url, stored->dbName, url, dbName))
        registerOdooDirectService(stored->apiKey, *dbName, stored->uid,
                                  CrmAddress::prepareUrlForApi(*url));
}
