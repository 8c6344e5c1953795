/*
 * Finds the variants of a product (its sizes, colours and the like) in a parsed page and adds them
 * to the product. Four readers are tried in turn: JSON-LD, the product objects of Shopify scripts,
 * the variations form of WooCommerce, and microdata. Each gives a raw list that normalized()
 * orders, rids of duplicates and rejects when fewer than two variants remain; the first list that
 * survives is the page's answer. attachVariants() then removes from the variants what merely
 * repeats the product, so an absent price, code or picture there can mean "as the product". No
 * state outlives a call except selectors and tables built once.
 */
#include "extraction/VariantReaders.h"

#include "common/BoundedJson.h"
#include "extraction/ElementChecks.h"
#include "extraction/PageDecoder.h"
#include "extraction/PriceText.h"
#include "extraction/ProductMerge.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/html/Html.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <exception>
#include <string_view>

namespace extraction {

using Json = nlohmann::ordered_json;

namespace {

// The schema.org properties a product commonly varies by, with the names a
// shop's attribute editor shows for them.
struct KnownProperty
{
    // Serves both as the JSON member name and as the itemprop value in microdata, so it must match
    // the markup's spelling and case.
    const char *key;
    // Two keys may share a label: "color" and "colour" both give "Colour", which puts shops of
    // either spelling under one attribute.
    const char *label;
};
// The order counts: where no variesBy names the properties, options are collected in this order,
// and normalized() lists attributes as they first appear.
constexpr KnownProperty knownProperties[] = {
    { "size", "Size" },         { "color", "Colour" },    { "colour", "Colour" },
    { "material", "Material" }, { "pattern", "Pattern" }, { "suggestedGender", "Gender" },
    { "suggestedAge", "Age" },
};

// Structured data deeper than this is no product markup.
constexpr int maxSearchDepth = 16;

// Gives null both for an absent member and for a value that is no object, so callers can ask
// without checking the type first. The pointer leads into `object` and is valid only as long as
// that value lives.
const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Input that does not parse gives no exception to handle here: callers test is_discarded() or the
// expected type before they read the value.
Json parseBounded(QStringView text)
{
    return BoundedJson::parse(text.toUtf8());
}

bool hasType(const Json &object, std::string_view wanted)
{
    // "@type" may be one text or a list of them; one match in the list is enough. The comparison
    // is exact after the last slash, so "ProductGroup" does not pass for "Product".
    const Json *type = member(object, "@type");
    if (!type)
        return false;
    const auto is = [wanted](const Json &entry) {
        if (!entry.is_string())
            return false;
        // The view points into the string held by `entry`, so nothing is copied; the is_string()
        // test above has to come first because get_ref throws on another type.
        std::string_view name = entry.get_ref<const std::string &>();
        if (const auto slash = name.rfind('/'); slash != std::string_view::npos)
            name.remove_prefix(slash + 1); // "https://schema.org/Product"
        return name == wanted;
    };
    if (type->is_array()) {
        for (const Json &entry : *type) {
            if (is(entry))
                return true;
        }
        return false;
    }
    return is(*type);
}

// "https://schema.org/size" and "size" name the same property.
QString propertyKey(const QString &term)
{
    // A term that ends in a slash gives an empty key, which variedProperties() leaves out.
    const qsizetype slash = term.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? term.trimmed() : term.mid(slash + 1).trimmed();
}

// The name a person reads for a property: the known ones by their usual
// name, others from their camel case ("shoeWidth" gives "Shoe width").
QString attributeLabel(const QString &key)
{
    // The table goes first because the camel case rule would turn "suggestedGender" into
    // "Suggested gender" instead of "Gender".
    for (const KnownProperty &property : knownProperties) {
        if (key == QLatin1String(property.key))
            return QString::fromLatin1(property.label);
    }
    QString label;
    for (const QChar c : key) {
        if (c.isUpper() && !label.isEmpty())
            label += QLatin1Char(' ');
        label += label.isEmpty() ? c.toUpper() : c.toLower();
    }
    return label;
}

// An option's value as text: itself, a number's digits, the name or value
// of an object ("SizeSpecification"), the first of a list.
std::optional<QString> optionText(const Json *value)
{
    // Null is accepted so that the result of member() can be passed on unchecked.
    if (!value)
        return std::nullopt;
    // Just the first entry counts: ["M", "L"] gives "M". An empty list has no front to read and
    // gives nothing.
    if (value->is_array())
        return value->empty() ? std::nullopt : optionText(&value->front());
    if (value->is_object()) {
        // A name wins over a value: {"name": "M", "value": "38"} gives "M".
        if (auto name = jsonLdString(member(*value, "name")))
            return name;
        return jsonLdString(member(*value, "value"));
    }
    // Booleans and null fall through and give no option.
    if (value->is_string() || value->is_number())
        return jsonLdString(value);
    return std::nullopt;
}

// Whether at least two variants have an option: a shop's analytics
// object lists variants without their options, and one variant is a
// product sold as one item.
bool listsOptions(const QList<ExtractedVariant> &variants)
{
    // Counts the variants that have options, not the length of the list: five variants of which
    // one has a size do not pass. The readers that call this then go on to the next script instead
    // of stopping at a useless one.
    return std::count_if(variants.cbegin(), variants.cend(),
                         [](const ExtractedVariant &variant) { return !variant.options.isEmpty(); })
        >= 2;
}

std::optional<QString> barcodeOf(const Json &item)
{
    // The order is the precedence: the first key with a usable value wins, so an item with both
    // "gtin13" and "ean" gives its "gtin13".
    for (const char *key : { "gtin13", "gtin", "gtin12", "gtin14", "gtin8", "ean" }) {
        if (auto code = jsonLdString(member(item, key)))
            return code;
    }
    return std::nullopt;
}

std::optional<QString> firstImage(const Json &item)
{
    // The address is taken as the markup has it; attachVariants() resolves it against the page
    // later.
    const QStringList images = extractJsonLdImages(member(item, "image"));
    if (images.isEmpty())
        return std::nullopt;
    return images.first();
}

// The properties a group's variants differ by: its variesBy terms, else the
// known properties its first variant has.
QStringList variedProperties(const Json &group, const Json &firstVariant)
{
    QStringList keys;
    if (const Json *varies = member(group, "variesBy")) {
        const auto add = [&keys](const Json &term) {
            std::optional<QString> text
                = term.is_object() ? jsonLdString(member(term, "@id")) : jsonLdString(&term);
            if (text && !propertyKey(*text).isEmpty())
                keys.append(propertyKey(*text));
        };
        if (varies->is_array()) {
            for (const Json &term : *varies)
                add(term);
        } else {
            add(*varies);
        }
    }
    // Also reached when variesBy is there but holds no usable term. Just the first variant is
    // consulted, and its keys then serve for the whole group.
    if (keys.isEmpty()) {
        for (const KnownProperty &property : knownProperties) {
            if (member(firstVariant, property.key))
                keys.append(QString::fromLatin1(property.key));
        }
    }
    return keys;
}

ExtractedVariant variantOfItem(const Json &item, const QStringList &keys)
{
    ExtractedVariant variant;
    // A key the item lacks adds no option. An item left without options is still returned, and
    // normalized() drops it.
    for (const QString &key : keys) {
        // Keeps the bytes alive that c_str() hands to member() below.
        const std::string name = key.toStdString();
        if (auto value = optionText(member(item, name.c_str())))
            variant.options.append({ attributeLabel(key), *value });
    }
    variant.price = extractJsonLdPrice(item);
    variant.sku = jsonLdString(member(item, "sku"));
    variant.barcode = barcodeOf(item);
    variant.imageUrl = firstImage(item);
    return variant;
}

QList<ExtractedVariant> groupVariants(const Json &group)
{
    QList<ExtractedVariant> variants;
    const Json *items = member(group, "hasVariant");
    if (!items || !items->is_array())
        return variants;
    // The list may hold entries that are no objects, such as plain addresses; the first real
    // object is needed to find the properties.
    const Json *first = nullptr;
    for (const Json &item : *items) {
        if (item.is_object()) {
            first = &item;
            break;
        }
    }
    if (!first)
        return variants;
    const QStringList keys = variedProperties(group, *first);
    for (const Json &item : *items) {
        // Caps the work and the size of the result on pages with huge lists; the variants beyond
        // the limit are left out.
        if (variants.size() == maxPageVariants)
            break;
        if (item.is_object())
            variants.append(variantOfItem(item, keys));
    }
    return variants;
}

// An offer's options stand in the offer itself or in the item it offers.
QList<ExtractedVariant> offerVariants(const Json &product)
{
    QList<ExtractedVariant> variants;
    const Json *offers = member(product, "offers");
    // A single offer, whether an object or a list of one, describes the product itself and not a
    // choice.
    if (!offers || !offers->is_array() || offers->size() < 2)
        return variants;
    for (const Json &offer : *offers) {
        if (variants.size() == maxPageVariants)
            break;
        if (!offer.is_object())
            continue;
        const Json *offered = member(offer, "itemOffered");
        // Without an object in "itemOffered" this is the offer itself, so the lookups in `item`
        // below need no separate case.
        const Json &item = offered && offered->is_object() ? *offered : offer;
        // Collected afresh for each offer, since there is no group here whose variesBy would name
        // the properties for all of them.
        QStringList keys;
        for (const KnownProperty &property : knownProperties) {
            if (member(offer, property.key) || member(item, property.key))
                keys.append(QString::fromLatin1(property.key));
        }
        ExtractedVariant variant;
        for (const QString &key : keys) {
            const std::string name = key.toStdString();
            // The offer is the more specific place, so its own value goes before that of the item
            // it offers.
            const Json *value = member(offer, name.c_str());
            if (!value)
                value = member(item, name.c_str());
            if (auto text = optionText(value))
                variant.options.append({ attributeLabel(key), *text });
        }
        variant.price = extractJsonLdPrice(offer);
        variant.sku = jsonLdString(member(offer, "sku"));
        if (!variant.sku)
            variant.sku = jsonLdString(member(item, "sku"));
        variant.barcode = barcodeOf(offer);
        if (!variant.barcode)
            variant.barcode = barcodeOf(item);
        variant.imageUrl = firstImage(item);
        variants.append(std::move(variant));
    }
    return variants;
}

// The first group (an object with hasVariant) or product with several
// offers in a JSON-LD value, searching @graph members and lists.
QList<ExtractedVariant> jsonLdValueVariants(const Json &value, int depth)
{
    // Bounds the recursion on nested input. Lists and "@graph" each add a level: the block's value
    // is at 0, its "@graph" list at 1 and the entries of that list at 2.
    if (depth > maxSearchDepth)
        return {};
    if (value.is_array()) {
        for (const Json &entry : value) {
            if (QList<ExtractedVariant> found = jsonLdValueVariants(entry, depth + 1);
                !found.isEmpty())
                return found;
        }
        return {};
    }
    if (!value.is_object())
        return {};
    // The graph goes first; when nothing in it has variants, the object that holds it is still
    // examined below.
    if (const Json *graph = member(value, "@graph")) {
        if (QList<ExtractedVariant> found = jsonLdValueVariants(*graph, depth + 1);
            !found.isEmpty())
            return found;
    }
    // The member decides, not the type: an object with "hasVariant" is read as a group whatever
    // its "@type" says, and its offers are not looked at.
    if (member(value, "hasVariant"))
        return groupVariants(value);
    if (hasType(value, "Product"))
        return offerVariants(value);
    return {};
}

// Whether a block has an "offers" member whose value is a list: a product
// with one offer (most of them) lists no variants and is not parsed again.
bool hasOfferList(QStringView block)
{
    // The step of 8 is the length of "offers" with its two quotes. The search goes on after a miss
    // because a block may hold several products: in one with "offers": {...} followed by another
    // with "offers": [...], the second occurrence answers yes. This is a test on the text alone,
    // so a false hit costs no more than a parse.
    for (qsizetype at = block.indexOf(u"\"offers\""); at >= 0;
         at = block.indexOf(u"\"offers\"", at + 8)) {
        qsizetype i = at + 8;
        while (i < block.size() && (block[i].isSpace() || block[i] == QLatin1Char(':')))
            ++i;
        if (i < block.size() && block[i] == QLatin1Char('['))
            return true;
    }
    return false;
}

// The page's JSON-LD blocks through the parsed page's index of scripts: a
// search of the whole page text for each would cost more than the rest of
// the reading.
QList<ExtractedVariant> jsonLdVariants(const html::Document &document)
{
    // Compiled on the first call and kept for later ones. The substring match also accepts a type
    // with parameters after "ld+json".
    static const FixedSelector blocks(QStringLiteral("script[type*=\"ld+json\"]"));
    if (!blocks.compiled)
        return {};
    for (const html::Element &script : document.all(*blocks.compiled)) {
        // `block` is a view into this string, which therefore has to stay in scope for the whole
        // pass.
        const QString text = script.text();
        const QStringView block(text);
        // Most blocks are breadcrumbs, organisations and products with one
        // offer: only one that can list variants is parsed.
        if (!block.contains(u"hasVariant") && !hasOfferList(block))
            continue;
        const Json value = parseBounded(block.trimmed());
        // A broken block is passed over, so one shop script with a syntax error does not hide the
        // others.
        if (value.is_discarded())
            continue;
        if (QList<ExtractedVariant> found = jsonLdValueVariants(value, 0); listsOptions(found))
            return found;
    }
    return {};
}

// Shopify themes print prices in cents as numbers; its JSON answers print
// them as decimal texts.
std::optional<QString> shopifyPrice(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    // A whole number is taken as cents: 1999 becomes 19.99. A text such as "19.99" and a number
    // with a decimal part are passed on below without the division.
    if (value->is_number_integer() || value->is_number_unsigned())
        return formatCleanPrice(value->get<double>() / 100.0);
    return jsonLdString(value);
}

QStringList shopifyOptionNames(const Json &product)
{
    QStringList names;
    const Json *options = member(product, "options");
    if (!options || !options->is_array())
        return names;
    // Both forms occur: [{"name": "Size"}] and ["Size"] each give "Size".
    for (const Json &option : *options) {
        if (auto name
            = option.is_object() ? jsonLdString(member(option, "name")) : jsonLdString(&option))
            names.append(*name);
    }
    return names;
}

std::optional<QString> shopifyVariantImage(const Json &variant)
{
    const Json *image = member(variant, "featured_image");
    if (!image)
        return std::nullopt;
    // The picture is either an object with its address in "src" or the address itself.
    if (image->is_object())
        return jsonLdString(member(*image, "src"));
    return jsonLdString(image);
}

QList<ExtractedVariant> shopifyVariants(const Json &object)
{
    const Json *product = member(object, "product");
    // The variants may stand in the object itself or one level down, as in {"product":
    // {"variants": [...]}}.
    const Json &record = product && product->is_object() ? *product : object;
    const Json *items = member(record, "variants");
    QList<ExtractedVariant> variants;
    if (!items || !items->is_array())
        return variants;
    // The names stand once on the product while the variants hold bare values, so the two are
    // joined by position in the loop below.
    const QStringList names = shopifyOptionNames(record);
    for (const Json &item : *items) {
        if (variants.size() == maxPageVariants)
            break;
        if (!item.is_object())
            continue;
        ExtractedVariant variant;
        const Json *values = member(item, "options");
        // Name 0 belongs to "option1", name 1 to "option2" and name 2 to "option3"; further names
        // have no such member and are ignored.
        for (qsizetype i = 0; i < names.size() && i < 3; ++i) {
            const std::string key = "option" + std::to_string(i + 1);
            std::optional<QString> value = jsonLdString(member(item, key.c_str()));
            // Falls back to the variant's own list of values, where the same position counts:
            // names[1] reads options[1]. The size test is required because indexing a constant
            // JSON list past its end is undefined.
            if (!value && values && values->is_array() && size_t(i) < values->size())
                value = jsonLdString(&(*values)[size_t(i)]);
            // A product sold as one item has the option "Title: Default Title".
            if (value && *value != QLatin1String("Default Title"))
                variant.options.append({ names[i], *value });
        }
        variant.price = shopifyPrice(member(item, "price"));
        // Goes through the same rule as the price, so both are in the same unit when they are
        // compared or shown.
        variant.listPrice = shopifyPrice(member(item, "compare_at_price"));
        variant.sku = jsonLdString(member(item, "sku"));
        variant.barcode = jsonLdString(member(item, "barcode"));
        variant.imageUrl = shopifyVariantImage(item);
        variants.append(std::move(variant));
    }
    return variants;
}

// The length of the JSON object that opens at `text[0]`, strings and their
// escapes skipped; 0 when it does not close within `text`.
qsizetype objectLength(QStringView text)
{
    // Starts at 0 because the loop counts the opening brace too; the object ends where the depth
    // comes back to 0. For {"a":"}"}; the result is 9: the brace inside the string is not counted,
    // and the semicolon is left out.
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        if (c == QLatin1Char('"'))
            inString = true;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth == 0)
            return i + 1;
    }
    return 0;
}

