#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>

class BackendApiClient;
class CompanyPriceRules;
struct AuthCompany;

// The steps of starting a session that belong to the product, AI and CRM
// modules: the start screen and the sign-in screens call them at the right
// moment, the registry holds the implementation. The defaults here read the
// schema through the CRM module's one normalisation and leave AI and direct
// CRM connections to the application's hooks, which know the registry.
class SessionHooks
{
public:
    virtual ~SessionHooks() = default;

    // The schema on the start path (hidden fields left out, many-to-one
    // choices added); empty on any failure. The caller bounds it in time.
    virtual QCoro::Task<FieldSchema> fetchFieldSchema(BackendApiClient &client);
    // The schema after a sign-in, read the same way, so the form looks the
    // same however the program was entered.
    virtual QCoro::Task<FieldSchema> loadSignInFieldSchema(BackendApiClient &client);
    // Where the price rules read with the schema go; none by default.
    virtual CompanyPriceRules *priceRules() { return nullptr; }
    // Reads the AI configuration and installs the AI service. May throw.
    virtual QCoro::Task<> registerAIAnalysisService() { co_return; }
    // Gives the clipboard's extraction the field list built from the schema.
    virtual void setAIFieldDefinitions(const FieldSchema &) { }
    // Installs a direct connection to the shop system when credentials matching
    // the backend's connection information are stored. May throw.
    virtual QCoro::Task<> installDirectCrmConnector(const nlohmann::ordered_json &) { co_return; }
};
