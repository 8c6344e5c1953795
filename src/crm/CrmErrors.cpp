#include "crm/CrmErrors.h"

#include "crm/OdooDirectService.h"
#include "crm/ShopifyDirectService.h"
#include "crm/ShopifyOAuthService.h"

CrmException::CrmException(const QString &message)
    : std::runtime_error(message.toStdString())
{ }

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CrmException &e) {
        return e.toString();
    } catch (const OdooApiKeyException &e) {
        return e.toString();
    } catch (const ShopifyApiException &e) {
        return e.toString();
    } catch (const ShopifyOAuthException &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exception: Unknown error");
    }
}

QString withoutSecret(QString text, const std::optional<QString> &secret)
{
    if (secret && !secret->isEmpty())
        text.replace(*secret, QStringLiteral("***"));
    return text;
}
