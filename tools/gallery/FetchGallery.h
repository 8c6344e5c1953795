#pragma once

#include "SupportGallery.h"

// Reading copied product pages into the main window: a product card while
// its slow shop answers; "Fetch all" with cards reading, waiting, failed and
// cancelled; the window after a successful read.
QList<SupportShot> fetchScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow);
