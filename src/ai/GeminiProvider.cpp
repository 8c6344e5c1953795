/*
 * Shapes requests for Gemini's generateContent call and reads the answer's text. The base class
 * supplies the model and settings. The model goes into the path, so the body doesn't name it.
 */
#include "ai/GeminiProvider.h"

#include "ai/AIPrompt.h"
#include "ai/AIServiceOrigins.h"

#include <QUrl>

QString GeminiProvider::defaultOrigin() const
{
    return AIServiceOrigins::gemini();
}

// ":generateContent" is added after the encoding, so its colon stays literal: model "a/b" gives
// "/v1beta/models/a%2Fb:generateContent".
QString GeminiProvider::path() const
{
    // The model comes from the backend: encoded so it stays one path segment.
    return QStringLiteral("/v1beta/models/") + QString::fromUtf8(QUrl::toPercentEncoding(model()))
        + QStringLiteral(":generateContent");
}

QList<QPair<QByteArray, QByteArray>> GeminiProvider::keyHeaders() const
{
    return { { "x-goog-api-key", settings().apiKey.toUtf8() } };
}

nlohmann::ordered_json GeminiProvider::body(const QString &prompt) const
{
    using Json = nlohmann::ordered_json;
    Json json;
    // Yields {"parts":[{"text":...}]}; Json::array states the list outright instead of leaving
    // nested braces to nlohmann's guess between array and object.
    json["systemInstruction"]
        = { { "parts", Json::array({ { { "text", AIPrompt::systemPrompt().toStdString() } } }) } };
    json["contents"]
        = Json::array({ { { "parts", Json::array({ { { "text", prompt.toStdString() } } }) } } });
    json["generationConfig"] = { { "maxOutputTokens", 4096 } };
    return json;
}

std::optional<QString> GeminiProvider::answerText(const nlohmann::ordered_json &body) const
{
    // Reads the first part of the first candidate; later ones are ignored.
    return textAt(body, { "candidates", "[0]", "content", "parts", "[0]", "text" });
}
