#include "extraction/ProductMerge.h"

#include "extraction/UrlProductExtractor.h"

#include <QHash>
#include <QRegularExpression>

#include <limits>

namespace extraction {

std::optional<ExtractedProduct> mergeProducts(const std::optional<ExtractedProduct> &primary,
                                              const std::optional<ExtractedProduct> &secondary)
{
    if (!primary)
        return secondary;
    if (!secondary)
        return primary;

    ExtractedProduct merged;
    QStringList images = primary->imageUrls;
    for (const QString &image : secondary->imageUrls) {
        if (!images.contains(image))
            images.append(image);
    }
    merged.imageUrls = UrlProductExtractor::deduplicateImages(images);

    if (primary->specifications || secondary->specifications) {
        Specifications specs;
        for (const auto *source : {&secondary->specifications, &primary->specifications}) {
            if (*source) {
                for (const auto &[name, value] : (*source)->entries())
                    specs.set(name, value);
            }
        }
        merged.specifications = std::move(specs);
    }

    merged.name = primary->name ? primary->name : secondary->name;
    merged.description = primary->description ? primary->description : secondary->description;
    merged.sku = primary->sku ? primary->sku : secondary->sku;
    merged.price = primary->price ? primary->price : secondary->price;
    merged.currency = primary->currency ? primary->currency : secondary->currency;
    merged.brand = primary->brand ? primary->brand : secondary->brand;
    merged.category = primary->category ? primary->category : secondary->category;

    merged.rawData = nlohmann::ordered_json::object();
    for (const auto *source : {&secondary->rawData, &primary->rawData}) {
        if (source->is_object()) {
            for (const auto &[key, value] : source->items())
                merged.rawData[key] = value;
        }
    }
    return merged;
}

QString resolveImageUrl(const QString &image, const QUrl &page)
{
    if (image.startsWith(QLatin1String("http")) || image.startsWith(QLatin1String("data:")))
        return image;
    return page.resolved(QUrl(image)).toString(QUrl::FullyEncoded);
}

QString normalizeImageUrl(const QString &url)
{
    static const QRegularExpression sizeSuffix(QStringLiteral("-[0-9]+x[0-9]+(\\.[a-zA-Z]+)$"));
    QString normalized = url;
    const qsizetype query = normalized.indexOf(QLatin1Char('?'));
    if (query >= 0)
        normalized.truncate(query);
    normalized.replace(sizeSuffix, QStringLiteral("\\1"));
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
                                 heightMatch.hasMatch() ? heightMatch.captured(1) : widthMatch.captured(1));
    }
    return 0;
}

} // namespace extraction
