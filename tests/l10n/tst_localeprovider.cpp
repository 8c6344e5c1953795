// LocaleProvider persistence and ApplicationLanguage, against a fresh
// preference file per test.

#include "l10n/ApplicationLanguage.h"
#include "l10n/LocaleProvider.h"
#include "l10n/Translations.h"
#include "storage/Preferences.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Exercises the path of the interface language: from the system's language list or the stored
// preference into LocaleProvider, and from there through ApplicationLanguage into the installed
// translations. A provider starts with a language taken from the system list and picks up the
// stored choice only once events are processed, so the tests look at it both before and after
// processEvents. This key is where the choice lives in the preferences; the tests write it to
// prepare a stored choice and read it back to see what the provider saved.
const QString localeKey = u"app_locale"_s;

// Counts the LanguageChange events the application object receives.
class LanguageChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    // A filter on the application object sees the events of every object in the main thread, not
    // just its own.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Without the check of the receiver, a LanguageChange sent to some other object would be
        // counted too.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // The event is only watched; returning true would keep it from its receiver.
        return false;
    }
};

// A system whose interface languages the tables do not carry: the provider
// starts in French there, whatever machine the test runs on.
const QStringList unsupportedSystem { u"it-IT"_s, u"it"_s };

// Looks up a text of Qt's own catalogues rather than one of the program's ids. When no installed
// translator knows it, translate returns the source text, so "Cancel" stands both for English and
// for no translation.
QString toolkitCancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

class TestLocaleProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function, and for data-driven ones
    // around every row, so no row sees what another has stored.
    void init();
    void cleanup();

    void initialLocaleFollowsTheSystem_data();
    void initialLocaleFollowsTheSystem();
    void systemLanguageYieldsToTheStoredChoiceAndIsNeverStored();
    void startsFrenchThenTakesTheStoredChoice_data();
    void startsFrenchThenTakesTheStoredChoice();
    void setLocaleNotifiesThenWritesOncePerChange();
    void setLocaleStoresTheCanonicalCode();
    void choiceSurvivesARestart();
    void applicationShowsEnglishForUnsupportedLanguages();
    void applicationLoadsTheToolkitTexts();

private:
    QString preferencesFile() const { return m_dir->filePath(u"preferences.ini"_s); }
    // An empty optional means the key was never written, which the tests keep apart from any
    // stored text.
    std::optional<QString> stored() const { return m_preferences->string(localeKey); }

    // Members are destroyed in reverse order, so the preferences go before the directory that
    // holds their file, the same order cleanup follows.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
};

void TestLocaleProvider::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed QVERIFY in init makes Qt Test skip the test function, so nothing runs with a
    // missing m_preferences.
    QVERIFY(m_dir->isValid());
    m_preferences = std::make_unique<Preferences>(preferencesFile());
}

void TestLocaleProvider::cleanup()
{
    m_preferences.reset();
    m_dir.reset();
}

// The list is searched from the front for the first language the program supports. For pt-BR, it,
// de-AT, en the first two are passed over and de-AT gives de, although English follows. C and
// POSIX count as English. If nothing fits, or the list is empty, the result is French, not
// English.
void TestLocaleProvider::initialLocaleFollowsTheSystem_data()
{
    QTest::addColumn<QStringList>("systemLanguages");
    QTest::addColumn<QString>("languageCode");
    QTest::newRow("C locale (LANG=C.UTF-8)") << QStringList { u"C"_s } << u"en"_s;
    QTest::newRow("POSIX locale") << QStringList { u"POSIX"_s } << u"en"_s;
    QTest::newRow("English system") << QStringList { u"en-US"_s, u"en"_s } << u"en"_s;
    QTest::newRow("German system")
        << QStringList { u"de"_s, u"de-Latn-DE"_s, u"de-DE"_s } << u"de"_s;
    QTest::newRow("French system") << QStringList { u"fr-FR"_s } << u"fr"_s;
    QTest::newRow("Spanish, Mexico") << QStringList { u"es-MX"_s } << u"es"_s;
    QTest::newRow("Polish with underscore") << QStringList { u"pl_PL"_s } << u"pl"_s;
    QTest::newRow("first supported of several wins") << QStringList { u"pl"_s, u"de"_s } << u"pl"_s;
    QTest::newRow("unsupported first, supported next")
        << QStringList { u"pt-BR"_s, u"it"_s, u"de-AT"_s, u"en"_s } << u"de"_s;
    QTest::newRow("no supported language falls back to French")
        << QStringList { u"it-IT"_s, u"ja"_s } << u"fr"_s;
    QTest::newRow("nothing known falls back to French") << QStringList {} << u"fr"_s;
    QTest::newRow("garbage falls back to French")
        << QStringList { u""_s, u"--"_s, u"zz-ZZ"_s } << u"fr"_s;
}

