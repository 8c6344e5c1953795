/*
 * Restyles the application whenever the provider's theme changes and hides the jump under a fading
 * picture of the old look. switchTo ends any running fade, has coverWindows photograph the
 * windows, applies the new style, then starts one animation that sets the opacity of all overlays.
 * The pictures have to be taken before the style is applied, or they would already show the new
 * look. Each overlay is a child of its window and dies with it, so the list holds QPointers that
 * may turn null.
 */
#include "theme/ThemeSwitcher.h"

#include "theme/ThemeProvider.h"
#include "theme/ThemeStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// A still picture of a window's previous look, painted over the window.
class FadeOverlay : public QWidget
{
public:
    FadeOverlay(const QPixmap &picture, QWidget *window)
        : QWidget(window)
        , m_picture(picture)
    {
        // Clicks go through to the real widgets, so the window stays usable during the fade.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
    }

    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};

bool isCoverable(const QWidget *window)
{
    if (!window->isVisible() || window->isMinimized())
        return false;
    // Popups and tooltips are short-lived; they simply restyle.
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
        && type != Qt::Desktop;
}

} // namespace

ThemeSwitcher::ThemeSwitcher(ThemeProvider *provider, QObject *parent,
                             std::chrono::milliseconds transition)
    : QObject(parent)
    , m_transition(transition)
    , m_fade(new QVariantAnimation(this))
{
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        for (const QPointer<QWidget> &overlay : std::as_const(m_overlays)) {
            // The cast holds because coverWindows puts nothing but FadeOverlay objects in the
            // list.
            if (overlay)
                static_cast<FadeOverlay *>(overlay.data())->setOpacity(value.toReal());
        }
    });
    connect(m_fade, &QVariantAnimation::finished, this, &ThemeSwitcher::finishTransition);

    // The first theme goes on without a fade, before the connection is made.
    switchTo(provider->themeData(), false);
    connect(provider, &ThemeProvider::currentThemeChanged, this,
            [this, provider] { switchTo(provider->themeData(), true); });
}

ThemeSwitcher::~ThemeSwitcher()
{
    m_fade->stop();
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays))
        delete overlay.data();
}

bool ThemeSwitcher::isTransitionRunning() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void ThemeSwitcher::switchTo(const ThemeData &theme, bool animated)
{
    // A switch during a running fade starts from the look on screen now.
    m_fade->stop();
    // Stopping an animation does not emit finished, so the clean-up is called by hand. It uses
    // deleteLater, which leaves the old overlays in place until the event loop runs; the pictures
    // taken next therefore include them at their current opacity.
    finishTransition();
    if (animated && m_transition.count() > 0)
        coverWindows();
    ThemeStyle::apply(theme);
    // With nothing covered there is no fade, and transitionFinished is not emitted.
    if (m_overlays.isEmpty())
        return;
    m_fade->setDuration(int(m_transition.count()));
    m_fade->start();
}

void ThemeSwitcher::coverWindows()
{
    // Top-level widgets exist only under a QApplication; a core or GUI application has none to
    // cover.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!isCoverable(window))
            continue;
        const QPixmap picture = window->grab();
        if (picture.isNull())
            continue;
        auto *overlay = new FadeOverlay(picture, window);
        overlay->show();
        overlay->raise();
        m_overlays.append(overlay);
    }
}

void ThemeSwitcher::finishTransition()
{
    const bool hadOverlays = !m_overlays.isEmpty();
    for (const QPointer<QWidget> &overlay : std::as_const(m_overlays)) {
        if (overlay)
            overlay->deleteLater();
    }
    // Cleared before the signal, so a slot that switches again does not meet the old overlays.
    m_overlays.clear();
    if (hadOverlays)
        Q_EMIT transitionFinished();
}
