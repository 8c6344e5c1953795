/*
 * Turns the web engine's sandbox off through an environment variable when the effective user id is
 * 0.
 */
#include "extraction/webview/WebEngineSandbox.h"

#include "extraction/webview/ExtractionPage.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace WebEngineSandbox {

bool applyRootRule()
{
#ifdef Q_OS_UNIX
    return applyRootRule(static_cast<unsigned>(::geteuid()));
#else
    // Without Unix user ids there is no root to detect, so the environment stays untouched.
    return false;
#endif
}

bool applyRootRule(unsigned effectiveUserId)
{
    if (effectiveUserId != 0)
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCWarning(lcWebView) << "running as root: the web view's sandbox is turned off";
    return true;
}

} // namespace WebEngineSandbox
