#pragma once

#include "SupportGallery.h"

// Reading a copied product page into the main window: the progress dialog
// while a slow shop answers, and the window after a successful read.
QList<SupportShot> fetchScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow);
