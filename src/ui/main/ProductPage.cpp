#include "ui/main/ProductPage.h"

#include "common/ErrorZone.h"
#include "common/ServiceLocator.h"
#include "l10n/Translations.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/SegmentedButton.h"
#include "theme/widgets/SnackBar.h"
#include "ui/LoadingView.h"
#include "ui/clipboard/ClipboardImageStrip.h"
#include "ui/clipboard/ClipboardSection.h"
#include "ui/clipboard/ListingChecklistDialog.h"
#include "ui/consent/ConsentDialog.h"
#include "ui/crm/CrmLoginForm.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/LogoutWarningDialog.h"
#include "ui/dialogs/WidgetSaveScreen.h"
#include "ui/icons/IconView.h"
#include "ui/main/MainWindowHooks.h"
#include "ui/main/SettingsDialogs.h"
#include "ui/main/UserMenuChip.h"
#include "ui/product/ProductFormView.h"
#include "ui/productlist/ActionButtons.h"
#include "ui/productlist/AttributesTab.h"
#include "ui/productlist/FetchStatusText.h"
#include "ui/productlist/ProductListPanel.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/ReadingOrder.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/crm/CrmConnectionViewModel.h"
#include "viewmodels/product/FetchQueue.h"
#include "viewmodels/product/ListingChecklist.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/session/ProductListAccess.h"
#include "viewmodels/session/SessionViewModel.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QSvgWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order must match the labels given to the segmented button in buildAppBar(), because the
// selected index is used to look up the code here and the other way round.
const QStringList languageCodes
    = { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es"),
        QStringLiteral("pl") };

QToolButton *appBarButton(const QString &name, MaterialIcon icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    setThemedIcon(
        button, icon, [](const ThemeData &theme) { return theme.appBarIcon; }, 22);
    return button;
}

// Empties the slot but keeps its layout. Stretches have no widget and only their item is deleted;
// widgets are deleted later, once control is back in the event loop.
void clearSlot(QWidget *slot)
{
    QLayout *layout = slot->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// Puts `panel` into `slot` in place of the slot's placeholder.
void fillSlot(QWidget *slot, QWidget *panel)
{
    clearSlot(slot);
    // The slot becomes the owner of the panel, so callers can pass one made without a parent.
    panel->setParent(slot);
    slot->layout()->addWidget(panel);
}

// Until its panel arrives a slot shows its icon, faintly.
void addPlaceholder(QWidget *slot, MaterialIcon icon)
{
    auto *placeholder = new IconView(icon, 48, slot);
    placeholder->setObjectName(slot->objectName() + QStringLiteral("Placeholder"));
    placeholder->setColorPick([](const ThemeData &theme) { return theme.colors.outlineVariant; });
    // Only valid for a slot whose layout is a box layout, as makeSlot() gives it.
    auto *layout = static_cast<QBoxLayout *>(slot->layout());
    layout->addStretch();
    layout->addWidget(placeholder, 0, Qt::AlignCenter);
    layout->addStretch();
}

} // namespace

ProductPage::ProductPage(std::optional<FieldSchema> fieldSchema,
                         std::optional<nlohmann::ordered_json> connectionInfo, QWidget *parent)
    : QWidget(parent)
    , m_fieldSchema(fieldSchema.value_or(FieldSchema::object()))
    , m_connectionInfo(std::move(connectionInfo))
{
    setObjectName(QStringLiteral("productPage"));
    m_productList = serviceLocator().get<ProductListAccess, FieldSchema>(m_fieldSchema);
    m_session = serviceLocator().get<SessionViewModel>();
    m_saveScreen = std::make_shared<WidgetSaveScreen>(this);
    m_hooks = serviceLocator().isRegistered<MainWindowHooks>()
        ? serviceLocator().get<MainWindowHooks>()
        : std::make_shared<MainWindowHooks>();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildAppBar());
    m_updateBannerSlot = new QWidget(this);
    m_updateBannerSlot->setObjectName(QStringLiteral("updateBannerSlot"));
    new QVBoxLayout(m_updateBannerSlot);
    m_updateBannerSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_updateBannerSlot->hide();
    layout->addWidget(m_updateBannerSlot);
    layout->addWidget(buildWorkingRow(), 1);
    layout->addWidget(buildBottomBar());

    installClipboardPanels();
    installProductForm();
    installProductListPanel();
    if (serviceLocator().isRegistered<CrmConnectionViewModel>()) {
        m_crmConnection
            = serviceLocator().get<CrmConnectionViewModel, std::optional<nlohmann::ordered_json>>(
                m_connectionInfo);
        connect(m_crmConnection.get(), &CrmConnectionViewModel::changed, this,
                &ProductPage::updateCrmLoginForm);
        updateCrmLoginForm();
    }

    connect(m_productList.get(), &ProductListAccess::changed, this, [this] {
        checkForAuthError();
        updateUserChip();
    });
    retranslate();
    restyle();
    updateUserChip();
    QTimer::singleShot(0, this, &ProductPage::afterFirstFrame);
}

