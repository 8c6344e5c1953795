#pragma once

#include "ui/dialogs/LoadingDialogBusyIndicator.h"
#include "viewmodels/product/ProductSaveScreen.h"

#include <QPointer>
#include <QWidget>

// A screen as the product list sees it during a save: the repositories'
// busy notice is the screen's loading dialog, outcomes are its popups and
// snack bars. Once the screen is gone nothing is shown.
class WidgetSaveScreen : public ProductSaveScreen
{
public:
    explicit WidgetSaveScreen(QWidget *screen);

    void showProgress() override { m_busy.showBusy(); }
    void hideProgress() override { m_busy.hideBusy(); }
    bool isBusy() const { return m_busy.isBusy(); }

    bool isShown() const override;
    void showPopup(PopupKind kind, const QString &title, const QString &message) override;
    void showSnackBar(const QString &message) override;
    void showRunSummary(const RunSummary &summary) override;
    void showSnackBarWithAction(const QString &message, const QString &action,
                                std::function<void()> act) override;
    // "Create anyway" / "Skip"; Skip when the screen goes meanwhile.
    QCoro::Task<bool> askCreateAnyway(QString title, QString message) override;

private:
    QPointer<QWidget> m_screen;
    LoadingDialogBusyIndicator m_busy;
};
