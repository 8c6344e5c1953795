#pragma once

#include "common/LinkOpener.h"

// The desktop's own browser, as its settings choose.
class DesktopLinkOpener : public LinkOpener
{
public:
    bool open(const QUrl &url) override;
};
