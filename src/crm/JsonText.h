#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// The text form of a field value, as the rules for filtering and typing
// compare it: null is "null", texts are themselves, numbers and booleans
// as written, lists "[a, b]" and maps "{k: v}" with their elements' text forms.
QString jsonTextForm(const nlohmann::ordered_json &value);

// A JSON text from a QString.
inline nlohmann::ordered_json jsonText(const QString &text)
{
    return text.toStdString();
}
