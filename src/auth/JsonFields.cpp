/*
 * Reads single members of a JSON object with strict types. The optional readers look a key up
 * through member(), which folds missing and null into one case, and throw std::invalid_argument
 * naming the key when the type is wrong. requiredText() builds on optionalText() and throws on
 * absence as well.
 */
#include "auth/JsonFields.h"

#include <stdexcept>
#include <string>

namespace JsonFields {

namespace {

// The pointer leads into `object` and is valid only while that stays alive and unchanged. find()
// on a non-object yields end(), so such a value looks empty here; requireObject() tells the two
// apart.
const nlohmann::ordered_json *member(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw std::invalid_argument(std::string("\"") + key + "\" is not " + expected);
}

} // namespace

void requireObject(const nlohmann::ordered_json &value, const char *what)
{
    if (!value.is_object())
        throw std::invalid_argument(std::string(what) + " is not an object");
}

QString requiredText(const nlohmann::ordered_json &object, const char *key)
{
    const auto value = optionalText(object, key);
    // Only absence is refused: an empty text is present and passes.
    if (!value)
        throw std::invalid_argument(std::string("\"") + key + "\" is missing");
    return *value;
}

std::optional<QString> optionalText(const nlohmann::ordered_json &object, const char *key)
{
    const auto *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "a text");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<bool> optionalBool(const nlohmann::ordered_json &object, const char *key)
{
    const auto *value = member(object, key);
    if (!value)
        return std::nullopt;
    // Numbers are not converted, so 0 or 1 throws.
    if (!value->is_boolean())
        wrongType(key, "a boolean");
    return value->get<bool>();
}

std::optional<nlohmann::ordered_json> optionalObject(const nlohmann::ordered_json &object,
                                                     const char *key)
{
    const auto *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        wrongType(key, "an object");
    return *value;
}

} // namespace JsonFields
