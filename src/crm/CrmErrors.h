#pragma once

#include "crm/SaveOutcome.h"

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

// A failure of a CRM client, with the kind the caller acts on. Its text form
// is "Exception: " + message unless a client names its own failures
// ("OdooApiKeyException: …", "ShopifyApiException: … (HTTP 429)").
class CrmException : public std::runtime_error
{
public:
    explicit CrmException(const QString &message, SaveFailureKind kind = SaveFailureKind::Rejected,
                          std::optional<std::chrono::seconds> wait = std::nullopt);
    ~CrmException() override;
    QString message() const { return QString::fromUtf8(what()); }
    SaveFailureKind kind() const { return m_kind; }
    std::optional<std::chrono::seconds> wait() const { return m_wait; }
    virtual QString toString() const { return QStringLiteral("Exception: ") + message(); }

private:
    SaveFailureKind m_kind;
    std::optional<std::chrono::seconds> m_wait;
};

// The text form of any failure: a CrmException's own form, "Exception: " +
// the message for every other failure.
QString failureText(std::exception_ptr failure);

// The text with every occurrence of `secret` masked, for messages that carry
// text a server sent back: a server echoing the credential must not put it
// into a popup, a log line or an error report.
QString withoutSecret(QString text, const std::optional<QString> &secret);
