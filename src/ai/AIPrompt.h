#pragma once

#include "ai/AIFieldDefinition.h"
#include "ai/PageDigest.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

// The texts every provider sends and the reading of every answer.
namespace AIPrompt {

inline constexpr qsizetype maxJsonLdChars = 2000;
inline constexpr qsizetype maxOgChars = 500;
inline constexpr qsizetype maxTextChars = 9000;
inline constexpr qsizetype maxTextCharsLocal = 6000; // the smaller local models

const QString &systemPrompt();

QString buildPrompt(const QString &url, const PageContent &content,
                    const QList<AIFieldDefinition> &fields, qsizetype maxText = maxTextChars);

// The JSON object in an answer, fenced or with words around it; throws
// AIProviderException "Failed to parse AI response as JSON" otherwise.
nlohmann::ordered_json parseJsonResponse(const QString &text);

} // namespace AIPrompt
