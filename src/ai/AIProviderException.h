#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

// A provider could not give an answer. `shouldFallback` says whether the next
// provider may be tried. The message never holds the provider's key.
class AIProviderException : public std::runtime_error
{
public:
    AIProviderException(QString message, std::optional<QString> details, bool shouldFallback);

    const QString &message() const { return m_message; }
    const std::optional<QString> &details() const { return m_details; }
    bool shouldFallback() const { return m_shouldFallback; }

    // "AIProviderException: <message>" plus " (<details>)" when there are details.
    QString toString() const;

    // Failures worth another provider: rate limits, quotas, overload, time
    // limits, authentication, unavailable services.
    static bool shouldFallbackForError(const QString &message);

private:
    QString m_message;
    std::optional<QString> m_details;
    bool m_shouldFallback;
};
