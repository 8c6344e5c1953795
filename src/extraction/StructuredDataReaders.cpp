#include "extraction/StructuredDataReaders.h"

#include "extraction/BrandText.h"
#include "extraction/ElementChecks.h"
#include "extraction/PageDecoder.h"
#include "extraction/PageHeuristics.h"
#include "extraction/UrlProductExtractor.h"
#include "extraction/html/Html.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace extraction {

using Json = nlohmann::ordered_json;

namespace {

// Gives an empty element for a selector that did not compile, so here one unusable selector costs
// one field and not the whole reading.
const html::Element firstIn(const html::Element &scope, const FixedSelector &selector)
{
    return selector.compiled ? scope.first(*selector.compiled) : html::Element();
}

// Null means that the value is no object or lacks the key; a key holding JSON null gives a pointer
// to that null. The pointer leads into the object and is valid as long as the object is neither
// changed nor destroyed.
const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Builds the order-keeping JSON value of one script block in time linear in
// its size. The order-keeping object looks names up one by one, so reading
// an object with n members through it costs n squared; here each object
// keeps a hash of its names while it is read. A name given twice keeps its
// first position and its last value, as the library's own reading does.
// Nesting deeper than any real product is refused: it would exhaust the
// stack when the value is later copied or destroyed.
class JsonLdBuilder
{
public:
    // Counts open objects and arrays together: 128 of them may be open at once, and opening one
    // more returns false, which stops the parser and drops the whole block.
    static constexpr size_t maxDepth = 128;

    explicit JsonLdBuilder(Json &root)
        : m_root(root)
    { }

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string &)
    {
        return place(Json(value));
    }
    bool string(std::string &value) { return place(Json(std::move(value))); }
    bool binary(Json::binary_t &value) { return place(Json::binary(std::move(value))); }

    bool start_object(std::size_t)
    {
        Json *object = placed(Json::object());
        if (!object || m_frames.size() >= maxDepth)
            return false;
        m_frames.push_back({ object, {}, nullptr });
        return true;
    }

    bool key(std::string &name)
    {
        Frame &frame = m_frames.back();
        auto &members = static_cast<std::vector<Json::object_t::value_type> &>(
            frame.container->get_ref<Json::object_t &>());
        const std::size_t position = frame.names.find(members, name);
        if (position < members.size()) {
            frame.slot = &members[position].second;
            return true;
        }
        members.emplace_back(std::move(name), nullptr);
        frame.names.add(members, members.size() - 1);
        frame.slot = &members.back().second;
        return true;
    }

    bool end_object()
    {
        m_frames.pop_back();
        return true;
    }

    bool start_array(std::size_t)
    {
        Json *array = placed(Json::array());
        if (!array || m_frames.size() >= maxDepth)
            return false;
        m_frames.push_back({ array, {}, nullptr });
        return true;
    }

    bool end_array()
    {
        m_frames.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &)
    {
        return false;
    }

private:
    using Members = std::vector<Json::object_t::value_type>;

