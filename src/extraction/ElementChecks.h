#pragma once

#include "extraction/html/Html.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

// Element and address checks shared by every rule-based reader.
namespace extraction {

// A fixed selector, compiled once. A selector the engine cannot evaluate
// stays empty and the reader that uses it moves on.
struct FixedSelector
{
    QString text;
    std::optional<html::Selector> compiled;

    // Each one made is noted in the catalogue below.
    explicit FixedSelector(const QString &selectorText);

    struct Made
    {
        QString text;
        bool compiled;
    };
    // Every fixed selector made so far and whether it compiled, so that a
    // test can check the readers' own lists once the readers have run.
    static std::vector<Made> catalogue();
};

std::vector<FixedSelector> compileSelectors(const QStringList &texts);

// Runs of whitespace become one space; leading and trailing space goes.
QString collapseWhitespace(QStringView text);

// The element's readable text (words shown apart stay apart), whitespace
// collapsed and trimmed; absent when empty.
std::optional<QString> elementText(const html::Element &element);

// The trimmed attribute value; absent when missing or empty.
std::optional<QString> elementAttr(const html::Element &element, QStringView attribute);

// Whether the element sits in a block of other products (related,
// recommended, recently viewed, product tiles of a list), looking up to
// `scope` (exclusive; the whole document when null).
bool isInOtherProducts(const html::Element &element, const html::Element &scope = {});

// Whether an address may stand as a product picture: data addresses only as
// real inline pictures (placeholders are short), other addresses when
// absolute, root-relative or ending in a picture extension.
bool isValidImageUrl(QStringView address);

} // namespace extraction