// The variants of an object literal a script assigns ("window.product =
// {...}", "var meta = {"product": {...}}"), read as JSON and never run.
// Each part of the script is scanned once: the search goes on after each
// object found.
QList<ExtractedVariant> assignedObjectVariants(QStringView script)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype equals = script.indexOf(QLatin1Char('='), from);
        if (equals < 0)
            return {};
        qsizetype open = equals + 1;
        while (open < script.size() && script[open].isSpace())
            ++open;
        // Set before the tests below, so that a "=" not followed by an object resumes the search
        // right behind itself and the loop moves forward.
        from = equals + 1;
        if (open >= script.size() || script[open] != QLatin1Char('{'))
            continue;
        const qsizetype length = objectLength(script.sliced(open));
        // The object does not close before the script ends. Going on would scan the same tail
        // again for every later "= {" inside it.
        if (length == 0)
            return {};
        // Continues behind the whole object, so a "=" inside its strings, as in an address with a
        // query, is not taken for an assignment.
        from = open + length;
        const QStringView object = script.sliced(open, length);
        // A cheap test on the text that spares parsing the settings and tracking objects a script
        // may also assign.
        if (!object.contains(u"\"variants\""))
            continue;
        const Json value = parseBounded(object);
        // A literal that is no valid JSON is skipped, and the search continues with the next
        // assignment.
        if (value.is_discarded() || !value.is_object())
            continue;
        if (QList<ExtractedVariant> found = shopifyVariants(value); listsOptions(found))
            return found;
    }
}

