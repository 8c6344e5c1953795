// The shipped tables: complete in every language, placeholders kept, and the
// texts that must read exactly as agreed.

#include "l10n/AppLocalizations.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Compares the JSON tables built into the program with each other and with what AppLocalizations
// returns. One path reads a table directly into a list of entries in document order, the other
// asks AppLocalizations for the same keys, and both must agree. Fixed rows then pin down chosen
// texts, and a last test swaps the admin portal host, which is shared by all AppLocalizations
// objects and therefore has to be put back. In an entry, a null text marks a value that was not a
// JSON string.
struct Entry
{
    QString key;
    QString text;
};

// Read as a translator's tool would: the file itself, in document order.
QList<Entry> readTable(const QString &language)
{
    // The leading colon makes this a Qt resource path, so the table inside the test binary is
    // read, not one on disk.
    QFile file(u":/l10n/translations/%1.json"_s.arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which is no
    // object and so leads to an empty list. The ordered variant keeps the keys as they stand in
    // the document, where plain nlohmann::json would sort them.
    const auto document
        = nlohmann::ordered_json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    QList<Entry> entries;
    if (!document.is_object())
        return entries;
    for (const auto &[key, value] : document.items())
        entries.append(
            { QString::fromStdString(key),
              value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString() });
    return entries;
}

// Sorted, because a translation may need its placeholders in another order. Repeats are kept: a
// text with {name} twice does not match one that has it once.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(u"\\{[A-Za-z_][A-Za-z0-9_]*\\}"_s);
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

// Passes no parameters, so placeholders such as {count} appear in the result just as the table has
// them.
QString text(const char *language, const char *key)
{
    return AppLocalizations(QLocale(QString::fromLatin1(language)))
        .translate(QString::fromLatin1(key));
}

} // namespace

class TestLocalizationTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyLanguageCarriesTheEnglishKeysWithTheirPlaceholders_data();
    void everyLanguageCarriesTheEnglishKeysWithTheirPlaceholders();
    void agreedTranslationsReadExactly_data();
    void agreedTranslationsReadExactly();
    void adminPortalHostIsPutIntoTheTexts();
};

