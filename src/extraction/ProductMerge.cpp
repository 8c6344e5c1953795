#include "extraction/ProductMerge.h"

#include "extraction/UrlProductExtractor.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace extraction {

namespace {

using Json = nlohmann::ordered_json;

// Secondary's members, then primary's (primary wins a name both have, which
// keeps its first position). Records are moved, never copied: a JSON-LD
// record can be as large as the page.
Json mergeRawData(Json primary, Json secondary)
{
    const bool primaryEmpty = !primary.is_object() || primary.empty();
    const bool secondaryEmpty = !secondary.is_object() || secondary.empty();
    if (primaryEmpty)
        return secondaryEmpty ? Json::object() : std::move(secondary);
    if (secondaryEmpty)
        return primary;

    // The order-keeping object looks names up one by one: index them once.
    // The object is a vector of members underneath; appending to it directly
    // skips the name search that the object's own insertion does.
    auto &list = static_cast<std::vector<Json::object_t::value_type> &>(
        secondary.get_ref<Json::object_t &>());
    std::unordered_map<std::string, size_t> positions;
    positions.reserve(list.size() + primary.size());
    for (size_t i = 0; i < list.size(); ++i)
        positions.emplace(list[i].first, i);
    for (auto &[name, value] : primary.get_ref<Json::object_t &>()) {
        if (const auto it = positions.find(name); it != positions.end()) {
            list[it->second].second = std::move(value);
        } else {
            positions.emplace(name, list.size());
            list.emplace_back(name, std::move(value));
        }
    }
    return secondary;
}

} // namespace

std::optional<ExtractedProduct> mergeProducts(std::optional<ExtractedProduct> primary,
                                              std::optional<ExtractedProduct> secondary)
{
    if (!primary)
        return secondary;
    if (!secondary)
        return primary;

    ExtractedProduct merged;
    QStringList images = std::move(primary->imageUrls);
    QSet<QString> seen(images.cbegin(), images.cend());
    for (QString &image : secondary->imageUrls) {
        if (!seen.contains(image)) {
            seen.insert(image);
            images.append(std::move(image));
        }
    }
    merged.imageUrls = UrlProductExtractor::deduplicateImages(images);

    if (primary->specifications || secondary->specifications) {
        Specifications specs
            = secondary->specifications ? std::move(*secondary->specifications) : Specifications();
        if (primary->specifications) {
            for (const auto &[name, value] : primary->specifications->entries())
                specs.set(name, value);
        }
        merged.specifications = std::move(specs);
    }

    // A value a learned source gave wins over the other reading's, whichever
    // reading is the primary one: the user chose that place on this shop.
    for (const QString &field : std::as_const(secondary->learnedFields)) {
        if (primary->learnedFields.contains(field))
            continue;
        if (field == QLatin1String("name"))
            primary->name.reset();
        else if (field == QLatin1String("price"))
            primary->price.reset();
        else if (field == QLatin1String("sku"))
            primary->sku.reset();
        else if (field == QLatin1String("brand"))
            primary->brand.reset();
        primary->learnedFields.append(field);
    }

    const auto pick = [](std::optional<QString> &first, std::optional<QString> &second) {
        return first ? std::move(first) : std::move(second);
    };
    merged.name = pick(primary->name, secondary->name);
    merged.description = pick(primary->description, secondary->description);
    merged.sku = pick(primary->sku, secondary->sku);
    merged.price = pick(primary->price, secondary->price);
    merged.listPrice = pick(primary->listPrice, secondary->listPrice);
    merged.barcode = pick(primary->barcode, secondary->barcode);
    merged.currency = pick(primary->currency, secondary->currency);
    merged.brand = pick(primary->brand, secondary->brand);
    merged.category = pick(primary->category, secondary->category);
    merged.rawData = mergeRawData(std::move(primary->rawData), std::move(secondary->rawData));
    // Variants are one list: the one reading that found them gives them all.
    const bool primaryVariants = !primary->variants.isEmpty();
    merged.attributes = std::move(primaryVariants ? primary->attributes : secondary->attributes);
    merged.variants = std::move(primaryVariants ? primary->variants : secondary->variants);
    merged.learnedFields = std::move(primary->learnedFields);
    return merged;
}

QString resolveImageUrl(const QString &image, const QUrl &page)
{
    if (image.startsWith(QLatin1String("http")) || image.startsWith(QLatin1String("data:")))
        return image;
    return page.resolved(QUrl(image)).toString(QUrl::FullyEncoded);
}

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Where the final extension's point sits ("photo.jpg" -> 5), or -1 when the
// path ends in no letters-only extension.
qsizetype extensionStart(QStringView path)
{
    qsizetype i = path.size();
    while (i > 0 && isAsciiLetter(path[i - 1]))
        --i;
    if (i == path.size() || i == 0 || path[i - 1] != QLatin1Char('.'))
        return -1;
    return i - 1;
}

// A "<width>x<height>" text, either number possibly missing as in
// Shopify's "_600x" (not both): the width times the height, a missing one
// standing for the other.
std::optional<qint64> dimensionsIn(QStringView text);

// The named sizes of Shopify's picture addresses ("photo_grande.jpg"), as
// the width of the square they fit; "master" and "original" are the
// uploaded picture itself.
std::optional<qint64> namedSize(QStringView name)
{
    static const std::pair<QStringView, qint64> sizes[]
        = { { u"pico", 16 },     { u"icon", 32 },    { u"thumb", 50 },  { u"small", 100 },
            { u"compact", 160 }, { u"medium", 240 }, { u"large", 480 }, { u"grande", 600 },
            { u"master", 0 },    { u"original", 0 } };
    for (const auto &[text, side] : sizes) {
        if (name == text)
            return side * side;
    }
    return std::nullopt;
}

