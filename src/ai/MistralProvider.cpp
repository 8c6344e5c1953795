#include "ai/MistralProvider.h"

#include "ai/AIProviderException.h"
#include "ai/AIServiceOrigins.h"
#include "ai/OutsideJson.h"

QString MistralProvider::defaultOrigin() const
{
    return AIServiceOrigins::mistral();
}

AIProviderException MistralProvider::httpError(int status, const QByteArray &body) const
{
    const nlohmann::ordered_json json = ai::parseOutsideJson(std::string_view(body.constData(), size_t(body.size())));
    const QString message = textAt(json, {"message"}).value_or(errorMember(json));
    return AIProviderException(message, QStringLiteral("HTTP %1").arg(status),
                               AIProviderException::shouldFallbackForError(message));
}
