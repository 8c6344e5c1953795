#pragma once

#include "ai/AIRelay.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class AIAnalysisService;
class ServiceLocator;

// Loads the company's AI configuration from the backend and (re)registers
// the AI service in the registry. Absent on success; on any failure the text
// "Failed to load AI configuration", keeping the registered service or, when
// there is none, registering a disabled one. Keys never reach the log.
QCoro::Task<std::optional<QString>> registerAIAnalysisService();
std::shared_ptr<AIAnalysisService> getAIAnalysisService();

// The same with the registry, the configuration source and the relay for a
// backend that keeps the keys given (tests).
using AIConfigSource = std::function<QCoro::Task<nlohmann::ordered_json>()>;
QCoro::Task<std::optional<QString>>
registerAIAnalysisService(ServiceLocator &locator, AIConfigSource source,
                          std::optional<AIRelayAccess> relay = std::nullopt);
std::shared_ptr<AIAnalysisService> getAIAnalysisService(ServiceLocator &locator);
