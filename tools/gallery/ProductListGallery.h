#pragma once

#include <QList>
#include <QString>
#include <functional>

class MarbleweftApp;
class ScreenFixture;

// The product list panel, the attribute editor, the action row and the
// Clear All confirmation in the gallery. Each picture starts from the main
// window that `mainWindow` opens.
struct ProductListShot
{
    QString name;
    std::function<MarbleweftApp *(ScreenFixture &)> show;
};

QList<ProductListShot>
productListScreenShots(std::function<MarbleweftApp *(ScreenFixture &)> mainWindow);
