#pragma once

#include "ai/AIConfig.h"
#include "extraction/ExtractedProduct.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// What one provider gave: the answer's JSON object and how long it took,
// from the start of the page fetch to the arrival of the answer.
struct AIExtractionResult
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    QString providerName;
    AIProviderType providerType = AIProviderType::Claude;
    qint64 latencyMs = 0;
};

// The outcome of one analysis, by AI or by the rule-based pipeline.
struct ExtractionResult
{
    std::optional<nlohmann::ordered_json> data; // an object
    ExtractionMethod method = ExtractionMethod::RuleBased;
    std::optional<QString> providerName;
    std::optional<AIProviderType> providerType;
    std::optional<qint64> latencyMs;
    std::optional<QString> fallbackReason;
    std::optional<QString> error;

    bool hasData() const { return data && !data->empty(); }

    // The product in the result's data, whatever the JSON types of its
    // values; absent without data.
    std::optional<ExtractedProduct> toProduct(const QString &url) const;

    static ExtractionResult fromAI(const AIExtractionResult &result);
    static ExtractionResult fromRuleBased(const std::optional<ExtractedProduct> &product);
};
