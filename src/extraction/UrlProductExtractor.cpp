#include "extraction/UrlProductExtractor.h"

#include "extraction/PageDecoder.h"
#include "extraction/PageHeuristics.h"
#include "extraction/ProductMerge.h"
#include "extraction/SiteSelectorReader.h"
#include "extraction/SiteSelectorRegistry.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/html/Html.h"
#include "net/HttpClient.h"

#include <QHash>

#include <exception>

namespace {

// Only web pages are fetched: a copied file: or data: address must not make
// the program read local files.
std::optional<QUrl> parsePageUrl(const QString &url)
{
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return parsed;
}

std::optional<ExtractedProduct> pictureProduct(const HttpResponse &response, const QString &contentType,
                                               const QString &url)
{
    // Smaller answers are error images or tracking pixels, not product pictures.
    constexpr qsizetype smallestPicture = 101;
    if (response.body.size() < smallestPicture)
        return std::nullopt;
    ExtractedProduct product;
    product.imageUrls.append(QStringLiteral("data:") + contentType + QStringLiteral(";base64,")
                             + QString::fromLatin1(response.body.toBase64()));
    product.url = url;
    return product;
}

} // namespace

UrlProductExtractor::UrlProductExtractor(HttpClient *client, std::chrono::milliseconds responseTimeout)
    : m_client(client)
    , m_responseTimeout(responseTimeout)
{
}

HttpRequest UrlProductExtractor::pageRequest(const QUrl &url) const
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = {
        {"User-Agent", "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 "
                       "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/*,*/*;q=0.8"},
        {"Accept-Language", "en-US,en;q=0.9"},
    };
    request.timeout = m_responseTimeout;
    request.maxBodyBytes = m_maxPageBytes;
    request.followRedirects = true;
    return request;
}

QCoro::Task<std::optional<ExtractedProduct>> UrlProductExtractor::extractFromUrl(QString url) const
{
    const std::optional<QUrl> pageUrl = parsePageUrl(url);
    if (!pageUrl || !m_client)
        co_return std::nullopt;
    try {
        const HttpResponse response = co_await m_client->send(pageRequest(*pageUrl));
        co_return extractFromResponse(response, url);
    } catch (const std::exception &) {
        // Transport failures, the time limit and oversized bodies all mean
        // the page could not be read.
        co_return std::nullopt;
    }
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromResponse(const HttpResponse &response,
                                                                         const QString &url) const
{
    if (response.status != 200)
        return std::nullopt;
    const QByteArray contentTypeHeader = response.header("content-type");
    const QString contentType = QString::fromLatin1(contentTypeHeader).toLower();
    if (contentType.startsWith(QLatin1String("image/")))
        return pictureProduct(response, contentType, url);
    if (response.body.size() > m_maxPageBytes)
        return std::nullopt;

    const std::optional<QString> pageText = extraction::decodePage(response.body, contentTypeHeader);
    if (!pageText)
        return std::nullopt;
    // A page read as UTF-8 is parsed from its own bytes, not converted back.
    if (extraction::isUtf8Page(response.body, contentTypeHeader))
        return extractFromPage(*pageText, response.body, url);
    return extractFromPage(*pageText, url);
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromPage(const QString &pageText, const QString &url)
{
    return extractFromPage(pageText, QByteArrayView(), url);
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromPage(const QString &pageText,
                                                                     QByteArrayView utf8Body,
                                                                     const QString &url)
{
    try {
        const std::unique_ptr<html::Document> document
            = utf8Body.isEmpty() ? html::Document::parse(pageText) : html::Document::parseUtf8(utf8Body);
        if (!document)
            return std::nullopt;
        return extractFromDocument(*document, pageText, url);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromDocument(const html::Document &document,
                                                                         const QString &pageText,
                                                                         const QString &url)
{
    using namespace extraction;
    try {
        std::optional<ExtractedProduct> product;
        if (const SiteSelectors *shop = SiteSelectorRegistry::lookup(url))
            product = extractWithSiteSelectors(document, *shop);
        product = mergeProducts(product, extractMicrodata(document));
        product = mergeProducts(product, extractFromCssSelectors(document));
        product = mergeProducts(product, extractJsonLd(pageText));
        product = mergeProducts(product, extractOpenGraph(document));
        if (!product)
            return std::nullopt;

        const QUrl base(url);
        QStringList resolved;
        resolved.reserve(product->imageUrls.size());
        for (const QString &image : std::as_const(product->imageUrls))
            resolved.append(resolveImageUrl(image, base));
        product->imageUrls = std::move(resolved);
        product->url = url;
        return product;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QStringList UrlProductExtractor::deduplicateImages(const QStringList &urls)
{
    if (urls.isEmpty())
        return urls;

    QList<QStringList> groups;
    QHash<QString, qsizetype> groupOf;
    for (const QString &url : urls) {
        const QString key = extraction::normalizeImageUrl(url);
        const auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            groupOf.insert(key, groups.size());
            groups.append(QStringList{url});
        } else {
            groups[*it].append(url);
        }
    }

    QStringList result;
    result.reserve(groups.size());
    for (const QStringList &group : std::as_const(groups)) {
        if (group.size() == 1) {
            result.append(group.first());
            continue;
        }
        // An address without size information is taken to be the full-size
        // picture; otherwise the largest wins, the earliest among equals.
        const QString *best = nullptr;
        qint64 bestSize = -1;
        for (const QString &member : group) {
            const qint64 size = extraction::extractSizeFromUrl(member);
            if (size == 0) {
                best = &member;
                break;
            }
            if (size > bestSize) {
                bestSize = size;
                best = &member;
            }
        }
        result.append(*best);
    }
    return result;
}
