// Lookup, fallback and placeholder rules of AppLocalizations.

#include "l10n/AppLocalizations.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Params = AppLocalizations::Params;

// Checks how AppLocalizations turns a language, a key and parameters into the text on screen. Each
// _data function fills a table, and Qt Test runs the slot of the same name once for every row. The
// table-driven slots work on objects built from a locale of their own, while the first two go
// through AppLocalizations::of, which follows a language set for the whole process. That shared
// language makes the order matter: slots run as declared, and the English default can only be seen
// before the first call of setCurrentLocale.
class TestAppLocalizations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has applied a language yet.
    void ofIsEnglishUntilALanguageIsApplied();
    void ofFollowsTheAppliedLanguage();
    void translate_data();
    void translate();
    void namedAccessors_data();
    void namedAccessors();
    void countedTextsTakeTheLanguagesPluralForm_data();
    void countedTextsTakeTheLanguagesPluralForm();
    void languageCodeIsCanonical_data();
    void languageCodeIsCanonical();
    void unsupportedLanguagesResolveToEnglish_data();
    void unsupportedLanguagesResolveToEnglish();
};

void TestAppLocalizations::ofIsEnglishUntilALanguageIsApplied()
{
    QCOMPARE(AppLocalizations::of(this).languageCode(), u"en"_s);
    QCOMPARE(AppLocalizations::of(this).clipAll(), u"Clip All"_s);
}

void TestAppLocalizations::ofFollowsTheAppliedLanguage()
{
    AppLocalizations::setCurrentLocale(QLocale(QLocale::Polish));
    QCOMPARE(AppLocalizations::of(this).clipAll(), u"Wklej wszystko"_s);
    // The applied language outlives this slot, so English is put back for whatever runs next in
    // the process.
    AppLocalizations::setCurrentLocale(QLocale(QLocale::English));
}

void TestAppLocalizations::translate_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    // Params keeps its name and value pairs in the order written, which the two rows about order
    // below depend on.
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("expected");

    QTest::newRow("German text") << u"de"_s << u"clip_all"_s << Params {} << u"Alle einfügen"_s;
    // A language without a table still gets readable text: the English one, not the key.
    QTest::newRow("Italian falls back to English")
        << u"it"_s << u"clip_all"_s << Params {} << u"Clip All"_s;
    // A key that no table knows comes back unchanged, whether the language is English, has its own
    // table or takes the English fallback as Italian does.
    QTest::newRow("unknown key is the key, English")
        << u"en"_s << u"no_such_key"_s << Params {} << u"no_such_key"_s;
    QTest::newRow("unknown key is the key, Polish")
        << u"pl"_s << u"no_such_key"_s << Params {} << u"no_such_key"_s;
    QTest::newRow("unknown key is the key, Italian")
        << u"it"_s << u"no_such_key"_s << Params {} << u"no_such_key"_s;
    // A placeholder without a value stays visible with its braces; it is neither blanked nor an
    // error.
    QTest::newRow("missing parameter stays")
        << u"en"_s << u"sign_in_with"_s << Params {} << u"Sign in with {provider}"_s;
    QTest::newRow("unrelated parameter leaves placeholder")
        << u"en"_s << u"sign_in_with"_s << Params { { u"name"_s, u"Google"_s } }
        << u"Sign in with {provider}"_s;
    QTest::newRow("parameter filled")
        << u"es"_s << u"register_with"_s << Params { { u"provider"_s, u"GitHub"_s } }
        << u"Registrarse con GitHub"_s;
    // Each pair works on the result of the one before: "Sign in with {provider}" first becomes
    // "Sign in with {x}", and the second pair then turns {x} into Y.
    QTest::newRow("parameters applied in order, later sees earlier")
        << u"en"_s << u"sign_in_with"_s
        << Params { { u"provider"_s, u"{x}"_s }, { u"x"_s, u"Y"_s } } << u"Sign in with Y"_s;
    // With the pairs swapped, x finds nothing to replace yet, and the {x} that provider brings in
    // afterwards stays in the text.
    QTest::newRow("parameters applied in order, earlier does not see later")
        << u"en"_s << u"sign_in_with"_s
        << Params { { u"x"_s, u"Y"_s }, { u"provider"_s, u"{x}"_s } } << u"Sign in with {x}"_s;
    // The parameter is named like the key itself; without a {clip} in the French text its value
    // must not show up.
    QTest::newRow("parameters ignored by a text without placeholders")
        << u"fr"_s << u"clip"_s << Params { { u"clip"_s, u"x"_s } } << u"Coller"_s;
    // QCOMPARE holds a null and an empty QString equal, so either passes as the result here.
    QTest::newRow("empty key") << u"de"_s << QString() << Params {} << QString();
}

void TestAppLocalizations::translate()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(Params, params);
    QFETCH(QString, expected);
    QCOMPARE(AppLocalizations(QLocale(language)).translate(key, params), expected);
}