// The variants of the first inline script (not JSON, not loaded from
// elsewhere) whose product object names both "option1" and "variants"; each
// "<script" is looked at once. Over a page's text or its valid UTF-8 bytes
// (then only a script that names both is decoded).
QList<ExtractedVariant> assignedScriptVariants(QStringView page)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype open = page.indexOf(u"<script", from, Qt::CaseInsensitive);
        if (open < 0)
            break;
        const qsizetype tagEnd = page.indexOf(u'>', open);
        if (tagEnd < 0)
            break;
        const qsizetype close = page.indexOf(u"</script", tagEnd, Qt::CaseInsensitive);
        // A script that is never closed reaches to the end of the page, which also ends the loop
        // on the next search.
        const qsizetype bodyEnd = close < 0 ? page.size() : close;
        // The next search starts at "</script", which does not match "<script" because of its
        // slash, so no script is visited twice.
        from = bodyEnd;
        const QStringView tag = page.sliced(open, tagEnd - open);
        // JSON scripts are left to the readers that select them by type. The space in " src="
        // keeps an attribute such as data-src from counting as a script loaded from elsewhere.
        if (tag.contains(u"json", Qt::CaseInsensitive)
            || tag.contains(u" src=", Qt::CaseInsensitive))
            continue;
        // Begins behind the ">" of the tag; for an empty script the length comes out as 0.
        const QStringView body = page.sliced(tagEnd + 1, bodyEnd - tagEnd - 1);
        if (!body.contains(u"\"option1\"") || !body.contains(u"\"variants\""))
            continue;
        if (QList<ExtractedVariant> found = assignedObjectVariants(body); listsOptions(found))
            return found;
    }
    return {};
}

