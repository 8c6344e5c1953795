/*
 * Builds a chat completion request from a system and a user message, and reads the reply from the
 * first choice. MistralProvider inherits the path, headers, body and answer reading, so a change
 * to these reaches both services.
 */
#include "ai/OpenAIProvider.h"

#include "ai/AIPrompt.h"
#include "ai/AIServiceOrigins.h"

QString OpenAIProvider::defaultOrigin() const
{
    return AIServiceOrigins::openai();
}

QString OpenAIProvider::path() const
{
    return QStringLiteral("/v1/chat/completions");
}

QList<QPair<QByteArray, QByteArray>> OpenAIProvider::keyHeaders() const
{
    return { { "Authorization", "Bearer " + settings().apiKey.toUtf8() } };
}

nlohmann::ordered_json OpenAIProvider::body(const QString &prompt) const
{
    nlohmann::ordered_json json;
    json["model"] = model().toStdString();
    json["max_tokens"] = 4096;
    // The system message comes first, so the instructions precede the page's prompt.
    json["messages"] = nlohmann::ordered_json::array({
        { { "role", "system" }, { "content", AIPrompt::systemPrompt().toStdString() } },
        { { "role", "user" }, { "content", prompt.toStdString() } },
    });
    return json;
}

std::optional<QString> OpenAIProvider::answerText(const nlohmann::ordered_json &body) const
{
    return textAt(body, { "choices", "[0]", "message", "content" });
}
