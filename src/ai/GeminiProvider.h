#pragma once

#include "ai/AIProvider.h"

// Google Gemini generateContent API. The key travels in the x-goog-api-key
// header, never in the address, which proxies and servers write to logs.
class GeminiProvider : public AIProvider
{
public:
    using AIProvider::AIProvider;
    AIProviderType type() const override { return AIProviderType::Gemini; }

protected:
    QString defaultOrigin() const override;
    QString path() const override;
    QList<QPair<QByteArray, QByteArray>> keyHeaders() const override;
    nlohmann::ordered_json body(const QString &prompt) const override;
    std::optional<QString> answerText(const nlohmann::ordered_json &body) const override;
    QString word() const override { return QStringLiteral("Gemini"); }
};
