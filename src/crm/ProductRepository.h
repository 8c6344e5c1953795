#pragma once

#include "crm/FieldSchema.h"
#include "crm/Product.h"
#include "crm/ProgressIndicator.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

// One way of creating products in the company's catalogue. The product list
// calls filterProduct, processProductData and createProduct for a product,
// and logout once when the user logs out. Repositories keep no state per
// product.
class ProductRepository
{
public:
    virtual ~ProductRepository() = default;

    // The name of this kind of repository, as error reports name it.
    virtual QString kindName() const = 0;

    // The entries worth sending: those whose value is not null and whose
    // text form is not empty, plus the entries a repository always keeps.
    virtual nlohmann::ordered_json filterProduct(const nlohmann::ordered_json &fieldValues) const;

    // The filtered values typed by the schema (processProductDataWithFields).
    nlohmann::ordered_json processProductData(const nlohmann::ordered_json &filtered,
                                              const FieldSchema &schema) const;

    // The typed values with where the product was read from, as this way
    // of saving keeps it; unchanged by default (a system without a place
    // for it).
    virtual nlohmann::ordered_json withSource(nlohmann::ordered_json typed,
                                              const Product &product) const
    {
        (void)product;
        return typed;
    }

    // Creates the product. Success: the new product's id or record (may be
    // null). Handled failure: a text beginning with "Error: ". `progress`,
    // when given, is shown for the duration of the call.
    virtual QCoro::Task<nlohmann::ordered_json>
    createProduct(nlohmann::ordered_json typed, ProductAttributes attributes,
                  std::shared_ptr<ProgressIndicator> progress)
        = 0;

    // Forgets the credentials of this way of saving.
    virtual QCoro::Task<> logout() = 0;

protected:
    // The common filter rule, keeping `alwaysKept` whatever its value.
    static nlohmann::ordered_json filterWithAlwaysKept(const nlohmann::ordered_json &fieldValues,
                                                       const char *alwaysKept);
};

// "Error: " + the failure's text form.
nlohmann::ordered_json errorResult(std::exception_ptr failure);
