#pragma once

#include <QUrl>

// Opens a web address in the user's browser: a product's page in the shop
// system, the administration portal. Made in the service registry, so view
// models ask it instead of reaching the desktop, and tests record instead.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    // Whether the system took the address; false for one it could not open.
    virtual bool open(const QUrl &url) = 0;
};
