#include "extraction/UrlProductExtractor.h"

#include "extraction/CurrencyText.h"
#include "extraction/PageDecoder.h"
#include "extraction/PageHeuristics.h"
#include "extraction/PageSignals.h"
#include "extraction/PriceText.h"
#include "extraction/ProductMerge.h"
#include "extraction/SiteSelectorReader.h"
#include "extraction/SiteSelectorRegistry.h"
#include "extraction/StructuredDataReaders.h"
#include "extraction/VariantReaders.h"
#include "extraction/html/Html.h"
#include "net/HttpClient.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <vector>

namespace {

// Only web pages are fetched: a copied file: or data: address must not make
// the program read local files.
std::optional<QUrl> parsePageUrl(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    return parsed;
}

std::optional<ExtractedProduct> pictureProduct(const HttpResponse &response,
                                               const QString &contentType, const QString &url)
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

bool hasPrice(const std::optional<ExtractedProduct> &reading)
{
    return reading && reading->price;
}

// A price of zero stands for none shown (a product without a price, a price
// on request); its currency goes with it.
void dropPlaceholderPrice(std::optional<ExtractedProduct> &reading)
{
    if (!reading || !reading->price)
        return;
    if (const std::optional<double> number = reading->numericPrice(); number && *number == 0) {
        reading->price.reset();
        reading->currency.reset();
    }
}

// A price text that shows its currency ("GBP 11.19", "$509.990") gives it
// when the reading found none beside it.
void currencyFromPriceText(std::optional<ExtractedProduct> &reading)
{
    if (reading && reading->price && !reading->currency)
        reading->currency = extraction::currencyInPriceText(*reading->price);
}

// The currency goes with the price: that of the reading the price comes
// from (the first with one), else one stated by a reading of the same amount
// or of no amount, never one that belongs to a different price.
std::optional<QString>
currencyOfPrice(std::initializer_list<std::optional<ExtractedProduct> *> readings)
{
    const ExtractedProduct *priced = nullptr;
    for (const std::optional<ExtractedProduct> *reading : readings) {
        if (hasPrice(*reading)) {
            priced = &**reading;
            break;
        }
    }
    if (!priced)
        return std::nullopt;
    if (priced->currency)
        return priced->currency;
    const std::optional<double> amount = priced->numericPrice();
    for (const std::optional<ExtractedProduct> *reading : readings) {
        if (!*reading || !(*reading)->currency)
            continue;
        if (!(*reading)->price || (amount && (*reading)->numericPrice() == amount))
            return (*reading)->currency;
    }
    return std::nullopt;
}

// The product's own pictures, best first: those its structured data names
// (JSON-LD, microdata, Open Graph), then those of its image area (the
// shop's selectors, then the common gallery classes).
QStringList productPictures(std::initializer_list<const std::optional<ExtractedProduct> *> readings)
{
    QStringList pictures;
    for (const std::optional<ExtractedProduct> *reading : readings) {
        if (*reading)
            pictures.append((*reading)->imageUrls);
    }
    return pictures;
}

// Absolute addresses, one per picture (its largest size), the first
// `maxProductPictures` of them.
QStringList galleryOf(const QStringList &pictures, const QUrl &page)
{
    QStringList resolved;
    resolved.reserve(pictures.size());
    for (const QString &image : pictures)
        resolved.append(extraction::resolveImageUrl(image, page));
    return UrlProductExtractor::deduplicateImages(resolved, extraction::maxProductPictures);
}

// A reading whose price is what another reading names as the list price
// (the struck price before a reduction) gives way to the lower price the
// buyer pays now.
void preferPriceOverListPrice(std::initializer_list<std::optional<ExtractedProduct> *> readings)
{
    for (const std::optional<ExtractedProduct> *listed : readings) {
        if (!*listed || !(*listed)->listPrice || !(*listed)->price)
            continue;
        const std::optional<double> list = extraction::parseNumericPrice(*(*listed)->listPrice);
        const std::optional<double> now = (*listed)->numericPrice();
        if (!list || !now || *now >= *list)
            continue;
        for (std::optional<ExtractedProduct> *reading : readings) {
            if (reading == listed || !*reading || !(*reading)->price)
                continue;
            if ((*reading)->numericPrice() == list) {
                (*reading)->listPrice = (*reading)->price;
                (*reading)->price.reset();
            }
        }
    }
}

// A host whose last label is the country that reads the page's shared
// currency signs: the address's own, else the one its sub-domain or locale
// names ("$" on an "es_AR" page of a .com shop is the Argentinian peso).
QString countryHost(const extraction::PageSignals &page)
{
    if (const std::optional<QString> country = extraction::pageCountry(page))
        return QStringLiteral("page.") + *country;
    return page.address.host();
}

// The UTF-8 form of text without lone surrogates in an array of exactly its
// size: QString::toUtf8 keeps room for three bytes a character, three times
// the size of most pages' UTF-8.
QByteArray exactUtf8(QStringView text)
{
    qsizetype size = 0;
    for (const QChar c : text)
        size += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    QByteArray utf8;
    utf8.reserve(size);
    // In pieces that end before a surrogate pair's second half, so that no
    // piece's encoding holds more than a few kilobytes beyond the result.
    constexpr qsizetype piece = 16 * 1024;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype length = std::min(piece, text.size() - from);
        if (from + length < text.size() && text[from + length - 1].isHighSurrogate())
            --length;
        utf8 += text.sliced(from, length).toUtf8();
        from += length;
    }
    return utf8;
}

