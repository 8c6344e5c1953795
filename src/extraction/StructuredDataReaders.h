#pragma once

#include "extraction/ExtractedProduct.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <nlohmann/json.hpp>
#include <optional>

namespace html {
class Document;
}

// Readers of the machine-readable product markup shops put into pages:
// schema.org microdata, JSON-LD script blocks and Open Graph meta tags.
// None of them throws; a failure gives absent.
namespace extraction {

class PageText;

std::optional<ExtractedProduct> extractMicrodata(const html::Document &document);

// Works on the decoded page text: the first JSON-LD block that holds a
// product with data wins.
std::optional<ExtractedProduct> extractJsonLd(const QString &pageText);
// The same over a page's text or, when it has them, its UTF-8 bytes: then
// only the blocks are decoded.
std::optional<ExtractedProduct> extractJsonLd(const PageText &page);
// The contents of the page's JSON-LD script blocks, in page order.
QList<QStringView> jsonLdBlocks(QStringView page);
std::optional<ExtractedProduct> parseJsonLdProduct(const nlohmann::ordered_json &value);
// One block's JSON, read within the readers' bounds; absent when it is not JSON.
std::optional<nlohmann::ordered_json> parseJsonLdBlock(QStringView content);

std::optional<QString> jsonLdString(const nlohmann::ordered_json *value);
std::optional<QString> extractJsonLdPrice(const nlohmann::ordered_json &product);
std::optional<QString> extractJsonLdCurrency(const nlohmann::ordered_json &product);
std::optional<QString> extractJsonLdBrand(const nlohmann::ordered_json &product);
QStringList extractJsonLdImages(const nlohmann::ordered_json *image);
std::optional<Specifications> extractJsonLdSpecifications(const nlohmann::ordered_json &product);

std::optional<ExtractedProduct> extractOpenGraph(const html::Document &document);

} // namespace extraction
