/*
 * Turns the backend's AI configuration into the registered AI service. The configuration is
 * fetched, logged without keys and parsed, and a complete new service is built before it takes the
 * old one's place. A failure before that exchange leaves the registered service in use. The
 * overloads without a registry argument supply the program's own registry, backend client and
 * relay.
 */
#include "app/AIServiceRegistration.h"

#include "ai/AIAnalysisService.h"
#include "ai/AILogging.h"
#include "ai/BackendTokenSource.h"
#include "app/ServiceLocator.h"
#include "backend/BackendApiClient.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <exception>

namespace {

// The HTTP client and the extractor are passed as raw pointers, which hold no share in ownership:
// both must stay alive for as long as the service uses them.
std::shared_ptr<AIAnalysisService> makeService(ServiceLocator &locator, AIConfig config,
                                               std::optional<AIRelayAccess> relay)
{
    return std::make_shared<AIAnalysisService>(std::move(config), locator.get<HttpClient>().get(),
                                               locator.get<UrlProductExtractor>().get(),
                                               std::move(relay));
}

} // namespace

// The registry is held by reference across the wait, so it must outlive the task; the source and
// relay are taken by value and live in the coroutine.
QCoro::Task<std::optional<QString>> registerAIAnalysisService(ServiceLocator &locator,
                                                              AIConfigSource source,
                                                              std::optional<AIRelayAccess> relay)
{
    try {
        const nlohmann::ordered_json json = co_await source();
        // The replace handler puts a substitute character in place of invalid UTF-8. With the
        // default handler dump would throw, and a mere log line would send a usable configuration
        // to the failure path.
        qCInfo(lcAI).noquote() << QStringLiteral("[AIService] Backend AI config: ")
                + QString::fromStdString(AIConfig::withoutApiKeys(json).dump(
                    -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        AIConfig config = AIConfig::fromJson(json);
        qCInfo(lcAI).noquote() << QStringLiteral(
                                      "[AIService] Parsed config: enabled=%1, providers=%2")
                                      .arg(config.enabled ? QStringLiteral("true")
                                                          : QStringLiteral("false"))
                                      .arg(config.enabledProviders().size());
        // Read before config is moved into the service; afterwards its content can't be relied on.
        const bool available = config.isAvailable();
        auto service = makeService(locator, std::move(config), std::move(relay));
        locator.unregister<AIAnalysisService>();
        locator.registerSingleton<AIAnalysisService>(std::move(service));
        qCInfo(lcAI).noquote() << QStringLiteral("[AIService] Registered: isAvailable=%1")
                                      .arg(available ? QStringLiteral("true")
                                                     : QStringLiteral("false"));
        co_return std::nullopt;
    } catch (const std::exception &error) {
        // Configuration errors name members, never their values.
        qCInfo(lcAI).noquote() << QStringLiteral("[AIService] Failed to load AI config: ")
                + QString::fromUtf8(error.what());
    }
    // Reached only after a failure. An earlier service stays; otherwise one with a default
    // configuration and no relay is registered, so later lookups find a service.
    if (!locator.isRegistered<AIAnalysisService>())
        locator.registerSingleton<AIAnalysisService>(
            makeService(locator, AIConfig(), std::nullopt));
    co_return QStringLiteral("Failed to load AI configuration");
}

std::shared_ptr<AIAnalysisService> getAIAnalysisService(ServiceLocator &locator)
{
    // Gives null before the first registration, so callers must check.
    return locator.isRegistered<AIAnalysisService>() ? locator.get<AIAnalysisService>() : nullptr;
}

QCoro::Task<std::optional<QString>> registerAIAnalysisService()
{
    const std::shared_ptr<BackendApiClient> backend = serviceLocator().get<BackendApiClient>();
    // Used only when the backend says it relays the calls.
    AIRelayAccess relay { backend->baseUrl(), std::make_shared<BackendTokenSource>(backend) };
    // The source looks the client up when it is called, not when it is made.
    return registerAIAnalysisService(
        serviceLocator(), [] { return serviceLocator().get<BackendApiClient>()->getAIConfig(); },
        std::move(relay));
}

std::shared_ptr<AIAnalysisService> getAIAnalysisService()
{
    return getAIAnalysisService(serviceLocator());
}
