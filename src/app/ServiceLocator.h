#pragma once

#include "common/ServiceLocator.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class CrmConnectionViewModel;
struct CrmConnectionServices;
class ProductRepository;
class ProductViewModel;

// Registers every long-lived service of the program that is not registered
// yet; the start screen runs it first.
void setupServiceLocatorWithBackend();

// Installs the direct Odoo connector (service and repository), replacing an
// earlier one. Without both `apiKey` and `uid` the service has no credentials.
void registerOdooDirectService(std::optional<QString> apiKey, QString dbName,
                               std::optional<QString> uid, QString url);
// Installs the direct Shopify connector (Admin API "2024-01"), replacing an
// earlier one.
void registerShopifyDirectService(std::optional<QString> accessToken, QString shopDomain);
// Removes both direct connectors; done at logout so that the next user of
// this run does not save through the previous user's connection.
void unregisterDirectServices();

// Where products are saved now: the Shopify connector when one is
// registered, else the Odoo connector, else the backend.
std::shared_ptr<ProductRepository> getActiveRepository();

// The product list of a new main window, with the repository active now.
std::shared_ptr<ProductViewModel> createProductViewModel(nlohmann::ordered_json fieldSchema);
// The HTTP client, the extractors, the extraction facade and the clipboard
// view model (part of the setup above), each unless already registered.
void registerExtractionServices(ServiceLocator &locator);

// What a CRM connection view model works with: the secure store, the Shopify
// authorisation, the registered connectors and their registration, the
// administration portal and the system browser.
CrmConnectionServices crmConnectionServices();
// The CRM connection state of a new main window with its connection information.
std::shared_ptr<CrmConnectionViewModel>
createCrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo);