    // Where each of an object's names stands among its members. A few
    // names are compared one by one; more get an open-addressing table of
    // hash and position in one flat array, which a wide object's thousands
    // of names reach with one memory access each where a node-based map
    // took several (and an allocation per name).
    class NameIndex
    {
    public:
        std::size_t find(const Members &members, const std::string &name) const
        {
            if (m_slots.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members[i].first == name)
                        return i;
                }
                return members.size();
            }
            const std::uint64_t h = hashOf(name);
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t i = h & mask;; i = (i + 1) & mask) {
                const Slot slot = m_slots[i];
                if (slot.position == 0)
                    return members.size();
                if (slot.tag == std::uint32_t(h >> 32) && members[slot.position - 1].first == name)
                    return slot.position - 1;
            }
        }

        void add(const Members &members, std::size_t position)
        {
            constexpr std::size_t scannedNames = 8;
            if (m_slots.empty() && members.size() <= scannedNames)
                return;
            if ((members.size() + 1) * 2 > m_slots.size()) {
                m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), Slot {});
                for (std::size_t i = 0; i < members.size(); ++i)
                    insert(hashOf(members[i].first), i);
                return;
            }
            insert(hashOf(members[position].first), position);
        }

    private:
        struct Slot
        {
            std::uint32_t tag = 0; // the hash's high half
            std::uint32_t position = 0; // 1 + the member's position; 0: free
        };

        static std::uint64_t hashOf(const std::string &name)
        {
            return std::uint64_t(std::hash<std::string> {}(name));
        }

        void insert(std::uint64_t h, std::size_t position)
        {
            const std::size_t mask = m_slots.size() - 1;
            std::size_t i = h & mask;
            while (m_slots[i].position != 0)
                i = (i + 1) & mask;
            m_slots[i] = Slot { std::uint32_t(h >> 32), std::uint32_t(position + 1) };
        }

        std::vector<Slot> m_slots;
    };

    struct Frame
    {
        Json *container;
        NameIndex names; // objects only
        Json *slot; // where the next member goes
    };

    // Values are built in place: a container being read is the last element
    // of its parent, which does not grow until the container is complete.
    Json *placed(Json value)
    {
        if (m_frames.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Frame &frame = m_frames.back();
        if (frame.container->is_array()) {
            auto &elements = frame.container->get_ref<Json::array_t &>();
            // Growing may move the elements before this one, but they are complete, so no open
            // frame points to them.
            elements.push_back(std::move(value));
            return &elements.back();
        }
        if (!frame.slot)
            return nullptr;
        *frame.slot = std::move(value);
        Json *target = frame.slot;
        frame.slot = nullptr;
        return target;
    }

    bool place(Json value) { return placed(std::move(value)) != nullptr; }

    // The caller's value, which must outlive the builder; after a failed parse it may hold a
    // partly built tree.
    Json &m_root;
    std::vector<Frame> m_frames;
};

std::optional<Json> readJsonBlock(QByteArrayView utf8)
{
    Json value;
    JsonLdBuilder builder(value);
    if (!Json::sax_parse(utf8.begin(), utf8.end(), &builder))
        return std::nullopt;
    return value;
}

std::optional<Json> readJsonBlock(QStringView content)
{
    return readJsonBlock(QByteArrayView(content.toUtf8()));
}

// Compares exactly: "Product" alone or as one entry of a list such as ["Product", "Vehicle"]
// counts, while "product" does not.
bool isProductType(const Json &object)
{
    const Json *type = member(object, "@type");
    if (!type)
        return false;
    if (type->is_string())
        return type->get_ref<const std::string &>() == "Product";
    if (type->is_array()) {
        for (const Json &entry : *type) {
            if (entry.is_string() && entry.get_ref<const std::string &>() == "Product")
                return true;
        }
    }
    return false;
}

// The offer's price: its "price", else that of its price specification
// (an object or the first of a list), else the lowest of an aggregate offer.
std::optional<QString> priceOfOffer(const Json &offer)
{
    if (auto price = jsonLdString(member(offer, "price")))
        return price;
    if (const Json *specification = member(offer, "priceSpecification")) {
        const Json &first = specification->is_array() && !specification->empty()
            ? specification->front()
            : *specification;
        if (auto price = jsonLdString(member(first, "price")))
            return price;
    }
    return jsonLdString(member(offer, "lowPrice"));
}

std::optional<QString> currencyOfOffer(const Json &offer)
{
    if (auto currency = jsonLdString(member(offer, "priceCurrency")))
        return currency;
    if (const Json *specification = member(offer, "priceSpecification")) {
        const Json &first = specification->is_array() && !specification->empty()
            ? specification->front()
            : *specification;
        return jsonLdString(member(first, "priceCurrency"));
    }
    return std::nullopt;
}

