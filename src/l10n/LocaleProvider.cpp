#include "l10n/LocaleProvider.h"

#include "l10n/Translations.h"
#include "storage/Preferences.h"
#include "storage/StorageKeys.h"

LocaleProvider::LocaleProvider(Preferences *preferences, QObject *parent)
    : LocaleProvider(preferences, QLocale::system().uiLanguages(), parent)
{ }

LocaleProvider::LocaleProvider(Preferences *preferences, const QStringList &systemLanguages,
                               QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_locale(initialLocale(systemLanguages))
{
    // Queued, so whoever creates the provider can connect to localeChanged
    // before the stored choice arrives.
    QMetaObject::invokeMethod(this, &LocaleProvider::loadSavedLocale, Qt::QueuedConnection);
}

QLocale LocaleProvider::initialLocale(const QStringList &systemLanguages)
{
    for (const QString &name : systemLanguages) {
        // "C" and "POSIX" name no language: a system set up that way speaks
        // English, as its own messages do.
        if (name == u"C" || name == u"POSIX")
            return QLocale(QLocale::English);
        const QLocale locale(name);
        if (locale.language() != QLocale::C && Translations::isSupported(locale))
            return QLocale(locale.language());
    }
    return QLocale(QLocale::French);
}

QString LocaleProvider::languageCode() const
{
    return Translations::canonicalLanguageCode(m_locale);
}

void LocaleProvider::setLocale(const QLocale &locale)
{
    if (locale == m_locale)
        return;
    m_locale = locale;
    Q_EMIT localeChanged(m_locale);
    if (m_preferences)
        m_preferences->setString(PreferenceKeys::appLocale, languageCode());
}

void LocaleProvider::loadSavedLocale()
{
    if (!m_preferences)
        return;
    const std::optional<QString> stored = m_preferences->string(PreferenceKeys::appLocale);
    if (!stored)
        return;
    // Read back as stored: a language the table does not carry is shown in
    // English by the application (ApplicationLanguage), not corrected here.
    const QLocale locale(*stored);
    if (locale == m_locale)
        return;
    m_locale = locale;
    Q_EMIT localeChanged(m_locale);
}