QList<ExtractedVariant> assignedScriptVariants(QByteArrayView page)
{
    // The same steps as in the text overload, with positions counted in bytes; a change to the
    // rules belongs in both. Searching bytes is sound because an ASCII character never occurs
    // inside a multi-byte UTF-8 sequence, and for the same reason the slices, which are cut at
    // ASCII characters, do not split one.
    qsizetype from = 0;
    while (true) {
        const qsizetype open = indexOfAsciiCaseless(page, "<script", from);
        if (open < 0)
            break;
        const qsizetype tagEnd = page.indexOf('>', open);
        if (tagEnd < 0)
            break;
        const qsizetype close = indexOfAsciiCaseless(page, "</script", tagEnd);
        const qsizetype bodyEnd = close < 0 ? page.size() : close;
        from = bodyEnd;
        const QString tag = QString::fromUtf8(page.sliced(open, tagEnd - open));
        if (tag.contains(u"json", Qt::CaseInsensitive)
            || tag.contains(u" src=", Qt::CaseInsensitive))
            continue;
        const QByteArrayView body = page.sliced(tagEnd + 1, bodyEnd - tagEnd - 1);
        if (indexOfBytes(body, "\"option1\"") < 0 || indexOfBytes(body, "\"variants\"") < 0)
            continue;
        // The decoded text is a temporary that lives until the call returns; the variants found
        // hold their own strings and do not refer to it.
        if (QList<ExtractedVariant> found = assignedObjectVariants(QString::fromUtf8(body));
            listsOptions(found))
            return found;
    }
    return {};
}

