#include "crm/ProductRepository.h"

#include "crm/JsonText.h"
#include "crm/ValueConversion.h"

using json = nlohmann::ordered_json;

DuplicateLookup DuplicateLookup::found(QList<DuplicateMatch> matches)
{
    DuplicateLookup lookup;
    lookup.m_matches = std::move(matches);
    return lookup;
}

DuplicateLookup DuplicateLookup::failed(FailureKind kind, QString reason)
{
    DuplicateLookup lookup;
    lookup.m_failure = Failure { kind, std::move(reason) };
    return lookup;
}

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

QCoro::Task<DuplicateLookup> ProductRepository::findDuplicates(DuplicateQuery)
{
    co_return DuplicateLookup::failed(DuplicateLookup::FailureKind::Unsupported);
}

QCoro::Task<bool> ProductRepository::checkCredentials()
{
    co_return true;
}
