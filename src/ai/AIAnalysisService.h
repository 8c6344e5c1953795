#pragma once

#include "ai/AIConfig.h"
#include "ai/AIFieldDefinition.h"
#include "ai/AIProvider.h"
#include "ai/ExtractionResult.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class HttpClient;
class UrlProductExtractor;

// Runs a product page through the company's AI providers in priority order,
// moving on when a failure is worth another try, and falls back to the
// rule-based pipeline when none answers. One instance per configuration:
// the registry replaces it when the configuration changes.
class AIAnalysisService
{
public:
    // `client` and `extractor` must outlive the service. A configuration
    // that relays its calls needs `relay` (the backend and the signed-in
    // user's token); without it, such providers are left out.
    AIAnalysisService(AIConfig config, HttpClient *client, const UrlProductExtractor *extractor,
                      std::optional<AIRelayAccess> relay = std::nullopt);
    ~AIAnalysisService();

    bool isAvailable() const;
    const AIConfig &config() const { return m_config; }
    const std::vector<std::unique_ptr<AIProvider>> &providers() const { return m_providers; }

    // Never fails.
    QCoro::Task<ExtractionResult>
    analyzeUrl(QString url, std::optional<QList<AIFieldDefinition>> fields = std::nullopt);

    // Tests shorten every provider's time limits.
    void setTimeLimits(std::chrono::milliseconds pageFetch, std::chrono::milliseconds request);

    static std::unique_ptr<AIProvider>
    makeProvider(const AIProviderConfig &config, HttpClient *client,
                 const std::optional<AIRelayAccess> &relay = std::nullopt);

private:
    QCoro::Task<ExtractionResult> fallbackToRuleBased(QString url, QString reason);

    AIConfig m_config;
    HttpClient *m_client;
    const UrlProductExtractor *m_extractor;
    std::vector<std::unique_ptr<AIProvider>> m_providers;
};
