/*
 * Connects the main window's help, feedback, tutorial, update and theme actions to the dialogs and
 * services behind them. The tutorial, update and theme services may be null, and the features that
 * need them are then left out. checkAndShowTutorial() leads to startTutorial() after a delay, and
 * that method records the tour as completed when it ends, which the next check reads.
 */
#include "ui/guidance/GuidanceHooks.h"

#include "common/ErrorZone.h"
#include "theme/AppThemeType.h"
#include "theme/ThemeProvider.h"
#include "ui/help/FeedbackDialog.h"
#include "ui/help/HelpPage.h"
#include "ui/main/SettingsDialogs.h"
#include "ui/tutorial/TutorialOverlay.h"
#include "ui/update/UpdateBanner.h"
#include "viewmodels/tutorial/TutorialService.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QLayout>
#include <QPointer>
#include <QTimer>

GuidanceHooks::GuidanceHooks(std::shared_ptr<TutorialService> tutorial,
                             std::shared_ptr<AutoUpdateService> updates,
                             AutoUpdateService::Fetch latestVersion,
                             std::chrono::milliseconds tutorialDelay,
                             std::shared_ptr<ThemeProvider> themes, QUrl portalAddress)
    : m_tutorial(std::move(tutorial))
    , m_updates(std::move(updates))
    , m_latestVersion(std::move(latestVersion))
    , m_themes(std::move(themes))
    , m_tutorialDelay(tutorialDelay)
    , m_portalAddress(std::move(portalAddress))
{ }

void GuidanceHooks::openFeedback(QWidget *screen)
{
    FeedbackDialog::show(screen);
}

void GuidanceHooks::openHelp(QWidget *screen, bool isAdministrator)
{
    // The administration portal lives at the service origin.
    HelpPage::open(screen, isAdministrator, m_portalAddress);
}

void GuidanceHooks::startTutorial(QWidget *screen)
{
    TutorialOverlay *overlay = TutorialOverlay::start(screen);
    if (!overlay)
        return;
    // Held weakly, so an overlay that is still open does not keep the service alive; if the
    // service is gone or was never given, ending the tour records nothing.
    std::weak_ptr<TutorialService> tutorial = m_tutorial;
    auto complete = [tutorial] {
        if (auto service = tutorial.lock())
            service->markTutorialCompleted();
    };
    // Finishing and skipping count the same: either way the tour does not start by itself again.
    QObject::connect(overlay, &TutorialOverlay::finished, overlay, complete);
    QObject::connect(overlay, &TutorialOverlay::skipped, overlay, complete);
}

void GuidanceHooks::checkAndShowTutorial(QWidget *screen)
{
    // The timer below captures this object, so it must live until the delay has passed or the
    // screen is gone.
    if (!screen || !m_tutorial || m_tutorial->isTutorialCompleted())
        return;
    // The screen is the timer's context: a closed window starts no tour.
    QTimer::singleShot(m_tutorialDelay, screen, [this, screen] { startTutorial(screen); });
}

void GuidanceHooks::checkForUpdates(QWidget *screen)
{
    if (!screen || !m_updates)
        return;
    // The banner needs a slot that has a layout, and a slot that already holds one is left alone,
    // so repeated calls do not stack banners. The banner gets a plain pointer, so the service has
    // to outlive it.
    if (auto *slot = screen->findChild<QWidget *>(QStringLiteral("updateBannerSlot"));
        slot && slot->layout() && !slot->findChild<UpdateBanner *>()) {
        slot->layout()->addWidget(new UpdateBanner(m_updates.get(), slot));
        slot->show();
    }
    if (!m_latestVersion)
        return;
    // Any failure leaves the window without a banner.
    launch([](std::shared_ptr<AutoUpdateService> updates,
              AutoUpdateService::Fetch latestVersion) -> QCoro::Task<> {
        // Service and fetch function are parameters, not captures: parameters live in the
        // coroutine's frame, while captures would die with the temporary lambda at the first
        // suspension. The shared pointer also keeps the service alive during the check.
        co_await updates->checkForUpdates(std::move(latestVersion));
    }(m_updates, m_latestVersion));
}

std::optional<QString> GuidanceHooks::installedVersion() const
{
    if (!m_updates)
        return MainWindowHooks::installedVersion();
    return m_updates->currentVersion();
}

QString GuidanceHooks::currentThemeName() const
{
    return m_themes ? AppThemeTypes::displayName(m_themes->currentTheme()) : QString();
}

void GuidanceHooks::openThemePicker(QWidget *screen)
{
    if (!m_themes || !screen)
        return;
    auto *picker = new ThemePickerDialog(screen, m_themes->currentTheme());
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The choice goes straight to the provider as a signal, so nothing here waits for the picker,
    // which deletes itself on closing.
    QObject::connect(picker, &ThemePickerDialog::themeChosen, m_themes.get(),
                     &ThemeProvider::setTheme);
    picker->open();
}
