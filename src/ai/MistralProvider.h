#pragma once

#include "ai/OpenAIProvider.h"

// Mistral chat completions: the OpenAI format with Mistral's error member.
class MistralProvider : public OpenAIProvider
{
public:
    using OpenAIProvider::OpenAIProvider;
    AIProviderType type() const override { return AIProviderType::Mistral; }

protected:
    QString defaultOrigin() const override;
    AIProviderException httpError(int status, const QByteArray &body) const override;
    QString word() const override { return QStringLiteral("Mistral"); }
};