ProductPage::~ProductPage()
{
    // Closing the window ends its page reading: nothing more is written.
    if (m_fetchQueue)
        m_fetchQueue->dispose();
    if (m_productList)
        disconnect(m_productList.get(), nullptr, this, nullptr);
}

QWidget *ProductPage::buildAppBar()
{
    m_appBar = new QFrame(this);
    m_appBar->setObjectName(QStringLiteral("mainAppBar"));
    ThemeStyle::setVariant(m_appBar, QStringLiteral("appBar"));
    m_appBar->setFixedHeight(64);

    auto *logo = new QSvgWidget(QStringLiteral(":/marbleweft/logo.svg"), m_appBar);
    logo->setObjectName(QStringLiteral("appBarLogo"));
    logo->setFixedSize(44, 44);
    m_appName = new ElidedLabel(QString(), m_appBar);
    m_appName->setObjectName(QStringLiteral("appBarName"));
    m_appName->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: %1;")
                                 .arg(ThemeStyle::css(QColor::fromRgba(LoadingView::accentColor))));
    m_appName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_languages = new SegmentedButton(QStringList { QStringLiteral("EN"), QStringLiteral("FR"),
                                                    QStringLiteral("DE"), QStringLiteral("ES"),
                                                    QStringLiteral("PL") },
                                      m_appBar);
    m_languages->setObjectName(QStringLiteral("languageSegments"));
    connect(m_languages, &SegmentedButton::selectedIndexChanged, this, [this](int index) {
        if (index >= 0 && index < languageCodes.size())
            m_session->chooseLanguage(languageCodes[index]);
    });

    m_userChip = new UserMenuChip(m_appBar);
    connect(m_userChip, &UserMenuChip::clicked, this, &ProductPage::openUserMenu);

    m_feedback = appBarButton(QStringLiteral("feedbackButton"), MaterialIcon::Feedback, m_appBar);
    connect(m_feedback, &QToolButton::clicked, this, [this] { m_hooks->openFeedback(this); });
    m_help = appBarButton(QStringLiteral("helpPageButton"), MaterialIcon::HelpOutline, m_appBar);
    connect(m_help, &QToolButton::clicked, this,
            [this] { m_hooks->openHelp(this, isAdministrator()); });
    // The guided tour points at this button by its name.
    m_tutorial = appBarButton(QStringLiteral("helpButtonKey"), MaterialIcon::School, m_appBar);
    connect(m_tutorial, &QToolButton::clicked, this, [this] { m_hooks->startTutorial(this); });

    auto *row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(16, 0, 12, 0);
    row->setSpacing(10);
    row->addWidget(logo);
    row->addWidget(m_appName, 1);
    row->addWidget(m_languages);
    row->addSpacing(6);
    row->addWidget(m_userChip);
    row->addSpacing(4);
    row->addWidget(m_feedback);
    row->addWidget(m_help);
    row->addWidget(m_tutorial);
    return m_appBar;
}

// The slot has no parent yet, so the caller has to give it one. The name is set before the
// placeholder is added because the placeholder's name is derived from it, and restyle() uses it as
// a style selector.
QWidget *ProductPage::makeSlot(const QString &name, int iconCodePoint)
{
    auto *slot = new QFrame;
    slot->setObjectName(name);
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    addPlaceholder(slot, MaterialIcon(iconCodePoint));
    return slot;
}

