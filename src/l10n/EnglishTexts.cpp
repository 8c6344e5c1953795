// Installs the English texts as soon as the application object exists, in
// every program and test that links the l10n module, so that qtTrId never
// shows a bare id: a language applied later sits on top of them, and an id
// that language lacks still reads in English.

#include "l10n/L10nLogging.h"
#include "l10n/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

void installEnglishTexts()
{
    static QTranslator english;
    if (!english.load(Translations::compiledTextsPath(QStringLiteral("en")))) {
        qCCritical(lcL10n) << "[L10n] Missing the English texts"
                           << Translations::compiledTextsPath(QStringLiteral("en"));
        return;
    }
    QCoreApplication::installTranslator(&english);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishTexts)
