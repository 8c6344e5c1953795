/*
 * Shows the progress and outcomes of a product save on a widget screen, as popups, snack bars and
 * a yes/no question. The methods here that show something test isShown() first and do nothing, or
 * answer false, when the screen is destroyed or hidden. lookOf() gives the plain popup and the run
 * summary the same icon and colour for the same kind.
 */
#include "ui/dialogs/WidgetSaveScreen.h"

#include "theme/widgets/SnackBar.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/RunSummaryDialog.h"

WidgetSaveScreen::WidgetSaveScreen(QWidget *screen)
    : m_screen(screen)
    , m_busy(screen)
{ }

// The QPointer turns null when the widget is destroyed, so the first test also protects the
// second.
bool WidgetSaveScreen::isShown() const
{
    return m_screen && m_screen->isVisible();
}

namespace {

// The icon and colour a popup of that kind is shown in.
struct PopupLook
{
    MaterialIcon icon;
    QColor color;
};

PopupLook lookOf(ProductSaveScreen::PopupKind kind)
{
    switch (kind) {
    case ProductSaveScreen::PopupKind::Success:
        return { MaterialIcon::CheckCircle, QColor::fromRgba(StatusColors::success) };
    case ProductSaveScreen::PopupKind::Warning:
        return { MaterialIcon::Warning, QColor::fromRgba(StatusColors::warning) };
    // Leaves the switch for the return below, so a value outside the three kinds is shown as an
    // error too.
    case ProductSaveScreen::PopupKind::Error:
        break;
    }
    return { MaterialIcon::ErrorOutline, QColor::fromRgba(StatusColors::error) };
}

} // namespace

void WidgetSaveScreen::showPopup(PopupKind kind, const QString &title, const QString &message)
{
    if (!isShown())
        return;
    // The leading :: in the call below selects the free function; inside this class the bare name
    // would find this method.
    const PopupLook look = lookOf(kind);
    ::showPopup(m_screen, title, message, look.icon, look.color);
}

void WidgetSaveScreen::showRunSummary(const RunSummary &summary)
{
    if (!isShown())
        return;
    const PopupLook look = lookOf(summary.kind);
    showRunSummaryDialog(m_screen, summary, look.icon, look.color);
}

void WidgetSaveScreen::showSnackBar(const QString &message)
{
    if (isShown())
        SnackBar::showMessage(m_screen->window(), message);
}

void WidgetSaveScreen::showSnackBarWithAction(const QString &message, const QString &action,
                                              std::function<void()> act)
{
    if (!isShown())
        return;
    // Longer than a plain notice: the user has to read it and reach the button.
    constexpr std::chrono::milliseconds withAction { 8000 };
    SnackBar *bar = SnackBar::showMessage(m_screen->window(), message, action, withAction);
    // The bar is the connection's context, so the action can no longer run once the bar is
    // destroyed.
    if (bar && act)
        QObject::connect(bar, &SnackBar::actionTriggered, bar, std::move(act));
}

// Title and message are taken by value, so the coroutine's frame holds its own copies. Any result
// other than Accepted counts as Skip.
QCoro::Task<bool> WidgetSaveScreen::askCreateAnyway(QString title, QString message)
{
    if (!isShown())
        co_return false;
    QDialog *dialog = showChoice(m_screen, title, message, MaterialIcon::Warning,
                                 QColor::fromRgba(StatusColors::warning),
                                 /*% "Create anyway" */ qtTrId("catalogue_duplicate_create_anyway"),
                                 /*% "Skip" */ qtTrId("catalogue_duplicate_skip"));
    co_return co_await awaitDialog(dialog) == QDialog::Accepted;
}
