/*
 * Imitates the HTTP interface of an AI service, with the wire format fixed at construction. The
 * setters only store what to say next; answer() reads that state when a POST arrives, so a test
 * can change the script between requests. It checks key and body first, then tries a stored
 * failure, a stored body and the stored text in that order, and each setter clears the entries
 * that would hide its own.
 */
#include "FakeAIService.h"

FakeAIService::FakeAIService(Format format, QString apiKey)
    : m_format(format)
    , m_apiKey(std::move(apiKey))
{
    // Gemini carries the model name in the path, hence the wildcard; for the other formats path()
    // ignores its argument, so an empty model still gives the full path.
    const QString prefix
        = format == Format::Gemini ? QStringLiteral("/v1beta/models/*") : path(QString());
    // The handler keeps `this`, so the object must stay at its address for as long as the server
    // can take requests.
    m_server.route("POST", prefix, [this](const FakeRequest &request) { return answer(request); });
}

QString FakeAIService::origin() const
{
    QString url = m_server.url().toString();
    // path() results start with a slash, so origin() + path() would double it if one were left
    // here.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString FakeAIService::path(const QString &model) const
{
    switch (m_format) {
    case Format::Claude:
        return QStringLiteral("/v1/messages");
    case Format::OpenAI:
    case Format::Mistral:
        return QStringLiteral("/v1/chat/completions");
    case Format::Gemini:
        return QStringLiteral("/v1beta/models/") + model + QStringLiteral(":generateContent");
    case Format::Ollama:
        return QStringLiteral("/api/generate");
    }
    return {};
}

// The object travels as text inside the service's envelope, so {"a":1} reaches the client as a
// JSON string that it must parse a second time.
void FakeAIService::answerWith(const Json &object)
{
    answerText(QString::fromStdString(object.dump()));
}

void FakeAIService::answerText(const QString &text)
{
    m_text = text;
    m_body.reset();
    m_failure.reset();
}

// Not the same as answerText(""): without a text, wrapAnswer() sends an empty list or a null
// content, and only for Ollama an empty string.
void FakeAIService::answerEmpty()
{
    m_text.reset();
    m_body.reset();
    m_failure.reset();
}

void FakeAIService::answerBody(const QByteArray &body, int status)
{
    m_body = body;
    m_bodyStatus = status;
    m_failure.reset();
}

// Stays in force for later requests until answerText(), answerEmpty() or answerBody() clears it.
void FakeAIService::fail(int status, const QString &message)
{
    m_failure = std::make_pair(status, message);
    m_body.reset();
}

QList<FakeRequest> FakeAIService::serviceRequests() const
{
    QList<FakeRequest> result;
    for (const FakeRequest &request : m_server.requests()) {
        // Filters by method alone, so requests refused for their key or body are included.
        if (request.method == "POST")
            result.append(request);
    }
    return result;
}

bool FakeAIService::keyAccepted(const FakeRequest &request) const
{
    switch (m_format) {
    case Format::Claude:
        return request.header("x-api-key") == m_apiKey.toUtf8();
    case Format::OpenAI:
    case Format::Mistral:
        return request.header("authorization") == "Bearer " + m_apiKey.toUtf8();
    case Format::Gemini:
        return request.header("x-goog-api-key") == m_apiKey.toUtf8();
    case Format::Ollama:
        return true;
    }
    return false;
}

FakeResponse FakeAIService::answer(const FakeRequest &request) const
{
    FakeResponse response;
    // The order matters: after fail(500, ...) a request with a wrong key still gets 401, and one
    // whose body is the array [1] gets 400.
    if (!keyAccepted(request))
        response = errorResponse(401,
                                 m_format == Format::Claude
                                     ? QStringLiteral("invalid x-api-key")
                                     : QStringLiteral("Incorrect API key provided"));
    else if (request.json().is_discarded() || !request.json().is_object())
        response = errorResponse(400, QStringLiteral("Request body is not a JSON object"));
    else if (m_failure)
        response = errorResponse(m_failure->first, m_failure->second);
    else if (m_body)
        response = FakeResponse::text(*m_body, "application/json", m_bodyStatus);
    else
        response = wrapAnswer(m_text);
    // The delay applies to refusals and failures too.
    return response.withDelay(m_delay);
}

FakeResponse FakeAIService::wrapAnswer(const std::optional<QString> &text) const
{
    const Json value = text ? Json(text->toStdString()) : Json();
    switch (m_format) {
    case Format::Claude:
        return FakeResponse::json(
            { { "id", "msg_01" },
              { "type", "message" },
              { "role", "assistant" },
              { "content",
                text ? Json::array({ { { "type", "text" }, { "text", value } } }) : Json::array() },
              { "stop_reason", "end_turn" } });
    case Format::OpenAI:
    case Format::Mistral:
        return FakeResponse::json(
            { { "id", "chatcmpl-1" },
              { "object", "chat.completion" },
              { "choices",
                Json::array({ { { "index", 0 },
                                { "message", { { "role", "assistant" }, { "content", value } } },
                                { "finish_reason", "stop" } } }) } });
    case Format::Gemini:
        return FakeResponse::json(
            { { "candidates",
                text ? Json::array({ { { "content",
                                         { { "parts", Json::array({ { { "text", value } } }) },
                                           { "role", "model" } } },
                                       { "finishReason", "STOP" } } })
                     : Json::array() } });
    case Format::Ollama:
        return FakeResponse::json(
            { { "model", "llama3" }, { "response", text ? value : Json("") }, { "done", true } });
    }
    return FakeResponse::json(Json::object());
}

// Mistral shares OpenAI's success shape but not its error shape. Gemini repeats the status in the
// body, so fail(429, ...) also yields "code": 429, while Ollama sends the bare message as plain
// text.
FakeResponse FakeAIService::errorResponse(int status, const QString &message) const
{
    switch (m_format) {
    case Format::Claude:
        return FakeResponse::json(
            { { "type", "error" },
              { "error", { { "type", "api_error" }, { "message", message.toStdString() } } } },
            status);
    case Format::OpenAI:
        return FakeResponse::json(
            { { "error",
                { { "message", message.toStdString() }, { "type", "invalid_request_error" } } } },
            status);
    case Format::Gemini:
        return FakeResponse::json({ { "error",
                                      { { "code", status },
                                        { "message", message.toStdString() },
                                        { "status", "ERROR" } } } },
                                  status);
    case Format::Mistral:
        return FakeResponse::json({ { "object", "error" }, { "message", message.toStdString() } },
                                  status);
    case Format::Ollama:
        return FakeResponse::text(message.toUtf8(), "text/plain", status);
    }
    return FakeResponse::json(Json::object(), status);
}
