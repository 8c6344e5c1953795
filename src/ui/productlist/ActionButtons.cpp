#include "ui/productlist/ActionButtons.h"

#include "common/ErrorZone.h"
#include "theme/ThemeStyle.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/icons/IconView.h"
#include "ui/tutorial/TutorialTargets.h"
#include "viewmodels/product/ProductSaveScreen.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// A button in the error colours (Clear All, and its confirmation).
QString errorButtonStyle(int height, int paddingX)
{
    // The colours are read once, at the time of the call, so a sheet built here goes stale when
    // the theme changes and has to be set again.
    const ThemeData &theme = ThemeStyle::current();
    // Each arg() call fills the lowest markers still open, so the calls must stay in marker order.
    // A height of 40 gives a radius of 20, and the one height argument fills %4 in both min-height
    // and max-height.
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                          "border-radius: %3px; min-height: %4px; max-height: %4px; "
                          "padding: 0px %5px; font-weight: 600; }"
                          "QPushButton:hover { background-color: %6; }"
                          "QPushButton:disabled { background-color: %7; color: %8; }")
        .arg(ThemeStyle::css(theme.colors.error), ThemeStyle::css(theme.colors.onError))
        .arg(height / 2)
        .arg(height)
        .arg(paddingX)
        .arg(ThemeStyle::css(ThemeStyle::blend(theme.colors.error, theme.colors.onError, 0.08)),
             ThemeStyle::css(theme.buttonDisabledBackground),
             ThemeStyle::css(theme.buttonDisabledText));
}

// Sets size, corners and padding but no colours, which is why changeEvent() rebuilds only the
// sheet of Clear All. A height of 33 gives a radius of 16, the half rounded down.
QString sizedButtonStyle(int height)
{
    return QStringLiteral("QPushButton { min-height: %1px; max-height: %1px; border-radius: %2px; "
                          "padding: 0px 8px; }")
        .arg(height)
        .arg(height / 2);
}

} // namespace

