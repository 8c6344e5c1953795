/*
 * Turns a product URL into an ExtractionResult, with failures turned into data instead of
 * exceptions. The constructor builds the provider list once; analyzeUrl walks it in that order and
 * stops at the first result or at an error that rules out another try. The ways out without an AI
 * result lead through fallbackToRuleBased, which notes the reason in the result.
 */
#include "ai/AIAnalysisService.h"

#include "ai/AILogging.h"
#include "ai/AIProviderException.h"
#include "ai/ClaudeProvider.h"
#include "ai/GeminiProvider.h"
#include "ai/MistralProvider.h"
#include "ai/OllamaProvider.h"
#include "ai/OpenAIProvider.h"
#include "extraction/UrlProductExtractor.h"

#include <exception>

AIAnalysisService::AIAnalysisService(AIConfig config, HttpClient *client,
                                     const UrlProductExtractor *extractor,
                                     std::optional<AIRelayAccess> relay)
    : m_config(std::move(config))
    , m_client(client)
    , m_extractor(extractor)
{
    // Returning early leaves m_providers empty, which makes isAvailable() false and sends
    // analyzeUrl straight to the rules.
    if (!m_config.enabled)
        return;
    if (m_config.relay && !relay) {
        // The keys are on a backend this service cannot reach.
        qCInfo(lcAI).noquote() << "[AIService] The AI calls go through a backend relay; no "
                                  "backend given, so the AI providers are left out";
        return;
    }
    // The relay is passed on only when the configuration asks for it, even if the caller supplied
    // one.
    for (const AIProviderConfig &provider : m_config.enabledProviders())
        m_providers.push_back(
            makeProvider(provider, m_client, m_config.relay ? relay : std::nullopt));
}

AIAnalysisService::~AIAnalysisService() = default;

std::unique_ptr<AIProvider>
AIAnalysisService::makeProvider(const AIProviderConfig &config, HttpClient *client,
                                const std::optional<AIRelayAccess> &relay)
{
    // The values are matched to the members of Settings by position, so a change of order there
    // must be repeated here.
    AIProvider::Settings settings { config.apiKey, config.model, config.baseUrl, config.name,
                                    std::nullopt };
    if (relay)
        settings.relay = AIRelayRoute { relay->originFor(config.id), relay->tokens };
    switch (config.provider) {
    case AIProviderType::Claude:
        return std::make_unique<ClaudeProvider>(std::move(settings), client);
    case AIProviderType::OpenAI:
        return std::make_unique<OpenAIProvider>(std::move(settings), client);
    case AIProviderType::Gemini:
        return std::make_unique<GeminiProvider>(std::move(settings), client);
    case AIProviderType::Mistral:
        return std::make_unique<MistralProvider>(std::move(settings), client);
    case AIProviderType::Ollama:
        return std::make_unique<OllamaProvider>(std::move(settings), client);
    }
    // Reached only by a value outside the cases above.
    return std::make_unique<ClaudeProvider>(std::move(settings), client);
}

bool AIAnalysisService::isAvailable() const
{
    return m_config.isAvailable() && !m_providers.empty();
}

void AIAnalysisService::setTimeLimits(std::chrono::milliseconds pageFetch,
                                      std::chrono::milliseconds request)
{
    for (const auto &provider : m_providers)
        provider->setTimeLimits(pageFetch, request);
}

// The parameters are taken by value because the coroutine suspends and a reference could dangle by
// then. The service itself must outlive the task.
QCoro::Task<ExtractionResult>
AIAnalysisService::analyzeUrl(QString url, std::optional<QList<AIFieldDefinition>> fields)
{
    if (!isAvailable())
        co_return co_await fallbackToRuleBased(url,
                                               QStringLiteral("AI not configured or disabled"));

    const QList<AIFieldDefinition> wanted = fields.value_or(AIFieldDefinition::defaults());
    std::optional<QString> lastError;
    for (const auto &provider : m_providers) {
        // co_await is not allowed inside a catch handler, so the handlers only note the error and
        // the decision, and the fallback waits until after the loop.
        bool tryNext = false;
        try {
            const AIExtractionResult result = co_await provider->analyze(url, wanted);
            co_return ExtractionResult::fromAI(result);
        } catch (const AIProviderException &error) {
            lastError = error.message();
            tryNext = error.shouldFallback();
        } catch (const std::exception &error) {
            lastError = QString::fromUtf8(error.what());
            tryNext = AIProviderException::shouldFallbackForError(*lastError);
        }
        qCInfo(lcAI).noquote()
            << QStringLiteral("[AIService] %1 failed: %2").arg(provider->name(), *lastError);
        // If the first of three providers fails with an error that rules out a fallback, the other
        // two are not asked.
        if (!tryNext)
            break;
    }
    co_return co_await fallbackToRuleBased(
        url, lastError.value_or(QStringLiteral("All AI providers failed")));
}

QCoro::Task<ExtractionResult> AIAnalysisService::fallbackToRuleBased(QString url, QString reason)
{
    ExtractionResult result;
    try {
        std::optional<ExtractedProduct> product;
        // Without an extractor the product stays empty and fromRuleBased deals with that.
        if (m_extractor)
            product = co_await m_extractor->extractFromUrl(url);
        result = ExtractionResult::fromRuleBased(product);
    } catch (const std::exception &error) {
        result = ExtractionResult();
        result.error = QString::fromUtf8(error.what());
    }
    // Set after the try block, so a failed extraction carries the method and reason too.
    result.method = ExtractionMethod::RuleBased;
    result.fallbackReason = reason;
    co_return result;
}
