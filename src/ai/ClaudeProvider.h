/*
 * Declares the provider that AIProvider drives for Claude: callers use the inherited analyze(),
 * which calls these overrides to build the request and read the answer. It has no state of its
 * own; key, model and route come from the inherited settings.
 */
#pragma once

#include "ai/AIProvider.h"

// Anthropic Messages API.
class ClaudeProvider : public AIProvider
{
public:
    using AIProvider::AIProvider;
    AIProviderType type() const override { return AIProviderType::Claude; }

protected:
    QString defaultOrigin() const override;
    QString path() const override;
    QList<QPair<QByteArray, QByteArray>> keyHeaders() const override;
    nlohmann::ordered_json body(const QString &prompt) const override;
    std::optional<QString> answerText(const nlohmann::ordered_json &body) const override;
    // Completes the failure text "Empty response from Claude".
    QString word() const override { return QStringLiteral("Claude"); }

    void logDigest(const QString &url, const PageContent &content) const override;
    void logPrompt(const QString &prompt) const override;
    void logAnswer(qint64 elapsedMs, qsizetype length) const override;
    void logParsed(qsizetype fields) const override;
    void logHttpError(int status, const QString &message) const override;
};
