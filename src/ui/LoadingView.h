#pragma once

#include <QWidget>

// The start screen's look while the program loads: logo, spinner and
// "Loading Marbleweft..." centred on an empty page.
class LoadingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRgb accentColor = 0xFFFF6B35;

    explicit LoadingView(QWidget *parent = nullptr);
};