QWidget *ProductPage::buildWorkingRow()
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("workingRow"));
    m_clipboardSlot = makeSlot(QStringLiteral("clipboardSection"), int(MaterialIcon::ContentPaste));
    m_productListSlot = makeSlot(QStringLiteral("productListPanel"), int(MaterialIcon::Inventory));
    // The form box is the guided tour's anchor for the form fields.
    m_formSlot = makeSlot(QStringLiteral("formFieldsAreaKey"), int(MaterialIcon::EditNote));
    for (QWidget *slot : { m_clipboardSlot, m_productListSlot, m_formSlot }) {
        slot->setParent(row);
        slot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }
    // Clipboard : list : form = 4 : 2 : 6, so the form takes half the width
    // and the other two share the rest 4 : 2.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_clipboardSlot, 4);
    layout->addWidget(m_productListSlot, 2);
    layout->addWidget(m_formSlot, 6);
    return row;
}

QWidget *ProductPage::buildBottomBar()
{
    m_bottomBar = new QFrame(this);
    // The guided tour's anchor for the image strip.
    m_bottomBar->setObjectName(QStringLiteral("clipboardImageAreaKey"));
    m_imageStripSlot = makeSlot(QStringLiteral("imageStrip"), int(MaterialIcon::Image));
    m_imageStripSlot->setParent(m_bottomBar);
    auto *layout = new QVBoxLayout(m_bottomBar);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->addWidget(m_imageStripSlot);
    return m_bottomBar;
}

void ProductPage::installClipboardPanels()
{
    if (!serviceLocator().isRegistered<ClipboardViewModel>())
        return;
    // Looking the view model up makes it, which starts watching the clipboard.
    m_clipboard = serviceLocator().get<ClipboardViewModel>();
    auto *section = new ClipboardSection(m_clipboard.get());
    auto products = std::dynamic_pointer_cast<ProductViewModel>(m_productList);
    if (products && serviceLocator().isRegistered<FetchQueue>()) {
        m_fetchQueue = serviceLocator().get<FetchQueue, FetchQueue::Window>(
            FetchQueue::Window { products, crmType() });
        section->setFetchQueue(m_fetchQueue.get());
        connect(section, &ClipboardSection::fetchRequested, this,
                [this](qsizetype, const QString &text) { m_fetchQueue->fetch(text); });
        connect(section, &ClipboardSection::fetchAllRequested, this,
                [this](const QStringList &addresses) { m_fetchQueue->fetchAll(addresses); });
        if (serviceLocator().isRegistered<ListingChecklist>())
            connect(section, &ClipboardSection::listingRequested, this,
                    [this](qsizetype, const QString &text) { openListing(text); });
        connect(m_fetchQueue.get(), &FetchQueue::finished, this,
                [this](quint64, const FetchOutcome &outcome) { showFetchNotice(outcome); });
    }
    fillSlot(m_clipboardSlot, section);
    fillSlot(m_imageStripSlot, new ClipboardImageStrip(m_clipboard.get()));
}

void ProductPage::installProductForm()
{
    auto *products = qobject_cast<ProductViewModel *>(m_productList.get());
    if (!products)
        return;
    // The slot stays the tour's anchor for the form fields.
    m_productForm = new ProductFormView(products, m_clipboard.get());
    if (m_fetchQueue)
        m_productForm->model()->setTeacher(m_fetchQueue->teacher());
    fillSlot(m_formSlot, m_productForm);
    m_productForm->attributeEditorSlot()->layout()->addWidget(
        new AttributesTab(products, m_clipboard.get()));
    m_productForm->actionRowSlot()->layout()->addWidget(new ActionButtons(
        products, [this] { return validateForm(); }, [this] { launch(handleSessionExpired()); },
        m_saveScreen));
    setFormValidator([this] { return !m_productForm || m_productForm->validate(); });
    connect(m_productForm, &ProductFormView::configureCrmRequested, this,
            &ProductPage::openCrmConfiguration);
}

void ProductPage::installProductListPanel()
{
    // Only the program's own product list has products to show; a window
    // made with another list keeps the placeholder.
    auto *products = qobject_cast<ProductViewModel *>(m_productList.get());
    if (!products)
        return;
    auto *panel = new ProductListPanel(products, [this] { return validateForm(); });
    panel->setFetchQueue(m_fetchQueue.get());
    fillSlot(m_productListSlot, panel);
}

void ProductPage::showFetchNotice(const FetchOutcome &outcome)
{
    const QString text = fetchOutcomeText(outcome, m_fetchQueue->pageTimeLimit());
    if (SnackBar *bar = SnackBar::showMessage(window(), text)) {
        bar->setObjectName(QStringLiteral("fetchSnackBar"));
        bar->setBackgroundColor(QColor::fromRgba(fetchOutcomeColor(outcome)));
    }
}

