/*
 * Converts a company record between the backend's JSON and the struct. Reading goes through the
 * strict JsonFields readers, so the first bad member ends it with an exception. Writing always
 * emits the same seven members, with null for absent ones, which those readers take as missing
 * again.
 */
#include "auth/AuthCompany.h"

#include "auth/JsonFields.h"

using namespace JsonFields;

AuthCompany AuthCompany::fromJson(const nlohmann::ordered_json &json)
{
    requireObject(json, "company");
    AuthCompany company;
    company.id = requiredText(json, "id");
    company.name = requiredText(json, "name");
    company.displayName = optionalText(json, "displayName");
    company.crmType = requiredText(json, "crmType");
    // Missing or null counts as not configured, but a text such as "true" throws.
    company.isCrmConfigured = optionalBool(json, "isCrmConfigured").value_or(false);
    company.settings = optionalObject(json, "settings");
    company.features = optionalObject(json, "features");
    return company;
}

nlohmann::ordered_json AuthCompany::toJson() const
{
    const auto orNull = [](const auto &value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    };
    nlohmann::ordered_json json;
    json["id"] = id.toStdString();
    json["name"] = name.toStdString();
    json["displayName"] = displayName ? nlohmann::ordered_json(displayName->toStdString())
                                      : nlohmann::ordered_json();
    json["crmType"] = crmType.toStdString();
    json["isCrmConfigured"] = isCrmConfigured;
    json["settings"] = orNull(settings);
    json["features"] = orNull(features);
    return json;
}
