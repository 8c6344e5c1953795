/*
 * Answers the small questions rule-based readers ask of a page: what an element says, where it
 * sits and whether an address can be a picture. Text and attributes come back as optionals that
 * are absent rather than empty, so a reader can move straight to its next source. Making a fixed
 * selector also adds a row to a process-wide list, which one mutex guards for appending and for
 * copying.
 */
#include "extraction/ElementChecks.h"

#include <mutex>

namespace extraction {

namespace {

// JavaScript's \s: Unicode spaces, line breaks and the byte-order mark.
bool isWhitespace(QChar c)
{
    return c.isSpace() || c.unicode() == 0xFEFF;
}

// A function-local static is built on first use, so a FixedSelector that is itself a static
// elsewhere can register without depending on initialisation order.
std::mutex &catalogueMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<FixedSelector::Made> &madeSelectors()
{
    static std::vector<FixedSelector::Made> made;
    return made;
}

} // namespace

FixedSelector::FixedSelector(const QString &selectorText)
    : text(selectorText)
    , compiled(html::Selector::tryCompile(selectorText))
{
    // Taken after the member initialisers, so selectors compile outside the lock and only the
    // append is serialised.
    const std::lock_guard lock(catalogueMutex());
    madeSelectors().push_back({ text, compiled.has_value() });
}

std::vector<FixedSelector::Made> FixedSelector::catalogue()
{
    // The caller gets a copy made under the lock; a reference would be read while other threads
    // append.
    const std::lock_guard lock(catalogueMutex());
    return madeSelectors();
}

std::vector<FixedSelector> compileSelectors(const QStringList &texts)
{
    std::vector<FixedSelector> selectors;
    selectors.reserve(texts.size());
    for (const QString &text : texts)
        selectors.emplace_back(text);
    return selectors;
}

bool isInOtherProducts(const html::Element &element, const html::Element &scope)
{
    static const QStringView markers[]
        = { u"related",  u"recommend",   u"similar",    u"upsell",
            u"up-sell",  u"crosssell",   u"cross-sell", u"product-tile",
            u"recently", u"also-bought", u"alsobought", u"carousel" };
    // Deeper than this is no layout a shop writes by hand.
    constexpr int maxDepth = 64;
    int depth = 0;
    // Starts at the parent, so the element's own class does not count. Markers match as
    // substrings: "shop-related-items" contains "related".
    for (html::Element node = element.parent(); node && node != scope && depth < maxDepth;
         node = node.parent(), ++depth) {
        const std::optional<QString> classes = node.attr(u"class");
        if (!classes)
            continue;
        for (const QStringView marker : markers) {
            if (classes->contains(marker, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

QString collapseWhitespace(QStringView text)
{
    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (isWhitespace(c)) {
            // Whitespace is only noted here and written before the next visible character, so a
            // trailing run leaves nothing. While the result is empty nothing is noted, which drops
            // a leading run.
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace) {
            result.append(QLatin1Char(' '));
            pendingSpace = false;
        }
        result.append(c);
    }
    return result;
}

std::optional<QString> elementText(const html::Element &element)
{
    if (element.isNull())
        return std::nullopt;
    QString text = collapseWhitespace(element.readableText());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> elementAttr(const html::Element &element, QStringView attribute)
{
    if (element.isNull())
        return std::nullopt;
    std::optional<QString> value = element.attr(attribute);
    if (!value)
        return std::nullopt;
    QString trimmed = value->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool isValidImageUrl(QStringView address)
{
    if (address.isEmpty())
        return false;
    if (address.startsWith(u"data:"))
        return address.startsWith(u"data:image/") && address.size() >= 2000;
    // Also turns away a bare "/", which the root-relative test below would accept.
    if (address.size() < 4)
        return false;
    if (address.startsWith(u"http") || address.startsWith(u"/"))
        return true;
    static const QStringView extensions[]
        = { u".jpg", u".jpeg", u".png", u".webp", u".gif", u".avif", u".svg" };
    for (const QStringView extension : extensions) {
        if (address.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace extraction
