#pragma once

#include "ui/main/MainWindowHooks.h"

#include <chrono>
#include <memory>

class AutoUpdateService;
class BackendApiClient;
class TutorialService;

// What the main window's help, feedback and tutorial buttons open, and what
// it starts after its first frame: the guided tour on first use and the
// update check with its banner.
class GuidanceHooks : public MainWindowHooks
{
public:
    // The pause before the tour starts by itself, so the window has settled.
    static constexpr std::chrono::milliseconds defaultTutorialDelay { 800 };

    GuidanceHooks(std::shared_ptr<TutorialService> tutorial,
                  std::shared_ptr<AutoUpdateService> updates, BackendApiClient *client,
                  std::chrono::milliseconds tutorialDelay = defaultTutorialDelay);

    void openFeedback(QWidget *screen) override;
    void openHelp(QWidget *screen, bool isAdministrator) override;
    void startTutorial(QWidget *screen) override;
    void checkAndShowTutorial(QWidget *screen) override;
    void checkForUpdates(QWidget *screen) override;
    std::optional<QString> installedVersion() const override;

private:
    std::shared_ptr<TutorialService> m_tutorial;
    std::shared_ptr<AutoUpdateService> m_updates;
    BackendApiClient *m_client;
    std::chrono::milliseconds m_tutorialDelay;
};
