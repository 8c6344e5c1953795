#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The interface texts are Qt id-based translations: code asks
// qtTrId("sign_in") with its English text in a //% comment beside it, and
// each language's texts live in translations/marbleweft_<code>.ts, compiled
// to .qm files built into the program. English is installed from the start,
// so every text has a fallback; ApplicationLanguage puts the chosen language
// (and Qt's own texts for its standard controls) on top of it.
namespace Translations {

// The languages the program carries, in the order the language menus list them.
QStringList supportedLanguages();
bool isSupported(const QLocale &locale);
// The locale the interface shows for `locale`: itself when its language is
// supported, otherwise the first supported language (English).
QLocale resolve(const QLocale &locale);
// "en", "fr", ...: withdrawn codes such as "iw" already replaced by the current ones.
QString canonicalLanguageCode(const QLocale &locale);

// The language the interface currently shows; English until one is applied.
QString currentLanguageCode();
QLocale currentLocale();
void setCurrentLocale(const QLocale &locale);

// Host name of the administration portal, put into the texts that send the
// user there. Defaults to the host of the built-in service origin.
void setAdminPortalHost(const QString &host);
QString adminPortalHost();

// The text of an id kept in a table (each such id is marked with
// QT_TRID_NOOP where the table names it, so lupdate sees it).
QString byId(const QString &id);

// Path of the compiled texts of one language inside the program's resources.
QString compiledTextsPath(const QString &languageCode);

} // namespace Translations
