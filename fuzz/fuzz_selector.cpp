// Selector compiler and matcher: any text either compiles or throws
// SelectorError, and a compiled selector matched against a fixed page gives
// exactly what a slow, obviously correct reference matcher (plain
// backtracking over the public element interface) gives, for the whole
// document and for a scoped query.

#include "extraction/html/Html.h"
#include "extraction/html/SelectorData.h"

#include <QHash>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

using namespace html::detail;

// The page gives each kind of test something to tell apart: hyphenated lang values for |=, a class
// list of two words, a title with a space, runs of siblings, and nested elements of class a that
// force backtracking. The element with id main has to stay, because the scoped check looks it up.
const char page[]
    = "<!DOCTYPE html><html lang=en-GB><head><title>t</title>"
      "<meta property=\"og:title\" content=\"Name\"></head><body>"
      "<div id=main class=\"product main\" data-price=\"12,50\">"
      "<h1 class=product-title>Lamp</h1>"
      "<ul class=breadcrumb><li><a href=/>Home</a></li><li class=x><a href=/l>L</a></li>"
      "<li class=\"x y\"><a href=/l/d class=a>D</a></li></ul>"
      "<p class=\"description first\">One</p><span>x</span><p lang=fr-CA title=\"a b\">Two</p>"
      "<img src=/a.jpg data-src=b.jpg><img srcset=\"c.jpg 1x\"><a href=x.png class=Gallery>z</a>"
      "<table><tr><th>k</th><td>v</td></tr></table>"
      "<div class=a><div class=a><div id=d3><p><span "
      "class=a><b><i>deep</i></b></span></p></div></div></div>"
      "</div><div id=other class=a><a href=/brand/x>B</a><p>q</p><a>2</a></div></body></html>";

