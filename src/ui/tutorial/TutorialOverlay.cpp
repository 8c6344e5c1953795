#include "ui/tutorial/TutorialOverlay.h"

#include "l10n/Translations.h"
#include "theme/ThemeStyle.h"
#include "ui/help/SupportIcons.h"
#include "ui/icons/IconView.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The opacity replaces whatever alpha the colour value carries.
QColor alpha(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(opacity);
    return c;
}

// What distinguishes one kind of step from another; buildPanel turns it into widgets.
struct PanelLook
{
    QColor background, border, shadow, badgeText, badgeBackground, bar, barTrack, title, text,
        button, buttonText;
    // Zero means no visible border: buildPanel then draws one pixel in the background colour.
    int borderWidth = 0;
    int maxWidth = 350;
    // Empty means the title stands without an icon.
    std::optional<MaterialIcon> titleIcon;
    QString buttonLabel;
};

PanelLook lookFor(const TutorialStep &step)
{
    const ThemeData &theme = ThemeStyle::current();
    PanelLook look;
    switch (step.kind) {
    case TutorialPanelKind::Warning:
        look.background = QColor::fromRgba(0xFFFEE2E2);
        look.border = QColor::fromRgba(0xFFDC2626);
        look.borderWidth = 2;
        look.shadow = alpha(0xFFDC2626, 0.3);
        look.badgeText = QColor::fromRgba(0xFFDC2626);
        look.badgeBackground = alpha(0xFFDC2626, 0.2);
        look.bar = QColor::fromRgba(0xFFDC2626);
        look.barTrack = alpha(0xFFDC2626, 0.3);
        look.title = look.text = QColor::fromRgba(0xFFDC2626);
        look.button = QColor::fromRgba(0xFFDC2626);
        look.buttonText = Qt::white;
        look.titleIcon = MaterialIcon::Warning;
        //% "I Understand"
        look.buttonLabel = qtTrId("tutorial_i_understand");
        break;
    case TutorialPanelKind::Information:
        look.background = QColor::fromRgba(0xFFFFF8E1);
        look.border = QColor::fromRgba(0xFFFF9800);
        look.borderWidth = 2;
        look.shadow = alpha(0xFFFF9800, 0.3);
        look.badgeText = QColor::fromRgba(0xFFE65100);
        look.badgeBackground = alpha(0xFFFF9800, 0.2);
        look.bar = QColor::fromRgba(0xFFFF9800);
        look.barTrack = alpha(0xFFFF9800, 0.3);
        look.title = QColor::fromRgba(0xFFE65100);
        look.text = QColor::fromRgba(0xFF5D4037);
        look.button = QColor::fromRgba(0xFFFF9800);
        look.buttonText = Qt::white;
        look.maxWidth = 380;
        look.titleIcon = SupportIcons::lightbulb;
        //% "Got it"
        look.buttonLabel = qtTrId("tutorial_got_it");
        break;
    case TutorialPanelKind::Normal:
        look.background = theme.colors.surface;
        look.border = theme.colors.outlineVariant;
        look.shadow = QColor(0, 0, 0, 51);
        look.badgeText = theme.colors.primary;
        look.badgeBackground = theme.colors.primaryContainer;
        look.bar = theme.colors.primary;
        look.barTrack = theme.colors.outlineVariant;
        look.title = theme.colors.onSurface;
        look.text = theme.colors.onSurfaceVariant;
        look.button = theme.colors.primary;
        look.buttonText = theme.colors.onPrimary;
        look.buttonLabel = step.isLast() ? /*% "Done" */ qtTrId("tutorial_done")
                                         : /*% "Next" */ qtTrId("tutorial_next");
        break;
    }
    return look;
}

} // namespace

