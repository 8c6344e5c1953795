/*
 * Fills in the Claude side of the exchange that AIProvider runs: the address, the key headers, the
 * request body, and where the answer text sits. The log methods are called by the base class at
 * fixed points of that exchange and write lengths, counts and the page address, not the page text
 * or the prompt.
 */
#include "ai/ClaudeProvider.h"

#include "ai/AILogging.h"
#include "ai/AIPrompt.h"
#include "ai/AIServiceOrigins.h"

QString ClaudeProvider::defaultOrigin() const
{
    return AIServiceOrigins::claude();
}

QString ClaudeProvider::path() const
{
    return QStringLiteral("/v1/messages");
}

QList<QPair<QByteArray, QByteArray>> ClaudeProvider::keyHeaders() const
{
    // These go out only on direct calls; the base class skips this method when a relay is set.
    return { { "x-api-key", settings().apiKey.toUtf8() }, { "anthropic-version", "2023-06-01" } };
}

nlohmann::ordered_json ClaudeProvider::body(const QString &prompt) const
{
    nlohmann::ordered_json json;
    json["model"] = model().toStdString();
    // Caps the answer's length; a longer one is cut off and would reach parseJsonResponse()
    // incomplete.
    json["max_tokens"] = 4096;
    json["system"] = AIPrompt::systemPrompt().toStdString();
    // The result is a list with one object, [{"role":"user","content":"..."}]; the system text
    // stays outside it as a member of its own.
    json["messages"] = nlohmann::ordered_json::array(
        { { { "role", "user" }, { "content", prompt.toStdString() } } });
    return json;
}

std::optional<QString> ClaudeProvider::answerText(const nlohmann::ordered_json &body) const
{
    // Reads the first content block only: {"content":[{"text":"A"},{"text":"B"}]} gives "A". An
    // empty list gives no text, which the base class reports as an empty response.
    return textAt(body, { "content", "[0]", "text" });
}

void ClaudeProvider::logDigest(const QString &url, const PageContent &content) const
{
    qCInfo(lcClaudeProvider).noquote() << "=== CLAUDE AI ANALYSIS ===";
    qCInfo(lcClaudeProvider).noquote() << "URL:" << url;
    qCInfo(lcClaudeProvider).noquote()
        << QStringLiteral("Page content length: %1 chars").arg(content.textContent.size());
    qCInfo(lcClaudeProvider).noquote() << "JSON-LD found:" << (content.jsonLd ? "true" : "false");
    qCInfo(lcClaudeProvider).noquote()
        << "OG tags found:" << (content.ogTags ? content.ogTags->size() : 0);
    qCInfo(lcClaudeProvider).noquote() << "Images found:" << content.imageUrls.size();
}

void ClaudeProvider::logPrompt(const QString &prompt) const
{
    qCInfo(lcClaudeProvider).noquote() << "=== PROMPT SENT TO CLAUDE ===";
    qCInfo(lcClaudeProvider).noquote()
        << QStringLiteral("Prompt length: %1 chars").arg(prompt.size());
    qCInfo(lcClaudeProvider).noquote() << "=== END PROMPT ===";
}

void ClaudeProvider::logAnswer(qint64 elapsedMs, qsizetype length) const
{
    qCInfo(lcClaudeProvider).noquote()
        << QStringLiteral("Claude response received: %1ms, length: %2").arg(elapsedMs).arg(length);
}

void ClaudeProvider::logParsed(qsizetype fields) const
{
    qCInfo(lcClaudeProvider).noquote()
        << QStringLiteral("Parsed %1 fields from Claude response").arg(fields);
}

// The message arrives with the key already replaced by httpError().
void ClaudeProvider::logHttpError(int status, const QString &message) const
{
    qCInfo(lcClaudeProvider).noquote()
        << QStringLiteral("Claude error: %1 - %2").arg(status).arg(message);
}
