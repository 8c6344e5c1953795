#pragma once

#include <QList>
#include <QString>
#include <functional>

class MarbleweftApp;
class ScreenFixture;

// The product form's pictures: empty, filled (top and bottom), validation
// errors, a many2one drop-down open, the no-schema notices for an
// administrator and for a user, and a long field label (run with --language de).
struct ProductFormShot
{
    QString name;
    std::function<MarbleweftApp *(ScreenFixture &)> show;
};

// `mainWindow` opens the main window over the catalogue schema.
QList<ProductFormShot>
productFormScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow);