TutorialOverlay::TutorialOverlay(QWidget *host, QList<TutorialStep> steps)
    : QWidget(host)
    , m_host(host)
    , m_steps(std::move(steps))
{
    setObjectName(QStringLiteral("tutorialOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(host->rect());
    host->installEventFilter(this);

    //% "Skip"
    m_skip = new QPushButton(qtTrId("tutorial_skip"), this);
    m_skip->setObjectName(QStringLiteral("tutorialSkip"));
    m_skip->setCursor(Qt::PointingHandCursor);
    // A faint dark pill keeps the white link readable over the dimmed application bar.
    m_skip->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background-color: rgba(0, 0, 0, 60); border: none; "
        "border-radius: 16px; font-size: 16px; font-weight: 600; padding: 6px 14px; }"
        "QPushButton:hover { text-decoration: underline; }"));
    connect(m_skip, &QPushButton::clicked, this, &TutorialOverlay::skip);

    show();
    raise();
    if (m_steps.isEmpty()) {
        // Nothing to show: the tour counts as finished.
        QMetaObject::invokeMethod(
            this, [this] { next(); }, Qt::QueuedConnection);
        return;
    }
    showStep(0);
}

// Accepts any widget of the window and covers the whole window, not just that widget. Returns
// nullptr without a screen.
TutorialOverlay *TutorialOverlay::start(QWidget *screen)
{
    if (!screen || !screen->window())
        return nullptr;
    QWidget *host = screen->window();
    return new TutorialOverlay(host, TutorialTargets::buildTargets(host));
}

QRect TutorialOverlay::highlightRect() const
{
    if (m_index < 0 || m_index >= m_steps.size() || !m_host)
        return {};
    const TutorialStep &step = m_steps.at(m_index);
    QRect rect = TutorialTargets::targetRect(m_host, step.anchor);
    if (rect.isEmpty())
        return QRect(rect.topLeft(), QSize(0, 0));
    rect = rect.adjusted(-targetMargin, -targetMargin, targetMargin, targetMargin);
    if (step.shape == TutorialShape::Circle) {
        const int side = std::max(rect.width(), rect.height());
        rect = QRect(0, 0, side, side);
        rect.moveCenter(TutorialTargets::targetRect(m_host, step.anchor).center());
    }
    return rect;
}

// The index must be a valid one, as the list is read without a check. The panel is built before it
// is placed because placing measures it.
void TutorialOverlay::showStep(int index)
{
    // Taken off before m_target changes; otherwise the previous control would go on sending its
    // events here.
    if (m_target)
        m_target->removeEventFilter(this);
    m_index = index;
    // The target can move without the window resizing (its panel's layout
    // settling after a resize, a splitter): follow it too.
    m_target = TutorialTargets::mountedControl(m_host, m_steps.at(index).anchor);
    // A step may have no mounted control, in which case only the window's resizes are followed.
    if (m_target)
        m_target->installEventFilter(this);
    buildPanel(m_steps.at(index));
    placePanel();
    placeSkip();
    update();
}

// With three steps, index 1 leads to index 2, and from there the tour finishes. The signal goes
// out before close, while the overlay is still whole.
void TutorialOverlay::next()
{
    if (m_index + 1 < m_steps.size()) {
        showStep(m_index + 1);
        return;
    }
    Q_EMIT finished();
    close();
}

// Ends the tour like the last step does, but with its own signal, so a listener can tell the two
// apart.
void TutorialOverlay::skip()
{
    Q_EMIT skipped();
    close();
}

