#pragma once

#include "extraction/ExtractedProduct.h"
#include "viewmodels/product/ProductImageLoader.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

class ClipboardViewModel;
class ProductViewModel;

// What a read product page gives the user: its values offered as clipboard
// items, and the current product filled by the CRM's field names.
//
// The referenced objects must outlive the returned tasks; callers that may
// go away meanwhile hold them by shared pointer across the await. Both steps
// of one fetch get the same `loaded`, so each picture address is downloaded
// once.

// The text of one raw-data value: for an object its first non-empty text
// member (else the text form of its first member), for a list the text forms
// of its non-null items one per line, else its text form. Null gives "".
// JSON-LD keywords ("@type", "@context") are never taken as values, neither
// inside an object nor as members of the raw data itself.
QString rawDataText(const nlohmann::ordered_json &value);

// Adds the product's values as text items (the raw data's members in order
// when there is raw data, else name, description, SKU, price with currency,
// brand, category), then one picture item per usable image address. The
// pictures are loaded a few at a time but added in the order of the
// addresses, each as soon as it and all before it are settled.
QCoro::Task<> addExtractedFieldsToClipboard(ClipboardViewModel &clipboard, ExtractedProduct product,
                                            ProductImageLoader &images,
                                            std::shared_ptr<LoadedPictures> loaded);

// Writes the product's values into the current product, under the field
// names the schema knows (the raw data's own names, else the generic names
// mapped for `crmType`); many2one fields are never filled from a page. Then
// the first usable picture goes into the image field when the schema has it.
QCoro::Task<> populateFormFromExtractedProduct(ProductViewModel &products, ExtractedProduct product,
                                               QString crmType, ProductImageLoader &images,
                                               std::shared_ptr<LoadedPictures> loaded);
