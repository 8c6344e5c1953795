#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>

class QObject;

// The interface texts in one language, looked up by key in the table shipped
// with the program (English, French, German, Spanish, Polish). Cheap to copy;
// only the language code of the locale matters.
class AppLocalizations
{
public:
    // Parameter name -> text, applied in list order.
    using Params = QList<QPair<QString, QString>>;

    explicit AppLocalizations(const QLocale &locale);

    // Canonical language code of this instance ("en", "fr", ...; withdrawn
    // codes such as "iw" already replaced by the current ones).
    QString languageCode() const { return m_languageCode; }

    // The text for `key` in this language, else in English, else the key
    // itself; every "{name}" of `params` is replaced by its value, and a
    // placeholder without a parameter stays as it is.
    QString translate(const QString &key, const Params &params = {}) const;

    QString optionalCount(int count) const;
    QString subjectMaxLength() const;

    // A counted text: the form of `key` ("key_one", "key_few", "key_many",
    // "key_other") that this language uses for `count`, with {count} filled.
    QString counted(const QString &key, int count) const;
    QString productsRestored(int count) const;
    QString savedBeforeSessionExpired(int count) const;
    QString logoutKeptMessage(int count) const;

    // One accessor per key of the English table, generated at build time.
#include "l10n/AppLocalizationsAccessors.inc"

    // The localizations the interface currently shows: those of the language
    // last applied to the application (see ApplicationLanguage), English until
    // one has been applied. The whole interface shares one language, so the
    // context only says who is asking.
    static AppLocalizations of(const QObject *context = nullptr);
    static void setCurrentLocale(const QLocale &locale);

    // The languages the table carries, in the order the language menus list them.
    static QStringList supportedLanguages();
    static bool isSupported(const QLocale &locale);
    // The locale the interface shows for `locale`: itself when its language is
    // supported, otherwise the first supported language (English).
    static QLocale resolve(const QLocale &locale);

    static QString canonicalLanguageCode(const QLocale &locale);

    // Host name of the administration portal, put into the texts that send
    // the user there. Defaults to the host of the built-in service origin.
    static void setAdminPortalHost(const QString &host);
    static QString adminPortalHost();

private:
    QString m_languageCode;
};
