/*
 * Adapts the inherited OpenAI format to Mistral by replacing the origin and the reading of HTTP
 * errors.
 */
#include "ai/MistralProvider.h"

#include "ai/AIProviderException.h"
#include "ai/AIServiceOrigins.h"
#include "common/BoundedJson.h"

QString MistralProvider::defaultOrigin() const
{
    return AIServiceOrigins::mistral();
}

AIProviderException MistralProvider::httpError(int status, const QByteArray &body) const
{
    const nlohmann::ordered_json json = BoundedJson::parseOrThrow(body);
    // A top-level "message" wins over errorMember's text. The message, not the status, decides
    // about falling back.
    const QString message = textAt(json, { "message" }).value_or(errorMember(json));
    return AIProviderException(message, QStringLiteral("HTTP %1").arg(status),
                               AIProviderException::shouldFallbackForError(message));
}
