#pragma once

#include <QString>
#include <optional>

// The password rules of the sign-in form. Signing in only needs a password;
// registering needs one of at least 12 characters that is not a common
// password, has no run of three equal characters and no run of four digits
// counting up or down one at a time. Gives the first broken rule's text, or
// nothing when the value is acceptable.
std::optional<QString> localizedPasswordFormValidator(const std::optional<QString> &value,
                                                      bool isRegisterMode);

namespace PasswordRules {
inline constexpr int minimumLength = 12;
bool isCommonPassword(const QString &password);
bool hasRepeatingChars(const QString &password);
bool hasSequentialNumbers(const QString &password);
} // namespace PasswordRules
