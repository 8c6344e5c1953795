#pragma once

#include <QLatin1StringView>

// Every key of the secure store.
namespace SecureKeys {
inline constexpr QLatin1StringView accessToken { "access_token" };
inline constexpr QLatin1StringView refreshToken { "refresh_token" };
inline constexpr QLatin1StringView userEmail { "user_email" };
inline constexpr QLatin1StringView userRole { "user_role" };
inline constexpr QLatin1StringView userName { "user_name" };
inline constexpr QLatin1StringView userId { "user_id" };
inline constexpr QLatin1StringView rememberEmail { "remember_email" };
inline constexpr QLatin1StringView rememberMeEnabled { "remember_me_enabled" };
inline constexpr QLatin1StringView rememberPassword { "remember_password" };
inline constexpr QLatin1StringView rememberExpiry { "remember_expiry" };
inline constexpr QLatin1StringView crmApiKey { "crm_api_key" };
inline constexpr QLatin1StringView crmUid { "crm_uid" };
inline constexpr QLatin1StringView crmUrl { "crm_url" };
inline constexpr QLatin1StringView crmDbName { "crm_db_name" };
inline constexpr QLatin1StringView crmTtl { "crm_ttl" };
inline constexpr QLatin1StringView shopifyAccessToken { "shopify_access_token" };
inline constexpr QLatin1StringView shopifyShopDomain { "shopify_shop_domain" };
inline constexpr QLatin1StringView shopifyScope { "shopify_scope" };
inline constexpr QLatin1StringView shopifyTtl { "shopify_ttl" };
// Written by older versions only; still read.
inline constexpr QLatin1StringView legacyApiKey { "Marbleweft" };
inline constexpr QLatin1StringView legacyApiKeyTtl { "MarbleweftTTL" };
inline constexpr QLatin1StringView legacyUid { "uid" };
} // namespace SecureKeys

// Every key of the preference store.
namespace PreferenceKeys {
inline constexpr QLatin1StringView installedVersion { "installed_version" };
inline constexpr QLatin1StringView appLocale { "app_locale" };
inline constexpr QLatin1StringView appTheme { "app_theme" };
inline constexpr QLatin1StringView tutorialCompleted { "tutorial_completed" };
// The main window's size and position (QWidget::saveGeometry, Base64).
inline constexpr QLatin1StringView windowGeometry { "window_geometry" };
} // namespace PreferenceKeys
