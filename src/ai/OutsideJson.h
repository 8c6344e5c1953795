#pragma once

#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

#include <string_view>

namespace ai {

// Deeper answers are refused rather than built: a hostile page or service
// could otherwise nest brackets until the stack or the memory runs out.
inline constexpr int maxOutsideJsonDepth = 64;

// The one place where the AI module decodes JSON that came from outside (AI
// answers, page script blocks, the backend's configuration). Throws
// nlohmann::json::exception on malformed or too deeply nested text.
nlohmann::ordered_json parseOutsideJson(std::string_view text);
nlohmann::ordered_json parseOutsideJson(const QString &text);

} // namespace ai