void TestLocaleProvider::initialLocaleFollowsTheSystem()
{
    QFETCH(QStringList, systemLanguages);
    QFETCH(QString, languageCode);
    QCOMPARE(Translations::canonicalLanguageCode(LocaleProvider::initialLocale(systemLanguages)),
             languageCode);
    // No events are processed before the check, so this is the language the provider has right
    // after construction.
    LocaleProvider provider(m_preferences.get(), systemLanguages);
    QCOMPARE(provider.languageCode(), languageCode);
}

void TestLocaleProvider::systemLanguageYieldsToTheStoredChoiceAndIsNeverStored()
{
    {
        LocaleProvider provider(m_preferences.get(), { u"C"_s });
        // Gives the delayed read of the preferences its chance, so the check below covers a
        // provider that has finished starting.
        QCoreApplication::processEvents();
        QCOMPARE(provider.languageCode(), u"en"_s);
    }
    // Following the system is no choice of the user's: nothing is written.
    QCOMPARE(stored(), std::nullopt);

    m_preferences->setString(localeKey, u"es"_s);
    LocaleProvider provider(m_preferences.get(), { u"de-DE"_s });
    // The spy is attached after construction, so it sees just the switch from the system's German
    // to the stored Spanish.
    QSignalSpy changed(&provider, &LocaleProvider::localeChanged);
    QCOMPARE(provider.languageCode(), u"de"_s);
    QCoreApplication::processEvents();
    QCOMPARE(provider.languageCode(), u"es"_s);
    QCOMPARE(changed.count(), 1);
}

void TestLocaleProvider::startsFrenchThenTakesTheStoredChoice_data()
{
    // A null storedCode means that nothing is written beforehand.
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<int>("notifications");
    QTest::newRow("nothing stored keeps French") << QString() << u"fr"_s << 0;
    QTest::newRow("German stored") << u"de"_s << u"de"_s << 1;
    // The stored choice equals the starting language, so reading it changes nothing and no signal
    // is expected.
    QTest::newRow("French stored") << u"fr"_s << u"fr"_s << 0;
    // The provider reports the stored language even if no texts exist for it; falling back to
    // English happens later, in ApplicationLanguage.
    QTest::newRow("unsupported language read back as is") << u"it"_s << u"it"_s << 1;
}

void TestLocaleProvider::startsFrenchThenTakesTheStoredChoice()
{
    QFETCH(QString, storedCode);
    QFETCH(QString, languageCode);
    QFETCH(int, notifications);
    if (!storedCode.isNull())
        m_preferences->setString(localeKey, storedCode);

    LocaleProvider provider(m_preferences.get(), unsupportedSystem);
    QSignalSpy changed(&provider, &LocaleProvider::localeChanged);
    QCOMPARE(provider.languageCode(), u"fr"_s);

    QCoreApplication::processEvents();
    QCOMPARE(provider.languageCode(), languageCode);
    QCOMPARE(changed.count(), notifications);
    // Reading never writes.
    QCOMPARE(stored(), storedCode.isNull() ? std::nullopt : std::optional(storedCode));
}

void TestLocaleProvider::setLocaleNotifiesThenWritesOncePerChange()
{
    LocaleProvider provider(m_preferences.get(), unsupportedSystem);
    // The delayed read is done with before the spy exists, so the counts below stem from setLocale
    // alone.
    QCoreApplication::processEvents();
    QSignalSpy changed(&provider, &LocaleProvider::localeChanged);

    // The listeners see the new locale before the value reaches the store.
    std::optional<QString> storedWhenNotified;
    // The connection is direct, so the lambda runs inside setLocale and records what the store
    // holds at that very moment.
    connect(&provider, &LocaleProvider::localeChanged, this,
            [&] { storedWhenNotified = stored(); });

    provider.setLocale(QLocale(QLocale::German));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(storedWhenNotified, std::nullopt);
    QCOMPARE(stored(), u"de"_s);

    // A marker shows whether the same choice writes again.
    m_preferences->setString(localeKey, u"marker"_s);
    // QLocale(u"de") is the same locale as QLocale(QLocale::German), so this is no change: no
    // signal, and the marker stays in place.
    provider.setLocale(QLocale(u"de"_s));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(stored(), u"marker"_s);

    provider.setLocale(QLocale(QLocale::Spanish));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(provider.languageCode(), u"es"_s);
    QCOMPARE(stored(), u"es"_s);
}

