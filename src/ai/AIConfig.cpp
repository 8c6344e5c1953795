/*
 * Turns the backend's JSON into provider settings and throws AIConfigError at the first unusable
 * member, so a caller never gets a partial configuration. AIConfig::fromJson() reads the top level
 * and hands each list entry to AIProviderConfig::fromJson(). Both use small readers that share one
 * rule: a missing or null optional member takes its fallback, a wrong type throws. Separate
 * helpers map provider types to names, order the enabled providers and copy the JSON without its
 * keys.
 */
#include "ai/AIConfig.h"

#include <algorithm>
#include <array>

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the AIProviderType value, so the order must match the enum: OpenAI is 1 and gives
// "openai".
constexpr std::array<const char *, 5> providerNames { "claude", "openai", "gemini", "mistral",
                                                      "ollama" };

// The pointer leads into the object and is good only while that object lives. Null means the key
// is absent; a JSON null still gives a pointer.
const Json *member(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

[[noreturn]] void unreadable(const char *key, const char *expected)
{
    throw AIConfigError(std::string("AI configuration: \"") + key + "\" must be " + expected);
}

QString requiredText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string())
        unreadable(key, "a text");
    return QString::fromStdString(value->get<std::string>());
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        unreadable(key, "a text");
    return QString::fromStdString(value->get<std::string>());
}

bool optionalBool(const Json &object, const char *key, bool fallback)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_boolean())
        unreadable(key, "true or false");
    return value->get<bool>();
}

int optionalInt(const Json &object, const char *key, int fallback)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return fallback;
    // 1.5 is not a priority; 2.0 written by a JSON encoder is.
    if (value->is_number_integer()) {
        // A number outside the int range, such as 3000000000, drops out of this branch to the
        // error at the end instead of being cut to fit.
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return int(number);
    } else if (value->is_number_float()) {
        const double number = value->get<double>();
        if (number == double(int(number)) && std::abs(number) < 1e9)
            return int(number);
    }
    unreadable(key, "a whole number");
}

// Builds a copy and calls itself for each member and entry, so keys inside the providers list go
// too. A dropped member takes its whole value with it.
Json stripApiKeys(const Json &value)
{
    if (value.is_object()) {
        Json copy = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() != "apiKey")
                copy[it.key()] = stripApiKeys(it.value());
        }
        return copy;
    }
    if (value.is_array()) {
        Json copy = Json::array();
        for (const Json &entry : value)
            copy.push_back(stripApiKeys(entry));
        return copy;
    }
    return value;
}

} // namespace

QString aiProviderTypeName(AIProviderType type)
{
    return QString::fromLatin1(providerNames[size_t(type)]);
}

QString aiProviderTypeText(AIProviderType type)
{
    return QStringLiteral("AIProviderType.") + aiProviderTypeName(type);
}

// The match is exact, case included: "gemini" gives Gemini, while "GEMINI" ends in the fallback.
AIProviderType aiProviderTypeFromName(const QString &name)
{
    for (size_t i = 0; i < providerNames.size(); ++i) {
        if (name == QLatin1String(providerNames[i]))
            return AIProviderType(i);
    }
    return AIProviderType::Claude;
}

QString extractionMethodText(ExtractionMethod method)
{
    return method == ExtractionMethod::AI ? QStringLiteral("ExtractionMethod.ai")
                                          : QStringLiteral("ExtractionMethod.ruleBased");
}

AIProviderConfig AIProviderConfig::fromJson(const Json &json, bool relayed)
{
    if (!json.is_object())
        throw AIConfigError("AI configuration: a provider must be an object");
    AIProviderConfig config;
    config.id = requiredText(json, "id");
    config.provider = aiProviderTypeFromName(requiredText(json, "provider"));
    config.name = requiredText(json, "name");
    // With a relay, a missing or null key becomes an empty text, but a key of another type still
    // throws.
    config.apiKey
        = relayed ? optionalText(json, "apiKey").value_or(QString()) : requiredText(json, "apiKey");
    config.model = requiredText(json, "model");
    config.baseUrl = optionalText(json, "baseUrl");
    config.enabled = optionalBool(json, "enabled", true);
    config.priority = optionalInt(json, "priority", 0);
    return config;
}

QList<AIProviderConfig> AIConfig::enabledProviders() const
{
    QList<AIProviderConfig> result;
    std::copy_if(providers.begin(), providers.end(), std::back_inserter(result),
                 [](const AIProviderConfig &provider) { return provider.enabled; });
    // Priorities 2, 0, 2 for A, B, C give B, A, C; a plain sort could swap A and C.
    std::stable_sort(result.begin(), result.end(),
                     [](const AIProviderConfig &a, const AIProviderConfig &b) {
                         return a.priority < b.priority;
                     });
    return result;
}

AIConfig AIConfig::fromJson(const Json &json)
{
    if (!json.is_object())
        throw AIConfigError("AI configuration: not an object");
    AIConfig config;
    config.enabled = optionalBool(json, "enabled", false);
    // Read before the providers, because it decides whether each of them must carry a key.
    config.relay = optionalBool(json, "relay", false);
    const Json *providers = member(json, "providers");
    // A missing or null list leaves no providers, so isAvailable() is then false.
    if (providers && !providers->is_null()) {
        if (!providers->is_array())
            unreadable("providers", "a list");
        for (const Json &entry : *providers)
            config.providers.append(AIProviderConfig::fromJson(entry, config.relay));
    }
    return config;
}

Json AIConfig::withoutApiKeys(const Json &json)
{
    return stripApiKeys(json);
}