QList<ExtractedVariant> shopifyScriptVariants(const html::Document &document, const PageText &page)
{
    // A script's product object names its variants' options: the one search
    // of the page spares reading every inline script of most pages. The
    // parsed page keeps no text of ordinary scripts, so their bodies are
    // taken from the markup.
    if (page.hasUtf8() && !page.utf8FoldsToAscii()) {
        if (indexOfBytes(page.utf8(), "\"option1\"") >= 0) {
            if (QList<ExtractedVariant> found = assignedScriptVariants(page.utf8());
                !found.isEmpty())
                return found;
        }
    } else if (page.text().contains(u"\"option1\"")) {
        if (QList<ExtractedVariant> found = assignedScriptVariants(page.text()); !found.isEmpty())
            return found;
    }
    // Reached when no inline script gave variants: some themes keep the product in a data script,
    // whose text the parsed page does hold.
    static const FixedSelector scripts(
        QStringLiteral("script[type=\"application/json\"], script[data-product-json]"));
    if (!scripts.compiled)
        return {};
    for (const html::Element &script : document.all(*scripts.compiled)) {
        const QString text = script.text();
        // Both names are needed for a result: without "options" there are no option names, and
        // shopifyVariants() would return variants that listsOptions() refuses.
        if (!text.contains(u"\"variants\"") || !text.contains(u"\"options\""))
            continue;
        const Json value = parseBounded(text);
        if (value.is_discarded() || !value.is_object())
            continue;
        if (QList<ExtractedVariant> found = shopifyVariants(value); listsOptions(found))
            return found;
    }
    return {};
}