bool opensWithByteOrderMark(QStringView text)
{
    return text.startsWith(QChar(0xFEFF));
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

UrlProductExtractor::UrlProductExtractor(HttpClient *client,
                                         std::chrono::milliseconds responseTimeout)
    : m_client(client)
    , m_responseTimeout(responseTimeout)
{ }

HttpRequest UrlProductExtractor::pageRequest(const QUrl &url) const
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = {
        { "User-Agent",
          "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 "
          "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36" },
        { "Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,image/*,*/*;q=0.8" },
        { "Accept-Language", "en-US,en;q=0.9" },
    };
    request.timeout = m_responseTimeout;
    request.maxBodyBytes = m_maxPageBytes;
    request.followRedirects = true;
    return request;
}

QCoro::Task<std::optional<ExtractedProduct>> UrlProductExtractor::extractFromUrl(QString url) const
{
    PageRead page = co_await readPage(std::move(url));
    co_return std::move(page.product);
}

namespace {

PageReadFailure failureOf(TransportErrorKind kind)
{
    switch (kind) {
    case TransportErrorKind::Timeout:
        return PageReadFailure::TimedOut;
    case TransportErrorKind::Cancelled:
        return PageReadFailure::Cancelled;
    case TransportErrorKind::Certificate:
    case TransportErrorKind::BadResponse:
    case TransportErrorKind::Connection:
        break;
    }
    return PageReadFailure::Unreachable;
}

} // namespace

struct UrlProductExtractor::Download
{
    std::optional<HttpResponse> response; // absent: `failure` says why
    PageReadFailure failure = PageReadFailure::Unreachable;
    int httpStatus = 0;
};

QCoro::Task<UrlProductExtractor::Download>
UrlProductExtractor::download(QString url, std::shared_ptr<RequestCancel> cancel) const
{
    const std::optional<QUrl> pageUrl = parsePageUrl(url);
    if (!pageUrl || !m_client)
        co_return Download {};
    HttpRequest request = pageRequest(*pageUrl);
    request.cancel = std::move(cancel);
    Download result;
    try {
        HttpResponse response = co_await m_client->send(std::move(request));
        if (response.status >= 400 || response.status < 200) {
            result.failure = PageReadFailure::HttpError;
            result.httpStatus = response.status;
        } else {
            result.response = std::move(response);
        }
    } catch (const TransportError &error) {
        result.failure = failureOf(error.kind());
    } catch (const std::exception &) {
        result.failure = PageReadFailure::Unreachable;
    }
    co_return result;
}

QCoro::Task<PageRead> UrlProductExtractor::readPage(QString url,
                                                    std::shared_ptr<RequestCancel> cancel) const
{
    // A copied address often carries a space or line break: the trimmed
    // address is the one fetched, looked up, resolved against and recorded.
    url = url.trimmed();
    const Download page = co_await download(url, std::move(cancel));
    if (!page.response)
        co_return PageRead::failed(page.failure, page.httpStatus);
    PageRead read;
    read.product = extractFromResponse(*page.response, url, &read.pageText);
    co_return read;
}

