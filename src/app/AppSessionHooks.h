#pragma once

#include "viewmodels/session/SessionHooks.h"

// The session steps that need the whole registry: the AI service from the
// company's AI configuration, the clipboard's AI field list from the schema,
// and the direct CRM connector from the credentials stored on this computer.
class AppSessionHooks : public SessionHooks
{
public:
    // Throws with the failure text when the configuration could not be
    // loaded (a disabled or the previous service stays registered).
    QCoro::Task<> registerAIAnalysisService() override;
    // The registry's price rules.
    CompanyPriceRules *priceRules() override;
    // An empty schema gives the default field list.
    void setAIFieldDefinitions(const FieldSchema &fieldSchema) override;
    // The connection's shop system, with the credentials stored for exactly
    // this connection (its server and database, its shop). Otherwise
    // nothing is installed.
    QCoro::Task<> installDirectCrmConnector(const nlohmann::ordered_json &connectionInfo) override;
};
