/*
 * Shows the update strip and carries out its download action. The update service holds all the
 * state: a change there runs refresh(), which rewrites the text and sets the visibility of the
 * button and the strip. A click on the download button passes the address to runDownloadAction(),
 * which tries the browser first and then opens the dialog, telling it whether the browser took the
 * address. Closing the strip only informs the service. Both the strip and the dialog work through
 * pointers that may be null and then do nothing visible.
 */
#include "ui/update/UpdateBanner.h"

#include "theme/ThemeStyle.h"
#include "theme/widgets/SnackBar.h"
#include "ui/help/SupportIcons.h"
#include "ui/icons/IconView.h"
#include "viewmodels/update/AutoUpdateService.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

UpdateBanner::UpdateBanner(AutoUpdateService *service, QWidget *parent)
    : QFrame(parent)
    , m_service(service)
{
    const ThemeData &theme = ThemeStyle::current();
    setObjectName(QStringLiteral("updateBanner"));
    QColor border = theme.colors.primary;
    border.setAlphaF(0.3);
    // The object name in the selector keeps the rule on the strip itself. QLabel derives from
    // QFrame, so a plain QFrame selector would draw the bottom line under the text as well.
    setStyleSheet(
        QStringLiteral("QFrame#updateBanner { background-color: %1; border: none; "
                       "border-bottom: 1px solid %2; }")
            .arg(ThemeStyle::css(theme.colors.primaryContainer), ThemeStyle::css(border)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 8, 6);
    row->setSpacing(12);
    auto *icon = new IconView(SupportIcons::systemUpdate, 22, this);
    icon->setColor(theme.colors.primary);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("updateBannerText"));
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;")
                              .arg(ThemeStyle::css(theme.colors.onPrimaryContainer)));
    //% "Download Update"
    m_download = new QPushButton(qtTrId("download_update"), this);
    m_download->setObjectName(QStringLiteral("downloadUpdateButton"));
    ThemeStyle::setVariant(m_download, QStringLiteral("text"));
    m_download->setStyleSheet(QStringLiteral("font-weight: 600;"));
    connect(m_download, &QPushButton::clicked, this, &UpdateBanner::download);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("dismissUpdateButton"));
    //% "Dismiss"
    close->setToolTip(qtTrId("dismiss"));
    close->setIcon(MaterialIcons::icon(MaterialIcon::Close, theme.colors.onPrimaryContainer, 20));
    close->setFixedSize(32, 32);
    // The click does not hide the strip directly; visibility is set in refresh() alone, so the
    // service and the screen cannot disagree about it.
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_service)
            m_service->dismissUpdate();
    });
    row->addWidget(icon);
    // The stretch gives the text all spare width, which keeps both buttons at the right edge and
    // lets a long message wrap.
    row->addWidget(m_text, 1);
    row->addWidget(m_download);
    row->addWidget(close);

    if (service)
        connect(service, &AutoUpdateService::changed, this, &UpdateBanner::refresh);
    // Sets the first state by hand, since an update found before this connection existed sends no
    // signal for it. With a null service this call hides the strip.
    refresh();
}

// Brings the text, the button and the strip in line with the service. It keeps nothing from the
// previous call, so it may run any number of times.
void UpdateBanner::refresh()
{
    if (!m_service) {
        hide();
        return;
    }
    //% "A new version (%1) is available. Please download the latest version from the website."
    m_text->setText(
        qtTrId("update_banner_text").arg(m_service->latestVersion().value_or(QString())));
    // A version may be known without a download address. The strip can then still announce it,
    // just without a button that would have nothing to open.
    m_download->setVisible(m_service->downloadUrl().has_value());
    setVisible(m_service->bannerVisible());
}

void UpdateBanner::download()
{
    // The button's visibility reflects only the last refresh(), so the address is checked again
    // before the optional is dereferenced.
    if (m_service && m_service->downloadUrl())
        runDownloadAction(this, *m_service->downloadUrl());
}

void runDownloadAction(QWidget *screen, const QString &downloadUrl)
{
    // The screen could be destroyed while the system handles the address. The guarded pointer then
    // turns null and the dialog is skipped instead of being built on a deleted widget.
    QPointer<QWidget> guard(screen);
    bool opened = false;
    // An address that browserOpenableUrl() turns down leaves `opened` false, the same as a failed
    // launch, so both cases lead to the dialog that asks the user to copy the link.
    if (const std::optional<QUrl> url = AutoUpdateService::browserOpenableUrl(downloadUrl))
        opened = QDesktopServices::openUrl(*url);
    if (guard)
        showUpdateDownloadDialog(guard, downloadUrl, opened);
}

