#pragma once

#include "extraction/ExtractedProduct.h"

#include <QString>
#include <memory>
#include <optional>

// Why reading a product page gave no product.
enum class PageReadFailure {
    NoProductData, // the page was read but holds nothing a reader recognises
    TimedOut, // the site did not answer within the time limit
    HttpError, // the site answered with an error status
    Unreachable, // no answer at all: bad address, refused, unknown host, broken reply
    Cancelled, // the caller gave the read up
};

// How reading one product page ended: the product, or why there is none.
struct PageRead
{
    std::optional<ExtractedProduct> product; // present when the page gave one
    PageReadFailure failure = PageReadFailure::NoProductData; // when not read()
    int httpStatus = 0; // the site's status for HttpError
    // The decoded page the product was read from, when it came over plain
    // HTTP; shared, never copied.
    std::shared_ptr<const QString> pageText;

    bool read() const { return product && product->hasData(); }

    static PageRead failed(PageReadFailure failure, int httpStatus = 0)
    {
        return { std::nullopt, failure, httpStatus, nullptr };
    }
};
