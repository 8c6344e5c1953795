/*
 * Builds the failure that providers throw and decides from a message whether another provider is
 * worth trying. One helper composes the full text for both what() and toString(), so the two
 * agree, while message and details are also kept apart for callers that rebuild the exception.
 */
#include "ai/AIProviderException.h"

#include <array>

namespace {

QString textForm(const QString &message, const std::optional<QString> &details)
{
    QString text = QStringLiteral("AIProviderException: ") + message;
    if (details)
        text += QStringLiteral(" (") + *details + QLatin1Char(')');
    return text;
}

} // namespace

// The base class is initialised before the members, so textForm() reads both arguments before they
// are moved from.
AIProviderException::AIProviderException(QString message, std::optional<QString> details,
                                         bool shouldFallback)
    : std::runtime_error(textForm(message, details).toStdString())
    , m_message(std::move(message))
    , m_details(std::move(details))
    , m_shouldFallback(shouldFallback)
{ }

QString AIProviderException::toString() const
{
    return textForm(m_message, m_details);
}

// Looks for a keyword anywhere in the lowercased message, so the keywords must be lowercase too.
// "Rate limit reached" matches "rate limit" and gives true; "model not found" matches nothing and
// gives false.
bool AIProviderException::shouldFallbackForError(const QString &message)
{
    // The size must equal the number of entries: a spare slot would be a null pointer, read as
    // empty text, which is found in every message.
    static constexpr std::array<const char *, 17> keywords { "rate_limit",
                                                             "rate limit",
                                                             "insufficient_quota",
                                                             "quota exceeded",
                                                             "context_length",
                                                             "too many tokens",
                                                             "token limit",
                                                             "overloaded",
                                                             "capacity",
                                                             "timeout",
                                                             "timed out",
                                                             "invalid_api_key",
                                                             "authentication",
                                                             "service_unavailable",
                                                             "503",
                                                             "529",
                                                             "429" };
    const QString lower = message.toLower();
    for (const char *keyword : keywords) {
        if (lower.contains(QLatin1String(keyword)))
            return true;
    }
    return false;
}
