#pragma once

#include "FakeHttpServer.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

// One AI service on 127.0.0.1, speaking one provider's public wire format:
// Anthropic Messages ("/v1/messages", "x-api-key"), OpenAI and Mistral chat
// completions ("/v1/chat/completions", bearer key), Gemini generateContent
// ("/v1beta/models/<model>:generateContent", "x-goog-api-key") and Ollama
// generate ("/api/generate", no key). A wrong key gets the service's own 401
// answer. What a valid request gets is scripted:
//
//   FakeAIService claude(FakeAIService::Format::Claude, "sk-test");
//   claude.answerWith({{"name", "Shoe"}});       // the answer text is this JSON
//   claude.answerText("```json\n{...}\n```");     // or any text
//   claude.fail(429, "rate limit exceeded");      // the service's error body
//
// The same server also serves pages (server().route(...)), so one fake can
// hold the product page and the service.
class FakeAIService
{
public:
    enum class Format { Claude, OpenAI, Gemini, Mistral, Ollama };
    using Json = nlohmann::ordered_json;

    explicit FakeAIService(Format format, QString apiKey = QStringLiteral("test-key"));

    FakeHttpServer &server() { return m_server; }
    QString origin() const; // scheme, host and port
    QString path(const QString &model) const; // the path a request for this model goes to

    void answerWith(const Json &object); // the answer text is the object as JSON
    void answerText(const QString &text); // the answer text as given
    void answerEmpty(); // no answer text (Ollama: empty "response")
    void answerBody(const QByteArray &body, int status = 200); // the whole body verbatim
    // An error in the service's format: {"error": {"message": ...}} (Mistral:
    // top-level "message"; Ollama: plain text).
    void fail(int status, const QString &message);
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }

    // Requests that reached the service's path, oldest first.
    QList<FakeRequest> serviceRequests() const;

private:
    FakeResponse answer(const FakeRequest &request) const;
    FakeResponse wrapAnswer(const std::optional<QString> &text) const;
    FakeResponse errorResponse(int status, const QString &message) const;
    bool keyAccepted(const FakeRequest &request) const;

    Format m_format;
    QString m_apiKey;
    FakeHttpServer m_server;
    std::optional<QString> m_text = QStringLiteral("{}");
    std::optional<QByteArray> m_body;
    int m_bodyStatus = 200;
    std::optional<std::pair<int, QString>> m_failure;
    std::chrono::milliseconds m_delay { 0 };
};
