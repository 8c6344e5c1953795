#pragma once

#include <QWidget>

// The start screen: shows the loading view while the program prepares its
// services and the signed-in state.
class AppInitializer : public QWidget
{
    Q_OBJECT

public:
    explicit AppInitializer(QWidget *parent = nullptr);
};