void TutorialOverlay::buildPanel(const TutorialStep &step)
{
    const PanelLook look = lookFor(step);
    delete m_panel;
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("tutorialPanel"));
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#tutorialPanel { background-color: %1; border: %2px solid %3; "
                       "border-radius: 12px; }")
            .arg(ThemeStyle::css(look.background))
            .arg(std::max(1, look.borderWidth))
            .arg(ThemeStyle::css(look.borderWidth ? look.border : look.background)));
    auto *shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(look.shadow);
    m_panel->setGraphicsEffect(shadow);
    m_panelMaxWidth = look.maxWidth;
    m_panel->setFixedWidth(std::clamp(width() - 2 * edgeMargin, 200, m_panelMaxWidth));

    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    auto *badge = new QLabel(QStringLiteral("%1/%2").arg(step.number).arg(step.total), m_panel);
    badge->setObjectName(QStringLiteral("tutorialStepBadge"));
    badge->setStyleSheet(
        QStringLiteral("color: %1; background-color: %2; border-radius: 8px; padding: 2px 8px; "
                       "font-size: 11px; font-weight: 600; border: none;")
            .arg(ThemeStyle::css(look.badgeText), ThemeStyle::css(look.badgeBackground)));
    auto *bar = new QProgressBar(m_panel);
    bar->setObjectName(QStringLiteral("tutorialProgress"));
    bar->setRange(0, std::max(1, step.total));
    bar->setValue(step.number);
    bar->setTextVisible(false);
    bar->setFixedSize(60, 4);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: %1; border: none; border-radius: 2px; }"
                       "QProgressBar::chunk { background-color: %2; border-radius: 2px; }")
            .arg(ThemeStyle::css(look.barTrack), ThemeStyle::css(look.bar)));
    top->addWidget(badge);
    top->addStretch(1);
    top->addWidget(bar);
    layout->addLayout(top);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    if (look.titleIcon) {
        auto *icon = new IconView(*look.titleIcon, 22, m_panel);
        icon->setColor(look.title);
        titleRow->addWidget(icon);
    }
    auto *title = new QLabel(Translations::byId(step.titleKey), m_panel);
    title->setObjectName(QStringLiteral("tutorialTitle"));
    title->setWordWrap(true);
    title->setStyleSheet(
        QStringLiteral(
            "color: %1; font-size: 16px; font-weight: 700; border: none; background: transparent;")
            .arg(ThemeStyle::css(look.title)));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto *text = new QLabel(m_panel);
    text->setObjectName(QStringLiteral("tutorialText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setText(QStringLiteral("<div style=\"line-height: 140%;\">%1</div>")
                      .arg(Translations::byId(step.textKey)
                               .toHtmlEscaped()
                               .replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    text->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px; border: none; background: transparent;")
            .arg(ThemeStyle::css(look.text)));
    layout->addWidget(text);

    auto *button = new QPushButton(look.buttonLabel, m_panel);
    button->setObjectName(QStringLiteral("tutorialNext"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { background-color: %1; color: %2; border: none; "
            "border-radius: 18px; padding: 0px 18px; min-height: 36px; font-weight: 600; }")
            .arg(ThemeStyle::css(look.button), ThemeStyle::css(look.buttonText)));
    connect(button, &QPushButton::clicked, this, &TutorialOverlay::next);
    layout->addWidget(button, 0, Qt::AlignRight);
    m_panel->adjustSize();
    m_panel->show();
}

void TutorialOverlay::placePanel()
{
    if (!m_panel || m_index >= m_steps.size())
        return;
    const TutorialStep &step = m_steps.at(m_index);
    m_panel->setFixedWidth(std::clamp(width() - 2 * edgeMargin, 200, m_panelMaxWidth));
    m_panel->adjustSize();
    const QSize size = m_panel->size();
    const QRect target = highlightRect();
    const int gap = panelGap;
    QPoint position;

    auto centred = [&] { return QPoint((width() - size.width()) / 2, int(height() * 0.35)); };
    auto fits = [&](const QPoint &p) {
        return rect()
            .adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin)
            .contains(QRect(p, size));
    };
    auto at = [&](TutorialSide side) {
        switch (side) {
        case TutorialSide::Right:
            return QPoint(target.right() + gap, target.center().y() - size.height() / 2);
        case TutorialSide::Left:
            return QPoint(target.left() - gap - size.width(),
                          target.center().y() - size.height() / 2);
        case TutorialSide::Below:
            return QPoint(target.center().x() - size.width() / 2, target.bottom() + gap);
        case TutorialSide::Above:
            return QPoint(target.center().x() - size.width() / 2,
                          target.top() - gap - size.height());
        case TutorialSide::Centred:
            break;
        }
        return centred();
    };
    auto opposite = [](TutorialSide side) {
        switch (side) {
        case TutorialSide::Right:
            return TutorialSide::Left;
        case TutorialSide::Left:
            return TutorialSide::Right;
        case TutorialSide::Below:
            return TutorialSide::Above;
        case TutorialSide::Above:
            return TutorialSide::Below;
        case TutorialSide::Centred:
            break;
        }
        return TutorialSide::Centred;
    };

    if (step.side == TutorialSide::Centred || target.isEmpty()) {
        position = centred();
        // A large target (the form, the clipboard area) would sit under a
        // centred panel: the panel goes beside it where there is room.
        if (!target.isEmpty() && QRect(position, size).intersects(target)) {
            for (const TutorialSide side : { TutorialSide::Left, TutorialSide::Right,
                                             TutorialSide::Below, TutorialSide::Above }) {
                QPoint beside = at(side);
                // Beside the target, the panel stands level with the window's
                // reading line rather than the target's middle.
                if (side == TutorialSide::Left || side == TutorialSide::Right)
                    beside.setY(
                        std::clamp(int(height() * 0.35), edgeMargin,
                                   std::max(edgeMargin, height() - size.height() - edgeMargin)));
                if (fits(beside) && !QRect(beside, size).intersects(target)) {
                    position = beside;
                    break;
                }
            }
        }
    } else {
        position = at(step.side);
        // Cut by the window edge: try the other side, then keep it inside the
        // window and off the highlighted target where possible.
        if (!fits(position) && fits(at(opposite(step.side))))
            position = at(opposite(step.side));
    }
    position.setX(std::clamp(position.x(), edgeMargin,
                             std::max(edgeMargin, width() - size.width() - edgeMargin)));
    position.setY(std::clamp(position.y(), edgeMargin,
                             std::max(edgeMargin, height() - size.height() - edgeMargin)));
    m_panel->move(position);
    m_panel->raise();
}