// A size variant written right before the extension: "-300x300"
// (WordPress), "_600x600", "_600x", "_grande", "_1024x1024@2x" (Shopify),
// "._AC_SX679_" (Amazon). The variant's text and its size (0 when it names
// the full picture); none when the path carries no variant.
struct SizeSuffix
{
    qsizetype start = -1; // where the variant begins
    qsizetype extension = -1; // where the extension's point is
    qint64 size = 0;
};

std::optional<qint64> amazonSize(QStringView tokens)
{
    // "_AC_SX679_", "_SL1500_", "_SX38_SY50_CR,0,0,38,50_": the largest side named.
    qint64 side = -1;
    for (const QStringView token : tokens.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        if (token.size() > 2
            && (token.startsWith(u"SX") || token.startsWith(u"SY") || token.startsWith(u"SL")
                || token.startsWith(u"UL") || token.startsWith(u"SS") || token.startsWith(u"UX")
                || token.startsWith(u"UY"))) {
            bool ok = false;
            const qint64 value = token.sliced(2).toLongLong(&ok);
            if (ok)
                side = std::max(side, value);
        }
    }
    if (side < 0)
        return std::nullopt;
    return side * side;
}

std::optional<SizeSuffix> sizeSuffix(QStringView path)
{
    const qsizetype extension = extensionStart(path);
    if (extension < 0)
        return std::nullopt;
    QStringView stem = path.first(extension);
    // Amazon: "<id>._<tokens>_.<ext>"
    if (stem.endsWith(QLatin1Char('_'))) {
        const qsizetype open = stem.lastIndexOf(u"._");
        if (open > 0) {
            if (const auto size = amazonSize(stem.sliced(open + 2)))
                return SizeSuffix { open, extension, *size };
        }
    }
    // A density mark after a Shopify size ("_600x600@2x").
    if (stem.size() > 3 && stem[stem.size() - 3] == QLatin1Char('@')
        && isAsciiDigit(stem[stem.size() - 2]) && stem.back() == QLatin1Char('x'))
        stem.chop(3);
    const qsizetype mark
        = std::max(stem.lastIndexOf(QLatin1Char('-')), stem.lastIndexOf(QLatin1Char('_')));
    if (mark <= 0)
        return std::nullopt;
    const QStringView variant = stem.sliced(mark + 1);
    if (std::optional<qint64> size = dimensionsIn(variant); size
        && (stem[mark] == QLatin1Char('_')
            || (variant.front() != QLatin1Char('x') && variant.back() != QLatin1Char('x'))))
        return SizeSuffix { mark, extension, *size };
    if (stem[mark] == QLatin1Char('_')) {
        if (const auto size = namedSize(variant))
            return SizeSuffix { mark, extension, *size };
    }
    return std::nullopt;
}

// Sizes written in addresses can be absurdly long; they only need to compare.
qint64 saturatingProduct(double a, double b)
{
    const double product = a * b;
    if (!(product < double(std::numeric_limits<qint64>::max())))
        return std::numeric_limits<qint64>::max();
    return qint64(product);
}

std::optional<qint64> dimensionsIn(QStringView text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    if (x < 0 || text.size() < 2)
        return std::nullopt;
    const QStringView width = text.first(x);
    const QStringView height = text.sliced(x + 1);
    const auto allDigits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return isAsciiDigit(c); });
    };
    if (!allDigits(width) || !allDigits(height) || (width.isEmpty() && height.isEmpty()))
        return std::nullopt;
    const double w = width.isEmpty() ? height.toDouble() : width.toDouble();
    const double h = height.isEmpty() ? w : height.toDouble();
    return saturatingProduct(w, h);
}

QStringView withoutQuery(const QString &url)
{
    QStringView path(url);
    if (const qsizetype query = path.indexOf(QLatin1Char('?')); query >= 0)
        path.truncate(query);
    if (const qsizetype fragment = path.indexOf(QLatin1Char('#')); fragment >= 0)
        path.truncate(fragment);
    return path;
}

} // namespace

// The address cut before its query, without its scheme (a page names the
// same picture over http and https) and without a size variant before the
// extension; by hand rather than with a pattern, since it runs for every
// picture of every page.
QString normalizeImageUrl(const QString &url)
{
    QStringView path = withoutQuery(url);
    if (path.startsWith(u"https:", Qt::CaseInsensitive))
        path = path.sliced(6);
    else if (path.startsWith(u"http:", Qt::CaseInsensitive))
        path = path.sliced(5);
    const std::optional<SizeSuffix> suffix = sizeSuffix(path);
    if (!suffix)
        return path.size() == url.size() ? url : path.toString();
    QString normalized = path.first(suffix->start).toString();
    normalized.append(path.sliced(suffix->extension));
    return normalized;
}

qint64 extractSizeFromUrl(const QString &url)
{
    static const QRegularExpression width(QStringLiteral("[?&](?:width|w)=([0-9]+)"));
    static const QRegularExpression height(QStringLiteral("[?&](?:height|h)=([0-9]+)"));

    if (const std::optional<SizeSuffix> suffix = sizeSuffix(withoutQuery(url)))
        return suffix->size;
    if (const auto widthMatch = width.match(url); widthMatch.hasMatch()) {
        const auto heightMatch = height.match(url);
        return saturatingProduct(widthMatch.captured(1).toDouble(),
                                 heightMatch.hasMatch() ? heightMatch.captured(1).toDouble()
                                                        : widthMatch.captured(1).toDouble());
    }
    return 0;
}

} // namespace extraction
