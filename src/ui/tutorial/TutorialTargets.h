#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The anchors of the guided tour: object names of the main window's
// controls, which the tour finds on screen.
namespace TutorialAnchors {
inline constexpr auto clipboardPauseButtonKey = "clipboardPauseButtonKey";
inline constexpr auto clipboardTextAreaKey = "clipboardTextAreaKey";
inline constexpr auto clipboardImageAreaKey = "clipboardImageAreaKey";
inline constexpr auto productListKey = "productListKey";
inline constexpr auto addProductButtonKey = "addProductButtonKey";
inline constexpr auto formFieldsAreaKey = "formFieldsAreaKey";
inline constexpr auto saveButtonKey = "saveButtonKey";
inline constexpr auto saveAllButtonKey = "saveAllButtonKey";
inline constexpr auto helpButtonKey = "helpButtonKey";
} // namespace TutorialAnchors

enum class TutorialShape { Circle, RoundedRectangle };
enum class TutorialPanelKind { Normal, Warning, Information };
// Where the panel stands relative to the highlighted target.
enum class TutorialSide { Centred, Right, Left, Below, Above };

struct TutorialStep
{
    QString identifier;
    QString anchor; // empty: the step highlights a point at the window's centre
    TutorialShape shape = TutorialShape::RoundedRectangle;
    TutorialSide side = TutorialSide::Centred;
    TutorialPanelKind kind = TutorialPanelKind::Normal;
    QString titleKey;
    QString textKey;
    int number = 0; // 1-based among the steps shown
    int total = 0;

    bool isLast() const { return number == total; }
};

// The tour's steps and where their panels go.
class TutorialTargets
{
public:
    // Where a target's horizontal centre lies in the window's width.
    enum class PanelPosition { Left, Middle, Right };

    // The ten steps in order, without those whose control is not on screen,
    // numbered 1..N.
    static QList<TutorialStep> buildTargets(QWidget *screen);
    // The steps of the tour regardless of what is on screen; not numbered.
    static QList<TutorialStep> allSteps();

    // The control an anchor names, when it is laid out and shown in `screen`.
    static QWidget *mountedControl(QWidget *screen, const QString &anchor);
    // The target's rectangle in `screen`'s coordinates; a zero-size rectangle
    // at the centre for steps without an anchor or with one not mounted.
    static QRect targetRect(QWidget *screen, const QString &anchor);

    // left < W/3 <= middle <= 2W/3 < right, by the target's horizontal centre.
    static PanelPosition panelPosition(qreal targetCentreX, qreal windowWidth);
    // `left` puts the panel to the target's right, `right` to its left,
    // `middle` below; without a mounted control, `fallback`.
    static TutorialSide calculateAlignment(QWidget *screen, const QString &anchor,
                                           TutorialSide fallback);
};
