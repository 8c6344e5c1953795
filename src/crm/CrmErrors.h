#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

// A plain failure of a CRM client; its text form is "Exception: " + message.
class CrmException : public std::runtime_error
{
public:
    explicit CrmException(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
    QString toString() const { return QStringLiteral("Exception: ") + message(); }
};

// The text form of any failure, as the "Error: " results carry it: the
// CRM exceptions' own forms ("OdooApiKeyException: …",
// "ShopifyApiException: … (HTTP 429)"), "Exception: " + the message for
// every other failure.
QString failureText(std::exception_ptr failure);

// The text with every occurrence of `secret` masked, for messages that carry
// text a server sent back: a server echoing the credential must not put it
// into a popup, a log line or an error report.
QString withoutSecret(QString text, const std::optional<QString> &secret);
