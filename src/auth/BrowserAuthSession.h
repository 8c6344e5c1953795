#pragma once

#include "auth/WebAuthSession.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class UrlSchemeListener;

// The web authentication session of the desktop: the authorisation page opens
// in the system browser, and the session ends when the listener receives the
// callback address or when the user presses Cancel in the waiting window.
class BrowserAuthSession : public WebAuthSession
{
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // `listener` must outlive the session. `openUrl` defaults to the system
    // browser; tests replace it.
    explicit BrowserAuthSession(UrlSchemeListener *listener, UrlOpener openUrl = {});

    // The window the waiting dialog is modal to; the active window when unset.
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }

    QCoro::Task<QUrl> authenticate(QUrl authUrl, QString callbackScheme) override;

private:
    QPointer<UrlSchemeListener> m_listener;
    UrlOpener m_openUrl;
    QPointer<QWidget> m_dialogParent;
};
