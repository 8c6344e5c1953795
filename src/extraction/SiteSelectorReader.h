#pragma once

#include "extraction/ExtractedProduct.h"
#include "extraction/SiteSelectors.h"

#include <optional>

namespace html {
class Document;
}

namespace extraction {

// Reads a product with one shop's selectors; absent when nothing was found
// or a name, price, sku, brand or description selector cannot be evaluated.
std::optional<ExtractedProduct> extractWithSiteSelectors(const html::Document &document,
                                                         const SiteSelectors &selectors);

} // namespace extraction
