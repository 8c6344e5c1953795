#pragma once

#include <QLatin1StringView>

// Every key of the secure store but the shop systems' credentials, which
// their connectors name (CrmConnector::credentialKeys).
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
