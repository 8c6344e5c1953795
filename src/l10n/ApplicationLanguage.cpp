#include "l10n/ApplicationLanguage.h"

#include "l10n/AppLocalizations.h"
#include "l10n/L10nLogging.h"
#include "l10n/LocaleProvider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

ApplicationLanguage::ApplicationLanguage(LocaleProvider *provider, QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(provider);
    m_locale = AppLocalizations::resolve(provider->locale());
    AppLocalizations::setCurrentLocale(m_locale);
    installToolkitTranslations();
    connect(provider, &LocaleProvider::localeChanged, this, &ApplicationLanguage::apply);
}

ApplicationLanguage::~ApplicationLanguage()
{
    removeToolkitTranslations();
}

void ApplicationLanguage::apply(const QLocale &requested)
{
    const QLocale resolved = AppLocalizations::resolve(requested);
    if (AppLocalizations::canonicalLanguageCode(resolved)
        == AppLocalizations::canonicalLanguageCode(m_locale))
        return;
    m_locale = resolved;
    // The table language first: the LanguageChange that swapping the
    // translator sends makes screens read their texts again.
    AppLocalizations::setCurrentLocale(m_locale);
    removeToolkitTranslations();
    installToolkitTranslations();
    if (!m_toolkitTranslator && QCoreApplication::instance()) {
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
    }
    Q_EMIT localeChanged(m_locale);
}

void ApplicationLanguage::installToolkitTranslations()
{
    if (!QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(m_locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory)) {
        qCWarning(lcL10n) << "[L10n] No toolkit translations for" << m_locale.name() << "in"
                          << directory;
        return;
    }
    if (!QCoreApplication::installTranslator(translator.get()))
        return;
    m_toolkitTranslator = std::move(translator);
}

void ApplicationLanguage::removeToolkitTranslations()
{
    if (!m_toolkitTranslator)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_toolkitTranslator.get());
    m_toolkitTranslator.reset();
}
