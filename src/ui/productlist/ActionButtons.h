#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class ProductSaveScreen;
class ProductViewModel;
class QDialog;
class QPushButton;

// The row under the product form: "Clip" saves the current product, "Clip
// All" every product, "Clear All" empties the list after a confirmation.
// A save first validates the form and checks the session; while it runs the
// buttons are disabled, so a second click cannot start a second save.
class ActionButtons : public QWidget
{
    Q_OBJECT

public:
    // Each button's share of the window's width and height.
    static constexpr qreal buttonWidthShare = 0.11;
    static constexpr qreal buttonHeightShare = 0.05;

    // `validateForm` shows the form's messages and tells whether it is
    // valid; `onSessionExpired` is the main window's handling of a session
    // that is no longer valid; `screen` shows the save's progress and outcome.
    ActionButtons(ProductViewModel *viewModel, std::function<bool()> validateForm,
                  std::function<void()> onSessionExpired, std::shared_ptr<ProductSaveScreen> screen,
                  QWidget *parent = nullptr);

    QPushButton *clipButton() const { return m_clip; }
    QPushButton *clipAllButton() const { return m_clipAll; }
    QPushButton *clearAllButton() const { return m_clearAll; }
    bool isSaving() const { return m_saving; }

    // The Clear All confirmation over `screen`'s window, opened; it ends
    // Accepted for "Clear All" and Rejected for "Cancel" or Escape.
    static QDialog *showConfirmationDialog(QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class SaveKind { Current, All };

    QCoro::Task<> save(SaveKind kind);
    QCoro::Task<> confirmClearAll();
    void setSaving(bool saving);
    void retranslate();
    void resizeButtons();
    static int neededWidth(QPushButton *button);

    QPointer<ProductViewModel> m_viewModel;
    std::function<bool()> m_validateForm;
    std::function<void()> m_onSessionExpired;
    std::shared_ptr<ProductSaveScreen> m_screen;
    QPushButton *m_clip;
    QPushButton *m_clipAll;
    QPushButton *m_clearAll;
    QPointer<QWidget> m_watchedWindow;
    QSize m_buttonSize;
    bool m_saving = false;
};
