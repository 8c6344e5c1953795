#pragma once

#include "ui/icons/MaterialIcon.h"
#include "viewmodels/product/ProductSaveScreen.h"

#include <QColor>
#include <QDialog>

// A run's summary as a popup (icon and title in `color`, the message) with,
// when the run created products that have pages in their shop system, a
// list of them under its heading, each row with an Open button that asks
// the summary to open it. Tab reaches every Open button before OK, which is
// the default. Named "popupDialog" like the popup it extends. Gives nothing when the screen is
// already gone.
QDialog *showRunSummaryDialog(QWidget *screen, const ProductSaveScreen::RunSummary &summary,
                              MaterialIcon icon, const QColor &color);
