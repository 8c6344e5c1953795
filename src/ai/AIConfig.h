#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

enum class AIProviderType { Claude, OpenAI, Gemini, Mistral, Ollama };

// The JSON name ("claude") and the text form ("AIProviderType.claude").
QString aiProviderTypeName(AIProviderType type);
QString aiProviderTypeText(AIProviderType type);
// An unrecognised name counts as claude.
AIProviderType aiProviderTypeFromName(const QString &name);

enum class ExtractionMethod { AI, RuleBased };

QString extractionMethodText(ExtractionMethod method); // "ExtractionMethod.ai"

// A configuration the backend sent that cannot be used as a whole.
class AIConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One AI provider as the company configured it. The key lives only in
// memory: nothing here writes it anywhere. A backend that relays the calls
// sends no key.
struct AIProviderConfig
{
    QString id;
    AIProviderType provider = AIProviderType::Claude;
    QString name;
    QString apiKey;
    QString model;
    std::optional<QString> baseUrl;
    bool enabled = true;
    int priority = 0;

    // Strict: a missing required member or a member of the wrong type throws
    // AIConfigError. "apiKey" is required unless the calls are relayed.
    static AIProviderConfig fromJson(const nlohmann::ordered_json &json, bool relayed = false);
};

struct AIConfig
{
    bool enabled = false;
    // The backend keeps the keys and relays every provider call
    // ("relay": true); otherwise each provider carries its key.
    bool relay = false;
    QList<AIProviderConfig> providers;

    // Enabled providers by ascending priority; equal priorities keep their order.
    QList<AIProviderConfig> enabledProviders() const;
    bool isAvailable() const { return enabled && !enabledProviders().isEmpty(); }

    // Strict, see AIProviderConfig::fromJson; the whole value must be an object.
    static AIConfig fromJson(const nlohmann::ordered_json &json);

    // The configuration as it may be logged: every "apiKey" member left out,
    // at any depth.
    static nlohmann::ordered_json withoutApiKeys(const nlohmann::ordered_json &json);
};
