// The program's texts: every id the code shows has a finished translation in
// each language's .ts source, the compiled texts built into the program say
// what the sources say, plurals take each language's forms, and language
// codes resolve as the menus expect.

#include "TsFiles.h"
#include "l10n/Translations.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using TsFiles::Message;
using TsFiles::readTs;

namespace {

// Holds the program's code, the .ts sources and the compiled texts against each other. The ids are
// collected by scanning the source tree, each is looked up in the .ts file of every supported
// language, and the compiled texts are then compared with those same files. The remaining tests
// load or install a translator and check the words that come out, the plural forms and the
// language codes. This path, set by the build, points to the source tree, so the tests need the
// sources at hand and not just the built program.
const QString sourceDir = QStringLiteral(MARBLEWEFT_SOURCE_DIR);

// Every id the program's code asks for, directly or through a table marked
// with QT_TRID_NOOP.
QSet<QString> idsInCode()
{
    // Finds an id only where it stands as a literal right after the opening parenthesis:
    // qtTrId("clip_all") gives clip_all, whereas qtTrId(id) gives nothing. Ids kept in a table
    // therefore need one of the NOOP markers to be seen.
    static const QRegularExpression call(
        QStringLiteral("\\b(?:qtTrId|QT_TRID_NOOP|QT_TRID_N_NOOP)\\s*\\(\\s*\"([^\"]+)\""));
    QSet<QString> ids;
    // The tests folder is not scanned, so an id used by tests alone does not have to be
    // translated.
    for (const QString &folder : { u"/src"_s, u"/tools"_s }) {
        QDirIterator it(sourceDir + folder, { u"*.cpp"_s, u"*.h"_s }, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = call.globalMatch(text); match.hasNext();)
                ids.insert(match.next().captured(1));
        }
    }
    return ids;
}

// Sorted and without repeats, so a translation may reorder placeholders or use one more often:
// "%2, %1, %1" and "%1 %2" both give %1 and %2. What counts is that none is lost or added.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(u"%(?:n|[1-9])"_s);
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    found.removeDuplicates();
    return found;
}

// The number of numerus forms a .ts message must have: Polish tells one, few and many apart, the
// other languages here just one and many.
int pluralForms(const QString &language)
{
    return language == u"pl" ? 3 : 2;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyIdInTheCodeHasAFinishedTranslation_data();
    void everyIdInTheCodeHasAFinishedTranslation();
    void compiledTextsSayWhatTheSourcesSay_data();
    void compiledTextsSayWhatTheSourcesSay();
    void agreedTranslationsReadExactly_data();
    void agreedTranslationsReadExactly();
    void pluralsTakeEachLanguagesForms_data();
    void pluralsTakeEachLanguagesForms();
    void englishIsThereWithoutAnyLanguageApplied();
    void adminPortalHostIsPutIntoTheTexts();
    void languageCodeIsCanonical_data();
    void languageCodeIsCanonical();
    void unsupportedLanguagesResolveToEnglish_data();
    void unsupportedLanguagesResolveToEnglish();
};

