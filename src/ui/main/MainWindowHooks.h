#pragma once

#include <QString>
#include <optional>

class QWidget;

// What the main window starts but other modules carry out: the feedback
// dialog, the help page, the guided tour, the CRM credential check, the
// update check and the theme choice. The registry holds the implementation; until those modules
// exist the defaults show which control was used and do nothing else.
class MainWindowHooks
{
public:
    virtual ~MainWindowHooks() = default;

    virtual void openFeedback(QWidget *screen);
    // `isAdministrator` is true only for the roles "admin" and "superadmin".
    virtual void openHelp(QWidget *screen, bool isAdministrator);
    virtual void startTutorial(QWidget *screen);

    // Run after the main window's first frame, none waiting for another.
    virtual void checkCrmCredentials(QWidget *) { }
    virtual void checkAndShowTutorial(QWidget *) { }
    virtual void checkForUpdates(QWidget *) { }

    // The installed version as the update check read it; absent when unread.
    virtual std::optional<QString> installedVersion() const;

    // The theme in use, by its shown name; empty without a theme choice.
    virtual QString currentThemeName() const { return {}; }
    // Offers the themes over `screen`; nothing without a theme choice.
    virtual void openThemePicker(QWidget *) { }
};
