/*
 * Seeds a SecureStorageService with Odoo or Shopify credentials for tests. Both helpers take entry
 * names and the key set from the connector itself, so tests follow any change to them.
 */
#pragma once

#include "crm/odoo/OdooConnector.h"
#include "crm/shopify/ShopifyConnector.h"
#include "storage/SecureStorageService.h"

// Credentials stored as each system's sign-in stores them.
inline QCoro::Task<> storeOdooCredentials(SecureStorageService &storage, QString apiKey,
                                          QString uid, QString url, QString dbName)
{
    // The strings are taken by value so the coroutine owns them while suspended; `storage` is a
    // reference and must outlive the task.
    StoredCredentials values;
    values.insert(OdooConnector::apiKeyKey, apiKey);
    values.insert(OdooConnector::uidKey, uid);
    values.insert(OdooConnector::urlKey, url);
    values.insert(OdooConnector::dbNameKey, dbName);
    const CredentialKeys keys = OdooConnector().credentialKeys();
    co_await storage.saveCredentials(keys, values);
}

inline QCoro::Task<> storeShopifyCredentials(SecureStorageService &storage, QString accessToken,
                                             QString shopDomain)
{
    StoredCredentials values;
    values.insert(ShopifyConnector::accessTokenKey, accessToken);
    values.insert(ShopifyConnector::shopDomainKey, shopDomain);
    const CredentialKeys keys = ShopifyConnector().credentialKeys();
    co_await storage.saveCredentials(keys, values);
}
