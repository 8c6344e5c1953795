#pragma once

#include "ui/tutorial/TutorialTargets.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The coach-mark tour over a window: the window dimmed (in the theme's
// primary colour at 80 %, in black for a dark theme), the current step's
// control cut out with a 10 px margin, and its panel beside it, never over
// it. A click on the target or the dimmed area, or the panel's button, goes
// on; "Skip", in a bottom corner clear of both, ends the tour. Targets are
// looked up again on every resize, so the tour follows the window.
class TutorialOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int targetMargin = 10;
    static constexpr int panelGap = 12;
    static constexpr int edgeMargin = 16;

    // Covers `host` (a window) with the given steps; shows the first.
    TutorialOverlay(QWidget *host, QList<TutorialStep> steps);

    // Builds the steps from what `screen`'s window shows and starts the tour.
    static TutorialOverlay *start(QWidget *screen);

    int currentIndex() const { return m_index; }
    const QList<TutorialStep> &steps() const { return m_steps; }
    QFrame *panel() const { return m_panel; }
    // The highlighted rectangle (with its margin) in the overlay's coordinates.
    QRect highlightRect() const;
    void showStep(int index);
    void next();
    void skip();

Q_SIGNALS:
    void finished();
    void skipped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel(const TutorialStep &step);
    void placePanel();
    void placeSkip();

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_target;
    QList<TutorialStep> m_steps;
    int m_index = 0;
    QFrame *m_panel = nullptr;
    int m_panelMaxWidth = 350;
    QPushButton *m_skip;
};
