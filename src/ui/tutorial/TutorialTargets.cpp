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
        step(
            "welcome", "", Shape::Circle, Side::Centred, Kind::Normal,
            /*% "Welcome to Marbleweft" */ QT_TRID_NOOP("tutorial_welcome_title"),
            /*% "To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running." */
            QT_TRID_NOOP("tutorial_welcome_desc")),
        step(
            "clipboard_pause", clipboardPauseButtonKey, Shape::RoundedRectangle, Side::Right,
            Kind::Warning, /*% "Privacy Warning" */ QT_TRID_NOOP("tutorial_privacy_warning_title"),
            /*% "Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button." */
            QT_TRID_NOOP("tutorial_privacy_warning_desc")),
        step(
            "clipboard_text", clipboardTextAreaKey, Shape::RoundedRectangle, Side::Centred,
            Kind::Normal, /*% "Clipboard Items" */ QT_TRID_NOOP("tutorial_clipboard_items_title"),
            /*% "Copied text appears here. Click an item to select it, then click a form field to paste automatically." */
            QT_TRID_NOOP("tutorial_clipboard_items_desc")),
        step(
            "url_extraction", "", Shape::Circle, Side::Centred, Kind::Information,
            /*% "URL Product Extraction" */ QT_TRID_NOOP("tutorial_url_extraction_title"),
            /*% "Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure." */
            QT_TRID_NOOP("tutorial_url_extraction_desc")),
        step(
            "product_list", productListKey, Shape::RoundedRectangle, Side::Below, Kind::Normal,
            /*% "Product List" */ QT_TRID_NOOP("tutorial_product_list_title"),
            /*% "Your products appear here. Click any product card to edit it in the form panel." */
            QT_TRID_NOOP("tutorial_product_list_desc")),
        step("add_product", addProductButtonKey, Shape::RoundedRectangle, Side::Below, Kind::Normal,
             /*% "Add New Product" */ QT_TRID_NOOP("tutorial_add_product_title"),
             /*% "Create a new product. The form on the right will be ready for input." */
             QT_TRID_NOOP("tutorial_add_product_desc")),
        step(
            "form_fields", formFieldsAreaKey, Shape::RoundedRectangle, Side::Centred, Kind::Normal,
            /*% "Product Form" */ QT_TRID_NOOP("tutorial_product_form_title"),
            /*% "Fill in product details here. Required fields are marked and must be completed before saving." */
            QT_TRID_NOOP("tutorial_product_form_desc")),
        // Always to the left: the save button sits at the window's right edge.
        step("save_button", saveButtonKey, Shape::RoundedRectangle, Side::Left, Kind::Normal,
             /*% "Save Product" */ QT_TRID_NOOP("tutorial_save_product_title"),
             /*% "Save the current product to your CRM. Ensure all required fields are filled." */
             QT_TRID_NOOP("tutorial_save_product_desc")),
        step("save_all_button", saveAllButtonKey, Shape::RoundedRectangle, Side::Above,
             Kind::Normal, /*% "Save All Products" */ QT_TRID_NOOP("tutorial_save_all_title"),
             /*% "Save all products in your list to the CRM at once." */
             QT_TRID_NOOP("tutorial_save_all_desc")),
        step("help_button", helpButtonKey, Shape::Circle, Side::Below, Kind::Normal,
             /*% "Need Help?" */ QT_TRID_NOOP("tutorial_help_title"),
             /*% "Click this button anytime to replay the tutorial. Happy cataloging!" */
             QT_TRID_NOOP("tutorial_help_desc")),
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
        return PanelPosition::Left;
    if (targetCentreX > windowWidth * 2 / 3)
        return PanelPosition::Right;
    return PanelPosition::Middle;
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
    case PanelPosition::Left:
        return TutorialSide::Right;
    case PanelPosition::Right:
        return TutorialSide::Left;
    case PanelPosition::Middle:
        break;
    }
    return TutorialSide::Below;
}