// The accessors are called while the table is being built, so a row carries the finished text and
// the slot is left with comparing two strings.
void TestAppLocalizations::namedAccessors_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    const AppLocalizations en(QLocale(QLocale::English));
    const AppLocalizations fr(QLocale(QLocale::French));
    const AppLocalizations pl(QLocale(QLocale::Polish));
    QTest::newRow("optionalCount en") << en.optionalCount(3) << u"Optional (3)"_s;
    QTest::newRow("optionalCount pl") << pl.optionalCount(3) << u"Opcjonalne (3)"_s;
    QTest::newRow("subjectMaxLength")
        << en.subjectMaxLength() << u"Subject must be 100 characters or less"_s;
    QTest::newRow("extractionFailed")
        << en.extractionFailed(u"timeout"_s) << u"Extraction failed: timeout"_s;
    QTest::newRow("productDataFoundAI")
        << en.productDataFoundAI(u"Claude"_s) << u"Product data extracted (AI: Claude)"_s;
    // The character before the colon is a no-break space, written as an escape since it looks like
    // a plain one; a plain space would fail the row.
    QTest::newRow("productDataFoundAIFallback fr")
        << fr.productDataFoundAIFallback(u"quota"_s)
        << u"IA indisponible\u00a0: quota. Extraction basée sur des règles utilisée."_s;
    QTest::newRow("updateBannerText")
        << en.updateBannerText(u"2.1.0"_s)
        << u"A new version (2.1.0) is available. Please download the latest version "
           "from the website."_s;
    QTest::newRow("versionLabel") << en.versionLabel(u"1.0.0"_s) << u"Version 1.0.0"_s;
    // delete is a reserved word in C++, so the accessor for this key has a longer name.
    QTest::newRow("keyword key delete") << fr.deleteLabel() << u"Supprimer"_s;
    QTest::newRow("camel case of a long key")
        << en.faqHowInviteTeam() << u"How do I invite team members?"_s;
    QTest::newRow("signInWith") << pl.signInWith(u"Google"_s) << u"Zaloguj się przez Google"_s;
}

void TestAppLocalizations::namedAccessors()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestAppLocalizations::languageCodeIsCanonical_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("code");
    QTest::newRow("language only") << u"de"_s << u"de"_s;
    QTest::newRow("with territory") << u"fr_CA"_s << u"fr"_s;
    QTest::newRow("withdrawn Hebrew code") << u"iw"_s << u"he"_s;
    QTest::newRow("withdrawn Indonesian code") << u"in"_s << u"id"_s;
}

void TestAppLocalizations::languageCodeIsCanonical()
{
    QFETCH(QString, localeName);
    QFETCH(QString, code);
    QCOMPARE(AppLocalizations(QLocale(localeName)).languageCode(), code);
}

void TestAppLocalizations::unsupportedLanguagesResolveToEnglish_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("supported") << u"es_MX"_s << u"es"_s;
    QTest::newRow("Italian") << u"it"_s << u"en"_s;
    // QLocale turns a language code it does not know into the C locale, and that has to end in
    // English as well.
    QTest::newRow("not a language") << u"xx"_s << u"en"_s;
}

void TestAppLocalizations::unsupportedLanguagesResolveToEnglish()
{
    QFETCH(QString, localeName);
    QFETCH(QString, resolved);
    // The resolved locale is reduced to its bare language code before comparing, so the territory
    // plays no part: es_MX gives es.
    QCOMPARE(
        AppLocalizations::canonicalLanguageCode(AppLocalizations::resolve(QLocale(localeName))),
        resolved);
}

// Polish is the demanding case with three forms: 1 takes produkt, numbers ending in 2 to 4 take
// produkty, the rest produktów. Those ending in 12 to 14 belong to the rest, so 22 gives produkty
// while 12 and 112 give produktów. French treats 0 as singular, English as plural.
void TestAppLocalizations::countedTextsTakeTheLanguagesPluralForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // Qt Test stores these plain literals as QString and decodes them as UTF-8, so the accented
    // letters arrive intact.
    QTest::newRow("en 1") << "en" << 1 << "1 product restored";
    QTest::newRow("en 0") << "en" << 0 << "0 products restored";
    QTest::newRow("de 3") << "de" << 3 << "3 Produkte wiederhergestellt";
    QTest::newRow("fr 0") << "fr" << 0 << "0 produit restauré";
    QTest::newRow("fr 2") << "fr" << 2 << "2 produits restaurés";
    QTest::newRow("es 1") << "es" << 1 << "1 producto restaurado";
    QTest::newRow("pl 1") << "pl" << 1 << "Przywrócono 1 produkt";
    QTest::newRow("pl 3") << "pl" << 3 << "Przywrócono 3 produkty";
    QTest::newRow("pl 5") << "pl" << 5 << "Przywrócono 5 produktów";
    QTest::newRow("pl 12") << "pl" << 12 << "Przywrócono 12 produktów";
    QTest::newRow("pl 22") << "pl" << 22 << "Przywrócono 22 produkty";
    QTest::newRow("pl 112") << "pl" << 112 << "Przywrócono 112 produktów";
}

void TestAppLocalizations::countedTextsTakeTheLanguagesPluralForm()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(AppLocalizations(QLocale(language)).productsRestored(count), expected);
}

QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_applocalizations.moc"
