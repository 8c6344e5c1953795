#include "extraction/ProductMerge.h"

#include "extraction/UrlProductExtractor.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <limits>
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

    const auto pick = [](std::optional<QString> &first, std::optional<QString> &second) {
        return first ? std::move(first) : std::move(second);
    };
    merged.name = pick(primary->name, secondary->name);
    merged.description = pick(primary->description, secondary->description);
    merged.sku = pick(primary->sku, secondary->sku);
    merged.price = pick(primary->price, secondary->price);
    merged.currency = pick(primary->currency, secondary->currency);
    merged.brand = pick(primary->brand, secondary->brand);
    merged.category = pick(primary->category, secondary->category);
    merged.rawData = mergeRawData(std::move(primary->rawData), std::move(secondary->rawData));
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

// Where a "-<width>x<height>" suffix right before the final extension
// begins ("photo-300x300.jpg"), or -1; `extension` gets the position of the
// extension's point.
qsizetype sizeSuffixStart(QStringView path, qsizetype *extension)
{
    qsizetype i = path.size();
    while (i > 0 && isAsciiLetter(path[i - 1]))
        --i;
    if (i == path.size() || i == 0 || path[i - 1] != QLatin1Char('.'))
        return -1;
    *extension = --i;
    const auto digitsBefore = [&](qsizetype end) {
        qsizetype start = end;
        while (start > 0 && isAsciiDigit(path[start - 1]))
            --start;
        return start;
    };
    qsizetype start = digitsBefore(i);
    if (start == i || start == 0 || path[start - 1] != QLatin1Char('x'))
        return -1;
    const qsizetype widthEnd = start - 1;
    start = digitsBefore(widthEnd);
    if (start == widthEnd || start == 0 || path[start - 1] != QLatin1Char('-'))
        return -1;
    return start - 1;
}

} // namespace

// The address cut before its query, without a "-<width>x<height>" suffix
// before the extension; by hand rather than with a pattern, since it runs
// for every picture of every page.
QString normalizeImageUrl(const QString &url)
{
    QStringView path(url);
    if (const qsizetype query = path.indexOf(QLatin1Char('?')); query >= 0)
        path.truncate(query);
    qsizetype extension = -1;
    const qsizetype suffix = sizeSuffixStart(path, &extension);
    if (suffix < 0)
        return path.size() == url.size() ? url : path.toString();
    QString normalized = path.first(suffix).toString();
    normalized.append(path.sliced(extension));
    return normalized;
}

namespace {

// Sizes written in addresses can be absurdly long; they only need to compare.
qint64 saturatingProduct(const QString &a, const QString &b)
{
    const double product = a.toDouble() * b.toDouble();
    if (!(product < double(std::numeric_limits<qint64>::max())))
        return std::numeric_limits<qint64>::max();
    return qint64(product);
}

} // namespace

qint64 extractSizeFromUrl(const QString &url)
{
    static const QRegularExpression dimensions(
        QStringLiteral("-([0-9]+)x([0-9]+)\\.[a-zA-Z]+($|\\?)"));
    static const QRegularExpression width(QStringLiteral("[?&](?:width|w)=([0-9]+)"));
    static const QRegularExpression height(QStringLiteral("[?&](?:height|h)=([0-9]+)"));

    if (const auto match = dimensions.match(url); match.hasMatch())
        return saturatingProduct(match.captured(1), match.captured(2));
    if (const auto widthMatch = width.match(url); widthMatch.hasMatch()) {
        const auto heightMatch = height.match(url);
        return saturatingProduct(widthMatch.captured(1),
                                 heightMatch.hasMatch() ? heightMatch.captured(1)
                                                        : widthMatch.captured(1));
    }
    return 0;
}

} // namespace extraction