// The offer that gives the product its price: the offer object, or the
// first offer of a list that has a price (else the first one), or the
// product itself when it has no offers. Price and currency come from the
// same offer.
const Json *pricedOffer(const Json &product)
{
    const Json *offers = member(product, "offers");
    if (!offers || offers->is_null())
        return &product;
    if (offers->is_object())
        return offers;
    if (offers->is_array() && !offers->empty()) {
        // For two offers where the first has just a currency and the second a price of 20, the
        // second is chosen, so the price does not get the first one's currency.
        for (const Json &offer : *offers) {
            if (priceOfOffer(offer))
                return &offer;
        }
        return &offers->front();
    }
    // Offers given as text, a number or an empty list: neither price nor currency is read.
    return nullptr;
}

std::optional<QString> urlOfImageObject(const Json &object)
{
    if (auto url = jsonLdString(member(object, "url")))
        return url;
    return jsonLdString(member(object, "contentUrl"));
}

ExtractedProduct readJsonLdProduct(const Json &product)
{
    ExtractedProduct record;
    record.name = jsonLdString(member(product, "name"));
    record.description = jsonLdString(member(product, "description"));
    record.sku = jsonLdString(member(product, "sku"));
    if (!record.sku)
        record.sku = jsonLdString(member(product, "productID"));
    if (!record.sku)
        record.sku = jsonLdString(member(product, "mpn"));
    record.price = extractJsonLdPrice(product);
    record.currency = extractJsonLdCurrency(product);
    record.brand = extractJsonLdBrand(product);
    record.category = jsonLdString(member(product, "category"));
    record.imageUrls = extractJsonLdImages(member(product, "image"));
    record.specifications = extractJsonLdSpecifications(product);
    record.rawData = product;
    return record;
}

