#include "CraftedPages.h"

namespace crafted {

namespace {

const QByteArray pageStart = "<!DOCTYPE html><html><head><title>Crafted</title></head><body>";
const QByteArray pageEnd = "</body></html>";

// Repeats `unit(i)` until the page would reach about `bytes`; returns the count.
template<typename Unit> int fill(QByteArray &page, qsizetype bytes, qsizetype reserve, Unit unit)
{
    int count = 0;
    while (page.size() + reserve < bytes)
        page += unit(count++);
    return count;
}

// An inline script array of numbers before the price: the page-wide price
// search meets one run of digits and commas as long as the page.
QByteArray numberRun(qsizetype bytes)
{
    QByteArray page = pageStart + "<main><h1>Crafted chair</h1><script>var ids=[";
    fill(page, bytes, 200, [](int i) { return QByteArray::number(i % 100000) + ','; });
    page += "0];</script><p>Prix : 49,90 \xE2\x82\xAC</p></main>" + pageEnd;
    return page;
}

// Tables nested in the first cell of each other inside a specification block.
QByteArray nestedTables(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1><div class=\"specifications\">";
    const int depth = fill(page, bytes, 40, [](int i) {
        return "<table><tr><td>Name " + QByteArray::number(i) + "</td><td>";
    });
    for (int i = 0; i < depth; ++i)
        page += "</td></tr></table>";
    page += "</div>" + pageEnd;
    return page;
}

// One JSON-LD product with a picture list as long as the page, plus a
// microdata picture, so the merge meets both lists.
QByteArray jsonLdImages(qsizetype bytes)
{
    QByteArray page = pageStart
        + "<div itemscope itemtype=\"https://schema.org/Product\"><h1 itemprop=\"name\">Crafted "
          "chair</h1>"
          "<img itemprop=\"image\" src=\"https://shop.example/main.jpg\"></div>"
          "<script type=\"application/ld+json\">{\"@type\":\"Product\",\"name\":\"Crafted "
          "chair\",\"image\":[";
    fill(page, bytes, 100,
         [](int i) { return "\"https://shop.example/p/" + QByteArray::number(i) + ".jpg\","; });
    page += "\"https://shop.example/last.jpg\"]}</script>" + pageEnd;
    return page;
}

// A specification table with one distinct row per line.
QByteArray specificationRows(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1><div class=\"specifications\"><table>";
    fill(page, bytes, 60, [](int i) {
        const QByteArray n = QByteArray::number(i);
        return "<tr><th>Name " + n + "</th><td>Value " + n + "</td></tr>";
    });
    page += "</table></div>" + pageEnd;
    return page;
}

// Labelled items, each nested in the one before.
QByteArray nestedLabelledItems(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1>";
    const int depth = fill(page, bytes, 40, [](int i) {
        const QByteArray n = QByteArray::number(i);
        return "<div class=\"spec-item\"><b>Label " + n + "</b><span>Value " + n + "</span>";
    });
    for (int i = 0; i < depth; ++i)
        page += "</div>";
    page += pageEnd;
    return page;
}

// A JSON-LD product with thousands of members.
QByteArray wideObject(qsizetype bytes)
{
    QByteArray page = pageStart
        + "<script type=\"application/ld+json\">{\"@type\":\"Product\",\"name\":\"Crafted chair\","
          "\"offers\":{\"price\":\"49.90\",\"priceCurrency\":\"EUR\"}";
    fill(page, bytes, 40, [](int i) { return ",\"m" + QByteArray::number(i) + "\":1"; });
    page += "}</script>" + pageEnd;
    return page;
}

// A JSON-LD product whose description is nearly the whole page: its raw
// record must not be copied reader after reader.
QByteArray largeProduct(qsizetype bytes)
{
    QByteArray page = pageStart
        + "<h1>Crafted chair</h1><script type=\"application/ld+json\">{\"@type\":\"Product\","
          "\"name\":\"Crafted chair\",\"description\":\"";
    page += QByteArray(std::max<qsizetype>(0, bytes - page.size() - 60), 'a');
    page += "\"}</script>" + pageEnd;
    return page;
}

// JSON-LD block openings that are never closed.
QByteArray unclosedScripts(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1>";
    fill(page, bytes, 60,
         [](int) { return QByteArray("<script type=\"application/ld+json\">{\"a\":1}<scrip"); });
    page += pageEnd;
    return page;
}

// Formatting elements left open, each different, then blocks and text:
// every text run reopens them, the parser's worst case for tree growth.
QByteArray reopenedFormatting(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1>";
    const qsizetype half = bytes / 2;
    fill(page, half, 40, [](int i) { return "<b class=\"f" + QByteArray::number(i) + "\">"; });
    fill(page, bytes, 40, [](int) { return QByteArray("</p>x"); });
    page += pageEnd;
    return page;
}

// A deep stack of inline elements under a scope boundary, then end tags
// that each ask whether an element below it is in scope.
QByteArray deepScope(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1><p><button>";
    const qsizetype half = bytes / 2;
    fill(page, half, 40, [](int) { return QByteArray("<span>"); });
    fill(page, bytes, 40, [](int) { return QByteArray("</p><table></table>"); });
    page += pageEnd;
    return page;
}

// Deeply nested SVG groups closed by end tags of names never opened.
QByteArray deepForeign(qsizetype bytes)
{
    QByteArray page = pageStart + "<h1>Crafted chair</h1><svg>";
    const qsizetype half = bytes / 2;
    fill(page, half, 40, [](int) { return QByteArray("<g>"); });
    fill(page, bytes, 40, [](int) { return QByteArray("</x>"); });
    page += pageEnd;
    return page;
}

} // namespace

const std::vector<Shape> &shapes()
{
    static const std::vector<Shape> all = {
        { "number-run", numberRun },
        { "nested-tables", nestedTables },
        { "json-ld-images", jsonLdImages },
        { "specification-rows", specificationRows },
        { "nested-labelled-items", nestedLabelledItems },
        { "wide-object", wideObject },
        { "large-product", largeProduct },
        { "unclosed-scripts", unclosedScripts },
        { "reopened-formatting", reopenedFormatting },
        { "deep-scope", deepScope },
        { "deep-foreign", deepForeign },
    };
    return all;
}

} // namespace crafted
