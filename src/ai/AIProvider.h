#pragma once

#include "ai/AIConfig.h"
#include "ai/AIFieldDefinition.h"
#include "ai/AIRelay.h"
#include "ai/ExtractionResult.h"
#include "ai/PageDigest.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

class HttpClient;
struct HttpRequest;
struct HttpResponse;
class AIProviderException;

// What every provider shares: it fetches the page itself, digests it, writes
// the prompt, posts one request to its service and reads a JSON object out of
// the answer. Subclasses only say how the request looks and where the answer
// is. Keys stay in memory; failures leaving analyze() never carry them.
class AIProvider
{
public:
    struct Settings
    {
        QString apiKey;
        QString model;
        std::optional<QString> baseUrl; // the service's origin; the default when absent
        QString name; // display name
        // Through the backend's relay: its address instead of the service's,
        // the user's token instead of the key (which the backend keeps).
        std::optional<AIRelayRoute> relay;
    };

    // The product page must arrive within this time.
    static constexpr std::chrono::milliseconds pageFetchTimeout { 10'000 };
    // The hosted services' answers must arrive within this time.
    static constexpr std::chrono::milliseconds hostedRequestTimeout { 60'000 };

    AIProvider(Settings settings, HttpClient *client);
    virtual ~AIProvider();
    AIProvider(const AIProvider &) = delete;
    AIProvider &operator=(const AIProvider &) = delete;

    virtual AIProviderType type() const = 0;
    const QString &name() const { return m_settings.name; }
    const QString &model() const { return m_settings.model; }

    QCoro::Task<AIExtractionResult> analyze(QString url, QList<AIFieldDefinition> fields);

    // Fails with the transport failure (time limit included) or with
    // AIProviderException "Failed to fetch URL" for a status other than 200.
    QCoro::Task<PageContent> fetchPageContent(QString url);

    // The request for a prompt, without sending it.
    HttpRequest buildRequest(const QString &prompt) const;
    // The relay's address, else the configured origin, else the service's default.
    QString origin() const;

    // Tests shorten the limits.
    void setTimeLimits(std::chrono::milliseconds pageFetch, std::chrono::milliseconds request);

protected:
    virtual QString defaultOrigin() const = 0;
    virtual std::chrono::milliseconds defaultRequestTimeout() const { return hostedRequestTimeout; }
    virtual QString path() const = 0;
    // The headers that carry the key, in the form the service documents.
    virtual QList<QPair<QByteArray, QByteArray>> keyHeaders() const = 0;
    virtual nlohmann::ordered_json body(const QString &prompt) const = 0;
    // The answer text of a 200 answer; absent when a step of its path is
    // missing. Throws when the value there is not text.
    virtual std::optional<QString> answerText(const nlohmann::ordered_json &body) const = 0;
    // The failure for any other status.
    virtual AIProviderException httpError(int status, const QByteArray &body) const;
    // The word after "Empty response from ".
    virtual QString word() const = 0;
    virtual qsizetype maxTextChars() const;

    // Diagnostic hooks; only the Claude provider writes lines.
    virtual void logDigest(const QString &, const PageContent &) const { }
    virtual void logPrompt(const QString &) const { }
    virtual void logAnswer(qint64, qsizetype) const { }
    virtual void logParsed(qsizetype) const { }
    virtual void logHttpError(int, const QString &) const { }

    const Settings &settings() const { return m_settings; }
    // The "error" → "message" member, "Unknown error" when absent.
    static QString errorMember(const nlohmann::ordered_json &body);
    // Follows a path of keys and list positions (-1: first element).
    static const nlohmann::ordered_json *follow(const nlohmann::ordered_json &body,
                                                std::initializer_list<const char *> path);
    static std::optional<QString> textAt(const nlohmann::ordered_json &body,
                                         std::initializer_list<const char *> path);
    // Replaces the key wherever a failure text might carry it.
    QString withoutKey(QString text) const;

private:
    QCoro::Task<AIExtractionResult> analyzeUnscrubbed(QString url, QList<AIFieldDefinition> fields);
    // The key's headers, or the relay's bearer token.
    QList<QPair<QByteArray, QByteArray>> credentialHeaders() const;
    // Sends the request; through the relay, once more with a renewed token
    // when the backend (not the service) refused the token.
    QCoro::Task<HttpResponse> sendPrompt(QString prompt);

    Settings m_settings;
    HttpClient *m_client;
    std::chrono::milliseconds m_pageFetchTimeout = pageFetchTimeout;
    std::optional<std::chrono::milliseconds> m_requestTimeout;
};
