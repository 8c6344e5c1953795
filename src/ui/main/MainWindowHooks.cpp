/*
 * Gives each of the three controls a short message in the screen's language, shown over its whole
 * window, and does nothing without a screen.
 */
#include "ui/main/MainWindowHooks.h"

#include "l10n/AppLocalizations.h"
#include "theme/widgets/SnackBar.h"

#include <QCoreApplication>
#include <QWidget>

void MainWindowHooks::openFeedback(QWidget *screen)
{
    if (screen)
        SnackBar::showMessage(screen->window(), AppLocalizations::of(screen).tooltipSendFeedback());
}

void MainWindowHooks::openHelp(QWidget *screen, bool)
{
    if (screen)
        SnackBar::showMessage(screen->window(), AppLocalizations::of(screen).helpSupport());
}

void MainWindowHooks::startTutorial(QWidget *screen)
{
    if (screen)
        SnackBar::showMessage(screen->window(), AppLocalizations::of(screen).tooltipShowTutorial());
}

std::optional<QString> MainWindowHooks::installedVersion() const
{
    const QString version = QCoreApplication::applicationVersion();
    // An empty version becomes no value, so callers can put in their own, as ProductPage does with
    // 0.0.0.
    if (version.isEmpty())
        return std::nullopt;
    return version;
}