ActionButtons::ActionButtons(ProductViewModel *viewModel, std::function<bool()> validateForm,
                             std::function<void()> onSessionExpired,
                             std::shared_ptr<ProductSaveScreen> screen, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_validateForm(std::move(validateForm))
    , m_onSessionExpired(std::move(onSessionExpired))
    , m_screen(std::move(screen))
    , m_clip(new QPushButton(this))
    , m_clipAll(new QPushButton(this))
    , m_clearAll(new QPushButton(this))
{
    setObjectName(QStringLiteral("actionButtons"));
    // The guided tour points at Clip and Clip All by these names.
    m_clip->setObjectName(QLatin1String(TutorialAnchors::saveButtonKey));
    m_clipAll->setObjectName(QLatin1String(TutorialAnchors::saveAllButtonKey));
    ThemeStyle::setVariant(m_clipAll, QStringLiteral("tonal"));
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    setThemedIcon(
        m_clearAll, MaterialIcon::DeleteItem,
        [](const ThemeData &theme) { return theme.colors.onError; }, 20);
    for (QPushButton *button : { m_clip, m_clipAll, m_clearAll })
        button->setCursor(Qt::PointingHandCursor);

    connect(m_clip, &QPushButton::clicked, this, [this] { launch(save(SaveKind::Current)); });
    connect(m_clipAll, &QPushButton::clicked, this, [this] { launch(save(SaveKind::All)); });
    connect(m_clearAll, &QPushButton::clicked, this, [this] { launch(confirmClearAll()); });

    // Spread evenly across the width.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);
    row->addStretch(1);
    for (QPushButton *button : { m_clip, m_clipAll, m_clearAll }) {
        row->addWidget(button);
        row->addStretch(1);
    }
    setTabOrder(m_clip, m_clipAll);
    setTabOrder(m_clipAll, m_clearAll);
    retranslate();
    resizeButtons();
}

QCoro::Task<> ActionButtons::save(SaveKind kind)
{
    if (m_saving || !m_viewModel)
        co_return;
    // The form holds only the current product; Clip All saves the others as
    // they are, and the CRM reports what it refuses.
    if (m_validateForm && !m_validateForm()) {
        if (m_screen)
            m_screen->showSnackBar(/*% "Please fill in all required fields before saving" */ qtTrId(
                "validation_required_fields_missing"));
        co_return;
    }
    QPointer<ProductViewModel> viewModel = m_viewModel;
    const std::shared_ptr<ProductSaveScreen> screen = m_screen;
    const std::function<void()> onSessionExpired = m_onSessionExpired;
    setSaving(true);
    // The buttons come back however the save ends, failures included.
    const auto enableAgain = qScopeGuard([self = QPointer<ActionButtons>(this)] {
        if (self)
            self->setSaving(false);
    });
    const auto credentials = co_await viewModel->getApiKeyAndUid();
    if (!viewModel)
        co_return;
    if (!credentials) {
        if (onSessionExpired)
            onSessionExpired();
        co_return;
    }
    if (kind == SaveKind::Current)
        co_await viewModel->saveProduct(screen);
    else
        co_await viewModel->saveProducts(screen);
}

QCoro::Task<> ActionButtons::confirmClearAll()
{
    QPointer<ProductViewModel> viewModel = m_viewModel;
    const int result = co_await awaitDialog(showConfirmationDialog(this));
    // Nothing of this widget is read after the dialog ends. Any result but Accepted leaves the
    // list as it is.
    if (result == QDialog::Accepted && viewModel)
        viewModel->clearAll();
}

QDialog *ActionButtons::showConfirmationDialog(QWidget *screen)
{
    if (!screen)
        return nullptr;
    // A click outside leaves a modal dialog open; Escape is Cancel.
    auto *dialog = new QDialog(screen->window());
    dialog->setObjectName(QStringLiteral("confirmClearAllDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    //% "Confirm Action"
    dialog->setWindowTitle(qtTrId("confirm_action"));
    dialog->setMinimumWidth(400);
    dialog->setMaximumWidth(520);

    auto *icon = new IconView(MaterialIcon::Warning, 28, dialog);
    icon->setColorPick([](const ThemeData &theme) { return theme.colors.error; });
    //% "Confirm Action"
    auto *title = new QLabel(qtTrId("confirm_action"), dialog);
    title->setObjectName(QStringLiteral("confirmTitle"));
    ThemeStyle::setTextStyle(title, TextRole::HeadlineSmall);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    //% "Are you sure you want to clear all data?"
    auto *message = new QLabel(qtTrId("confirm_clear_all"), dialog);
    message->setObjectName(QStringLiteral("confirmMessage"));
    message->setWordWrap(true);
    ThemeStyle::setTextStyle(message, TextRole::BodyLarge);

    //% "Cancel"
    auto *cancel = new QPushButton(qtTrId("cancel"), dialog);
    cancel->setObjectName(QStringLiteral("confirmCancelButton"));
    ThemeStyle::setVariant(cancel, QStringLiteral("text"));
    cancel->setCursor(Qt::PointingHandCursor);
    //% "Clear All"
    auto *clear = new QPushButton(qtTrId("clear_all"), dialog);
    clear->setObjectName(QStringLiteral("confirmClearAllButton"));
    clear->setCursor(Qt::PointingHandCursor);
    clear->setStyleSheet(errorButtonStyle(ThemeData::buttonHeight, 20));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(clear, &QPushButton::clicked, dialog, &QDialog::accept);
    // Enter keeps the data: the destructive choice takes a deliberate click.
    cancel->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(clear);

    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addLayout(titleRow);
    layout->addWidget(message);
    layout->addLayout(buttons);
    dialog->open();
    cancel->setFocus();
    return dialog;
}

// Clear All is disabled as well, so this row cannot empty the list in the middle of a save.
void ActionButtons::setSaving(bool saving)
{
    m_saving = saving;
    for (QPushButton *button : { m_clip, m_clipAll, m_clearAll })
        button->setEnabled(!saving);
}

void ActionButtons::retranslate()
{
    //% "Clip"
    m_clip->setText(qtTrId("clip"));
    //% "Save current product to your CRM"
    m_clip->setToolTip(qtTrId("tooltip_save_product"));
    //% "Clip All"
    m_clipAll->setText(qtTrId("clip_all"));
    //% "Save all products to your CRM"
    m_clipAll->setToolTip(qtTrId("tooltip_save_all_products"));
    //% "Clear All"
    m_clearAll->setText(qtTrId("clear_all"));
    //% "Clear all products data"
    m_clearAll->setToolTip(qtTrId("tooltip_clear_all_products"));
}

int ActionButtons::neededWidth(QPushButton *button)
{
    // Polishing applies the style sheet's font first; otherwise the text could be measured in the
    // wrong one.
    button->ensurePolished();
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 8;
    // The 2 * 8 matches the 8px side padding in the style sheets. A text 60 wide with a 20 wide
    // icon needs 60 + 28 + 16 + 6 = 110, and 82 without the icon.
    return button->fontMetrics().horizontalAdvance(button->text()) + icon + 2 * 8 + 6;
}

void ActionButtons::resizeButtons()
{
    const QSize windowSize = window()->size();
    // The window's share, unless a long translation needs more; never more
    // than a third of the row.
    int width = qRound(windowSize.width() * buttonWidthShare);
    for (QPushButton *button : { m_clip, m_clipAll, m_clearAll })
        width = qMax(width, neededWidth(button));
    // Before the row is shown its width is not yet meaningful, so the cap waits. The 32 covers
    // both side margins of 8 and leaves 16 for the gaps. In a window 1200 wide the share is 132,
    // but a row of 400 caps it at 122, even if a text needs more.
    if (this->width() > 0 && isVisible())
        width = qMin(width, (this->width() - 32) / 3);
    // The floor of 32 applies to windows lower than 640: at 500 the share would be 25.
    const QSize size(width, qMax(32, qRound(windowSize.height() * buttonHeightShare)));
    if (size == m_buttonSize)
        return;
    // The sheets depend on the height alone, so a change of width skips them. m_buttonSize starts
    // as (-1, -1), which makes the first call set them.
    const bool heightChanged = size.height() != m_buttonSize.height();
    m_buttonSize = size;
    if (heightChanged) {
        m_clip->setStyleSheet(sizedButtonStyle(size.height()));
        m_clipAll->setStyleSheet(sizedButtonStyle(size.height()));
        m_clearAll->setStyleSheet(errorButtonStyle(size.height(), 8));
    }
    for (QPushButton *button : { m_clip, m_clipAll, m_clearAll })
        button->setFixedSize(size);
}

void ActionButtons::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The buttons follow the window's size, which the row alone does not see.
    if (m_watchedWindow != window()) {
        // The window differs from the watched one on the first show and after a move to another
        // window. The old one may be destroyed by then, which leaves the QPointer null.
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    resizeButtons();
}

bool ActionButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        resizeButtons();
    // The resize is only observed; the window still gets the event.
    return QWidget::eventFilter(watched, event);
}

void ActionButtons::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeButtons();
}

// The style branch needs a height to build the sheet from, so it is skipped while m_buttonSize is
// still empty.
void ActionButtons::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        resizeButtons();
    } else if (event->type() == QEvent::StyleChange && !m_buttonSize.isEmpty()) {
        // The error colours come from the theme.
        m_clearAll->setStyleSheet(errorButtonStyle(m_buttonSize.height(), 8));
    }
    QWidget::changeEvent(event);
}
