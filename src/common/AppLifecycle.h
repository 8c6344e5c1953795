#pragma once

#include <Qt>

// The application's lifecycle as the program's services see it.
enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused, Detached };

// Qt's application states mapped onto the lifecycle: a hidden application is
// hidden, a suspended one paused; losing focus to another program is only
// inactive (the clipboard keeps being watched while the user browses).
constexpr AppLifecycleState lifecycleStateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::Resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::Inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::Hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::Paused;
    }
    return AppLifecycleState::Inactive;
}