void ProductPage::openListing(const QString &address)
{
    auto checklist
        = serviceLocator().get<ListingChecklist, std::weak_ptr<FetchQueue>>(m_fetchQueue);
    auto *dialog = new ListingChecklistDialog(checklist, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        //% "%n products queued for reading"
        const QString text = qtTrId("listing_queued", dialog->queuedCount());
        if (SnackBar *bar = SnackBar::showMessage(window(), text))
            bar->setObjectName(QStringLiteral("listingSnackBar"));
    });
    checklist->read(address);
    dialog->open();
}

// The connection form stands in the product form's place while the company
// names a CRM that this computer has not connected yet.
void ProductPage::updateCrmLoginForm()
{
    // Without a schema the form's notice tells the user what to do; a CRM
    // sign-in would not give them a form either.
    const bool needed = m_crmConnection && m_crmConnection->needsLoginForm()
        && !(m_productForm && m_productForm->showsNotice());
    if (needed && !m_crmLoginForm) {
        m_crmLoginForm = new CrmLoginForm(m_crmConnection.get());
        if (m_productForm) {
            m_productForm->hide();
            m_crmLoginForm->setParent(m_formSlot);
            m_formSlot->layout()->addWidget(m_crmLoginForm);
        } else {
            fillSlot(m_formSlot, m_crmLoginForm);
        }
    } else if (!needed && m_crmLoginForm) {
        if (m_productForm) {
            m_crmLoginForm->hide();
            m_crmLoginForm->deleteLater();
            m_productForm->show();
        } else {
            clearSlot(m_formSlot);
            addPlaceholder(m_formSlot, MaterialIcon::EditNote);
        }
        m_crmLoginForm = nullptr;
    }
}

CrmLoginForm *ProductPage::crmLoginForm() const
{
    return m_crmLoginForm;
}

void ProductPage::openCrmConfiguration()
{
    if (m_crmConnection)
        m_crmConnection->openCrmConfiguration();
}

// Gives "odoo" when there is no connection info, when it is not an object, or when its crmType is
// missing or not a string. The tests run in that order, so the value is read only once it is known
// to be a string; get() would throw on another type.
QString ProductPage::crmType() const
{
    if (m_connectionInfo && m_connectionInfo->is_object() && (*m_connectionInfo).contains("crmType")
        && (*m_connectionInfo)["crmType"].is_string())
        return QString::fromStdString((*m_connectionInfo)["crmType"].get<std::string>());
    return QStringLiteral("odoo");
}

void ProductPage::retranslate()
{
    //% "Marbleweft"
    m_appName->setText(qtTrId("app_name"));
    //% "Send feedback"
    m_feedback->setToolTip(qtTrId("tooltip_send_feedback"));
    //% "Help & Support"
    m_help->setToolTip(qtTrId("help_support"));
    //% "Show tutorial"
    m_tutorial->setToolTip(qtTrId("tooltip_show_tutorial"));
    const QSignalBlocker blocker(m_languages);
    m_languages->setSelectedIndex(int(languageCodes.indexOf(Translations::currentLanguageCode())));
    updateUserChip();
}

void ProductPage::restyle()
{
    // The colours are written into style sheets as fixed values, so they do not follow the theme
    // by themselves and this has to run again after each switch.
    const ThemeData &theme = ThemeStyle::current();
    const QColor strip = ThemeStyle::blend(theme.colors.surface, theme.colors.primary, 0.08);
    QColor border = theme.colors.primary;
    border.setAlphaF(0.15);
    // The rule names the object, so the background and border apply to the bar alone and not to
    // the frames inside it.
    m_bottomBar->setStyleSheet(
        QStringLiteral("QFrame#clipboardImageAreaKey { background-color: %1; border: none; "
                       "border-top: 1px solid %2; }")
            .arg(ThemeStyle::css(strip), ThemeStyle::css(border)));
    m_appBar->setStyleSheet(QStringLiteral("QFrame#mainAppBar { border-bottom: 1px solid %1; }")
                                .arg(ThemeStyle::css(theme.colors.outlineVariant)));
    // Hairlines between the working area's panels.
    const QString separator
        = QStringLiteral("QFrame#%1 { border: none; border-right: 1px solid %2; }");
    m_clipboardSlot->setStyleSheet(
        separator.arg(m_clipboardSlot->objectName(), ThemeStyle::css(theme.colors.outlineVariant)));
    m_productListSlot->setStyleSheet(separator.arg(m_productListSlot->objectName(),
                                                   ThemeStyle::css(theme.colors.outlineVariant)));
}

