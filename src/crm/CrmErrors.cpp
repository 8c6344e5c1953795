/*
 * Turns exceptions from shop system clients into text and into a SaveFailure with a kind.
 * saveFailureOf takes its text from failureText, then rethrows the same exception a second time to
 * choose the kind.
 */
#include "crm/CrmErrors.h"

#include "common/TimeLimit.h"
#include "net/HttpClient.h"

CrmException::CrmException(const QString &message, SaveFailureKind kind,
                           std::optional<std::chrono::seconds> wait)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_wait(wait)
{ }

CrmException::~CrmException() = default;

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CrmException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception: Unknown error");
    }
}

SaveFailure saveFailureOf(std::exception_ptr failure)
{
    const QString reason = failureText(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const CrmException &e) {
        // Only this branch can carry a wait, because no other exception type here brings one.
        return SaveFailure { e.kind(), reason, e.wait() };
    } catch (const TransportError &) {
        return SaveFailure { SaveFailureKind::Unreachable, reason, std::nullopt };
    } catch (const TimeLimitExceeded &) {
        return SaveFailure { SaveFailureKind::Unreachable, reason, std::nullopt };
    } catch (...) {
        return SaveFailure { SaveFailureKind::Rejected, reason, std::nullopt };
    }
}

QString withoutSecret(QString text, const std::optional<QString> &secret)
{
    // An empty secret must be skipped: replacing an empty string would insert *** around every
    // character of the text.
    if (secret && !secret->isEmpty())
        text.replace(*secret, QStringLiteral("***"));
    return text;
}
