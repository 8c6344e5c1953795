/*
 * Checks localizedPasswordFormValidator with a table of passwords in sign-in and register mode.
 * rules_data() fills the table, and QtTest runs rules() once per row, which compares the returned
 * error with the translation of the row's key.
 */
#include "l10n/Translations.h"
#include "viewmodels/auth/PasswordRules.h"

#include <QTest>

class TestPasswordRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("registerMode");
        QTest::addColumn<QString>("expectedKey"); // empty: accepted

        // QString() is null, not just empty, and rules() turns it into std::nullopt, so the two
        // empty rows test a missing value.
        QTest::newRow("sign-in empty") << QString() << false << "please_enter_password";
        QTest::newRow("sign-in anything goes") << "a" << false << "";
        QTest::newRow("sign-in common password") << "password" << false << "";
        QTest::newRow("register empty") << QString() << true << "password_required";
        QTest::newRow("register 11 characters") << "abcdefghijk" << true << "password_min_12_chars";
        QTest::newRow("register common, in capitals")
            << "ADMINISTRATOR" << true << "password_too_common";
        // Twelve characters satisfy the length rule. The password also holds the run 1-2-3-4, yet
        // the common-password error is the one expected.
        QTest::newRow("register common of 12") << "Password1234" << true << "password_too_common";
        QTest::newRow("register three equal letters")
            << "abcdefgggxyz1" << true << "password_repeating_chars";
        // Neighbouring digits differ by one each time, although the direction changes after the 2.
        QTest::newRow("register 1-2-1-0 run")
            << "river1210lake" << true << "password_sequential_numbers";
        QTest::newRow("register 9-8-7-6 run")
            << "river9876lake" << true << "password_sequential_numbers";
        QTest::newRow("register three in a row is fine") << "river987lake5" << true << "";
        QTest::newRow("register digits two apart") << "river1357lake" << true << "";
        QTest::newRow("register twelve good characters") << "tangerine-42" << true << "";
    }

    void rules()
    {
        QFETCH(QString, password);
        QFETCH(bool, registerMode);
        QFETCH(QString, expectedKey);
        const std::optional<QString> value
            = password.isNull() ? std::nullopt : std::optional(password);
        const std::optional<QString> error = localizedPasswordFormValidator(value, registerMode);
        // An accepted row must give no error at all; an unexpected one is printed.
        if (expectedKey.isEmpty())
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
        else
            QCOMPARE(error.value_or(QString()), Translations::byId(expectedKey));
    }
};

QTEST_GUILESS_MAIN(TestPasswordRules)
#include "tst_passwordrules.moc"
