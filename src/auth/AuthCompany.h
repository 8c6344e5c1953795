#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The company the signed-in user belongs to, from the backend's "company" object.
struct AuthCompany
{
    QString id;
    QString name;
    std::optional<QString> displayName;
    QString crmType; // which catalogue the company writes to: "odoo", "shopify", ...
    bool isCrmConfigured = false;
    std::optional<nlohmann::ordered_json> settings; // always an object when present
    std::optional<nlohmann::ordered_json> features; // always an object when present

    // Throws std::invalid_argument when a required member is missing or a
    // member has the wrong type.
    static AuthCompany fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const AuthCompany &) const = default;
};
