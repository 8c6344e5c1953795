/*
 * Keeps the application's installed translators in step with the provider's locale. The
 * constructor applies the starting locale without a signal; later changes arrive through apply(),
 * which swaps the translators and then emits localeChanged. Qt does not take ownership of a
 * translator, so the two members hold them for as long as they are installed.
 */
#include "l10n/ApplicationLanguage.h"

#include "l10n/L10nLogging.h"
#include "l10n/LocaleProvider.h"
#include "l10n/Translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

std::unique_ptr<QTranslator> installed(std::unique_ptr<QTranslator> translator)
{
    // Qt reports failure for a translator with no texts; it is then freed here and the caller's
    // member stays null.
    if (!QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace

ApplicationLanguage::ApplicationLanguage(LocaleProvider *provider, QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(provider);
    m_locale = Translations::resolve(provider->locale());
    Translations::setCurrentLocale(m_locale);
    installTranslations();
    connect(provider, &LocaleProvider::localeChanged, this, &ApplicationLanguage::apply);
}

ApplicationLanguage::~ApplicationLanguage()
{
    removeTranslations();
}

void ApplicationLanguage::apply(const QLocale &requested)
{
    const QLocale resolved = Translations::resolve(requested);
    // Only the language counts: a change from en_US to en_GB keeps the old locale and emits
    // nothing.
    if (Translations::canonicalLanguageCode(resolved)
        == Translations::canonicalLanguageCode(m_locale))
        return;
    m_locale = resolved;
    // The current language first: the LanguageChange that swapping the
    // translators sends makes screens read their texts again.
    Translations::setCurrentLocale(m_locale);
    removeTranslations();
    installTranslations();
    // Installing a translator sends LanguageChange by itself. With neither in place, as can happen
    // for English, the event is sent by hand so that screens still retranslate.
    if (!m_programTranslator && !m_toolkitTranslator && QCoreApplication::instance()) {
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
    }
    Q_EMIT localeChanged(m_locale);
}

void ApplicationLanguage::installTranslations()
{
    if (!QCoreApplication::instance())
        return;
    const QString code = Translations::canonicalLanguageCode(m_locale);
    // English is installed from the start (EnglishTexts.cpp) and stays as
    // the fallback underneath.
    if (code != QLatin1String("en")) {
        auto program = std::make_unique<QTranslator>();
        if (program->load(Translations::compiledTextsPath(code)))
            m_programTranslator = installed(std::move(program));
        else
            qCCritical(lcL10n) << "[L10n] Missing the texts for" << code;
    }
    auto toolkit = std::make_unique<QTranslator>();
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The search goes from the specific name to the general one, so de_AT can end at the file for
    // de.
    if (toolkit->load(m_locale, QStringLiteral("qtbase"), QStringLiteral("_"), directory))
        m_toolkitTranslator = installed(std::move(toolkit));
    else
        qCWarning(lcL10n) << "[L10n] No toolkit translations for" << m_locale.name() << "in"
                          << directory;
}

void ApplicationLanguage::removeTranslations()
{
    for (std::unique_ptr<QTranslator> *translator :
         { &m_programTranslator, &m_toolkitTranslator }) {
        if (!*translator)
            continue;
        // Without an application object there is nothing to detach from, and the translator is
        // only freed.
        if (QCoreApplication::instance())
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
}
