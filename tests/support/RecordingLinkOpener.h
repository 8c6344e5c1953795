#pragma once

#include "common/LinkOpener.h"

#include <QList>

// Records the addresses it was asked to open instead of starting a browser.
class RecordingLinkOpener : public LinkOpener
{
public:
    QList<QUrl> opened;
    bool opens = true; // what open() answers

    bool open(const QUrl &url) override
    {
        opened.append(url);
        return opens;
    }
};