QCoro::Task<extraction::ListingRead>
UrlProductExtractor::readListingPage(QString url, std::shared_ptr<RequestCancel> cancel) const
{
    using extraction::ListingRead;
    url = url.trimmed();
    const Download page = co_await download(url, std::move(cancel));
    if (!page.response)
        co_return ListingRead::failed(page.failure, page.httpStatus);
    const HttpResponse &response = *page.response;
    const QByteArray contentType = response.header("content-type");
    if (response.status != 200 || response.body.size() > m_maxPageBytes
        || contentType.toLower().startsWith("image/"))
        co_return ListingRead::failed(PageReadFailure::NoProductData);
    const std::optional<QString> text = extraction::decodePage(response.body, contentType);
    if (!text)
        co_return ListingRead::failed(PageReadFailure::NoProductData);
    extraction::ListingPage listing = extraction::readListing(*text, QUrl(url));
    if (!listing.isListing())
        co_return ListingRead::failed(PageReadFailure::NoProductData);
    ListingRead read;
    read.page = std::move(listing);
    co_return read;
}

std::optional<ExtractedProduct>
UrlProductExtractor::extractFromResponse(const HttpResponse &response, const QString &address) const
{
    return extractFromResponse(response, address, nullptr);
}

std::optional<ExtractedProduct>
UrlProductExtractor::extractFromResponse(const HttpResponse &response, const QString &address,
                                         std::shared_ptr<const QString> *keptText) const
{
    const QString url = address.trimmed();
    if (response.status != 200)
        return std::nullopt;
    const QByteArray contentTypeHeader = response.header("content-type");
    const QString contentType = QString::fromLatin1(contentTypeHeader).toLower();
    if (contentType.startsWith(QLatin1String("image/")))
        return pictureProduct(response, contentType, url);
    if (response.body.size() > m_maxPageBytes)
        return std::nullopt;

    const QList<extraction::LearnedSource> learned
        = m_learned ? m_learned(extraction::learnedHost(url)) : QList<extraction::LearnedSource>();
    return readBody(response.body, contentTypeHeader, url, learned, keptText);
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromBody(const QByteArray &body,
                                                                     QByteArrayView contentType,
                                                                     const QString &url)
{
    return readBody(body, contentType, url.trimmed(), {}, nullptr);
}

std::optional<ExtractedProduct>
UrlProductExtractor::readBody(const QByteArray &body, QByteArrayView contentType,
                              const QString &url, const QList<extraction::LearnedSource> &learned,
                              std::shared_ptr<const QString> *keptText)
{
    if (!extraction::isUtf8Page(body, contentType)) {
        std::optional<QString> pageText = extraction::decodePage(body, contentType);
        if (!pageText)
            return std::nullopt;
        // A page in another encoding is read in UTF-8 too, so that its
        // UTF-16 text goes before the document is made. A text that UTF-8
        // cannot carry as it is (a lone surrogate) or that opens with what
        // the UTF-8 reading takes for a byte-order mark is read as text.
        if (!opensWithByteOrderMark(*pageText) && !hasLoneSurrogate(*pageText)) {
            const QByteArray utf8 = exactUtf8(*pageText);
            pageText.reset();
            return readUtf8Body(utf8, url, learned, keptText);
        }
        std::optional<ExtractedProduct> product
            = extractFromPage(*pageText, QByteArrayView(), url, learned);
        if (keptText && product)
            *keptText = std::make_shared<const QString>(std::move(*pageText));
        return product;
    }
    return readUtf8Body(body, url, learned, keptText);
}

std::optional<ExtractedProduct>
UrlProductExtractor::readUtf8Body(const QByteArray &body, const QString &url,
                                  const QList<extraction::LearnedSource> &learned,
                                  std::shared_ptr<const QString> *keptText)
{
    // A page read as UTF-8 is parsed from its own bytes, which the document
    // shares, and the UTF-16 text (twice the page's size) is made only for
    // a reader that scans it raw: most pages are read with the bytes and
    // the document alone.
    std::unique_ptr<html::Document> document;
    try {
        document = html::Document::parseUtf8(body);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    extraction::PageText page = extraction::PageText::fromUtf8(body);
    std::optional<ExtractedProduct> product = readParsedPage(*document, page, url, learned);
    if (keptText && product) {
        // The text kept for later is made once the document is gone.
        document.reset();
        *keptText = std::make_shared<const QString>(page.takeText());
    }
    return product;
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromPage(const QString &pageText,
                                                                     const QString &url)
{
    return extractFromPage(pageText, QByteArrayView(), url);
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromPage(const QString &pageText,
                                                                     QByteArrayView utf8Body,
                                                                     const QString &url)
{
    return extractFromPage(pageText, utf8Body, url, {});
}

std::optional<ExtractedProduct>
UrlProductExtractor::extractFromPage(const QString &pageText, QByteArrayView utf8Body,
                                     const QString &url,
                                     const QList<extraction::LearnedSource> &learned)
{
    try {
        const std::unique_ptr<html::Document> document = utf8Body.isEmpty()
            ? html::Document::parse(pageText)
            : html::Document::parseUtf8(utf8Body);
        if (!document)
            return std::nullopt;
        return readParsedPage(*document, extraction::PageText(pageText), url, learned);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<ExtractedProduct>
UrlProductExtractor::readParsedPage(const html::Document &document,
                                    const extraction::PageText &page, const QString &url,
                                    const QList<extraction::LearnedSource> &learned)
{
    try {
        std::optional<ExtractedProduct> product = extractFromDocument(document, page, url);
        if (!learned.isEmpty()) {
            ExtractedProduct taught = product.value_or(ExtractedProduct());
            extraction::applyLearnedSources(taught, document, page.text(), learned);
            if (!taught.learnedFields.isEmpty() || product)
                product = std::move(taught);
        }
        return product;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<ExtractedProduct>
UrlProductExtractor::extractFromDocument(const html::Document &document, const QString &pageText,
                                         const QString &address)
{
    return extractFromDocument(document, extraction::PageText(pageText), address);
}

std::optional<ExtractedProduct> UrlProductExtractor::extractFromDocument(
    const html::Document &document, const extraction::PageText &pageText, const QString &address)
{
    using namespace extraction;
    const QString url = address.trimmed();
    try {
        std::optional<ExtractedProduct> shop;
        if (const SiteSelectors *selectors = SiteSelectorRegistry::lookup(url))
            shop = extractWithSiteSelectors(document, *selectors);
        std::optional<ExtractedProduct> microdata = extractMicrodata(document);
        std::optional<ExtractedProduct> heuristics
            = extractFromCssSelectors(document, PictureScope::ProductArea);
        std::optional<ExtractedProduct> jsonLd = extractJsonLd(pageText);
        std::optional<ExtractedProduct> openGraph = extractOpenGraph(document);

        for (std::optional<ExtractedProduct> *reading :
             { &shop, &microdata, &jsonLd, &openGraph }) {
            dropPlaceholderPrice(*reading);
            currencyFromPriceText(*reading);
        }
        // The heuristics guess a price from class names and page text, which
        // also holds related products, shipping thresholds and ratings; a
        // price the page states in its product markup is the product's own.
        if (heuristics && heuristics->price
            && (hasPrice(microdata) || hasPrice(jsonLd) || hasPrice(openGraph))) {
            heuristics->price.reset();
            heuristics->currency.reset();
            heuristics->listPrice.reset();
        }
        // A buy box that offers nothing leaves the page's prices to related
        // items and other sellers; only product markup still names the item's.
        if (buyBoxOffersNothing(document)) {
            for (std::optional<ExtractedProduct> *reading : { &shop, &heuristics }) {
                if (*reading) {
                    (*reading)->price.reset();
                    (*reading)->currency.reset();
                    (*reading)->listPrice.reset();
                }
            }
        }
        // A price the page's description states after a price label beats
        // the heuristics' guess among the page's bare figures.
        const PageSignals page = readPageSignals(document, QUrl(url));
        if (heuristics && heuristics->price && !hasPrice(shop) && !hasPrice(microdata)
            && !hasPrice(jsonLd) && !hasPrice(openGraph)) {
            if (std::optional<QString> stated = priceLabelledInDescription(page)) {
                heuristics->price = std::move(stated);
                heuristics->listPrice.reset();
            }
        }
        // Brand links and classes are guesses too; the brand the product
        // markup states wins over them.
        if (heuristics && heuristics->brand
            && ((microdata && microdata->brand) || (jsonLd && jsonLd->brand)
                || (openGraph && openGraph->brand)))
            heuristics->brand.reset();
        preferPriceOverListPrice({ &shop, &microdata, &heuristics, &jsonLd, &openGraph });
        const std::optional<QString> currency
            = currencyOfPrice({ &shop, &microdata, &heuristics, &jsonLd, &openGraph });
        QStringList pictures
            = productPictures({ &jsonLd, &microdata, &openGraph, &shop, &heuristics });
        // The gallery is made from `pictures` below; merging the readings'
        // own lists as well would sort a page's thousands of addresses into
        // picture groups once per merge, for a list that is then replaced.
        for (std::optional<ExtractedProduct> *reading :
             { &shop, &microdata, &heuristics, &jsonLd, &openGraph }) {
            if (*reading)
                (*reading)->imageUrls.clear();
        }

        std::optional<ExtractedProduct> product = std::move(shop);
        product = mergeProducts(std::move(product), std::move(microdata));
        product = mergeProducts(std::move(product), std::move(heuristics));
        product = mergeProducts(std::move(product), std::move(jsonLd));
        product = mergeProducts(std::move(product), std::move(openGraph));
        if (product && product->price)
            product->currency = currency;
        if (!product)
            return std::nullopt;
        if (product->currency)
            product->currency = extraction::currencyCode(*product->currency, countryHost(page));
        applyPageRules(*product, page, document, pageText);

        if (pictures.isEmpty())
            pictures = pageWidePictures(document);
        product->imageUrls = galleryOf(pictures, QUrl(url));
        product->url = url;
        attachVariants(*product, readPageVariants(document, pageText), QUrl(url));
        // A reading that held only pictures the gallery refuses, or only
        // what the page's rules took back, is no product.
        if (!product->hasData())
            return std::nullopt;
        return product;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QStringList UrlProductExtractor::deduplicateImages(const QStringList &urls)
{
    return deduplicateImages(urls, urls.size());
}

QStringList UrlProductExtractor::deduplicateImages(const QStringList &urls, qsizetype maxPictures)
{
    if (urls.size() < 2)
        return urls.first(std::min(urls.size(), std::max<qsizetype>(0, maxPictures)));

    // Groups as chains through the input: the first member of each group in
    // order of appearance, and each member's next one.
    QHash<QString, qsizetype> groupOf;
    groupOf.reserve(std::min(urls.size(), maxPictures));
    std::vector<qsizetype> firsts;
    std::vector<qsizetype> lasts;
    std::vector<qsizetype> next(size_t(urls.size()), -1);
    for (qsizetype i = 0; i < urls.size(); ++i) {
        const QString key = extraction::normalizeImageUrl(urls[i]);
        const auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            // Pictures beyond the ones asked for are not grouped: the table
            // stays small however long the list.
            if (qsizetype(firsts.size()) == maxPictures)
                continue;
            groupOf.insert(key, qsizetype(firsts.size()));
            firsts.push_back(i);
            lasts.push_back(i);
        } else {
            next[size_t(lasts[size_t(*it)])] = i;
            lasts[size_t(*it)] = i;
        }
    }
    if (qsizetype(firsts.size()) == urls.size())
        return urls; // every address is its own picture

    QStringList result;
    result.reserve(qsizetype(firsts.size()));
    for (const qsizetype first : firsts) {
        if (next[size_t(first)] < 0) {
            result.append(urls[first]);
            continue;
        }
        // An address without size information is taken to be the full-size
        // picture; otherwise the largest wins, the earliest among equals.
        qsizetype best = first;
        qint64 bestSize = -1;
        for (qsizetype member = first; member >= 0; member = next[size_t(member)]) {
            const qint64 size = extraction::extractSizeFromUrl(urls[member]);
            if (size == 0) {
                best = member;
                break;
            }
            if (size > bestSize) {
                bestSize = size;
                best = member;
            }
        }
        result.append(urls[best]);
    }
    return result;
}

bool UrlProductExtractor::isUrl(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral(
            "^https?:\\/\\/(www\\.)?[-a-zA-Z0-9@:%._\\+~#=]{1,256}\\.[a-zA-Z0-9()]{1,6}\\b"
            "([-a-zA-Z0-9()@:%_\\+.~#?&//=]*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && address.match(trimmed).hasMatch();
}

namespace {

// The hosts of the vocabularies structured product data is written in.
bool isVocabularyHost(const QString &host)
{
    static const QStringView hosts[]
        = { u"schema.org", u"ogp.me",   u"purl.org",           u"w3.org",
            u"xmlns.com",  u"rdfs.org", u"data-vocabulary.org" };
    for (const QStringView vocabulary : hosts) {
        if (host == vocabulary
            || (host.endsWith(vocabulary) && host.size() > vocabulary.size()
                && host[host.size() - vocabulary.size() - 1] == QLatin1Char('.')))
            return true;
    }
    return false;
}

bool isPicturePath(const QString &path)
{
    static const QStringView extensions[]
        = { u".jpg", u".jpeg", u".png", u".webp", u".gif", u".avif",
            u".svg", u".bmp",  u".tif", u".tiff", u".ico", u".heic" };
    for (const QStringView extension : extensions) {
        if (path.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool UrlProductExtractor::isPageAddress(const QString &text)
{
    if (!isUrl(text))
        return false;
    const QUrl address(text.trimmed());
    return !isVocabularyHost(address.host().toLower()) && !isPicturePath(address.path());
}