// The five characters HTML counts as white space. QChar::isSpace would also accept others, such as
// the no-break space, and split class names differently.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Splits on runs of white space without giving empty words: "  x  y " becomes x and y, and a blank
// value gives an empty list.
QStringList words(const QString &value)
{
    QStringList out;
    QString word;
    for (QChar c : value) {
        if (isSpace(c)) {
            if (!word.isEmpty())
                out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        out << word;
    return out;
}

QString str(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Works out every answer afresh from parent() and children(), with nothing cached, trading speed
// for plainness. The root member must be set before matching, because siblingsOf falls back on it.
class Reference
{
public:
    // Every part must hold for the same element, and an empty tag accepts any element. A :not()
    // holds a compound of its own, so it is tested by calling this method again and turning the
    // answer round.
    bool compound(const Compound &c, const html::Element &e) const
    {
        if (!c.tag.empty() && e.tagName() != str(c.tag))
            return false;
        for (const std::string &id : c.ids) {
            const auto value = e.attr(u"id");
            if (!value || *value != str(id))
                return false;
        }
        // An element without a class attribute gets an empty list, so it fails as soon as one
        // class is asked for.
        const QStringList classes = words(e.attr(u"class").value_or(QString()));
        for (const std::string &name : c.classes) {
            if (!classes.contains(str(name)))
                return false;
        }
        for (const AttrTest &test : c.attributes) {
            if (!attribute(test, e))
                return false;
        }
        for (const PositionTest &test : c.positions) {
            if (!nth(test.a, test.b, position(test.kind, e)))
                return false;
        }
        for (const Compound &negation : c.negations) {
            if (compound(negation, e))
                return false;
        }
        return true;
    }

    // Matches compounds 0 to i with e standing for compound i, working from right to left;
    // combinators[i - 1] joins compound i - 1 to compound i. For "div > p + span" the call starts
    // at i = 2 on the span, goes to the sibling just before it for p, then to that one's parent
    // for div.
    bool complex(const Complex &cx, std::size_t i, const html::Element &e) const
    {
        if (!compound(cx.compounds[i], e))
            return false;
        if (i == 0)
            return true;
        switch (cx.combinators[i - 1]) {
        case Combinator::Descendant:
            // Each ancestor has to be tried, not just the nearest that fits. For "#main > .a b" on
            // the page above, the nearest .a around the <b> is a span inside a <p>, which fails
            // the child step; the outer div of class a, further up, succeeds.
            for (html::Element a = e.parent(); a; a = a.parent()) {
                if (complex(cx, i - 1, a))
                    return true;
            }
            return false;
        case Combinator::Child:
            return e.parent() && complex(cx, i - 1, e.parent());
        case Combinator::NextSibling: {
            const QList<html::Element> siblings = siblingsOf(e);
            const qsizetype at = siblings.indexOf(e);
            // Index 0 means there is no earlier sibling, so a first child fails here.
            return at > 0 && complex(cx, i - 1, siblings[at - 1]);
        }
        case Combinator::LaterSibling: {
            const QList<html::Element> siblings = siblingsOf(e);
            for (qsizetype k = siblings.indexOf(e) - 1; k >= 0; --k) {
                if (complex(cx, i - 1, siblings[k]))
                    return true;
            }
            return false;
        }
        }
        return false;
    }

    html::Element root;

private:
    // The root has no parent, so it is its own single sibling and counts as first, last and only
    // child.
    QList<html::Element> siblingsOf(const html::Element &e) const
    {
        return e.parent() ? e.parent().children() : QList<html::Element> { root };
    }

    // Gives the position counted from 1, as e itself is included. The first of the three
    // breadcrumb items is at 1 from the start and at 3 from the end; the type kinds count just the
    // siblings with the same tag name.
    std::int64_t position(PositionKind kind, const html::Element &e) const
    {
        const QList<html::Element> siblings = siblingsOf(e);
        std::int64_t pos = 0;
        const qsizetype at = siblings.indexOf(e);
        const bool fromEnd = kind == PositionKind::LastChild || kind == PositionKind::LastOfType;
        const bool ofType = kind == PositionKind::OfType || kind == PositionKind::LastOfType;
        for (qsizetype k = 0; k < siblings.size(); ++k) {
            if ((fromEnd ? k >= at : k <= at) && (!ofType || siblings[k].tagName() == e.tagName()))
                ++pos;
        }
        return pos;
    }

    // Asks whether p = a*n + b for some n of 0 or more. With 2n+1, p = 3 gives n = 1 and matches,
    // while p = 2 leaves a remainder. With -n+2, p = 3 gives n = -1 and fails. A zero a is handled
    // first, since it would divide by zero.
    static bool nth(std::int64_t a, std::int64_t b, std::int64_t p)
    {
        return a == 0 ? p == b : (p - b) % a == 0 && (p - b) / a >= 0;
    }

    static bool attribute(const AttrTest &test, const html::Element &e)
    {
        const auto value = e.attr(str(test.name));
        // A missing attribute fails every operator, while one that is present but empty still
        // passes Exists.
        if (!value)
            return false;
        const QString wanted = str(test.value);
        switch (test.op) {
        case AttrOp::Exists:
            return true;
        case AttrOp::Equals:
            return *value == wanted;
        case AttrOp::Includes:
            // The wanted value must be exactly one word: [title~="a b"] matches nothing, though
            // the page has that very title.
            return !wanted.isEmpty() && words(wanted).size() == 1 && words(wanted).first() == wanted
                && words(*value).contains(wanted);
        // [lang|=en] accepts "en" and "en-GB" but not "eng".
        case AttrOp::DashMatch:
            return *value == wanted || value->startsWith(wanted + u'-');
        case AttrOp::Prefix:
            // Every string starts with, ends with and contains the empty string, so without the
            // emptiness test here and in the next two cases an empty value would match each
            // element that has the attribute.
            return !wanted.isEmpty() && value->startsWith(wanted);
        case AttrOp::Suffix:
            return !wanted.isEmpty() && value->endsWith(wanted);
        case AttrOp::Substring:
            return !wanted.isEmpty() && value->contains(wanted);
        }
        return false;
    }
};

// Lists an element before its children, which is document order. The comparison with the engine's
// result depends on that order.
void collect(const html::Element &e, QList<html::Element> &out)
{
    out << e;
    for (const html::Element &c : e.children())
        collect(c, out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The page is parsed once and shared by all inputs, which works because nothing below changes
    // the tree.
    static const auto document = html::Document::parse(QString::fromLatin1(page));
    static QList<html::Element> everything = [] {
        QList<html::Element> out;
        collect(document->root(), out);
        return out;
    }();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    std::optional<html::Selector> selector;
    try {
        selector = html::Selector::compile(text);
    } catch (const html::SelectorError &) {
        if (html::Selector::tryCompile(text))
            std::abort(); // compile and tryCompile disagree
        return 0;
    }

    const QList<html::Element> all = document->all(*selector);
    const html::Element first = document->first(*selector);
    if (all.isEmpty() != first.isNull() || (!all.isEmpty() && !(all.first() == first)))
        std::abort();

    const std::vector<Complex> &list = html::detail::dataOf(*selector).list;
    std::size_t longest = 0;
    for (const Complex &cx : list)
        longest = std::max(longest, cx.compounds.size());
    // Backtracking costs more with each further compound, so longer selectors skip the reference
    // and get just the other checks.
    if (longest <= 6) {
        Reference reference;
        reference.root = document->root();
        QList<html::Element> expected;
        for (const html::Element &e : everything) {
            for (const Complex &cx : list) {
                if (reference.complex(cx, cx.compounds.size() - 1, e)) {
                    expected << e;
                    // An element that fits several selectors of a comma list is expected once.
                    break;
                }
            }
        }
        if (expected != all)
            std::abort(); // the engine disagrees with the reference
    }

    const html::Element main = document->first(html::Selector::compile(u"#main"));
    const QList<html::Element> scoped = main.all(*selector);
    QList<html::Element> inside;
    // A scoped query should give the whole-document matches that lie below #main, in the same
    // order. The walk starts at the parent, so #main itself is left out, while ancestors outside
    // it may still help a match: "body h1" finds the heading.
    for (const html::Element &e : all) {
        for (html::Element a = e.parent(); a; a = a.parent()) {
            if (a == main) {
                inside << e;
                break;
            }
        }
    }
    if (scoped != inside)
        std::abort();
    return 0;
}
