#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Strict readers for the members of the backend's account records. A member
// that is null counts as missing; one of the wrong type is a malformed record.
namespace JsonFields {

QString requiredText(const nlohmann::ordered_json &object, const char *key);
std::optional<QString> optionalText(const nlohmann::ordered_json &object, const char *key);
std::optional<bool> optionalBool(const nlohmann::ordered_json &object, const char *key);
std::optional<nlohmann::ordered_json> optionalObject(const nlohmann::ordered_json &object,
                                                     const char *key);
void requireObject(const nlohmann::ordered_json &value, const char *what);

} // namespace JsonFields
