#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Lenient readers for members of answers from outside: a member that is
// missing or of another type reads as absent, never as an error.
namespace JsonMembers {

inline std::optional<QString> text(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// True only for the JSON value true itself.
inline bool isTrue(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return false;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

} // namespace JsonMembers
