#pragma once

#include <QLocale>
#include <QObject>
#include <memory>

class LocaleProvider;
class QTranslator;

// Applies the locale of a LocaleProvider to the running application: the
// program's own texts in that language (over the English ones, which stay as
// the fallback) and the toolkit's texts for its standard controls (dialog
// buttons, context menus, ...). Every widget then receives
// QEvent::LanguageChange, which is where screens retranslate.
class ApplicationLanguage : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationLanguage(LocaleProvider *provider, QObject *parent = nullptr);
    ~ApplicationLanguage() override;

    // The locale the interface shows: the provider's, or English when the
    // program does not carry its language.
    QLocale locale() const { return m_locale; }
    bool hasToolkitTranslations() const { return m_toolkitTranslator != nullptr; }
    bool hasProgramTranslations() const { return m_programTranslator != nullptr; }

Q_SIGNALS:
    void localeChanged(const QLocale &locale);

private:
    void apply(const QLocale &requested);
    void installTranslations();
    void removeTranslations();

    QLocale m_locale;
    std::unique_ptr<QTranslator> m_programTranslator;
    std::unique_ptr<QTranslator> m_toolkitTranslator;
};
