#pragma once

#include "crm/CrmErrors.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <stdexcept>

class BackendApiClient;
class WebAuthSession;

// A Shopify authorisation that could not complete.
class ShopifyOAuthException : public CrmException
{
public:
    explicit ShopifyOAuthException(const QString &message);
    QString toString() const override
    {
        return QStringLiteral("ShopifyOAuthException: ") + message();
    }
};

struct ShopifyOAuthResult
{
    bool success = false;
    std::optional<QString> accessToken;
    std::optional<QString> shopDomain;
    std::optional<QString> scope;
    std::optional<QString> error;

    static ShopifyOAuthResult failed(QString error);
};

// Connects a Shopify staff account: the shop's authorisation page opens in
// the system browser through the same web authentication session and URL
// scheme hand-off as the sign-in, and the backend, which alone holds the
// app's client secret, exchanges the code for an access token.
class ShopifyOAuthService
{
public:
    static inline const QString scopes = QStringLiteral("write_products,read_locations");
    static inline const QString shopDomainSuffix = QStringLiteral(".myshopify.com");

    // `client` must outlive the service.
    ShopifyOAuthService(BackendApiClient *client, QString callbackScheme,
                        std::shared_ptr<WebAuthSession> webAuthSession);

    // Never throws; a cancelled browser window gives the error
    // "Authentication cancelled".
    QCoro::Task<ShopifyOAuthResult> authenticate(std::optional<QString> callbackUrl,
                                                 QString clientId, QString shopDomain);

    // Without scheme and trailing "/", with the standard suffix, in lower case.
    static QString normalizeShopDomain(const QString &shopDomain);

    // The shop's authorisation address.
    static QUrl authorizationUrl(const QString &shopDomain, const QString &clientId,
                                 const QString &redirectUri, const QString &state);

private:
    QCoro::Task<ShopifyOAuthResult> runFlow(std::optional<QString> callbackUrl, QString clientId,
                                            QString shopDomain);

    BackendApiClient *m_client;
    QString m_callbackScheme;
    std::shared_ptr<WebAuthSession> m_webAuthSession;
};
