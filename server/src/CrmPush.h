#pragma once

#include "crm/Product.h"
#include "crm/SaveOutcome.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class CompanyStore;
class CrmConnector;
class ProductRepository;

// What became of a product in the company's outside CRM.
struct CrmPushOutcome
{
    // False when the company has no outside CRM with server-side
    // credentials: the server's own catalogue is the whole story.
    bool attempted = false;
    QString crmType; // the connector's type ("odoo", "shopify")
    nlohmann::ordered_json id; // the CRM's id of the new product, on success
    QString error; // for the user and the log; never holds a secret
    std::optional<SaveFailureKind> failureKind;

    bool created() const { return attempted && error.isEmpty(); }
};

// Creates products in the company's shop system with the program's own
// connectors and repositories (value typing by the field schema, attribute
// lines, variants, pictures), under the credentials the operator stored on
// the server. The signed-in connection is kept between products and made
// again when the stored connection changes or a push fails.
class CrmPush
{
public:
    struct Limits
    {
        std::chrono::milliseconds perCall { std::chrono::seconds(10) };
        // The whole push, so the program's own request (30 s) gets an answer.
        std::chrono::milliseconds whole { std::chrono::seconds(20) };
    };

    CrmPush(CompanyStore &company, Limits limits);
    ~CrmPush();

    // `product` as the product request carried it (fields with pictures,
    // attributes, variants, source address); never throws.
    QCoro::Task<CrmPushOutcome> push(nlohmann::ordered_json fields, Product product);
    // Whether push() sends products anywhere (the server has credentials
    // for the company's outside CRM).
    bool willPush();

private:
    // The connector of the stored connection when it can push.
    const CrmConnector *pushingConnector(const nlohmann::ordered_json &settings) const;
    QCoro::Task<CrmPushOutcome> pushThrough(const CrmConnector &connector,
                                            nlohmann::ordered_json settings,
                                            nlohmann::ordered_json fields, Product product);
    nlohmann::ordered_json fieldSchema();

    CompanyStore &m_company;
    Limits m_limits;
    // The signed-in connection and the stored connection it was made for.
    std::shared_ptr<ProductRepository> m_repository;
    QString m_repositoryFor;
};

// The user-facing text for a CRM failure: the system's own words, unless it
// refused the credentials (which the program would take for its own expired
// session); then a text that sends the user to the administrator.
QString crmFailureMessage(const QString &crmName, const SaveFailure &failure);
