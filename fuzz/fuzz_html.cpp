// Parsing arbitrary bytes and running the kinds of queries the extractors
// run: element text, attributes, serialisation and removal must never crash,
// hang or leak, whatever the markup.

#include "extraction/html/Html.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Compiles the selectors on the first call and keeps them for later inputs, so each run spends its
// time on parsing and matching. The compiler throws on text it rejects, so an entry added here has
// to be a valid selector.
const std::vector<html::Selector> &queries()
{
    static const std::vector<html::Selector> selectors = [] {
        std::vector<html::Selector> out;
        for (const char16_t *text : { u"*",
                                      u"h1",
                                      u"[itemprop=\"name\"]",
                                      u"[itemprop=\"brand\"] [itemprop=\"name\"]",
                                      u"meta[property=\"og:title\"]",
                                      u"script[type=\"application/ld+json\"]",
                                      u".breadcrumb li:last-child a",
                                      u".breadcrumb li:nth-last-child(2) a",
                                      u"[class*=\"breadcrumb\"] a:last-of-type",
                                      u"[class*=\"description\"] p:first-of-type",
                                      u"a[href*=\".jpg\"], a[href*=\".png\"], a[href*=\".webp\"]",
                                      u"img[srcset]",
                                      u"link[rel=\"preload\"][as=\"image\"]",
                                      u"div > p + span ~ a",
                                      u"li:nth-child(2n+1)",
                                      u":not(div):only-child",
                                      u"tr td, tr th",
                                      u"[lang|=en]",
                                      u"[class~=x]",
                                      u"[id$=a]" }) {
            out.push_back(html::Selector::compile(text));
        }
        return out;
    }();
    return selectors;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto document = html::Document::parseUtf8(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const html::Element root = document->root();
    // Even empty input or plain noise must give a tree with an <html> root.
    if (root.isNull() || root.tagName() != u"html")
        std::abort();

    // Counts the selectors that matched something, not the elements taken out.
    int removed = 0;
    for (const html::Selector &selector : queries()) {
        const QList<html::Element> matches = document->all(selector);
        const html::Element first = document->first(selector);
        // The two queries must agree: first() is null exactly when all() is empty.
        if (matches.isEmpty() != first.isNull())
            std::abort();
        for (const html::Element &e : matches) {
            (void)e.text();
            (void)e.attr(u"content");
            (void)e.attr(u"HREF");
            (void)e.children();
            (void)e.parent();
            (void)e.all(selector);
        }
        if (!first.isNull()) {
            (void)first.outerHtml();
            (void)first.innerHtml();
            // Every third selector with a match loses its first match, so the queries after it run
            // on a changed tree. The count goes up before the root is ruled out, and the root
            // stays because its text is still read at the end.
            if (++removed % 3 == 0 && !(first == root)) {
                // The removal goes through a copy of the handle. The handle kept in first must
                // then read as null, which shows that other handles to a removed element notice
                // the removal.
                html::Element(first).remove();
                if (!first.isNull())
                    std::abort();
            }
        }
    }
    (void)root.text();
    return 0;
}
