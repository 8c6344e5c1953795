#pragma once

#include <QFrame>
#include <QPointer>

class AutoUpdateService;
class QLabel;
class QPushButton;

// The strip across the top of the main window while a newer version is
// known and the user has not closed it; it shows and hides itself as the
// update service changes.
class UpdateBanner : public QFrame
{
    Q_OBJECT

public:
    explicit UpdateBanner(AutoUpdateService *service, QWidget *parent = nullptr);

private:
    void refresh();
    void download();

    QPointer<AutoUpdateService> m_service;
    QLabel *m_text;
    QPushButton *m_download;
};

// The download action: opens the download address in the browser when it is
// a web address, then shows the dialog with the address for copying. Other
// addresses are never opened, only shown.
void runDownloadAction(QWidget *screen, const QString &downloadUrl);

// "Download Update": whether the browser opened, the address with a copy
// button and "Close".
QDialog *showUpdateDownloadDialog(QWidget *screen, const QString &downloadUrl, bool browserOpened);
