/*
 * Looks up interface texts by key in JSON tables built into the program and fills in their
 * placeholders. The tables load together on the first lookup and then stay fixed; an instance
 * holds only a language code. Counted texts first extend their key with a plural form and then go
 * through translate() like the others. The current locale and the portal host are process-wide:
 * of() takes the locale once, when it makes an instance, while translate() reads the host afresh
 * for each text with a placeholder.
 */
#include "l10n/AppLocalizations.h"

#include "l10n/L10nLogging.h"

#include <QFile>
#include <QHash>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

Q_LOGGING_CATEGORY(lcL10n, "marbleweft.l10n")

#ifndef MARBLEWEFT_SERVICE_ORIGIN
#error "MARBLEWEFT_SERVICE_ORIGIN must be defined by the build"
#endif

namespace {

using LanguageTable = QHash<QString, QString>;

const QString englishCode = QStringLiteral("en");
const QString hostPlaceholder = QStringLiteral("{admin_portal_host}");
constexpr int subjectMaxLengthLimit = 100;

LanguageTable loadLanguage(const QString &code)
{
    const QString path = QStringLiteral(":/l10n/translations/%1.json").arg(code);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcL10n) << "[L10n] Missing localization table" << path;
        return {};
    }
    const QByteArray bytes = file.readAll();
    const auto document
        = nlohmann::ordered_json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    // With exceptions off, broken JSON parses to a discarded value, which is no object either.
    // Both cases end here with an empty table, in which lookups find nothing.
    if (!document.is_object()) {
        qCCritical(lcL10n) << "[L10n] Localization table" << path << "is not a JSON object";
        return {};
    }
    LanguageTable texts;
    texts.reserve(static_cast<qsizetype>(document.size()));
    for (const auto &[key, value] : document.items()) {
        if (!value.is_string()) {
            qCWarning(lcL10n) << "[L10n] Skipping non-text entry" << QString::fromStdString(key)
                              << "in" << path;
            continue;
        }
        texts.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
    }
    return texts;
}

// Built once, on first use; never changes afterwards.
const QHash<QString, LanguageTable> &table()
{
    // A language whose file failed to load still gets an entry, only an empty one. lookup() hands
    // out pointers into these tables, so they must not change once built.
    static const QHash<QString, LanguageTable> languages = [] {
        QHash<QString, LanguageTable> result;
        for (const QString &code : AppLocalizations::supportedLanguages())
            result.insert(code, loadLanguage(code));
        return result;
    }();
    return languages;
}

QString hostOf(const QString &origin)
{
    // A bare host name without a scheme parses as a path and has an empty host, so it is returned
    // unchanged.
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

// Null means either an unknown language or a missing key; translate() treats both alike.
const QString *lookup(const QString &languageCode, const QString &key)
{
    const auto &languages = table();
    const auto language = languages.constFind(languageCode);
    if (language == languages.cend())
        return nullptr;
    const auto text = language->constFind(key);
    return text == language->cend() ? nullptr : &*text;
}

} // namespace

// A locale without a table is accepted too: translate() finds nothing under its code and turns to
// English.
AppLocalizations::AppLocalizations(const QLocale &locale)
    : m_languageCode(canonicalLanguageCode(locale))
{ }

QString AppLocalizations::translate(const QString &key, const Params &params) const
{
    const QString *text = lookup(m_languageCode, key);
    if (!text)
        text = lookup(englishCode, key);
    if (!text)
        return key;

    QString result = *text;
    if (!result.contains(QLatin1Char('{')))
        return result;
    // The host goes in first, so no parameter can stand in for it.
    result.replace(hostPlaceholder, adminPortalHost());
    // With the pair count and 3, each "{count}" in the text becomes "3". Every pair works on the
    // result of the one before.
    for (const auto &[name, value] : params)
        result.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return result;
}

QString AppLocalizations::optionalCount(int count) const
{
    return translate(QStringLiteral("optional_count"),
                     { { QStringLiteral("count"), QString::number(count) } });
}

namespace {

// The plural form a language uses for a whole number, as the Unicode
// plural rules name them.
QLatin1StringView pluralForm(const QString &languageCode, int count)
{
    // The sign plays no part: -1 takes the same form as 1.
    const int n = count < 0 ? -count : count;
    if (languageCode == QLatin1String("pl")) {
        if (n == 1)
            return QLatin1StringView("one");
        const int lastDigit = n % 10;
        const int lastTwo = n % 100;
        // Polish goes by the last digits: 2 to 4 take "few", except in 12 to 14. So 3 and 22 give
        // "few", while 0, 5, 12, 21 and 112 give "many".
        if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
            return QLatin1StringView("few");
        return QLatin1StringView("many");
    }
    // French puts 0 with the singular; under the rule after this one, 0 takes "other".
    if (languageCode == QLatin1String("fr"))
        return n <= 1 ? QLatin1StringView("one") : QLatin1StringView("other");
    return n == 1 ? QLatin1StringView("one") : QLatin1StringView("other");
}

} // namespace

QString AppLocalizations::counted(const QString &key, int count) const
{
    // For 3 in Polish, "products_restored" becomes "products_restored_few". The form is chosen
    // before any fallback to English, so a language's table needs each form its own rule can give.
    return translate(key + u'_' + pluralForm(m_languageCode, count),
                     { { QStringLiteral("count"), QString::number(count) } });
}

QString AppLocalizations::productsRestored(int count) const
{
    return counted(QStringLiteral("products_restored"), count);
}

QString AppLocalizations::savedBeforeSessionExpired(int count) const
{
    return counted(QStringLiteral("saved_before_session_expired"), count);
}

QString AppLocalizations::logoutKeptMessage(int count) const
{
    return counted(QStringLiteral("logout_kept_message"), count);
}

QString AppLocalizations::subjectMaxLength() const
{
    return translate(QStringLiteral("subject_max_length"),
                     { { QStringLiteral("max"), QString::number(subjectMaxLengthLimit) } });
}

AppLocalizations AppLocalizations::of(const QObject *context)
{
    Q_UNUSED(context)
    return AppLocalizations(currentLocaleStorage().value_or(QLocale(QLocale::English)));
}

// Instances made earlier keep their language; callers see the new one by calling of() again.
void AppLocalizations::setCurrentLocale(const QLocale &locale)
{
    currentLocaleStorage() = locale;
}

QStringList AppLocalizations::supportedLanguages()
{
    return { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es"),
             QStringLiteral("pl") };
}

bool AppLocalizations::isSupported(const QLocale &locale)
{
    return supportedLanguages().contains(canonicalLanguageCode(locale));
}

QLocale AppLocalizations::resolve(const QLocale &locale)
{
    // The fallback is whatever stands first in supportedLanguages(), so English has to stay first
    // there. A supported locale keeps its region: fr_CA stays fr_CA.
    return isSupported(locale) ? locale : QLocale(supportedLanguages().constFirst());
}

QString AppLocalizations::canonicalLanguageCode(const QLocale &locale)
{
    // QLocale already maps withdrawn codes ("iw", "in", ...) to their
    // replacements, so the code of its language is the canonical one.
    return QLocale::languageToCode(locale.language());
}

void AppLocalizations::setAdminPortalHost(const QString &host)
{
    adminPortalHostStorage() = host;
}

QString AppLocalizations::adminPortalHost()
{
    return adminPortalHostStorage();
}