void TestTranslations::everyIdInTheCodeHasAFinishedTranslation_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Translations::supportedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestTranslations::everyIdInTheCodeHasAFinishedTranslation()
{
    QFETCH(QString, language);
    const QSet<QString> ids = idsInCode();
    // The screens use a few hundred texts; far fewer means the scan broke.
    QVERIFY2(ids.size() > 200, qPrintable(QString::number(ids.size())));
    const QHash<QString, Message> english = readTs(sourceDir, u"en"_s);
    const QHash<QString, Message> translated = readTs(sourceDir, language);
    QVERIFY(!translated.isEmpty());

    // Problems are gathered and reported together, so one run lists everything a translator has to
    // fix instead of stopping at the first.
    QStringList problems;
    for (const QString &id : ids) {
        const auto source = english.constFind(id);
        const auto target = translated.constFind(id);
        // Checked before either iterator is used below, since reading through an end iterator is
        // undefined.
        if (source == english.cend() || target == translated.cend()) {
            problems << id + u": missing"_s;
            continue;
        }
        // In a .ts file a finished message carries no type; unfinished or vanished ones do, and
        // that word goes into the report.
        if (!target->type.isEmpty()) {
            problems << id + u": "_s + target->type;
            continue;
        }
        // A message without plurals has exactly one form in any language.
        const int forms = target->numerus ? pluralForms(language) : 1;
        if (target->forms.size() != forms) {
            problems << id + u": %1 forms"_s.arg(target->forms.size());
            continue;
        }
        // At most one problem is noted per form, in the order blank, placeholders, left in
        // English. For the last check form i is held against the English form i, or the last one
        // if English has fewer: the third Polish form, i = 2, is compared with English form 1. A
        // text that is rightly the same as in English passes when its translator comment is the
        // agreed mark.
        for (qsizetype i = 0; i < target->forms.size(); ++i) {
            const QString &form = target->forms.at(i);
            if (form.trimmed().isEmpty())
                problems << id + u": empty"_s;
            else if (placeholders(form) != placeholders(source->source))
                problems << id + u": placeholders differ from \""_s + source->source + u'"';
            else if (language != u"en"
                     && form == source->forms.value(qMin(i, source->forms.size() - 1))
                     && target->translatorComment != TsFiles::sameAsEnglishMark)
                problems << id + u": reads as in English (\""_s + form + u"\")"_s;
        }
    }
    // A QSet has no fixed order, so sorting keeps the report the same from run to run.
    problems.sort();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestTranslations::compiledTextsSayWhatTheSourcesSay_data()
{
    // Gives this test the same rows, one for each supported language.
    everyIdInTheCodeHasAFinishedTranslation_data();
}

void TestTranslations::compiledTextsSayWhatTheSourcesSay()
{
    QFETCH(QString, language);
    QTranslator translator;
    // The translator is asked directly and never installed, so no other installed language can
    // answer in its place.
    QVERIFY(translator.load(Translations::compiledTextsPath(language)));
    const QHash<QString, Message> translated = readTs(sourceDir, language);
    int compared = 0;
    for (auto it = translated.cbegin(); it != translated.cend(); ++it) {
        // Messages with a type are skipped as not finished. Plural ones are skipped since their
        // text depends on a count; their forms have a test of their own.
        if (!it->type.isEmpty() || it->numerus)
            continue;
        // Texts looked up by id have no context, hence the nullptr in its place.
        QCOMPARE(translator.translate(nullptr, it.key().toUtf8().constData()), it->forms.value(0));
        ++compared;
    }
    // Makes sure the loop compared a real number of texts; with an empty .ts file it would pass
    // without doing anything.
    QVERIFY(compared > 200);
}

void TestTranslations::agreedTranslationsReadExactly_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *language, const char *id, const QString &expected) {
        QTest::addRow("%s %s", language, id)
            << QString::fromLatin1(language) << QString::fromLatin1(id) << expected;
    };
    row("fr", "clip_all", u"Tout créer"_s);
    row("de", "clip_all", u"Alle anlegen"_s);
    row("es", "clip_all", u"Crear todos"_s);
    row("pl", "clip_all", u"Utwórz wszystkie"_s);
    row("fr", "today_at", u"Aujourd'hui à"_s);
    row("de", "today_at", u"Heute um"_s);
    row("es", "today_at", u"Hoy a las"_s);
    row("pl", "today_at", u"Dziś o"_s);
    row("fr", "session_expired_message", u"Votre session a expiré. Veuillez vous reconnecter."_s);
    row("pl", "session_expired_message", u"Sesja wygasła. Proszę zalogować się ponownie."_s);
    row("de", "tooltip_pause_clipboard", u"Zwischenablage pausieren"_s);
    // The placeholder is part of the expected text, since qtTrId leaves %1 for the caller to fill
    // in.
    row("fr", "product_data_found_ai_fallback",
        u"IA indisponible\u00a0: %1. Extraction basée sur des règles utilisée."_s);
    row("pl", "sign_in_with", u"Zaloguj się przez %1"_s);
}

void TestTranslations::agreedTranslationsReadExactly()
{
    QFETCH(QString, language);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QTranslator translator;
    QVERIFY(translator.load(Translations::compiledTextsPath(language)));
    // Qt asks the translator installed last first, so this language wins over any installed before
    // it.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString actual = qtTrId(id.toUtf8().constData());
    // Taken out before the comparison, because a failing QCOMPARE returns from the function at
    // once.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(actual, expected);
}

void TestTranslations::pluralsTakeEachLanguagesForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en 1") << u"en"_s << 1 << u"1 product saved successfully."_s;
    QTest::newRow("en 3") << u"en"_s << 3 << u"3 products saved successfully."_s;
    QTest::newRow("de 1") << u"de"_s << 1 << u"1 Produkt erfolgreich angelegt."_s;
    QTest::newRow("de 2") << u"de"_s << 2 << u"2 Produkte erfolgreich angelegt."_s;
    QTest::newRow("pl 1") << u"pl"_s << 1 << u"Utworzono 1 produkt."_s;
    QTest::newRow("pl 3") << u"pl"_s << 3 << u"Utworzono 3 produkty."_s;
    QTest::newRow("pl 5") << u"pl"_s << 5 << u"Utworzono 5 produktów."_s;
    // 22 takes the form for few, as 3 does, while 12 takes the form for many, as 5 does: Polish
    // goes by the last digit except for 12 to 14.
    QTest::newRow("pl 22") << u"pl"_s << 22 << u"Utworzono 22 produkty."_s;
    QTest::newRow("pl 12") << u"pl"_s << 12 << u"Utworzono 12 produktów."_s;
}

void TestTranslations::pluralsTakeEachLanguagesForms()
{
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QTranslator translator;
    QVERIFY(translator.load(Translations::compiledTextsPath(language)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    //% "%n product(s) saved successfully."
    const QString actual = qtTrId("products_saved_successfully", count);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(actual, expected);
}

// With no translator that knows it, qtTrId returns the id itself. Getting "Clip All" and not
// clip_all therefore shows that English texts are in place without a language being applied.
void TestTranslations::englishIsThereWithoutAnyLanguageApplied()
{
    //% "Clip All"
    QCOMPARE(qtTrId("clip_all"), u"Clip All"_s);
    QCOMPARE(Translations::currentLanguageCode(), u"en"_s);
}

void TestTranslations::adminPortalHostIsPutIntoTheTexts()
{
    // Kept so that the host, which is shared by the whole program, can be restored below.
    const QString builtInHost = Translations::adminPortalHost();
    QVERIFY(!builtInHost.isEmpty());
    Translations::setAdminPortalHost(u"admin.example.org"_s);
    //% "No CRM connection configured. Please connect to %1 to configure your CRM connection."
    const QString text = qtTrId("no_crm_admin").arg(Translations::adminPortalHost());
    // Restored before the comparison, so the original host is back even when the check fails and
    // leaves the function.
    Translations::setAdminPortalHost(builtInHost);
    QCOMPARE(text,
             u"No CRM connection configured. Please connect to admin.example.org to configure "
             "your CRM connection."_s);
}

void TestTranslations::languageCodeIsCanonical_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("code");
    QTest::newRow("language only") << u"de"_s << u"de"_s;
    QTest::newRow("with territory") << u"fr_CA"_s << u"fr"_s;
    // QLocale still accepts the old codes iw and in; what comes out has to be the current he and
    // id.
    QTest::newRow("withdrawn Hebrew code") << u"iw"_s << u"he"_s;
    QTest::newRow("withdrawn Indonesian code") << u"in"_s << u"id"_s;
}

void TestTranslations::languageCodeIsCanonical()
{
    QFETCH(QString, localeName);
    QFETCH(QString, code);
    QCOMPARE(Translations::canonicalLanguageCode(QLocale(localeName)), code);
}

void TestTranslations::unsupportedLanguagesResolveToEnglish_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("supported") << u"es_MX"_s << u"es"_s;
    QTest::newRow("Italian") << u"it"_s << u"en"_s;
    // QLocale makes the C locale out of an unknown code, so this row covers English as the result
    // for a name that is no language at all.
    QTest::newRow("not a language") << u"xx"_s << u"en"_s;
}

void TestTranslations::unsupportedLanguagesResolveToEnglish()
{
    QFETCH(QString, localeName);
    QFETCH(QString, resolved);
    // resolve returns a locale, so it is reduced to its code first: es_MX ends as es, whatever
    // territory the resolved locale has.
    QCOMPARE(Translations::canonicalLanguageCode(Translations::resolve(QLocale(localeName))),
             resolved);
}

// Provides the QCoreApplication that installing a translator needs, without requiring a display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