// A WooCommerce attribute key ("attribute_pa_size") names a select of the
// form; its label says what a person reads ("Size"), else the key does.
QString wooAttributeLabel(const html::Element &form, const QString &key)
{
    const QString select = QStringLiteral("select[name=\"%1\"]").arg(key);
    // The key comes from the page and may not form a valid selector; the label is then made from
    // the key, as it is when the select or its label is missing.
    if (const std::optional<html::Selector> selector = html::Selector::tryCompile(select)) {
        if (const html::Element element = form.first(*selector)) {
            if (const std::optional<QString> attributeLabelText
                = element.attr(u"data-attribute_label"))
                return attributeLabelText->trimmed();
        }
    }
    QString name = key;
    // The longer prefix has to come first: "attribute_" would also match "attribute_pa_size" and
    // leave "pa_size". With this order "attribute_pa_shoe-width" becomes "shoe-width" and finally
    // "Shoe width".
    for (const QStringView prefix : { QStringView(u"attribute_pa_"), QStringView(u"attribute_") }) {
        if (name.startsWith(prefix)) {
            name = name.mid(prefix.size());
            break;
        }
    }
    name.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    // A key that consists of the prefix alone leaves an empty name, so the key itself is shown
    // rather than nothing.
    return name.isEmpty() ? key : name.left(1).toUpper() + name.mid(1);
}

// The text the form's select shows for a value ("large" reads "Large").
QString wooValueLabel(const html::Element &form, const QString &key, const QString &value)
{
    const QString option = QStringLiteral("select[name=\"%1\"] option").arg(key);
    if (const std::optional<html::Selector> selector = html::Selector::tryCompile(option)) {
        for (const html::Element &element : form.all(*selector)) {
            // The value has to match exactly. If no option has it, or the matching one has no
            // text, the raw value is returned.
            if (element.attr(u"value") == value) {
                if (std::optional<QString> text = elementText(element))
                    return *text;
            }
        }
    }
    return value;
}

QList<ExtractedVariant> wooVariants(const html::Document &document)
{
    static const FixedSelector forms(QStringLiteral("form[data-product_variations]"));
    if (!forms.compiled)
        return {};
    const html::Element form = document.first(*forms.compiled);
    if (!form)
        return {};
    const Json items = parseBounded(form.attr(u"data-product_variations").value_or(QString()));
    QList<ExtractedVariant> variants;
    // Covers an attribute that does not parse as well as one that holds something else, such as
    // the word false in place of the list.
    if (!items.is_array())
        return variants;
    // Caches the label by attribute key, so the form is searched once per attribute and not again
    // for each variation.
    QHash<QString, QString> labels;
    for (const Json &item : items) {
        if (variants.size() == maxPageVariants)
            break;
        const Json *attributes = member(item, "attributes");
        // A variation without attributes could not be told from the others and is not kept at all.
        if (!attributes || !attributes->is_object())
            continue;
        ExtractedVariant variant;
        for (const auto &[key, value] : attributes->items()) {
            const QString name = QString::fromStdString(key);
            const std::optional<QString> text = jsonLdString(&value);
            // An empty value stands for "any": no option of its own.
            if (!text)
                continue;
            if (!labels.contains(name))
                labels.insert(name, wooAttributeLabel(form, name));
            variant.options.append({ labels.value(name), wooValueLabel(form, name, *text) });
        }
        variant.price = jsonLdString(member(item, "display_price"));
        variant.listPrice = jsonLdString(member(item, "display_regular_price"));
        // The regular price is given for items not on sale too, and then equals the price.
        // Comparing numbers instead of texts lets "20" and "20.00" count as equal, so no reduction
        // is shown where there is none.
        if (variant.listPrice && variant.price
            && parseNumericPrice(*variant.listPrice) == parseNumericPrice(*variant.price))
            variant.listPrice.reset();
        variant.sku = jsonLdString(member(item, "sku"));
        if (const Json *image = member(item, "image"); image && image->is_object()) {
            // The full-size file is preferred; "src" stands in when it is missing.
            variant.imageUrl = jsonLdString(member(*image, "full_src"));
            if (!variant.imageUrl)
                variant.imageUrl = jsonLdString(member(*image, "src"));
        }
        variants.append(std::move(variant));
    }
    return variants;
}

