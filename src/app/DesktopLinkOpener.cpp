/*
 * Hands valid links to the desktop; an invalid one gives false.
 */
#include "app/DesktopLinkOpener.h"

#include <QDesktopServices>

bool DesktopLinkOpener::open(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}
