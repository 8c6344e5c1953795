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

// Where on a shop's pages a field's value stands, learned from a user's
// choice: a path into the page's JSON-LD, or an element's CSS path with the
// attribute to read. Reading one runs nothing of the page: the JSON is
// parsed as data and the path is evaluated by our own selector engine with
// its limits.
namespace extraction {

struct LearnedSource
{
    enum class Kind { StructuredData, Element };

    QString host; // learnedHost() of the shop's pages
    QString field; // one of learnableFields()
    Kind kind = Kind::Element;
    // StructuredData: the @type of the outermost typed object, then member
    // names and list positions, "/"-separated ("Product/offers/1/price";
    // "~1" stands for "/" and "~0" for "~" in a name). Element: a selector.
    QString path;
    QString attribute; // Element: the attribute to read; empty for the text

    // {"host", "field", "kind": "structured" | "element", "path", "attribute"}
    nlohmann::ordered_json toJson() const;
    // Absent when a member is missing or of the wrong kind.
    static std::optional<LearnedSource> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const LearnedSource &) const = default;
};

// The fields a choice can teach, by their ExtractedProduct names.
const QStringList &learnableFields();

// The shop a page belongs to: its host in lower case without "www.".
QString learnedHost(const QString &pageUrl);

// The value `source` gives on this page; absent when it gives none (the
// path leads nowhere, the selector does not compile or matches nothing, the
// value is empty).
std::optional<QString> readLearnedSource(const html::Document &document, QStringView pageText,
                                         const LearnedSource &source);

// Where on this page `value` of `field` stands: the page's JSON-LD first,
// then a meta tag or an element's content attribute, then the deepest
// element whose text it is. A price matches by its amount ("450" finds
// "£450.00"), other texts ignoring case and runs of white space. Absent
// when the page does not hold it.
std::optional<LearnedSource> locateValue(const html::Document &document, QStringView pageText,
                                         const QString &pageUrl, const QString &field,
                                         const QString &value);

// Reads each field's sources in order (newest first) before the readers'
// values: the first that gives a value replaces the product's and the field
// joins learnedFields. A field whose sources give nothing keeps what the
// readers found.
void applyLearnedSources(ExtractedProduct &product, const html::Document &document,
                         QStringView pageText, const QList<LearnedSource> &sources);

} // namespace extraction
