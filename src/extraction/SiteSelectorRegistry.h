#pragma once

#include "extraction/SiteSelectors.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The fixed table of well-known shops whose pages need selectors of their
// own, keyed by the shop's web domain without "www.". Built once on first
// use and never changed.
class SiteSelectorRegistry
{
public:
    // The exact shop (host equal to a key, or "www." + key) first; else the
    // first shop whose name word (the key's first label) occurs in the host,
    // so country sites and sub-domains fall back to the shop's first entry.
    static std::optional<SiteSelectors> getSelectorsForUrl(const QString &url);
    static bool requiresJavaScript(const QString &url);

    using Entry = std::pair<QString, SiteSelectors>;
    static const std::vector<Entry> &entries();

    // The same look-up without a copy; the entry lives for the whole run.
    static const SiteSelectors *lookup(const QString &url);
};
