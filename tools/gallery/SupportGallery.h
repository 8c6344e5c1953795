#pragma once

#include <QList>
#include <QString>
#include <functional>

class MarbleweftApp;
class ScreenFixture;

// The help, ticket, feedback, tour and update screens of the gallery. Each
// picture starts from the main window that `mainWindow` opens.
struct SupportShot
{
    QString name;
    std::function<MarbleweftApp *(ScreenFixture &)> show;
};

QList<SupportShot> supportScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow);
