/*
 * Declares the provider for a local Ollama server, which replaces the base's time limit, text
 * limit and HTTP error handling as well as the request format.
 */
#pragma once

#include "ai/AIProvider.h"

// A local Ollama server's generate API. Local models are slower and read
// less text.
class OllamaProvider : public AIProvider
{
public:
    // 120,000 ms is two minutes; public, so code outside the class can use the same limit.
    static constexpr std::chrono::milliseconds requestTimeout { 120'000 };

    using AIProvider::AIProvider;
    AIProviderType type() const override { return AIProviderType::Ollama; }

protected:
    QString defaultOrigin() const override;
    std::chrono::milliseconds defaultRequestTimeout() const override { return requestTimeout; }
    QString path() const override;
    QList<QPair<QByteArray, QByteArray>> keyHeaders() const override;
    nlohmann::ordered_json body(const QString &prompt) const override;
    std::optional<QString> answerText(const nlohmann::ordered_json &body) const override;
    AIProviderException httpError(int status, const QByteArray &body) const override;
    QString word() const override { return QStringLiteral("Ollama"); }
    // Caps the page text for local models, in characters, not tokens.
    qsizetype maxTextChars() const override;
};
