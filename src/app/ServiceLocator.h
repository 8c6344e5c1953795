#pragma once

#include "common/ServiceLocator.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class CrmConnectionViewModel;
class CrmConnector;
struct ActiveCrmConnection;
struct CrmConnectionServices;
class ProductRepository;
class ProductViewModel;

// Registers every long-lived service of the program that is not registered
// yet; the start screen runs it first.
void setupServiceLocatorWithBackend();

// Installs a direct connection, replacing an earlier one.
void registerCrmConnection(const CrmConnector &connector,
                           std::shared_ptr<ProductRepository> repository);
// The direct connection installed now; null when there is none.
std::shared_ptr<ActiveCrmConnection> activeCrmConnection();
// Removes the direct connection; done at logout so that the next user of
// this run does not save through the previous user's connection.
void unregisterCrmConnection();

// Where products are saved now: the direct connection when one is
// installed, else the backend.
std::shared_ptr<ProductRepository> getActiveRepository();

// The product list of a new main window, with the repository active now.
std::shared_ptr<ProductViewModel> createProductViewModel(nlohmann::ordered_json fieldSchema);
// The HTTP client, the extractors, the extraction facade and the clipboard
// view model (part of the setup above), each unless already registered.
void registerExtractionServices(ServiceLocator &locator);

// What a CRM connection view model works with: the secure store, what a
// browser sign-in needs, the installed connection and its installation, the
// administration portal and the system browser.
CrmConnectionServices crmConnectionServices();
// The CRM connection state of a new main window with its connection information.
std::shared_ptr<CrmConnectionViewModel>
createCrmConnectionViewModel(std::optional<nlohmann::ordered_json> connectionInfo);
