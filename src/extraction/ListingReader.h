#pragma once

#include "extraction/PageRead.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// Reading a category, search or collection page: the addresses of the
// products it lists, with their names and prices where the listing shows
// them. Rule-based: schema.org ItemList / OfferCatalog records, then
// product cards recognised by their repeated structure (a link, a picture
// and a price in elements of one kind). A product page is never a listing,
// even when it links related products.
namespace extraction {

struct ListingEntry
{
    QUrl url;
    std::optional<QString> name;
    std::optional<QString> price; // as the listing shows it

    bool operator==(const ListingEntry &) const = default;
};

struct ListingPage
{
    QList<ListingEntry> entries; // in page order, each address once
    std::optional<QUrl> nextPage;

    // A listing names at least this many products; fewer is a page that
    // merely links some.
    static constexpr qsizetype minimumEntries = 3;
    // At most this many are read from one page.
    static constexpr qsizetype maximumEntries = 200;

    bool isListing() const { return entries.size() >= minimumEntries; }
};

// How reading a listing page from its address ended: the listing, or why
// there is none (NoProductData: the page was read but lists no products).
struct ListingRead
{
    std::optional<ListingPage> page; // present when the page is a listing
    PageReadFailure failure = PageReadFailure::NoProductData; // when not read()
    int httpStatus = 0; // the site's status for HttpError

    bool read() const { return page.has_value(); }

    static ListingRead failed(PageReadFailure failure, int httpStatus = 0)
    {
        return { std::nullopt, failure, httpStatus };
    }
};

// Linear in the page's size; never throws.
ListingPage readListing(const QString &pageText, const QUrl &pageUrl);

} // namespace extraction
