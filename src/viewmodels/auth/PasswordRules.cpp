/*
 * Judges a typed password and gives the message for the first rule it breaks, or nothing when it
 * passes. localizedPasswordFormValidator is the entry point: when signing in it only asks for a
 * non-empty value, when registering it goes on to the length and then to the three helpers in
 * PasswordRules. The helpers only read the string they are given, so they can be called alone and
 * in any order. The order of checks in the validator matters, as it decides which message a user
 * sees when several rules are broken.
 */
#include "viewmodels/auth/PasswordRules.h"

#include <QSet>
#include <cstdlib>

namespace PasswordRules {

// Compares the whole password, not parts of it: "Password123" is lowered to "password123" and
// found, while "password123x" is not. Entries must be written in lower case, since a capital
// letter in the list could never match the lowered input.
bool isCommonPassword(const QString &password)
{
    // The most used passwords of the public breach lists.
    static const QSet<QString> common = {
        QStringLiteral("password"),     QStringLiteral("password1"),
        QStringLiteral("password12"),   QStringLiteral("password123"),
        QStringLiteral("password1234"), QStringLiteral("passw0rd"),
        QStringLiteral("p@ssword"),     QStringLiteral("p@ssw0rd"),
        QStringLiteral("123456"),       QStringLiteral("1234567"),
        QStringLiteral("12345678"),     QStringLiteral("123456789"),
        QStringLiteral("1234567890"),   QStringLiteral("12345"),
        QStringLiteral("1234"),         QStringLiteral("123123"),
        QStringLiteral("111111"),       QStringLiteral("000000"),
        QStringLiteral("654321"),       QStringLiteral("666666"),
        QStringLiteral("121212"),       QStringLiteral("112233"),
        QStringLiteral("987654321"),    QStringLiteral("qwerty"),
        QStringLiteral("qwerty123"),    QStringLiteral("qwertyuiop"),
        QStringLiteral("qwerty1"),      QStringLiteral("azerty"),
        QStringLiteral("azerty123"),    QStringLiteral("asdfgh"),
        QStringLiteral("asdfghjkl"),    QStringLiteral("zxcvbnm"),
        QStringLiteral("1qaz2wsx"),     QStringLiteral("qazwsx"),
        QStringLiteral("letmein"),      QStringLiteral("welcome"),
        QStringLiteral("welcome1"),     QStringLiteral("admin"),
        QStringLiteral("admin123"),     QStringLiteral("administrator"),
        QStringLiteral("root"),         QStringLiteral("toor"),
        QStringLiteral("abc123"),       QStringLiteral("abcdef"),
        QStringLiteral("abcd1234"),     QStringLiteral("iloveyou"),
        QStringLiteral("monkey"),       QStringLiteral("dragon"),
        QStringLiteral("master"),       QStringLiteral("sunshine"),
        QStringLiteral("princess"),     QStringLiteral("football"),
        QStringLiteral("baseball"),     QStringLiteral("soccer"),
        QStringLiteral("hockey"),       QStringLiteral("shadow"),
        QStringLiteral("superman"),     QStringLiteral("batman"),
        QStringLiteral("trustno1"),     QStringLiteral("starwars"),
        QStringLiteral("whatever"),     QStringLiteral("freedom"),
        QStringLiteral("hello"),        QStringLiteral("hello123"),
        QStringLiteral("charlie"),      QStringLiteral("michael"),
        QStringLiteral("jennifer"),     QStringLiteral("jordan"),
        QStringLiteral("hunter"),       QStringLiteral("ranger"),
        QStringLiteral("buster"),       QStringLiteral("thomas"),
        QStringLiteral("robert"),       QStringLiteral("secret"),
        QStringLiteral("login"),        QStringLiteral("changeme"),
        QStringLiteral("default"),      QStringLiteral("guest"),
        QStringLiteral("test123"),
    };
    return common.contains(password.toLower());
}

// Compares exact characters, so "aaa" is found but "aAa" is not.
bool hasRepeatingChars(const QString &password)
{
    // Starting at 2 keeps both look-backs in range; a password of fewer than three characters
    // skips the loop and passes.
    for (qsizetype i = 2; i < password.size(); ++i) {
        if (password[i] == password[i - 1] && password[i] == password[i - 2])
            return true;
    }
    return false;
}

bool hasSequentialNumbers(const QString &password)
{
    // Length of the current run of digits each one away from the one before.
    int run = 0;
    for (qsizetype i = 0; i < password.size(); ++i) {
        const QChar c = password[i];
        // Only the ASCII digits count. Any other character ends the run, so "123a4" goes 1, 2, 3,
        // 0, 1 and passes.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            run = 0;
            continue;
        }
        // The first character has no predecessor; the null QChar stands in for it, is not a digit,
        // and so starts the run at 1.
        const QChar previous = i > 0 ? password[i - 1] : QChar();
        const bool previousIsDigit = previous >= QLatin1Char('0') && previous <= QLatin1Char('9');
        // The absolute difference accepts steps up and down alike: "4321" reaches 4 just as "1234"
        // does. An equal digit or a larger jump starts again at 1, so "7890" gives 1, 2, 3, 1
        // because 9 to 0 is a step of nine.
        run = previousIsDigit && std::abs(c.unicode() - previous.unicode()) == 1 ? run + 1 : 1;
        if (run >= 4)
            return true;
    }
    return false;
}

} // namespace PasswordRules

std::optional<QString> localizedPasswordFormValidator(const std::optional<QString> &value,
                                                      bool isRegisterMode)
{
    const bool empty = !value || value->isEmpty();
    // The registration rules are skipped here, so a short or common password can still be
    // submitted for sign-in.
    if (!isRegisterMode) {
        if (empty)
            return /*% "Please enter your password" */ qtTrId("please_enter_password");
        return std::nullopt;
    }
    if (empty)
        return /*% "Please enter your password" */ qtTrId("password_required");
    // From here on the value is known to be present. The size counts UTF-16 units and nothing is
    // trimmed, so spaces count too.
    if (value->size() < PasswordRules::minimumLength)
        return /*% "Password must be at least 12 characters long" */ qtTrId(
            "password_min_12_chars");
    if (PasswordRules::isCommonPassword(*value))
        return /*% "This password is too common. Please choose a more unique password." */ qtTrId(
            "password_too_common");
    if (PasswordRules::hasRepeatingChars(*value))
        return /*% "Password cannot have more than 2 identical characters in a row" */ qtTrId(
            "password_repeating_chars");
    if (PasswordRules::hasSequentialNumbers(*value))
        return /*% "Password cannot have more than 3 sequential numbers" */ qtTrId(
            "password_sequential_numbers");
    return std::nullopt;
}
