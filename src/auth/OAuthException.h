#pragma once

#include <QString>
#include <stdexcept>

// A sign-in through an identity provider that cannot go on.
class OAuthException : public std::runtime_error
{
public:
    explicit OAuthException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    { }

    QString message() const { return m_message; }
    QString toString() const { return QStringLiteral("OAuthException: ") + m_message; }

private:
    QString m_message;
};
