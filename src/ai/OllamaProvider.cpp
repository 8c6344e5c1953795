/*
 * Talks to Ollama's generate endpoint, with the system text and the prompt as two plain strings
 * instead of a message list. No key is sent, and an HTTP error always permits the fallback.
 */
#include "ai/OllamaProvider.h"

#include "ai/AIPrompt.h"
#include "ai/AIProviderException.h"
#include "ai/AIServiceOrigins.h"

QString OllamaProvider::defaultOrigin() const
{
    return AIServiceOrigins::ollama();
}

QString OllamaProvider::path() const
{
    return QStringLiteral("/api/generate");
}

QList<QPair<QByteArray, QByteArray>> OllamaProvider::keyHeaders() const
{
    return {}; // a local server takes no key
}

nlohmann::ordered_json OllamaProvider::body(const QString &prompt) const
{
    nlohmann::ordered_json json;
    json["model"] = model().toStdString();
    json["system"] = AIPrompt::systemPrompt().toStdString();
    json["prompt"] = prompt.toStdString();
    // Ollama streams by default, as a series of partial JSON objects; false makes it send one
    // object, which answerText can read whole.
    json["stream"] = false;
    json["options"] = { { "num_predict", 4096 } };
    return json;
}

std::optional<QString> OllamaProvider::answerText(const nlohmann::ordered_json &body) const
{
    std::optional<QString> answer = textAt(body, { "response" });
    // An empty "response" counts as no answer, the same as a missing one.
    if (answer && answer->isEmpty())
        return std::nullopt;
    return answer;
}

AIProviderException OllamaProvider::httpError(int status, const QByteArray &) const
{
    // The body is ignored; the final true allows the fallback whatever the status, where
    // MistralProvider decides by the message.
    return AIProviderException(QStringLiteral("Ollama request failed"),
                               QStringLiteral("HTTP %1. Is Ollama running?").arg(status), true);
}

qsizetype OllamaProvider::maxTextChars() const
{
    return AIPrompt::maxTextCharsLocal;
}
