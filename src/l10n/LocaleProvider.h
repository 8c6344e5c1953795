#pragma once

#include <QLocale>
#include <QObject>

class Preferences;

// The interface language the user chose, kept in the preference store under
// "app_locale". Until the user chooses, it follows the first of the system's
// interface languages that the tables carry (French when none does), and
// switches to the stored choice as soon as it has been read, without holding
// up the first screen. Only the user's own choice is stored.
class LocaleProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QLocale locale READ locale NOTIFY localeChanged)

public:
    // `preferences` must outlive the provider.
    explicit LocaleProvider(Preferences *preferences, QObject *parent = nullptr);
    // `systemLanguages` in the order of QLocale::uiLanguages(), most wanted first.
    LocaleProvider(Preferences *preferences, const QStringList &systemLanguages,
                   QObject *parent = nullptr);

    QLocale locale() const { return m_locale; }
    // Canonical language code of the current locale, as it is stored.
    QString languageCode() const;

    // Notifies at once, then stores the language code; choosing the current
    // locale again does nothing.
    void setLocale(const QLocale &locale);

    // The language shown before any choice is read: the first supported
    // one of `systemLanguages` ("C" and "POSIX" mean English), else French.
    [[nodiscard]] static QLocale initialLocale(const QStringList &systemLanguages);

Q_SIGNALS:
    void localeChanged(const QLocale &locale);

private:
    void loadSavedLocale();

    Preferences *m_preferences;
    QLocale m_locale;
};