void TestLocaleProvider::setLocaleStoresTheCanonicalCode()
{
    LocaleProvider provider(m_preferences.get(), unsupportedSystem);
    QCoreApplication::processEvents();
    provider.setLocale(QLocale(u"pl_PL"_s));
    // Just the language is kept: the territory of pl_PL is dropped, and the old code iw is stored
    // as he.
    QCOMPARE(stored(), u"pl"_s);
    provider.setLocale(QLocale(u"iw"_s));
    QCOMPARE(stored(), u"he"_s);
}

void TestLocaleProvider::choiceSurvivesARestart()
{
    {
        // The block ends the first provider before m_preferences is replaced, because the provider
        // was handed a raw pointer to the old object.
        LocaleProvider provider(m_preferences.get(), unsupportedSystem);
        QCoreApplication::processEvents();
        provider.setLocale(QLocale(QLocale::German));
    }
    // A new Preferences on the same path plays the part of the next program start.
    m_preferences = std::make_unique<Preferences>(preferencesFile());

    LocaleProvider provider(m_preferences.get(), unsupportedSystem);
    // The stored German is not in effect at once even after a restart; the system's fallback shows
    // until events are processed.
    QCOMPARE(provider.languageCode(), u"fr"_s);
    QCoreApplication::processEvents();
    QCOMPARE(provider.languageCode(), u"de"_s);
}

void TestLocaleProvider::applicationShowsEnglishForUnsupportedLanguages()
{
    m_preferences->setString(localeKey, u"it"_s);
    LocaleProvider provider(m_preferences.get(), unsupportedSystem);
    // Created before the stored choice is read, so it first applies French and then has to follow
    // the provider's signal.
    ApplicationLanguage language(&provider);
    //% "Clip All"
    QCOMPARE(qtTrId("clip_all"), u"Tout créer"_s);

    QCoreApplication::processEvents();
    QCOMPARE(provider.languageCode(), u"it"_s);
    // The two disagree on purpose: the provider keeps the user's Italian, while
    // ApplicationLanguage reports the language whose texts are shown.
    QCOMPARE(language.locale().language(), QLocale::English);
    //% "Clip All"
    QCOMPARE(qtTrId("clip_all"), u"Clip All"_s);

    provider.setLocale(QLocale(QLocale::German));
    //% "Clip All"
    QCOMPARE(qtTrId("clip_all"), u"Alle anlegen"_s);
}

void TestLocaleProvider::applicationLoadsTheToolkitTexts()
{
    // Declared first, so the filter object outlives everything that may still send events to the
    // application.
    LanguageChangeCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);

    LocaleProvider provider(m_preferences.get(), unsupportedSystem);
    {
        ApplicationLanguage language(&provider);
        QVERIFY(language.hasToolkitTranslations());
        QCOMPARE(toolkitCancelText(), u"Annuler"_s);

        QSignalSpy applied(&language, &ApplicationLanguage::localeChanged);
        // Drops the events caused by setting up French, so the count below belongs to the switch
        // to Polish.
        counter.count = 0;
        provider.setLocale(QLocale(QLocale::Polish));
        QCOMPARE(applied.count(), 1);
        // More than one event is fine, since Qt sends a LanguageChange for each translator that is
        // installed or removed.
        QVERIFY(counter.count > 0);
        QCOMPARE(toolkitCancelText(), u"Anuluj"_s);
        //% "Cancel"
        QCOMPARE(qtTrId("cancel"), u"Anuluj"_s);

        provider.setLocale(QLocale(QLocale::English));
        QCOMPARE(applied.count(), 2);
        QCOMPARE(toolkitCancelText(), u"Cancel"_s);
        // Another language the table lacks shows the same English interface: nothing to redo.
        provider.setLocale(QLocale(QLocale::Italian));
        QCOMPARE(applied.count(), 2);
    }
    QCOMPARE(toolkitCancelText(), u"Cancel"_s);
    QCoreApplication::instance()->removeEventFilter(&counter);
}

// Starts a QCoreApplication without a GUI; the translators and the event processing above need
// that object.
QTEST_GUILESS_MAIN(TestLocaleProvider)
#include "tst_localeprovider.moc"
