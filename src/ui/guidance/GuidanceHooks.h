#pragma once

#include "ui/main/MainWindowHooks.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QUrl>
#include <chrono>
#include <memory>

class ThemeProvider;
class TutorialService;

// What the main window's help, feedback and tutorial buttons open, and what
// it starts after its first frame: the guided tour on first use and the
// update check with its banner; the settings' theme choice.
class GuidanceHooks : public MainWindowHooks
{
public:
    // The pause before the tour starts by itself, so the window has settled.
    static constexpr std::chrono::milliseconds defaultTutorialDelay { 800 };

    GuidanceHooks(std::shared_ptr<TutorialService> tutorial,
                  std::shared_ptr<AutoUpdateService> updates,
                  AutoUpdateService::Fetch latestVersion,
                  std::chrono::milliseconds tutorialDelay = defaultTutorialDelay,
                  std::shared_ptr<ThemeProvider> themes = nullptr, QUrl portalAddress = {});

    void openFeedback(QWidget *screen) override;
    void openHelp(QWidget *screen, bool isAdministrator) override;
    void startTutorial(QWidget *screen) override;
    void checkAndShowTutorial(QWidget *screen) override;
    void checkForUpdates(QWidget *screen) override;
    std::optional<QString> installedVersion() const override;
    QString currentThemeName() const override;
    void openThemePicker(QWidget *screen) override;

private:
    std::shared_ptr<TutorialService> m_tutorial;
    std::shared_ptr<AutoUpdateService> m_updates;
    AutoUpdateService::Fetch m_latestVersion;
    std::shared_ptr<ThemeProvider> m_themes;
    std::chrono::milliseconds m_tutorialDelay;
    QUrl m_portalAddress; // the service origin, which Help links
};