void TutorialOverlay::placeSkip()
{
    m_skip->adjustSize();
    const QSize size = m_skip->size();
    // A bottom corner, clear of the application bar's buttons: the first
    // corner that covers neither the highlighted control nor the panel.
    const QList<QPoint> corners {
        { width() - size.width() - edgeMargin, height() - size.height() - edgeMargin },
        { edgeMargin, height() - size.height() - edgeMargin },
        { width() - size.width() - edgeMargin, edgeMargin },
        { edgeMargin, edgeMargin },
    };
    const QRect hole = highlightRect();
    const QRect panel = m_panel && !m_panel->isHidden() ? m_panel->geometry() : QRect();
    QPoint chosen = corners.first();
    for (const QPoint &corner : corners) {
        const QRect spot(corner, size);
        if (!spot.intersects(hole) && !spot.intersects(panel)) {
            chosen = corner;
            break;
        }
    }
    m_skip->move(chosen);
    m_skip->raise();
}

void TutorialOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Light themes dim in their primary colour; over a dark theme a light
    // primary would wash the window out, so there the scrim is dark.
    const ThemeData &theme = ThemeStyle::current();
    QColor dim = theme.isDark ? QColor(Qt::black) : theme.colors.primary;
    dim.setAlphaF(theme.isDark ? 0.72 : 0.8);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(rect());
    const QRect hole = highlightRect();
    if (!hole.isEmpty() && m_index < m_steps.size()) {
        if (m_steps.at(m_index).shape == TutorialShape::Circle)
            path.addEllipse(hole);
        else
            path.addRoundedRect(hole, 12, 12);
    }
    painter.fillPath(path, dim);
}

// The opening is merely left unpainted: the overlay still covers it, so a click there advances the
// tour and does not operate the control beneath.
void TutorialOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // The target and the dimmed area both go on; the panel takes its own clicks.
    if (event->button() == Qt::LeftButton)
        next();
}

// Only watches: the events go on to the window and the target as usual.
bool TutorialOverlay::eventFilter(QObject *watched, QEvent *event)
{
    const bool hostResized = watched == m_host && event->type() == QEvent::Resize;
    const bool targetMoved = watched == m_target && m_target
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize);
    // Must come before placing, which reads the overlay's own width and height.
    if (hostResized)
        setGeometry(m_host->rect());
    if (hostResized || targetMoved) {
        placePanel();
        placeSkip();
        update();
    }
    return QWidget::eventFilter(watched, event);
}