// Style changes can arrive while the page is still being built. The bottom bar is the last part
// that restyle() needs, so once it exists the application bar and the slots do too. The style
// sheets go on children, so restyling does not send a new style change to the page itself.
void ProductPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::StyleChange && m_bottomBar)
        restyle();
    QWidget::changeEvent(event);
}

void ProductPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateResponsiveParts();
}

// The panels rebuild their controls as the lists change, which puts the new
// ones at the end of the focus chain; Tab follows the page as it is shown:
// the application bar, then the clipboard's items and pictures, the product
// list and the form with its action row.
bool ProductPage::focusNextPrevChild(bool next)
{
    // Collected anew at each press of Tab, so controls made since the last press are included.
    QList<QWidget *> stops;
    for (QWidget *part : { static_cast<QWidget *>(m_appBar), m_updateBannerSlot, m_clipboardSlot,
                           m_imageStripSlot, m_productListSlot, m_formSlot })
        stops.append(tabStopsInReadingOrder(part));
    chainTabOrder(stops);
    // False means that nothing took the focus, so there is nothing to scroll to.
    if (!QWidget::focusNextPrevChild(next))
        return false;
    // Scrolled into view wherever it sits, as a scroll area only does for its own children.
    QWidget *focused = QApplication::focusWidget();
    // Goes up from the focused widget to the page and scrolls each area on the way, so a field
    // inside nested scroll areas becomes visible in all of them. With no focused widget the loop
    // does not run.
    for (QWidget *widget = focused; widget && widget != this; widget = widget->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(widget))
            area->ensureWidgetVisible(focused);
    }
    return true;
}

void ProductPage::updateResponsiveParts()
{
    const int windowWidth = window()->width();
    m_languages->setVisible(windowWidth >= languageSegmentsMinWidth
                            && m_session->canChooseLanguage());
    m_userChip->setDetailsVisible(windowWidth >= userDetailsMinWidth);
    m_bottomBar->setFixedHeight(qRound(height() * imageStripHeightShare));
}

void ProductPage::updateUserChip()
{
    if (!m_productList)
        return;
    const QString email = m_productList->userEmail().value_or(QString());
    const QString name = m_productList->userName().value_or(QString());
    const QString role = m_productList->userRole().value_or(QString());
    m_userChip->setUser(email.isEmpty() ? /*% "User" */ qtTrId("user_fallback_name") : email,
                        !name.isEmpty()       ? name
                            : !role.isEmpty() ? role
                                              : QStringLiteral("user"));
}

// The comparison is exact, so other spellings do not count. An absent role equals neither value,
// which means the user is no administrator until the role is known.
bool ProductPage::isAdministrator() const
{
    const std::optional<QString> role = m_productList->userRole();
    return role == QStringLiteral("admin") || role == QStringLiteral("superadmin");
}

void ProductPage::afterFirstFrame()
{
    QPointer<ProductPage> self(this);
    launch(
        [](QPointer<ProductPage> page, std::shared_ptr<ProductListAccess> list) -> QCoro::Task<> {
            co_await list->loadUserInfo();
            if (!page)
                co_return;
            page->updateUserChip();
            if (const std::optional<QString> notice = list->takeRestoredNotice())
                page->saveScreen()->showSnackBar(*notice);
        }(self, m_productList));
    if (m_crmConnection)
        launch(m_crmConnection->checkCrmCredentials());
    else
        m_hooks->checkCrmCredentials(this);
    m_hooks->checkAndShowTutorial(this);
    m_hooks->checkForUpdates(this);
    checkForAuthError();
}

// Called after each change of the list and once after the first frame. The error is cleared before
// the handling starts, so the next change does not report the same one again.
void ProductPage::checkForAuthError()
{
    if (!m_productList || !m_productList->hasAuthError())
        return;
    m_productList->clearAuthError();
    launch(handleSessionExpired());
}

