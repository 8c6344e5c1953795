#pragma once

#include "viewmodels/session/FieldSchema.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ClipboardViewModel;
class CrmConnectionViewModel;
class CrmLoginForm;
class MainWindowHooks;
class ProductFormView;
class FetchQueue;
struct FetchOutcome;
class ProductListAccess;
class ProductSaveScreen;
class WidgetSaveScreen;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SegmentedButton;
class SessionViewModel;
class UserMenuChip;

// The main window's page once signed in: the application bar, the update
// banner slot, the working row (clipboard section and product list sharing
// the half of the width the product form leaves them, 4 : 2) and the image
// strip along the bottom (18 % of the height).
//
// The clipboard panels fill their slots when the clipboard view model is
// registered; the other working-area panels are filled in through the slot
// accessors, and until then each slot shows a quiet placeholder.
class ProductPage : public QWidget
{
    Q_OBJECT

public:
    // Below these widths the language segments, then the user's details, give way.
    static constexpr int languageSegmentsMinWidth = 1100;
    static constexpr int userDetailsMinWidth = 900;
    static constexpr qreal imageStripHeightShare = 0.18;
    static constexpr int userMenuOffset = 48;

    ProductPage(std::optional<FieldSchema> fieldSchema = std::nullopt,
                std::optional<nlohmann::ordered_json> connectionInfo = std::nullopt,
                QWidget *parent = nullptr);
    ~ProductPage() override;

    const FieldSchema &fieldSchema() const { return m_fieldSchema; }
    const std::optional<nlohmann::ordered_json> &connectionInfo() const { return m_connectionInfo; }
    // "odoo" when the connection info names none (after a fresh sign-in).
    QString crmType() const;
    ProductListAccess *productList() const { return m_productList.get(); }
    // Whether this computer is connected to the company's CRM, and the
    // connection form's state; null when the registry offers none.
    CrmConnectionViewModel *crmConnection() const { return m_crmConnection.get(); }
    // The CRM connection form, while it stands in the product form's place.
    CrmLoginForm *crmLoginForm() const;
    // Reads copied product page addresses into the products in the
    // background; null without the clipboard panels or the program's own
    // product list.
    FetchQueue *fetchQueue() const { return m_fetchQueue.get(); }
    // What a save started from this page shows: the page's loading dialog
    // while the repository works, then its popups and snack bars.
    std::shared_ptr<ProductSaveScreen> saveScreen() const;

    // Containers the working area's panels go into (each has a layout).
    QWidget *clipboardSectionSlot() const { return m_clipboardSlot; }
    QWidget *productListPanelSlot() const { return m_productListSlot; }
    QWidget *productFormSlot() const { return m_formSlot; }
    // The product form in the form slot; null while the product list is not
    // the program's own (a fake list keeps the placeholder).
    ProductFormView *productForm() const { return m_productForm; }
    QWidget *imageStripSlot() const { return m_imageStripSlot; }
    QWidget *updateBannerSlot() const { return m_updateBannerSlot; }

    // The product form's check of its fields (shows its messages, tells
    // whether all are valid). Until a form sets one, everything passes.
    void setFormValidator(std::function<bool()> validate) { m_validateForm = std::move(validate); }
    bool validateForm() const { return !m_validateForm || m_validateForm(); }

    void openUserMenu();
    void openSettings();
    void openThemePicker();
    void showAbout();
    // Opens the administration portal's CRM page in the browser.
    void openCrmConfiguration();

    QCoro::Task<> logout();
    QCoro::Task<> handleSessionExpired();
    QCoro::Task<> showConsentSettings();

Q_SIGNALS:
    // Logout or an expired session: the sign-in screen replaces this page.
    void loginRequested();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget *buildAppBar();
    QWidget *buildWorkingRow();
    QWidget *buildBottomBar();
    QWidget *makeSlot(const QString &name, int iconCodePoint);
    void installClipboardPanels();
    void installProductForm();
    void installProductListPanel();
    void showFetchNotice(const FetchOutcome &outcome);
    // "Read the products of this page": the listing's checklist over the
    // window's fetch queue.
    void openListing(const QString &address);
    void updateCrmLoginForm();
    void retranslate();
    void restyle();
    void updateResponsiveParts();
    void updateUserChip();
    void afterFirstFrame();
    void checkForAuthError();
    bool isAdministrator() const;

    FieldSchema m_fieldSchema;
    std::optional<nlohmann::ordered_json> m_connectionInfo;
    std::shared_ptr<ProductListAccess> m_productList;
    std::shared_ptr<SessionViewModel> m_session;
    std::shared_ptr<MainWindowHooks> m_hooks;
    std::shared_ptr<ClipboardViewModel> m_clipboard;
    std::shared_ptr<CrmConnectionViewModel> m_crmConnection;
    QPointer<CrmLoginForm> m_crmLoginForm;
    std::shared_ptr<FetchQueue> m_fetchQueue;
    std::shared_ptr<WidgetSaveScreen> m_saveScreen;
    std::function<bool()> m_validateForm;
    bool m_handlingExpiry = false;

    QFrame *m_appBar = nullptr;
    QLabel *m_appName = nullptr;
    SegmentedButton *m_languages = nullptr;
    UserMenuChip *m_userChip = nullptr;
    QToolButton *m_feedback = nullptr;
    QToolButton *m_help = nullptr;
    QToolButton *m_tutorial = nullptr;
    QWidget *m_updateBannerSlot = nullptr;
    QWidget *m_clipboardSlot = nullptr;
    QWidget *m_productListSlot = nullptr;
    QWidget *m_formSlot = nullptr;
    ProductFormView *m_productForm = nullptr;
    QFrame *m_bottomBar = nullptr;
    QWidget *m_imageStripSlot = nullptr;
};