void TestLocalizationTable::everyLanguageCarriesTheEnglishKeysWithTheirPlaceholders_data()
{
    QTest::addColumn<QString>("language");
    // The list includes English, so its own table goes through the same checks and is compared
    // with what AppLocalizations returns.
    for (const QString &language : AppLocalizations::supportedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestLocalizationTable::everyLanguageCarriesTheEnglishKeysWithTheirPlaceholders()
{
    QFETCH(QString, language);
    const QList<Entry> english = readTable(u"en"_s);
    const QList<Entry> translated = readTable(language);
    // Counted, so a key lost in an edit shows.
    QCOMPARE(english.size(), 308);
    // Has to pass before the loop, which uses the index of the English list for both; QCOMPARE
    // leaves the function on a mismatch.
    QCOMPARE(translated.size(), english.size());

    const AppLocalizations localizations { QLocale(language) };
    for (qsizetype i = 0; i < english.size(); ++i) {
        const Entry &source = english.at(i);
        const Entry &target = translated.at(i);
        // Same keys in the same order keeps the files comparable side by side.
        QCOMPARE(target.key, source.key);
        // The key is given as the message, since the index alone would not tell which text is
        // blank.
        QVERIFY2(!target.text.trimmed().isEmpty(), qPrintable(target.key));
        QVERIFY2(!target.text.contains(QLatin1Char('\n')), qPrintable(target.key));
        // QVERIFY2 with the key again: comparing the lists by QCOMPARE would not say which entry
        // is wrong.
        QVERIFY2(placeholders(target.text) == placeholders(source.text), qPrintable(target.key));
        // What the program shows is what the file says.
        if (!target.text.contains(u"{admin_portal_host}"_s))
            QCOMPARE(localizations.translate(target.key), target.text);
    }
}

void TestLocalizationTable::agreedTranslationsReadExactly_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // The text is looked up while the table is built, so the rows hold finished strings. addRow
    // formats its name like printf, giving for example "fr clip_all".
    const auto row = [](const char *language, const char *key, const QString &expected) {
        QTest::addRow("%s %s", language, key) << text(language, key) << expected;
    };
    row("fr", "clip_all", u"Tout coller"_s);
    row("de", "clip_all", u"Alle einfügen"_s);
    row("es", "clip_all", u"Pegar todo"_s);
    row("pl", "clip_all", u"Wklej wszystko"_s);
    // No count is passed, so the placeholder itself is part of the expected text.
    row("fr", "optional_count", u"Optionnel ({count})"_s);
    row("de", "optional_count", u"Optional ({count})"_s);
    row("es", "optional_count", u"Opcional ({count})"_s);
    row("pl", "optional_count", u"Opcjonalne ({count})"_s);
    row("fr", "today_at", u"Aujourd'hui à"_s);
    row("de", "today_at", u"Heute um"_s);
    row("es", "today_at", u"Hoy a las"_s);
    row("pl", "today_at", u"Dziś o"_s);
    row("fr", "product_data_found_ai_fallback",
        u"IA indisponible\u00a0: {reason}. Extraction basée sur des règles utilisée."_s);
    row("de", "product_data_found_ai_fallback",
        u"KI nicht verfügbar: {reason}. Regelbasierte Extraktion verwendet."_s);
    row("es", "product_data_found_ai_fallback",
        u"IA no disponible: {reason}. Se usó extracción basada en reglas."_s);
    row("pl", "product_data_found_ai_fallback",
        u"AI niedostępne: {reason}. Użyto ekstrakcji opartej na regułach."_s);
    row("fr", "session_expired_message", u"Votre session a expiré. Veuillez vous reconnecter."_s);
    row("de", "session_expired_message",
        u"Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an."_s);
    row("es", "session_expired_message",
        u"Su sesión ha expirado. Por favor, inicie sesión de nuevo."_s);
    row("pl", "session_expired_message", u"Sesja wygasła. Proszę zalogować się ponownie."_s);
    row("fr", "tooltip_pause_clipboard", u"Mettre en pause la surveillance du presse-papiers"_s);
    row("de", "tooltip_pause_clipboard", u"Zwischenablage pausieren"_s);
    row("es", "tooltip_pause_clipboard", u"Pausar portapapeles"_s);
    row("pl", "tooltip_pause_clipboard", u"Wstrzymaj schowek"_s);
    // English as written, quotes and all.
    row("en", "faq_fields_not_showing_answer",
        u"Make sure to click \"Sync Fields\" in the back office after connecting your CRM. "
        "This fetches the latest field definitions from your CRM system."_s);
    row("en", "filter", u"Filter:"_s);
    row("en", "password_requirements",
        u"Password must be at least 12 characters. No more than 2 identical characters in a row. "
        "No more than 3 sequential numbers."_s);
    // French puts a no-break space before the colon.
    row("fr", "filter", u"Filtre\u00a0:"_s);
}

void TestLocalizationTable::agreedTranslationsReadExactly()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestLocalizationTable::adminPortalHostIsPutIntoTheTexts()
{
    // The origin is a macro set by the build; just the host part of that URL is expected in the
    // texts.
    const QString builtInHost = QUrl(QStringLiteral(MARBLEWEFT_SERVICE_ORIGIN)).host();
    QVERIFY(!builtInHost.isEmpty());
    QCOMPARE(AppLocalizations::adminPortalHost(), builtInHost);

    const AppLocalizations english(QLocale(QLocale::English));
    QCOMPARE(english.translate(u"no_crm_admin"_s),
             u"No CRM connection configured. Please connect to "_s + builtInHost
                 + u" to configure your CRM connection."_s);

    AppLocalizations::setAdminPortalHost(u"admin.example.org"_s);
    // The object named english was made before this call and still has to show the new host, so
    // the host is read at lookup and not when the object is built.
    QCOMPARE(english.faqAddUsersAnswer(),
             u"Invite users through the back office (admin.example.org). "
             "Your subscription will automatically adjust to include the new seats."_s);
    // A second object in another language shows the same host, as it belongs to the class and not
    // to one object.
    QCOMPARE(AppLocalizations(QLocale(QLocale::German)).faqChangePasswordAnswer(),
             u"Gehen Sie im Backoffice (admin.example.org) zu Einstellungen und wählen Sie "
             u"„Passwort ändern“. "
             "Sie müssen Ihr aktuelles Passwort eingeben, um ein neues festzulegen."_s);
    // Callers cannot put another host into the text through parameters.
    QCOMPARE(
        english.translate(u"no_crm_admin"_s, { { u"admin_portal_host"_s, u"evil.example"_s } }),
        u"No CRM connection configured. Please connect to admin.example.org to configure your CRM connection."_s);
    // The host would otherwise stay changed for anything that runs later in this process.
    AppLocalizations::setAdminPortalHost(builtInHost);
}

QTEST_GUILESS_MAIN(TestLocalizationTable)
#include "tst_localizationtable.moc"
