#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

// Every JSON body that Odoo, Shopify or the backend's product answers send
// is read here and nowhere else, so the nesting bound holds everywhere.
namespace OutsideJson {

// Deeper answers are refused: copying, printing or destroying a value
// recurses once per level, and no answer this program reads comes close.
inline constexpr int maxDepth = 64;

// The decoded body; a discarded value (is_discarded()) when the body is not
// JSON or nests deeper than maxDepth, null when it is empty.
nlohmann::ordered_json parse(const QByteArray &body);

} // namespace OutsideJson
