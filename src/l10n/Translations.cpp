/*
 * Answers which languages the program carries, which locale is current and where a language's
 * compiled texts lie. The current locale and the portal host are process-wide values in function
 * statics, created on first use. Setting the locale only records it: ApplicationLanguage resolves
 * it beforehand and installs the matching translators afterwards.
 */
#include "l10n/Translations.h"

#include "l10n/L10nLogging.h"

#include <QUrl>
#include <optional>

#ifndef MARBLEWEFT_SERVICE_ORIGIN
#error "MARBLEWEFT_SERVICE_ORIGIN must be defined by the build"
#endif

Q_LOGGING_CATEGORY(lcL10n, "marbleweft.l10n")

namespace {

QString hostOf(const QString &origin)
{
    // Text without a scheme has no host part for QUrl, so a bare host name comes back as given.
    const QString host = QUrl(origin).host();
    return host.isEmpty() ? origin : host;
}

QString &adminPortalHostStorage()
{
    static QString host = hostOf(QStringLiteral(MARBLEWEFT_SERVICE_ORIGIN));
    return host;
}

std::optional<QLocale> &currentLocaleStorage()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

namespace Translations {

QStringList supportedLanguages()
{
    return { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es"),
             QStringLiteral("pl") };
}

bool isSupported(const QLocale &locale)
{
    return supportedLanguages().contains(canonicalLanguageCode(locale));
}

QLocale resolve(const QLocale &locale)
{
    // English is the fallback only because it stands first in the list; reordering the menus'
    // languages would change it.
    return isSupported(locale) ? locale : QLocale(supportedLanguages().constFirst());
}

QString canonicalLanguageCode(const QLocale &locale)
{
    // QLocale already maps withdrawn codes ("iw", "in", ...) to their
    // replacements, so the code of its language is the canonical one.
    return QLocale::languageToCode(locale.language());
}

QString currentLanguageCode()
{
    return canonicalLanguageCode(currentLocale());
}

QLocale currentLocale()
{
    return currentLocaleStorage().value_or(QLocale(QLocale::English));
}

void setCurrentLocale(const QLocale &locale)
{
    currentLocaleStorage() = locale;
}

void setAdminPortalHost(const QString &host)
{
    adminPortalHostStorage() = host;
}

QString adminPortalHost()
{
    return adminPortalHostStorage();
}

QString byId(const QString &id)
{
    // qtTrId gives back the id itself when no installed translator knows it. The temporary UTF-8
    // bytes live until the call has returned.
    return qtTrId(id.toUtf8().constData());
}

QString compiledTextsPath(const QString &languageCode)
{
    return QStringLiteral(":/i18n/marbleweft_%1.qm").arg(languageCode);
}

} // namespace Translations
