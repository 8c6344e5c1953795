#include "ui/main/MainWindowHooks.h"

#include "theme/widgets/SnackBar.h"

#include <QCoreApplication>
#include <QWidget>

void MainWindowHooks::openFeedback(QWidget *screen)
{
    if (screen)
        SnackBar::showMessage(screen->window(),
                              /*% "Send feedback" */ qtTrId("tooltip_send_feedback"));
}

void MainWindowHooks::openHelp(QWidget *screen, bool)
{
    if (screen)
        SnackBar::showMessage(screen->window(), /*% "Help & Support" */ qtTrId("help_support"));
}

void MainWindowHooks::startTutorial(QWidget *screen)
{
    if (screen)
        SnackBar::showMessage(screen->window(),
                              /*% "Show tutorial" */ qtTrId("tooltip_show_tutorial"));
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