// Builds the dialog on the window that holds `screen` and returns while it is still open, or
// returns null without a screen.
QDialog *showUpdateDownloadDialog(QWidget *screen, const QString &downloadUrl, bool browserOpened)
{
    if (!screen)
        return nullptr;
    const ThemeData &theme = ThemeStyle::current();
    auto *dialog = new QDialog(screen->window());
    dialog->setObjectName(QStringLiteral("updateDownloadDialog"));
    // The dialog deletes itself once closed, so a caller must not keep the returned pointer beyond
    // that without a guard such as QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    //% "Download Update"
    dialog->setWindowTitle(qtTrId("download_update"));
    dialog->setMinimumWidth(440);
    dialog->setMaximumWidth(560);

    // Made without a parent; adding it to the dialog's main layout below hands over its ownership.
    auto *titleRow = new QHBoxLayout;
    auto *icon = new IconView(browserOpened ? SupportIcons::openInBrowser : MaterialIcon::Info, 28,
                              dialog);
    icon->setColor(theme.colors.primary);
    //% "Download Update"
    auto *title = new QLabel(qtTrId("download_update"), dialog);
    ThemeStyle::setTextStyle(title, TextRole::TitleLarge);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    auto *message = new QLabel(
        browserOpened
            ? /*% "A new version is available. Your browser should have opened the download page." */
            qtTrId("update_browser_opened")
            : /*% "A new version is available. Please copy the link below to download:" */ qtTrId(
                "update_copy_link"),
        dialog);
    message->setObjectName(QStringLiteral("updateDialogMessage"));
    message->setWordWrap(true);

    auto *box = new QFrame(dialog);
    box->setObjectName(QStringLiteral("linkBox"));
    box->setStyleSheet(
        QStringLiteral(
            "QFrame#linkBox { background-color: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(ThemeStyle::css(theme.colors.surfaceContainerHigh),
                 ThemeStyle::css(theme.colors.outlineVariant)));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 8, 4, 8);
    auto *link = new QLabel(downloadUrl, box);
    link->setObjectName(QStringLiteral("downloadLink"));
    // By default a label guesses the format and could render an address containing tags as rich
    // text. Plain text shows it exactly as it will be copied.
    link->setTextFormat(Qt::PlainText);
    link->setWordWrap(true);
    link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    link->setFont(mono);
    auto *copy = new QToolButton(box);
    copy->setObjectName(QStringLiteral("copyLinkButton"));
    //% "Copy link"
    copy->setToolTip(qtTrId("copy_link"));
    copy->setIcon(MaterialIcons::icon(SupportIcons::contentCopy, theme.colors.primary, 20));
    copy->setFixedSize(32, 32);
    // The address is captured by value because this handler runs long after the function, and the
    // reference it was given, are gone.
    QObject::connect(copy, &QToolButton::clicked, dialog, [dialog, downloadUrl] {
        QGuiApplication::clipboard()->setText(downloadUrl);
        //% "Link copied to clipboard"
        SnackBar::showMessage(dialog, qtTrId("link_copied"), {}, std::chrono::seconds(2));
    });
    // A long address wraps over several lines; the copy button stays level with the first one.
    boxRow->addWidget(link, 1);
    boxRow->addWidget(copy, 0, Qt::AlignTop);

    //% "Close"
    auto *close = new QPushButton(qtTrId("close"), dialog);
    close->setObjectName(QStringLiteral("closeButton"));
    ThemeStyle::setVariant(close, QStringLiteral("text"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);

    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(14);
    layout->addLayout(titleRow);
    layout->addWidget(message);
    layout->addWidget(box);
    // Only needed when no browser was launched; otherwise the message above already says where the
    // page is.
    if (!browserOpened) {
        //% "If the webpage did not open, please copy this link and paste it in your browser."
        auto *paste = new QLabel(qtTrId("update_paste_in_browser"), dialog);
        paste->setObjectName(QStringLiteral("pasteHint"));
        paste->setWordWrap(true);
        paste->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;")
                                 .arg(ThemeStyle::css(theme.colors.onSurfaceVariant)));
        layout->addWidget(paste);
    }
    layout->addWidget(close, 0, Qt::AlignRight);
    // Blocks input to the parent window but returns at once, unlike exec(), so no nested event
    // loop runs here.
    dialog->open();
    return dialog;
}
