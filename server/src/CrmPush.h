#pragma once

#include "crm/Product.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class CompanyStore;
class ProductRepository;
class OdooDirectService;
class ShopifyDirectService;

// What became of a product in the company's outside CRM.
struct CrmPushOutcome
{
    // False when the company has no outside CRM with server-side
    // credentials: the server's own catalogue is the whole story.
    bool attempted = false;
    QString crmType; // "odoo", "shopify" or "woocommerce"
    nlohmann::ordered_json id; // the CRM's id of the new product, on success
    QString error; // for the user and the log; never holds a secret

    bool created() const { return attempted && error.isEmpty(); }
};

// Creates products in the company's Odoo database, Shopify or WooCommerce store with the
// program's own clients and repositories (value typing by the field schema,
// attribute lines, variants, pictures), under the credentials the operator
// stored on the server. The signed-in Odoo connection is kept between
// products and made again when the stored connection changes.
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

    // `fields` as the product request carried them, pictures included;
    // never throws.
    QCoro::Task<CrmPushOutcome> push(nlohmann::ordered_json fields, ProductAttributes attributes);
    // Whether push() sends products anywhere (the server has credentials
    // for the company's outside CRM).
    bool willPush();

private:
    QCoro::Task<CrmPushOutcome> pushToOdoo(nlohmann::ordered_json settings,
                                           nlohmann::ordered_json fields,
                                           ProductAttributes attributes);
    QCoro::Task<CrmPushOutcome> pushToShopify(nlohmann::ordered_json settings,
                                              nlohmann::ordered_json fields,
                                              ProductAttributes attributes);
    QCoro::Task<CrmPushOutcome> pushToWooCommerce(nlohmann::ordered_json settings,
                                                  nlohmann::ordered_json fields,
                                                  ProductAttributes attributes);
    // The repository's answer for the values typed by the schema, within
    // the whole push's limit; every secret masked in failure texts.
    QCoro::Task<nlohmann::ordered_json> createMasked(std::shared_ptr<ProductRepository> repository,
                                                     nlohmann::ordered_json fields,
                                                     ProductAttributes attributes, QString late,
                                                     QStringList secrets);
    nlohmann::ordered_json fieldSchema();

    CompanyStore &m_company;
    Limits m_limits;
    // The signed-in Odoo connection and the stored connection it was made for.
    std::shared_ptr<OdooDirectService> m_odoo;
    QString m_odooFor;
};

// The user-facing text for a CRM failure: the client's own words, unless
// they speak of credentials, which the program would take for its own
// expired session; then a text that sends the user to the administrator.
QString crmFailureMessage(const QString &crmName, const QString &failure);
