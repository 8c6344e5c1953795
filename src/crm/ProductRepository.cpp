/*
 * Holds what the repositories share: dropping empty field values, typing the remaining ones by the
 * schema, and turning a caught failure into a result text.
 */
#include "crm/ProductRepository.h"

#include "crm/CrmErrors.h"
#include "crm/JsonText.h"
#include "crm/ValueConversion.h"

using json = nlohmann::ordered_json;

json ProductRepository::filterProduct(const json &fieldValues) const
{
    return filterWithAlwaysKept(fieldValues, nullptr);
}

json ProductRepository::filterWithAlwaysKept(const json &fieldValues, const char *alwaysKept)
{
    json filtered = json::object();
    if (!fieldValues.is_object())
        return filtered;
    for (const auto &[key, value] : fieldValues.items()) {
        // The pointer test comes first because comparing a std::string with a null pointer is
        // undefined. With "active" as the kept key, {"active": null} stays in the result.
        const bool kept = alwaysKept && key == alwaysKept;
        if (kept || (!value.is_null() && !jsonTextForm(value).isEmpty()))
            filtered[key] = value;
    }
    return filtered;
}

json ProductRepository::processProductData(const json &filtered, const FieldSchema &schema) const
{
    return processProductDataWithFields(filtered, schema);
}

json errorResult(std::exception_ptr failure)
{
    return jsonText(QStringLiteral("Error: ") + failureText(failure));
}
