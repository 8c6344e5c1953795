#pragma once

#include "crm/ProgressIndicator.h"

#include <QCoroTask>
#include <QString>

// The screen a save was started from, as the product list sees it: the
// repositories' busy indicator, message boxes and snack-bar notices. The
// screen's implementation shows nothing once the screen has gone, so a
// save that outlives its screen stays silent.
class ProductSaveScreen : public ProgressIndicator
{
public:
    enum class PopupKind {
        Success, // check icon, 0xFF059669
        Warning, // warning icon, 0xFFF59E0B
        Error, // error icon, 0xFFDC2626
    };

    virtual bool isShown() const = 0;
    virtual void showPopup(PopupKind kind, const QString &title, const QString &message) = 0;
    virtual void showSnackBar(const QString &message) = 0;
    // Asks whether to create a product that is already in the catalogue:
    // true for "Create anyway", false for "Skip". A screen that cannot ask
    // skips.
    virtual QCoro::Task<bool> askCreateAnyway(QString title, QString message)
    {
        (void)title;
        (void)message;
        co_return false;
    }
};