std::optional<QString> microdataValue(const html::Element &scope, const FixedSelector &selector)
{
    if (!selector.compiled)
        return std::nullopt;
    const html::Element element = scope.first(*selector.compiled);
    if (!element)
        return std::nullopt;
    // The content attribute is meant for machines and goes before the visible text: an element
    // showing "19,99 €" with content "19.99" gives "19.99".
    if (auto content = elementAttr(element, u"content"))
        return content;
    return elementText(element);
}

QList<ExtractedVariant> microdataVariants(const html::Document &document)
{
    static const FixedSelector groups(QStringLiteral("[itemtype*=\"schema.org/ProductGroup\"]"));
    // A substring match that also fits "ProductGroup", so a group without hasVariant items can
    // still be read through its offers.
    static const FixedSelector products(QStringLiteral("[itemtype*=\"schema.org/Product\"]"));
    static const FixedSelector hasVariant(QStringLiteral("[itemprop=\"hasVariant\"]"));
    static const FixedSelector offers(QStringLiteral("[itemprop=\"offers\"]"));
    static const FixedSelector price(QStringLiteral("[itemprop=\"price\"]"));
    static const FixedSelector sku(QStringLiteral("[itemprop=\"sku\"]"));
    static const FixedSelector gtin(
        QStringLiteral("[itemprop=\"gtin13\"], [itemprop=\"gtin\"], [itemprop=\"gtin12\"]"));
    static const FixedSelector image(QStringLiteral("[itemprop=\"image\"]"));
    // Pairs each known property's selector with its label. Built once, since compiling the
    // selectors for every page would repeat the same work.
    static const std::vector<std::pair<FixedSelector, QString>> properties = [] {
        std::vector<std::pair<FixedSelector, QString>> list;
        for (const KnownProperty &property : knownProperties)
            list.emplace_back(
                FixedSelector(QStringLiteral("[itemprop=\"%1\"]").arg(QLatin1String(property.key))),
                QString::fromLatin1(property.label));
        return list;
    }();

    QList<html::Element> items;
    if (groups.compiled && hasVariant.compiled) {
        if (const html::Element group = document.first(*groups.compiled))
            items = group.all(*hasVariant.compiled);
    }
    // The offers of the first product are the second choice, used when the page has no group or
    // the group names no variants.
    if (items.isEmpty() && products.compiled && offers.compiled) {
        if (const html::Element product = document.first(*products.compiled))
            items = product.all(*offers.compiled);
    }
    QList<ExtractedVariant> variants;
    if (items.size() < 2)
        return variants;
    for (const html::Element &item : std::as_const(items)) {
        if (variants.size() == maxPageVariants)
            break;
        ExtractedVariant variant;
        for (const auto &[selector, label] : properties) {
            if (auto value = microdataValue(item, selector))
                variant.options.append({ label, *value });
        }
        variant.price = microdataValue(item, price);
        variant.sku = microdataValue(item, sku);
        variant.barcode = microdataValue(item, gtin);
        if (image.compiled) {
            if (const html::Element picture = item.first(*image.compiled)) {
                for (const QStringView attribute : { u"content", u"src", u"href" }) {
                    // The assignment is intended: the first attribute with a value ends the loop,
                    // and if none has one the address stays absent.
                    if ((variant.imageUrl = elementAttr(picture, attribute)))
                        break;
                }
            }
        }
        variants.append(std::move(variant));
    }
    return variants;
}

