/*
 * Declares the chat completions provider, which is also the base of MistralProvider: an override
 * changed here applies there too, unless that class replaces it, as it does the origin.
 */
#pragma once

#include "ai/AIProvider.h"

// OpenAI Chat Completions API; the Mistral provider speaks the same format.
class OpenAIProvider : public AIProvider
{
public:
    using AIProvider::AIProvider;
    AIProviderType type() const override { return AIProviderType::OpenAI; }

protected:
    QString defaultOrigin() const override;
    QString path() const override;
    QList<QPair<QByteArray, QByteArray>> keyHeaders() const override;
    nlohmann::ordered_json body(const QString &prompt) const override;
    std::optional<QString> answerText(const nlohmann::ordered_json &body) const override;
    QString word() const override { return QStringLiteral("OpenAI"); }
};
