#pragma once

#include "theme/ThemeData.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>

class QVariantAnimation;
class QWidget;
class ThemeProvider;

// Keeps the application styled with the provider's theme. A change restyles
// every open window at once; a picture of the old look is laid over each
// window and faded out, so the switch reads as one smooth cross-fade.
class ThemeSwitcher : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTransition { 200 };

    // Applies the provider's current theme at once, then follows its changes.
    explicit ThemeSwitcher(ThemeProvider *provider, QObject *parent = nullptr,
                           std::chrono::milliseconds transition = defaultTransition);
    ~ThemeSwitcher() override;

    void switchTo(const ThemeData &theme, bool animated = true);
    bool isTransitionRunning() const;
    std::chrono::milliseconds transition() const { return m_transition; }

Q_SIGNALS:
    void transitionFinished();

private:
    void coverWindows();
    void finishTransition();

    std::chrono::milliseconds m_transition;
    QVariantAnimation *m_fade;
    QList<QPointer<QWidget>> m_overlays;
};
