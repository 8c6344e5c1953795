#pragma once

#include "viewmodels/product/FetchQueue.h"

#include <QRgb>
#include <QString>
#include <chrono>

// What a fetch's outcome reads as, on its product's card and in its notice.
QString fetchOutcomeText(const FetchOutcome &outcome, std::chrono::milliseconds pageTimeLimit);
// The notice's colour: success for a read, warning for a page without
// data and a fall-back from the AI, error for the rest.
QRgb fetchOutcomeColor(const FetchOutcome &outcome);
// The card's status line for a fetch waiting, running or finished.
QString fetchStatusText(const FetchQueue::Status &status, std::chrono::milliseconds pageTimeLimit);
