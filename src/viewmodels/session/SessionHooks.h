#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>

class BackendApiClient;
struct AuthCompany;

// The steps of starting a session that belong to the product, AI and CRM
// modules: the start screen and the sign-in screens call them at the right
// moment, the registry holds the implementation. The defaults here load the
// schema in its plain form and leave AI and direct CRM connections out.
class SessionHooks
{
public:
    virtual ~SessionHooks() = default;

    // The schema on the start path (hidden fields left out). May throw; the
    // caller bounds it in time and treats any failure as an empty schema.
    virtual QCoro::Task<FieldSchema> fetchFieldSchema(BackendApiClient &client);
    // The schema after a sign-in: records read before a failure are kept.
    virtual QCoro::Task<FieldSchema> loadSignInFieldSchema(BackendApiClient &client);
    // Reads the AI configuration and installs the AI service. May throw.
    virtual QCoro::Task<> registerAIAnalysisService() { co_return; }
    // Gives the clipboard's extraction the field list built from the schema.
    virtual void setAIFieldDefinitions(const FieldSchema &) { }
    // Installs a direct Odoo or Shopify connection when credentials matching
    // the backend's connection information are stored. May throw.
    virtual QCoro::Task<> installDirectCrmConnector(const nlohmann::ordered_json &) { co_return; }
};
