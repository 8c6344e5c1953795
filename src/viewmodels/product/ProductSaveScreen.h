#pragma once

#include "crm/ProgressIndicator.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>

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

    // A run's summary (Clip All) with the products it created that the
    // user can open in their shop system: `open(i)` opens the i-th of
    // `created`, whose rows carry `openAction` ("Open in Shopify").
    struct RunSummary
    {
        struct Created
        {
            QString name;
            QString note; // "Could not check for duplicates", or empty
        };
        PopupKind kind = PopupKind::Success;
        QString title;
        QString message;
        QString createdHeading; // "Created in Shopify"
        QString openAction;
        QList<Created> created;
        std::function<void(int)> open;
    };

    virtual bool isShown() const = 0;
    virtual void showPopup(PopupKind kind, const QString &title, const QString &message) = 0;
    virtual void showSnackBar(const QString &message) = 0;
    // A notice with one action ("Open in Shopify"): `act` runs when the
    // user picks it. A screen without actions shows the notice alone.
    virtual void showSnackBarWithAction(const QString &message, const QString &action,
                                        std::function<void()> act)
    {
        (void)action;
        (void)act;
        showSnackBar(message);
    }
    // A screen without lists shows the summary's popup alone.
    virtual void showRunSummary(const RunSummary &summary)
    {
        showPopup(summary.kind, summary.title, summary.message);
    }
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