void ProductPage::openUserMenu()
{
    const QColor iconColor = ThemeStyle::current().colors.onSurfaceVariant;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("userMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(
        QStringLiteral("QMenu::item { min-height: 32px; padding: 8px 32px 8px 12px; }"));
    QAction *settings = menu->addAction(MaterialIcons::icon(MaterialIcon::Settings, iconColor, 22),
                                        /*% "Settings" */ qtTrId("settings"));
    settings->setObjectName(QStringLiteral("settings"));
    menu->addSeparator();
    QAction *logoutAction = menu->addAction(
        MaterialIcons::icon(MaterialIcon::Logout, iconColor, 22), /*% "Logout" */ qtTrId("logout"));
    logoutAction->setObjectName(QStringLiteral("logout"));
    connect(settings, &QAction::triggered, this, &ProductPage::openSettings);
    connect(logoutAction, &QAction::triggered, this, [this] { launch(logout()); });
    menu->popup(m_userChip->mapToGlobal(QPoint(0, userMenuOffset)));
}

void ProductPage::openSettings()
{
    const QString themeName = m_hooks->currentThemeName();
    const QString version = m_hooks->installedVersion().value_or(QStringLiteral("0.0.0"));
    auto *dialog = new SettingsDialog(this, themeName, version);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        switch (dialog->choice()) {
        case SettingsDialog::Choice::Theme:
            openThemePicker();
            break;
        case SettingsDialog::Choice::DataPreferences:
            launch(showConsentSettings());
            break;
        case SettingsDialog::Choice::About:
            showAbout();
            break;
        case SettingsDialog::Choice::None:
            break;
        }
    });
    dialog->open();
}

void ProductPage::openThemePicker()
{
    m_hooks->openThemePicker(this);
}

void ProductPage::showAbout()
{
    const QString version = m_hooks->installedVersion().value_or(QStringLiteral("0.0.0"));
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, /*% "About Marbleweft" */ qtTrId("about_title"),
        QStringLiteral("<h3>Marbleweft</h3><p>%1</p><p>%2</p>")
            .arg(/*% "Version %1" */ qtTrId("version").arg(version),
                 /*% "© Marbleweft. All rights reserved." */ qtTrId("about_rights")),
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setIconPixmap(QIcon(QStringLiteral(":/marbleweft/logo.svg")).pixmap(64, 64));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Asks first, telling the dialog whether data has been filled in and how many products there are.
// Nothing is changed if the user declines. The list is held by a shared pointer of its own,
// because the page may go away during either wait.
QCoro::Task<> ProductPage::logout()
{
    QPointer<ProductPage> self(this);
    std::shared_ptr<ProductListAccess> list = m_productList;
    const bool proceed
        = co_await LogoutWarningDialog::show(this, list->hasAnyFilledData(), list->productCount());
    if (!proceed || !self)
        co_return;
    QPointer<QDialog> loading = showLoadingDialog(this);
    try {
        co_await list->logout();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[main] Logout failed:" << error.what();
    }
    closeLoadingDialog(loading);
    if (self)
        Q_EMIT self->loginRequested();
}

std::shared_ptr<ProductSaveScreen> ProductPage::saveScreen() const
{
    return m_saveScreen;
}

QCoro::Task<> ProductPage::handleSessionExpired()
{
    if (m_handlingExpiry)
        co_return;
    m_handlingExpiry = true;
    // Before anything else: this page and its list go with the session, and
    // the products the user prepared must not go with them.
    if (m_productList)
        m_productList->keepProductsForNextSignIn();
    QPointer<ProductPage> self(this);
    const std::shared_ptr<SessionViewModel> session = m_session;
    co_await session->forgetExpiredSession();
    if (!self)
        co_return;
    co_await awaitDialog(showSessionExpiredDialog(this));
    if (self)
        Q_EMIT self->loginRequested();
}

QCoro::Task<> ProductPage::showConsentSettings()
{
    QPointer<ProductPage> self(this);
    const std::shared_ptr<SessionViewModel> session = m_session;
    const ConsentState consent = co_await session->loadConsent();
    if (!self)
        co_return;
    const std::optional<ConsentChoices> choices
        = co_await ConsentDialog::show(this, true, consent.analytics, consent.marketing);
    if (!choices || !self)
        co_return;
    try {
        co_await session->recordConsent(choices->analytics, choices->marketing);
    } catch (...) {
        // The previous consent stays in force; nothing to tell the user.
    }
}
