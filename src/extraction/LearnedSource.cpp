/*
 * Finds where on a page a chosen value stands, describes that place as a path, and reads the path
 * again on other pages. locateValue tries JSON-LD first, then meta tags, then the elements of the
 * body; readLearnedSource follows a source to its text, and applyLearnedSources writes such texts
 * over a product's fields. A structured path is a type name followed by escaped member names and
 * list positions; an element path is a CSS selector, with an attribute name when the text is not
 * the value. Code that writes a path and code that reads it must change together, because toJson
 * stores the path as text.
 */
#include "extraction/LearnedSource.h"

#include "common/BoundedJson.h"
#include "extraction/ElementChecks.h"
#include "extraction/PriceText.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/html/Html.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <functional>

namespace extraction {

using Json = nlohmann::ordered_json;

namespace {

// Structured data deeper than this is no product markup, and a CSS path
// longer than this many steps is no template a shop keeps.
constexpr int maxDepth = 16;
constexpr int maxSteps = 16;
// A price stands alone in its element: a longer text is a sentence with a
// number in it.
constexpr qsizetype maxPriceTextLength = 64;
// A page's elements compared with a chosen value: beyond this the page is
// not a product page a user chose from.
constexpr qsizetype maxElementsSearched = 200000;

// These words go into the stored record and are compared literally in LearnedSource::fromJson, so
// both places have to agree.
const char *kindName(LearnedSource::Kind kind)
{
    return kind == LearnedSource::Kind::StructuredData ? "structured" : "element";
}

// Lookup that tolerates any value: null for a non-object or a missing key. The pointer leads into
// `object` and lasts only as long as it does.
const Json *member(const Json &object, const std::string &key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Makes a member name fit between the slashes of a path. The tilde goes first: "a/b" becomes
// "a~1b", whereas escaping the slash first would have its new tilde escaped again, giving "a~01b".
QString escapeSegment(QString segment)
{
    return segment.replace(u'~', QStringLiteral("~0")).replace(u'/', QStringLiteral("~1"));
}

// Undoes escapeSegment in the opposite order. The name "a~1" is stored as "a~01"; replacing "~0"
// first would turn that into "a~1" and then wrongly into "a/".
QString unescapeSegment(QString segment)
{
    return segment.replace(QStringLiteral("~1"), QStringLiteral("/"))
        .replace(QStringLiteral("~0"), QStringLiteral("~"));
}

// JSON-LD allows one type or a list of them, and both become a list here. An empty result marks an
// object as untyped, which collectRoots uses to leave it out of the roots.
QStringList typesOf(const Json &object)
{
    QStringList types;
    const Json *type = member(object, "@type");
    if (!type)
        return types;
    if (type->is_string())
        types.append(QString::fromStdString(type->get<std::string>()));
    else if (type->is_array()) {
        for (const Json &entry : *type) {
            if (entry.is_string())
                types.append(QString::fromStdString(entry.get<std::string>()));
        }
    }
    return types;
}

// The outermost typed objects of a JSON-LD value, in page order: the value
// itself, the members of its @graph, the entries of a list.
void collectRoots(const Json &value, int depth, QList<const Json *> &roots)
{
    if (depth > maxDepth)
        return;
    if (value.is_array()) {
        for (const Json &entry : value)
            collectRoots(entry, depth + 1, roots);
        return;
    }
    if (!value.is_object())
        return;
    // A typed object is added and its @graph is still looked into, so a wrapper and the objects it
    // carries can all be roots. The pointers refer into the parsed value, which has to outlive the
    // list.
    if (!typesOf(value).isEmpty())
        roots.append(&value);
    if (const Json *graph = member(value, "@graph"))
        collectRoots(*graph, depth + 1, roots);
}

// The page's JSON-LD values, parsed once per call.
std::vector<Json> jsonLdValues(QStringView pageText)
{
    // A block that does not parse is left out, so one broken script does not hide the others.
    std::vector<Json> values;
    for (const QStringView block : jsonLdBlocks(pageText)) {
        Json value = BoundedJson::parse(block.trimmed().toUtf8());
        if (!value.is_discarded())
            values.push_back(std::move(value));
    }
    return values;
}

// Besides plain strings and numbers it accepts an object by its name. A path learned where brand
// was a plain text so still reads a page that writes {"name": "Acme"} there. Booleans, lists and
// null have no text.
std::optional<QString> leafText(const Json &value)
{
    if (value.is_string() || value.is_number())
        return jsonLdString(&value);
    if (value.is_object())
        return jsonLdString(member(value, "name"));
    return std::nullopt;
}

// Levels case and runs of whitespace for comparing only; the texts that are read from a page do
// not pass through it.
QString comparable(const QString &text)
{
    return text.simplified().toCaseFolded();
}

// Whether `candidate`, found on the page, is the chosen `value` of `field`.
bool sameValue(const QString &field, const QString &candidate, const QString &value)
{
    if (field == QLatin1String("price")) {
        // A price text holds at most a currency's code or sign besides its
        // digits: "24 reviews" or "Save 24" is no price.
        const auto letters = std::count_if(candidate.cbegin(), candidate.cend(),
                                           [](QChar c) { return c.isLetter(); });
        if (candidate.size() > maxPriceTextLength || letters > 4)
            return false;
        const std::optional<double> wanted = parseNumericPrice(value);
        // Prices are compared as numbers, so the currency sign and the way the amount is written
        // may differ. The test of `wanted` matters: two empty optionals compare equal, and without
        // it any text with no number would match a value with no number.
        return wanted && parseNumericPrice(candidate) == wanted;
    }
    return !candidate.isEmpty() && comparable(candidate) == comparable(value);
}

// Follows a path such as "Product/offers/0/price": the first segment picks roots by type, and each
// later one is a member name in an object or a zero-based position in a list. Every root of that
// type is tried in turn, and the first one where the whole path leads to a text answers.
std::optional<QString> readStructured(QStringView pageText, const QString &path)
{
    QStringList segments = path.split(u'/');
    // A type alone names no value; at least one step below the root is needed.
    if (segments.size() < 2)
        return std::nullopt;
    // Unescaping has to follow the split, or a slash inside a member name would be taken for a
    // separator.
    for (QString &segment : segments)
        segment = unescapeSegment(segment);
    const std::vector<Json> values = jsonLdValues(pageText);
    for (const Json &value : values) {
        QList<const Json *> roots;
        collectRoots(value, 0, roots);
        for (const Json *root : std::as_const(roots)) {
            if (!typesOf(*root).contains(segments.first()))
                continue;
            const Json *at = root;
            for (qsizetype i = 1; at && i < segments.size(); ++i) {
                if (at->is_array()) {
                    bool number = false;
                    // In a list only a valid position goes on. A member name, or an index past the
                    // end, sets `at` to null, which ends the walk and moves on to the next root.
                    const qsizetype index = segments[i].toLongLong(&number);
                    at = number && index >= 0 && size_t(index) < at->size() ? &(*at)[size_t(index)]
                                                                            : nullptr;
                } else {
                    at = member(*at, segments[i].toStdString());
                }
            }
            if (at) {
                if (std::optional<QString> text = leafText(*at))
                    return text;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> readElement(const html::Document &document, const QString &path,
                                   const QString &attribute)
{
    // Compiled at each call, since the path comes from data. A selector that does not compile
    // reads as absent, just like one that finds nothing.
    const std::optional<html::Selector> selector = html::Selector::tryCompile(path);
    if (!selector)
        return std::nullopt;
    const html::Element element = document.first(*selector);
    if (!element)
        return std::nullopt;
    return attribute.isEmpty() ? elementText(element) : elementAttr(element, attribute);
}

// The path of the first leaf under a typed root that holds `value`.
std::optional<QString> locateStructured(QStringView pageText, const QString &field,
                                        const QString &value)
{
    const std::vector<Json> values = jsonLdValues(pageText);
    std::optional<QString> found;
    // Depth-first walk in the page's order that stops at the first match; `found` is shared by all
    // levels, so each returns once it is set. Objects and lists are entered whatever their key,
    // which is how a price below "offers" is reached. Keys starting with "@" are skipped, as they
    // hold the markup's own terms.
    std::function<void(const Json &, const QString &, int)> search = [&](const Json &at,
                                                                         const QString &path,
                                                                         int depth) {
        if (found || depth > maxDepth)
            return;
        if (at.is_object()) {
            for (const auto &[key, member] : at.items()) {
                if (key.starts_with('@'))
                    continue;
                // A price is under a price member ("price", "lowPrice"),
                // never a count or a rating that happens to match.
                if (field == QLatin1String("price") && !member.is_structured()
                    && QString::fromStdString(key).indexOf(u"price", 0, Qt::CaseInsensitive) < 0)
                    continue;
                search(member, path + u'/' + escapeSegment(QString::fromStdString(key)), depth + 1);
                if (found)
                    return;
            }
            return;
        }
        if (at.is_array()) {
            // The position becomes a segment of its own, so the second offer's price gets the path
            // "Product/offers/1/price", which readStructured turns back into an index.
            for (size_t i = 0; i < at.size() && !found; ++i)
                search(at[i], path + u'/' + QString::number(i), depth + 1);
            return;
        }
        if (const std::optional<QString> text = leafText(at);
            text && sameValue(field, *text, value))
            found = path;
    };
    for (const Json &page : values) {
        QList<const Json *> roots;
        collectRoots(page, 0, roots);
        // collectRoots adds only objects with at least one type, so first() below has an element
        // to return. When an object has several types its first one starts the path, while the
        // reader accepts a root that has it anywhere among its types.
        for (const Json *root : std::as_const(roots)) {
            // A root inside another root's @graph is searched on its own.
            search(*root, escapeSegment(typesOf(*root).first()), 0);
            if (found)
                return found;
        }
    }
    return std::nullopt;
}

// Class names and ids a shop's template gives every page alike: no digits
// (those are the product's or the build's), nothing a selector must escape.
bool isStableName(QStringView name)
{
    // At most 40 characters, starting with a letter or underscore. "price-box" passes; "item-4821"
    // does not, because a digit is not in the set.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z_-]{0,39}$"));
    return pattern.match(name).hasMatch();
}

// The value is put between double quotes in an attribute selector without escaping, so a quote,
// backslash or line break would end or change the selector.
bool isPlainValue(QStringView value)
{
    return !value.isEmpty() && value.size() <= 100 && !value.contains(u'"')
        && !value.contains(u'\\') && !value.contains(u'\n');
}

// Gives the tag with up to three stable classes, such as "span.price.current". Names that are not
// stable are passed over without using up one of the three.
QString stepOf(const html::Element &element)
{
    QString step = element.tagName();
    int classes = 0;
    for (const QString &name :
         element.attr(u"class").value_or(QString()).split(u' ', Qt::SkipEmptyParts)) {
        if (classes == 3)
            break;
        if (isStableName(name)) {
            step += u'.' + name;
            ++classes;
        }
    }
    return step;
}

// Counts from 1 among siblings of the same tag, as :nth-of-type does. For the children p, span,
// span the second span is 2, not 3.
int positionOfType(const html::Element &element)
{
    int position = 0;
    const QString tag = element.tagName();
    for (const html::Element &sibling : element.parent().children()) {
        if (sibling.tagName() == tag)
            ++position;
        if (sibling == element)
            return position;
    }
    return 1;
}

// A selector our engine evaluates that finds `element` first on this page:
// the tag and stable classes of it and its ancestors up to one with a stable
// id, the positions among siblings added from the element up where the
// names alone find another element first.
std::optional<QString> cssPathOf(const html::Document &document, const html::Element &element)
{
    // chain and steps grow together, so steps[i] always describes chain[i]; the loop that adds
    // positions relies on this.
    QList<html::Element> chain;
    QStringList steps;
    for (html::Element at = element; at && at.tagName() != QLatin1String("html");
         at = at.parent()) {
        if (steps.size() == maxSteps)
            break;
        chain.prepend(at);
        const std::optional<QString> id = at.attr(u"id");
        // The path can start at this id, as the ids of a document are meant to be unique;
        // ancestors above it would only tie the path more closely to the layout.
        if (id && isStableName(*id)) {
            steps.prepend(at.tagName() + u'#' + *id);
            break;
        }
        steps.prepend(stepOf(at));
    }
    const auto findsIt = [&](const QStringList &candidate) -> std::optional<QString> {
        // The child combinator ties each step to its direct parent. The walk stops below html or
        // after maxSteps, so the first step may match anywhere in the document.
        const QString path = candidate.join(QStringLiteral(" > "));
        const std::optional<html::Selector> selector = html::Selector::tryCompile(path);
        if (selector && document.first(*selector) == element)
            return path;
        return std::nullopt;
    };
    // The shortest form comes first: without positions the path still holds on a page where a
    // sibling was added or removed.
    if (std::optional<QString> path = findsIt(steps))
        return path;
    // Positions are added one step at a time and kept, beginning with the element itself, and the
    // path is tested after each. "ul.sizes > li" may so become "ul.sizes > li:nth-of-type(2)"
    // while its parent stays free of a position. The step with an id is left as it is.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        if (steps[i].contains(u'#'))
            continue;
        steps[i] += QStringLiteral(":nth-of-type(%1)").arg(positionOfType(chain[i]));
        if (std::optional<QString> path = findsIt(steps))
            return path;
    }
    return std::nullopt;
}

// Strict: an element is not its own ancestor. `element` is passed by value because the loop moves
// it upwards.
bool isAncestorOf(const html::Element &ancestor, html::Element element)
{
    for (element = element.parent(); element; element = element.parent()) {
        if (element == ancestor)
            return true;
    }
    return false;
}

std::optional<LearnedSource> locateMeta(const html::Document &document, const QString &field,
                                        const QString &value)
{
    // Compiled once and shared by later calls. Tags without a content attribute have nothing to
    // compare.
    static const std::optional<html::Selector> metas = html::Selector::tryCompile(u"meta[content]");
    if (!metas)
        return std::nullopt;
    for (const html::Element &meta : document.all(*metas)) {
        const std::optional<QString> content = elementAttr(meta, u"content");
        if (!content || !sameValue(field, *content, value))
            continue;
        // The tag is identified by the first of these attributes it has in usable form, giving a
        // path like meta[property="og:title"]. With none of them there is no way to address it,
        // and the search goes on to the next tag.
        for (const QStringView key : { u"property", u"name", u"itemprop" }) {
            const std::optional<QString> name = meta.attr(key);
            if (!name || !isPlainValue(*name))
                continue;
            LearnedSource source;
            source.kind = LearnedSource::Kind::Element;
            source.path = QStringLiteral("meta[%1=\"%2\"]").arg(key, *name);
            source.attribute = QStringLiteral("content");
            return source;
        }
    }
    return std::nullopt;
}

std::optional<LearnedSource> locateElement(const html::Document &document, const QString &field,
                                           const QString &value)
{
    static const std::optional<html::Selector> all = html::Selector::tryCompile(u"body *");
    if (!all)
        return std::nullopt;
    html::Element best;
    bool fromContent = false;
    qsizetype searched = 0;
    // An element's text includes that of its children, so for <p><b>£450</b></p> the p matches
    // first and the b, as its descendant, then replaces it. Going deeper this way leaves the
    // tightest element around the value.
    for (const html::Element &element : document.all(*all)) {
        if (++searched > maxElementsSearched)
            break;
        const QString tag = element.tagName();
        if (tag == QLatin1String("script") || tag == QLatin1String("style")
            || tag == QLatin1String("noscript") || tag == QLatin1String("template"))
            continue;
        // A value stated for machines beside the one shown (itemprop="price"
        // content="450") reads the same on every page.
        if (const std::optional<QString> content = elementAttr(element, u"content");
            content && tag != QLatin1String("meta") && sameValue(field, *content, value)) {
            if (!best || isAncestorOf(best, element)) {
                best = element;
                fromContent = true;
            }
            // Unlike a shown text, a stated value outside `best` does not end the search; it is
            // passed over, and deeper matches inside `best` can still follow.
            continue;
        }
        const std::optional<QString> text = elementText(element);
        if (!text || !sameValue(field, *text, value))
            continue;
        if (!best || isAncestorOf(best, element)) {
            best = element;
            fromContent = false;
        } else {
            break; // the first place on the page that shows it, at its deepest
        }
    }
    if (!best)
        return std::nullopt;
    const std::optional<QString> path = cssPathOf(document, best);
    if (!path)
        return std::nullopt;
    LearnedSource source;
    source.kind = LearnedSource::Kind::Element;
    source.path = *path;
    // Without an attribute the reader takes the element's text, so a value found in content has to
    // be marked as such.
    if (fromContent)
        source.attribute = QStringLiteral("content");
    return source;
}

// Has to know each name in learnableFields(). A field added only there would be listed in
// learnedFields although no member of the product was set.
void setField(ExtractedProduct &product, const QString &field, const QString &value)
{
    if (field == QLatin1String("name"))
        product.name = value;
    else if (field == QLatin1String("price"))
        product.price = value;
    else if (field == QLatin1String("sku"))
        product.sku = value;
    else if (field == QLatin1String("brand"))
        product.brand = value;
}

} // namespace

Json LearnedSource::toJson() const
{
    // nlohmann turns a braced list into an object when every entry is a pair that starts with a
    // string, so these rows become members in this order.
    return Json { { "host", host.toStdString() },
                  { "field", field.toStdString() },
                  { "kind", kindName(kind) },
                  { "path", path.toStdString() },
                  { "attribute", attribute.toStdString() } };
}

std::optional<LearnedSource> LearnedSource::fromJson(const Json &json)
{
    const auto text = [&json](const char *key) -> std::optional<QString> {
        const Json *value = member(json, key);
        if (!value || !value->is_string())
            return std::nullopt;
        return QString::fromStdString(value->get<std::string>());
    };
    const std::optional<QString> host = text("host");
    const std::optional<QString> field = text("field");
    const std::optional<QString> kind = text("kind");
    const std::optional<QString> path = text("path");
    // All but the attribute are required, and the field has to be one setField can write. An
    // unknown kind is refused below too, so a source that comes back has a kind the reader can
    // follow.
    if (!host || !field || !kind || !path || path->isEmpty() || !learnableFields().contains(*field))
        return std::nullopt;
    LearnedSource source;
    if (*kind == QLatin1String("structured"))
        source.kind = Kind::StructuredData;
    else if (*kind == QLatin1String("element"))
        source.kind = Kind::Element;
    else
        return std::nullopt;
    source.host = *host;
    source.field = *field;
    source.path = *path;
    // A missing attribute means the same as an empty one: the element's text is the value.
    source.attribute = text("attribute").value_or(QString());
    return source;
}

const QStringList &learnableFields()
{
    static const QStringList fields { QStringLiteral("name"), QStringLiteral("price"),
                                      QStringLiteral("sku"), QStringLiteral("brand") };
    return fields;
}

QString learnedHost(const QString &pageUrl)
{
    QString host = QUrl(pageUrl.trimmed()).host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host = host.mid(4);
    return host;
}

std::optional<QString> readLearnedSource(const html::Document &document, QStringView pageText,
                                         const LearnedSource &source)
{
    // A failure while reading counts as a value that is not there, so one source that cannot be
    // read does not stop the others.
    try {
        if (source.kind == LearnedSource::Kind::StructuredData)
            return readStructured(pageText, source.path);
        return readElement(document, source.path, source.attribute);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<LearnedSource> locateValue(const html::Document &document, QStringView pageText,
                                         const QString &pageUrl, const QString &field,
                                         const QString &value)
{
    if (!learnableFields().contains(field) || value.trimmed().isEmpty())
        return std::nullopt;
    try {
        std::optional<LearnedSource> source;
        // Structured data goes first because its path does not depend on the layout; each later
        // place is searched only when the one before gave nothing.
        if (const std::optional<QString> path = locateStructured(pageText, field, value)) {
            source = LearnedSource();
            source->kind = LearnedSource::Kind::StructuredData;
            source->path = *path;
        }
        if (!source)
            source = locateMeta(document, field, value);
        if (!source)
            source = locateElement(document, field, value);
        if (!source)
            return std::nullopt;
        // The locate helpers fill in only kind, path and attribute; host and field are added here
        // for whichever of them found the value.
        source->host = learnedHost(pageUrl);
        source->field = field;
        return source;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void applyLearnedSources(ExtractedProduct &product, const html::Document &document,
                         QStringView pageText, const QList<LearnedSource> &sources)
{
    // source.host is not compared with the page, so the list has to be the one for this shop
    // already. Within a field the order of the list decides: the first source that gives a
    // non-blank text wins.
    for (const QString &field : learnableFields()) {
        for (const LearnedSource &source : sources) {
            if (source.field != field)
                continue;
            const std::optional<QString> value = readLearnedSource(document, pageText, source);
            if (!value || value->trimmed().isEmpty())
                continue;
            // Replaces what the usual readers found. When no source of a field gives a text, the
            // product keeps its earlier value and the field is not marked as learned.
            setField(product, field, value->trimmed());
            if (!product.learnedFields.contains(field))
                product.learnedFields.append(field);
            break;
        }
    }
}

} // namespace extraction