// Attributes in the order their options first appear, each with its values
// in order; variants with the same options once, their options in the
// attributes' order; variants without options left out.
PageVariants normalized(const QList<ExtractedVariant> &read)
{
    PageVariants result;
    // Maps an attribute's name to its index in result.attributes, which is also the position its
    // options are sorted by.
    QHash<QString, qsizetype> attributeAt;
    QSet<QString> seen;
    for (const ExtractedVariant &variant : read) {
        // Copies price, codes and picture along; the options are then rebuilt from those that are
        // accepted.
        ExtractedVariant kept = variant;
        kept.options.clear();
        QList<std::pair<qsizetype, std::pair<QString, QString>>> placed;
        for (const auto &[name, value] : variant.options) {
            if (name.isEmpty() || value.isEmpty())
                continue;
            auto it = attributeAt.constFind(name);
            if (it == attributeAt.constEnd()) {
                // Past the limit the option is dropped but the variant stays. Variants that differ
                // only in a dropped attribute then have equal keys, and the first of them is kept.
                if (result.attributes.size() == maxVariantAttributes)
                    continue;
                it = attributeAt.insert(name, result.attributes.size());
                result.attributes.append({ name, {} });
            }
            // The reference is used up before the next attribute is appended, which could move the
            // list's elements.
            QStringList &values = result.attributes[*it].values;
            if (!values.contains(value))
                values.append(value);
            placed.append({ *it, { name, value } });
        }
        if (placed.isEmpty())
            continue;
        // Gives equal variants equal keys: "Colour, Size" in one and "Size, Colour" in another
        // both end up in the order of result.attributes.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QString key;
        for (const auto &[position, option] : placed) {
            kept.options.append(option);
            // The two control characters mark where a name and a value end. Without them, name "a"
            // with value "bc" and name "ab" with value "c" would make the same key.
            key += option.first + QChar(0x1f) + option.second + QChar(0x1e);
        }
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.variants.append(std::move(kept));
    }
    // One variant is a product sold as one item, whatever its markup says.
    if (result.variants.size() < 2)
        return {};
    return result;
}

bool samePrice(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // A missing price equals nothing, not even another missing one. Texts are compared as numbers,
    // so "19.9" and "19.90" are the same; a first price that cannot be read as a number matches
    // nothing.
    if (!a || !b)
        return false;
    const std::optional<double> first = parseNumericPrice(*a);
    return first && first == parseNumericPrice(*b);
}

} // namespace

PageVariants readPageVariants(const html::Document &document, QStringView pageText)
{
    return readPageVariants(document, PageText(pageText));
}

PageVariants readPageVariants(const html::Document &document, const PageText &pageText)
{
    // An exception from a reader ends the whole search with no variants, and the page's product
    // can still be used without them.
    try {
        using Reader = QList<ExtractedVariant> (*)(const html::Document &, const PageText &);
        // The order of the table is the order of precedence. The lambdas capture nothing, which is
        // what lets them convert to plain function pointers.
        static const Reader readers[] = {
            [](const html::Document &page, const PageText &) { return jsonLdVariants(page); },
            [](const html::Document &page, const PageText &text) {
                return shopifyScriptVariants(page, text);
            },
            [](const html::Document &page, const PageText &) { return wooVariants(page); },
            [](const html::Document &page, const PageText &) { return microdataVariants(page); },
        };
        for (const Reader reader : readers) {
            // Judged after normalizing: a reader whose finds shrink to fewer than two distinct
            // variants gives way to the next.
            if (PageVariants variants = normalized(reader(document, pageText)); !variants.isEmpty())
                return variants;
        }
    } catch (const std::exception &) { }
    return {};
}

void attachVariants(ExtractedProduct &product, PageVariants variants, const QUrl &page)
{
    if (variants.isEmpty())
        return;
    // Has to come before the loop: the product takes the first variant's price, and the loop then
    // clears that price from every variant that shares it. If the first costs 10 and the second
    // 12, the product gets 10 and just the second keeps a price of its own.
    if (!product.price)
        product.price = variants.variants.first().price;
    const std::optional<QString> picture
        = product.imageUrls.isEmpty() ? std::nullopt : std::optional(product.imageUrls.first());
    for (ExtractedVariant &variant : variants.variants) {
        if (samePrice(variant.price, product.price))
            variant.price.reset();
        if (samePrice(variant.listPrice, product.listPrice))
            variant.listPrice.reset();
        // Codes are compared as exact text, unlike prices.
        if (variant.sku && variant.sku == product.sku)
            variant.sku.reset();
        if (variant.barcode && variant.barcode == product.barcode)
            variant.barcode.reset();
        if (variant.imageUrl) {
            // Resolved before the comparison, because a relative address in the markup would not
            // equal the full address of the product's picture.
            variant.imageUrl = resolveImageUrl(*variant.imageUrl, page);
            if (variant.imageUrl == picture)
                variant.imageUrl.reset();
        }
    }
    product.attributes = std::move(variants.attributes);
    product.variants = std::move(variants.variants);
}

} // namespace extraction
