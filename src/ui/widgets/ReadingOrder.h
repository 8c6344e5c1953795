#pragma once

#include <QList>

class QWidget;

// The controls under `root` that Tab stops at (visible, enabled, taking
// focus by Tab), in reading order: siblings row by row from the top, left to
// right inside a row, each container's controls together. Widgets rebuilt
// after a change join the end of the window's focus chain; this order is
// what the user sees instead.
QList<QWidget *> tabStopsInReadingOrder(QWidget *root);

// Makes Tab go through `widgets` one after another.
void chainTabOrder(const QList<QWidget *> &widgets);
