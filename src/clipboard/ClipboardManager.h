#pragma once

#include <QtGlobal>
#include <optional>

// Which clipboard item the user picked last: a plain position in the item
// list, not adjusted when the list changes. Readers check it against the
// list they hold.
class ClipboardManager
{
public:
    std::optional<qsizetype> selectedClipboardItemIndex;

    void clearSelectedClipboardItemIndex() { selectedClipboardItemIndex.reset(); }
};
