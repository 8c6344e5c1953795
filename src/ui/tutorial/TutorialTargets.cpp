#include "ui/tutorial/TutorialTargets.h"

#include <QWidget>

namespace {

TutorialStep step(const char *identifier, const char *anchor, TutorialShape shape,
                  TutorialSide side, TutorialPanelKind kind, const char *titleKey,
                  const char *textKey)
{
    TutorialStep s;
    s.identifier = QLatin1String(identifier);
    s.anchor = QLatin1String(anchor);
    s.shape = shape;
    s.side = side;
    s.kind = kind;
    s.titleKey = QLatin1String(titleKey);
    s.textKey = QLatin1String(textKey);
    return s;
}

} // namespace

QList<TutorialStep> TutorialTargets::allSteps()
{
    using namespace TutorialAnchors;
    using Shape = TutorialShape;
    using Side = TutorialSide;
    using Kind = TutorialPanelKind;
    return {
        step("welcome", "", Shape::circle, Side::centred, Kind::normal, "tutorial_welcome_title",
             "tutorial_welcome_desc"),
        step("clipboard_pause", clipboardPauseButtonKey, Shape::roundedRectangle, Side::right,
             Kind::warning, "tutorial_privacy_warning_title", "tutorial_privacy_warning_desc"),
        step("clipboard_text", clipboardTextAreaKey, Shape::roundedRectangle, Side::centred,
             Kind::normal, "tutorial_clipboard_items_title", "tutorial_clipboard_items_desc"),
        step("url_extraction", "", Shape::circle, Side::centred, Kind::information,
             "tutorial_url_extraction_title", "tutorial_url_extraction_desc"),
        step("product_list", productListKey, Shape::roundedRectangle, Side::below, Kind::normal,
             "tutorial_product_list_title", "tutorial_product_list_desc"),
        step("add_product", addProductButtonKey, Shape::roundedRectangle, Side::below, Kind::normal,
             "tutorial_add_product_title", "tutorial_add_product_desc"),
        step("form_fields", formFieldsAreaKey, Shape::roundedRectangle, Side::centred, Kind::normal,
             "tutorial_product_form_title", "tutorial_product_form_desc"),
        // Always to the left: the save button sits at the window's right edge.
        step("save_button", saveButtonKey, Shape::roundedRectangle, Side::left, Kind::normal,
             "tutorial_save_product_title", "tutorial_save_product_desc"),
        step("save_all_button", saveAllButtonKey, Shape::roundedRectangle, Side::above,
             Kind::normal, "tutorial_save_all_title", "tutorial_save_all_desc"),
        step("help_button", helpButtonKey, Shape::circle, Side::below, Kind::normal,
             "tutorial_help_title", "tutorial_help_desc"),
    };
}

QList<TutorialStep> TutorialTargets::buildTargets(QWidget *screen)
{
    QList<TutorialStep> kept;
    for (TutorialStep s : allSteps()) {
        if (!s.anchor.isEmpty() && !mountedControl(screen, s.anchor))
            continue;
        // Steps placed beside their target take the side the target's
        // position calls for; centred and left-of steps keep theirs.
        if (s.identifier == QLatin1String("clipboard_pause")
            || s.identifier == QLatin1String("product_list")
            || s.identifier == QLatin1String("add_product")
            || s.identifier == QLatin1String("save_all_button")
            || s.identifier == QLatin1String("help_button"))
            s.side = calculateAlignment(screen, s.anchor, s.side);
        kept.append(s);
    }
    for (qsizetype i = 0; i < kept.size(); ++i) {
        kept[i].number = int(i + 1);
        kept[i].total = int(kept.size());
    }
    return kept;
}

QWidget *TutorialTargets::mountedControl(QWidget *screen, const QString &anchor)
{
    if (!screen || anchor.isEmpty())
        return nullptr;
    auto *control = screen->findChild<QWidget *>(anchor);
    if (!control || !control->isVisibleTo(screen) || control->size().isEmpty())
        return nullptr;
    return control;
}

QRect TutorialTargets::targetRect(QWidget *screen, const QString &anchor)
{
    if (QWidget *control = mountedControl(screen, anchor))
        return QRect(control->mapTo(screen, QPoint(0, 0)), control->size());
    return QRect(screen ? screen->rect().center() : QPoint(), QSize(0, 0));
}

TutorialTargets::PanelPosition TutorialTargets::panelPosition(qreal targetCentreX,
                                                              qreal windowWidth)
{
    if (targetCentreX < windowWidth / 3)
        return PanelPosition::left;
    if (targetCentreX > windowWidth * 2 / 3)
        return PanelPosition::right;
    return PanelPosition::middle;
}

TutorialSide TutorialTargets::calculateAlignment(QWidget *screen, const QString &anchor,
                                                 TutorialSide fallback)
{
    QWidget *control = mountedControl(screen, anchor);
    if (!control)
        return fallback;
    const QRect rect = targetRect(screen, anchor);
    const qreal centre = rect.left() + rect.width() / 2.0;
    switch (panelPosition(centre, screen->width())) {
    case PanelPosition::left:
        return TutorialSide::right;
    case PanelPosition::right:
        return TutorialSide::left;
    case PanelPosition::middle:
        break;
    }
    return TutorialSide::below;
}
