#pragma once

#include <QByteArrayView>
#include <QString>
#include <nlohmann/json.hpp>
#include <string_view>

namespace outsidejson {

// Deeper answers are refused rather than built: a hostile page or service
// could otherwise nest brackets until the stack or the memory runs out.
inline constexpr int maxDepth = 64;

// The one place where JSON that came from outside is decoded (AI
// answers, JSON-LD blocks and web view results read for the AI, the
// backend's AI configuration). Throws
// nlohmann::json::exception on malformed or too deeply nested text.
nlohmann::ordered_json parse(std::string_view text);
nlohmann::ordered_json parse(const QString &text);

} // namespace outsidejson