// Descends only through lists and @graph lists and stops at the first product with data. With a
// breadcrumb object followed by a product named "Lamp" in one list, the first gives absent and the
// second is returned.
std::optional<ExtractedProduct> parseJsonLdValue(const Json &value, int depth)
{
    // Product markup is never nested deeply; deeper values are not products.
    if (depth > 32)
        return std::nullopt;
    if (value.is_object()) {
        if (const Json *graph = member(value, "@graph"); graph && graph->is_array()) {
            for (const Json &entry : *graph) {
                auto record = parseJsonLdValue(entry, depth + 1);
                if (record && record->hasData())
                    return record;
            }
        }
        if (!isProductType(value))
            return std::nullopt;
        // May hold no data at all; the loops in this function and extractJsonLd check hasData
        // before they accept it.
        return readJsonLdProduct(value);
    }
    if (value.is_array()) {
        for (const Json &entry : value) {
            auto record = parseJsonLdValue(entry, depth + 1);
            if (record && record->hasData())
                return record;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Json> parseJsonLdBlock(QStringView content)
{
    return readJsonBlock(content);
}

std::optional<QString> jsonLdString(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    QString text;
    if (value->is_string())
        text = QString::fromStdString(value->get_ref<const std::string &>()).trimmed();
    else
        text = QString::fromStdString(value->dump(-1, ' ', false, Json::error_handler_t::replace))
                   .trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> extractJsonLdPrice(const Json &product)
{
    const Json *offer = pricedOffer(product);
    return offer ? priceOfOffer(*offer) : std::nullopt;
}

// Asks pricedOffer again; on an unchanged product it gives the same offer, so this currency
// belongs to the price from extractJsonLdPrice.
std::optional<QString> extractJsonLdCurrency(const Json &product)
{
    const Json *offer = pricedOffer(product);
    return offer ? currencyOfOffer(*offer) : std::nullopt;
}

// "brand" as text, as an object with a name, or as a list of either (the
// first that names one), else the manufacturer the same way.
std::optional<QString> extractJsonLdBrand(const Json &product)
{
    const auto nameOf = [](const Json *value) -> std::optional<QString> {
        if (!value)
            return std::nullopt;
        const auto single = [](const Json &entry) -> std::optional<QString> {
            if (entry.is_string())
                return brandFromText(QString::fromStdString(entry.get_ref<const std::string &>()));
            if (entry.is_object()) {
                if (auto name = jsonLdString(member(entry, "name")))
                    return brandFromText(*name);
            }
            return std::nullopt;
        };
        if (value->is_array()) {
            for (const Json &entry : *value) {
                if (auto name = single(entry))
                    return name;
            }
            return std::nullopt;
        }
        return single(*value);
    };
    if (auto brand = nameOf(member(product, "brand")))
        return brand;
    // Also reached when "brand" is there but names nothing, such as an object without a name.
    return nameOf(member(product, "manufacturer"));
}

// Takes a string, an object or a list mixing both; lists inside the list and other kinds are
// passed over. A string is kept as written, while an object's address comes trimmed from
// jsonLdString.
QStringList extractJsonLdImages(const Json *image)
{
    QStringList images;
    if (!image || image->is_null())
        return images;
    if (image->is_string()) {
        if (!image->get_ref<const std::string &>().empty())
            images.append(QString::fromStdString(image->get_ref<const std::string &>()));
    } else if (image->is_array()) {
        for (const Json &entry : *image) {
            if (entry.is_string()) {
                if (!entry.get_ref<const std::string &>().empty())
                    images.append(QString::fromStdString(entry.get_ref<const std::string &>()));
            } else if (entry.is_object()) {
                if (auto url = urlOfImageObject(entry))
                    images.append(*url);
            }
        }
    } else if (image->is_object()) {
        if (auto url = urlOfImageObject(*image))
            images.append(*url);
    }
    return UrlProductExtractor::deduplicateImages(images);
}

std::optional<Specifications> extractJsonLdSpecifications(const Json &product)
{
    const Json *properties = member(product, "additionalProperty");
    if (!properties || !properties->is_array())
        return std::nullopt;
    Specifications specs;
    for (const Json &property : *properties) {
        if (!property.is_object())
            continue;
        const auto name = jsonLdString(member(property, "name"));
        const auto value = jsonLdString(member(property, "value"));
        // A property counts only with both name and value; a number becomes text, so a width of 40
        // is stored as "40".
        if (name && value)
            specs.set(*name, *value);
    }
    if (specs.isEmpty())
        return std::nullopt;
    return specs;
}

// Starts the search at depth 0 and turns an exception into absent. The record may be without data,
// so extractJsonLd checks hasData on it.
std::optional<ExtractedProduct> parseJsonLdProduct(const Json &value)
{
    try {
        return parseJsonLdValue(value, 0);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

namespace {

// Where `tag` ("<script", "</script>") next starts at or after `from`, in
// any case; -1 when nowhere. Looks only where a '<' is: the plain search
// for it is many times faster than a case-insensitive search of the whole
// text, which took most of the time of reading a large page's blocks.
// The character after the '<' is looked at first, in any case ('ſ' folds
// to 's'): most of a page's '<' open other tags.
qsizetype indexOfTag(QStringView page, QStringView tag, qsizetype from)
{
    const char16_t second = tag[1].toLower().unicode();
    const auto mayStartTag = [&](qsizetype at) {
        if (at + tag.size() > page.size())
            return false;
        const char16_t c = page[at + 1].unicode();
        return (c < 0x80 ? char16_t(c >= u'A' && c <= u'Z' ? c + 0x20 : c) : c) == second
            || (second == u's' && c == 0x017F);
    };
    for (qsizetype at = page.indexOf(QLatin1Char('<'), from); at >= 0;
         at = page.indexOf(QLatin1Char('<'), at + 1)) {
        if (mayStartTag(at) && page.sliced(at).startsWith(tag, Qt::CaseInsensitive))
            return at;
    }
    return -1;
}

// Whether a script tag's attributes (the text between "<script" and ">")
// declare JSON-LD: type="application/ld+json", either quote, any case.
bool declaresJsonLd(QStringView attributes)
{
    // Compiled once for all calls. It wants the quote right after type=, so blanks around the
    // equals sign do not match.
    static const QRegularExpression type(QStringLiteral("type=[\"']application\\/ld\\+json[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    return type.match(attributes).hasMatch();
}

} // namespace

// The contents of the page's JSON-LD script blocks, in page order: what
// "<script[^>]*type=["']application/ld+json["'][^>]*>([\s\S]*?)</script>"
// finds, case-insensitively. Scanned by hand, each part of the page once:
// the pattern engine gives up on a block of megabytes and would report
// "no block" for it.
QList<QStringView> jsonLdBlocks(QStringView page)
{
    QList<QStringView> blocks;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = indexOfTag(page, u"<script", from);
        if (open < 0)
            break;
        const qsizetype attributesStart = open + 7;
        const qsizetype tagEnd = page.indexOf(QLatin1Char('>'), attributesStart);
        if (tagEnd < 0)
            break;
        if (!declaresJsonLd(page.sliced(attributesStart, tagEnd - attributesStart))) {
            from = attributesStart;
            continue;
        }
        const qsizetype close = indexOfTag(page, u"</script>", tagEnd + 1);
        if (close < 0)
            break; // no later block can be closed either
        blocks.append(page.sliced(tagEnd + 1, close - tagEnd - 1));
        from = close + 9;
    }
    return blocks;
}

namespace {

// The product of one JSON-LD block, when it holds one with data.
// The product of a block's JSON, when it holds one with data.
std::optional<ExtractedProduct> productOfJson(const std::optional<Json> &value)
{
    if (!value)
        return std::nullopt;
    auto record = parseJsonLdProduct(*value);
    if (record && record->hasData())
        return record;
    return std::nullopt;
}

// The code point of valid UTF-8 that starts at `at`, and its length.
char32_t codePointAt(QByteArrayView utf8, qsizetype at, qsizetype &length)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    return point;
}

// QStringView::trimmed over valid UTF-8: the white space QChar::isSpace
// names taken off both ends.
QByteArrayView trimmedBlock(QByteArrayView utf8)
{
    qsizetype begin = 0;
    qsizetype end = utf8.size();
    qsizetype length = 0;
    while (begin < end && QChar::isSpace(codePointAt(utf8, begin, length)))
        begin += length;
    while (end > begin) {
        qsizetype start = end - 1;
        while (start > begin && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80)
            --start;
        if (!QChar::isSpace(codePointAt(utf8, start, length)))
            break;
        end = start;
    }
    return utf8.sliced(begin, end - begin);
}

QStringView trimmedBlock(QStringView block)
{
    return block.trimmed();
}

// The product of one JSON-LD block, its text or its valid UTF-8 bytes, when
// it holds one with data.
template<typename Block> std::optional<ExtractedProduct> productOfBlock(Block block)
{
    const Block content = trimmedBlock(block);
    if (content.isEmpty())
        return std::nullopt;
    try {
        return productOfJson(readJsonBlock(content));
    } catch (const std::exception &) { }
    return std::nullopt;
}

// jsonLdBlocks over valid UTF-8 bytes, the same blocks found the same way;
// only the tags' attributes are decoded to be looked at.
QList<QByteArrayView> jsonLdBlocks(QByteArrayView page)
{
    QList<QByteArrayView> blocks;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = indexOfAsciiCaseless(page, "<script", from);
        if (open < 0)
            break;
        const qsizetype attributesStart = open + 7;
        const qsizetype tagEnd = page.indexOf('>', attributesStart);
        if (tagEnd < 0)
            break;
        if (!declaresJsonLd(
                QString::fromUtf8(page.sliced(attributesStart, tagEnd - attributesStart)))) {
            from = attributesStart;
            continue;
        }
        const qsizetype close = indexOfAsciiCaseless(page, "</script>", tagEnd + 1);
        if (close < 0)
            break;
        blocks.append(page.sliced(tagEnd + 1, close - tagEnd - 1));
        from = close + 9;
    }
    return blocks;
}

} // namespace

std::optional<ExtractedProduct> extractJsonLd(const QString &pageText)
{
    return extractJsonLd(PageText(pageText));
}

std::optional<ExtractedProduct> extractJsonLd(const PageText &page)
{
    try {
        if (page.hasUtf8() && !page.utf8FoldsToAscii()) {
            for (const QByteArrayView block : jsonLdBlocks(page.utf8())) {
                if (auto record = productOfBlock(block))
                    return record;
            }
            return std::nullopt;
        }
        for (const QStringView block : jsonLdBlocks(page.text())) {
            if (auto record = productOfBlock(block))
                return record;
        }
    } catch (const std::exception &) { }
    return std::nullopt;
}

namespace {

// A price element that shows the price several times (one per screen
// size: "499€ 499€ 499") gives the first; a text without a recognisable
// price stays as it is for the price reading to judge.
std::optional<QString> firstPriceOf(const std::optional<QString> &text)
{
    if (!text)
        return text;
    if (const std::optional<QStringView> price = findPriceText(*text))
        return price->trimmed().toString();
    return text;
}

bool isStruckTag(const QString &tag)
{
    return tag == QLatin1String("s") || tag == QLatin1String("del")
        || tag == QLatin1String("strike");
}

// The product's own price element: not one struck through (the price
// before a reduction) and not one of another product the scope holds
// (related products, recently viewed). Looks at the first few only.
html::Element ownPriceElement(const html::Element &product, const FixedSelector &price)
{
    static const FixedSelector struck(QStringLiteral("s, del, strike"));
    constexpr qsizetype maxCandidates = 20;
    constexpr int maxDepth = 64;
    if (!price.compiled || !struck.compiled)
        return {};
    const QList<html::Element> candidates = product.all(*price.compiled);
    for (qsizetype i = 0; i < std::min(candidates.size(), maxCandidates); ++i) {
        if (candidates[i].first(*struck.compiled) || isInOtherProducts(candidates[i], product))
            continue; // "<span itemprop=price><s>$509.990</s></span>", a related product's
        bool own = true;
        int depth = 0;
        for (html::Element node = candidates[i]; node && node != product && depth < maxDepth;
             node = node.parent(), ++depth) {
            if (isStruckTag(node.tagName())
                || (node != candidates[i]
                    && node.attr(u"itemtype").value_or(QString()).contains(u"Product"))) {
                own = false;
                break;
            }
        }
        if (own)
            return candidates[i];
    }
    return {};
}

} // namespace

std::optional<ExtractedProduct> extractMicrodata(const html::Document &document)
{
    static const FixedSelector schemaProduct(QStringLiteral("[itemtype*=\"schema.org/Product\"]"));
    static const FixedSelector anyProduct(QStringLiteral("[itemtype*=\"Product\"]"));
    static const FixedSelector name(QStringLiteral("[itemprop=\"name\"]"));
    static const FixedSelector description(QStringLiteral("[itemprop=\"description\"]"));
    static const std::vector<FixedSelector> skus = compileSelectors(
        { QStringLiteral("[itemprop=\"sku\"]"), QStringLiteral("[itemprop=\"productID\"]"),
          QStringLiteral("[itemprop=\"mpn\"]") });
    static const FixedSelector price(QStringLiteral("[itemprop=\"price\"]"));
    static const FixedSelector currency(QStringLiteral("[itemprop=\"priceCurrency\"]"));
    static const FixedSelector brand(QStringLiteral("[itemprop=\"brand\"]"));
    static const FixedSelector image(QStringLiteral("[itemprop=\"image\"]"));
    static const FixedSelector linkImage(QStringLiteral("link[itemprop=\"image\"]"));

    try {
        html::Element product
            = schemaProduct.compiled ? document.first(*schemaProduct.compiled) : html::Element();
        if (!product && anyProduct.compiled)
            product = document.first(*anyProduct.compiled);
        if (!product)
            return std::nullopt;

        const auto textOrContent = [](const html::Element &element) {
            auto value = elementText(element);
            return value ? value : elementAttr(element, u"content");
        };

        ExtractedProduct record;
        record.name = elementText(firstIn(product, name));
        record.description = elementText(firstIn(product, description));
        for (const FixedSelector &sku : skus) {
            if (const html::Element element = firstIn(product, sku)) {
                record.sku = textOrContent(element);
                break;
            }
        }
        record.price = firstPriceOf(textOrContent(ownPriceElement(product, price)));
        record.currency = textOrContent(firstIn(product, currency));
        if (const html::Element brandElement = firstIn(product, brand)) {
            // A Brand item names itself in text or in a <meta itemprop="name">.
            std::optional<QString> text = textOrContent(firstIn(brandElement, name));
            if (!text)
                text = textOrContent(brandElement); // <meta itemprop="brand" content="...">
            if (text)
                record.brand = brandFromText(*text);
        }

        std::optional<QString> picture;
        if (const html::Element imageElement = firstIn(product, image)) {
            const QString tag = imageElement.tagName();
            if (tag == QLatin1String("link")) {
                picture = elementAttr(imageElement, u"href");
            } else if (tag == QLatin1String("meta")) {
                picture = elementAttr(imageElement, u"content");
            } else {
                // A lazily loaded picture shows a placeholder in src until
                // it scrolls into view: the address it waits for is the one.
                for (const QStringView attribute :
                     { u"data-src", u"data-lazy-src", u"src", u"content", u"href" }) {
                    picture = elementAttr(imageElement, attribute);
                    if (picture && isValidImageUrl(*picture))
                        break;
                    picture.reset();
                }
            }
        }
        if (!picture)
            picture = elementAttr(firstIn(product, linkImage), u"href");

        if (!record.name && !record.price && !record.sku && !picture)
            return std::nullopt;
        if (picture)
            record.imageUrls.append(*picture);
        return record;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<ExtractedProduct> extractOpenGraph(const html::Document &document)
{
    static const FixedSelector meta(QStringLiteral("meta"));
    try {
        if (!meta.compiled)
            return std::nullopt;
        // One walk over the meta elements; the first element per property
        // (or name) decides, even when it has no content.
        QHash<QString, std::optional<QString>> byProperty;
        QHash<QString, std::optional<QString>> byName;
        for (const html::Element &element : document.all(*meta.compiled)) {
            const std::optional<QString> content = element.attr(u"content");
            if (const auto property = element.attr(u"property");
                property && !byProperty.contains(*property))
                byProperty.insert(*property, content);
            if (const auto metaName = element.attr(u"name");
                metaName && !byName.contains(*metaName))
                byName.insert(*metaName, content);
        }
        const auto getMetaContent = [&](const QString &key) -> std::optional<QString> {
            if (const auto it = byProperty.constFind(key); it != byProperty.constEnd())
                return *it;
            if (const auto it = byName.constFind(key); it != byName.constEnd())
                return *it;
            return std::nullopt;
        };
        const auto either = [&](const QString &first, const QString &second) {
            auto value = getMetaContent(first);
            return value ? value : getMetaContent(second);
        };

        ExtractedProduct record;
        record.name = either(QStringLiteral("og:title"), QStringLiteral("title"));
        record.description
            = either(QStringLiteral("og:description"), QStringLiteral("description"));
        const std::optional<QString> image = getMetaContent(QStringLiteral("og:image"));
        record.price
            = either(QStringLiteral("og:price:amount"), QStringLiteral("product:price:amount"));
        record.listPrice = either(QStringLiteral("og:price:standard_amount"),
                                  QStringLiteral("product:original_price:amount"));
        record.currency
            = either(QStringLiteral("og:price:currency"), QStringLiteral("product:price:currency"));
        if (const auto brand = either(QStringLiteral("product:brand"), QStringLiteral("og:brand")))
            record.brand = brandFromText(*brand);
        record.sku
            = either(QStringLiteral("product:retailer_item_id"), QStringLiteral("product:sku"));

        if (!record.name && !record.description && !image && !record.price)
            return std::nullopt;
        if (image)
            record.imageUrls.append(*image);
        return record;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace extraction
