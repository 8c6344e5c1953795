/*
 * Carries out the session steps against the registry as it stands when each step is called, and
 * keeps no state between them. The price rules and field list steps do nothing when their entry is
 * absent, while the connector step needs SecureStorageService to be registered. A repository it
 * opens goes to registerCrmConnection(), which makes it the active one.
 */
#include "app/AppSessionHooks.h"

#include "ai/AIFieldDefinition.h"
#include "app/AIServiceRegistration.h"
#include "app/ServiceLocator.h"
#include "common/ServiceLocator.h"
#include "crm/CrmConnector.h"
#include "crm/PriceRules.h"
#include "storage/SecureStorageService.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include <stdexcept>

QCoro::Task<> AppSessionHooks::registerAIAnalysisService()
{
    // The leading :: picks the free function; without it the method would call itself.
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
    const CrmConnector *connector = CrmConnectors::forConnection(connectionInfo);
    const auto storage = serviceLocator().get<SecureStorageService>();
    // connectionInfo is a reference that is read again after this wait, so the caller keeps it
    // alive until the task ends.
    const std::optional<StoredCredentials> stored
        = co_await storage->getCredentials(connector->credentialKeys());
    if (stored && connector->belongsTo(*stored, connectionInfo))
        registerCrmConnection(*connector, connector->open(*stored, connectionInfo));
}
