/*
 * Looks the address up in the shop table, awaits the plain extractor, and awaits the web view only
 * when the shop needs scripts and the plain result lacks both name and price. extractFromUrl
 * reports progress and yields just the product, while readPage also carries a failure reason and
 * can be cancelled. Both pass the rendered record as primary to mergeProducts, so a partial plain
 * result still fills its gaps.
 */
#include "extraction/ProductExtractorService.h"

#include "extraction/ProductMerge.h"
#include "extraction/ScriptedPageExtractor.h"
#include "extraction/SiteSelectorRegistry.h"
#include "extraction/UrlProductExtractor.h"
#include "net/RequestCancel.h"

ProductExtractorService::ProductExtractorService(const UrlProductExtractor *extractor,
                                                 std::shared_ptr<ScriptedPageExtractor> webView,
                                                 ShopLookup lookup)
    : m_extractor(extractor)
    , m_webView(std::move(webView))
    , m_lookup(lookup ? std::move(lookup) : builtInShops())
{ }

ProductExtractorService::ShopLookup ProductExtractorService::builtInShops()
{
    return [](const QString &url) { return SiteSelectorRegistry::getSelectorsForUrl(url); };
}

QCoro::Task<std::optional<ExtractedProduct>>
ProductExtractorService::extractFromUrl(QString url, Progress onProgress)
{
    // Calling an empty std::function would throw, hence the check. The captured reference stays
    // valid across the awaits because the by-value parameter lives in the coroutine frame.
    const auto report = [&onProgress](double progress, const char *message) {
        if (onProgress)
            onProgress(progress, QString::fromLatin1(message));
    };
    report(0.0, "Starting extraction...");
    // A copied address often carries a space or line break; everything below
    // (shop look-up, plain pipeline, web view) works with the trimmed one.
    url = url.trimmed();
    const std::optional<SiteSelectors> shop = m_lookup(url);
    const bool needsScripts = shop && shop->requiresJavaScript();
    report(0.3, "Fetching product page...");

    std::optional<ExtractedProduct> result = co_await m_extractor->extractFromUrl(url);
    // One of the two fields is enough to skip the web view; a result with only a SKU or pictures
    // still goes on to it.
    if (needsScripts && m_webView && (!result || (!result->name && !result->price))) {
        const std::optional<ExtractedProduct> rendered = co_await m_webView->extractFromUrl(url);
        if (rendered && rendered->hasData())
            result = mergeProducts(rendered, result);
    }
    report(1.0, "Done");
    co_return result;
}

QCoro::Task<PageRead> ProductExtractorService::readPage(QString url,
                                                        std::shared_ptr<RequestCancel> cancel)
{
    const std::optional<SiteSelectors> shop = m_lookup(url);
    const bool needsScripts = shop && shop->requiresJavaScript();
    PageRead page = co_await m_extractor->readPage(url, cancel);
    if (!needsScripts || !m_webView || page.failure == PageReadFailure::Cancelled
        || (cancel && cancel->isCancelled())
        || (page.product && (page.product->name || page.product->price)))
        co_return page;
    // The web view reads one page at a time: a cancelled read ends its load.
    std::shared_ptr<ScriptedPageExtractor> webView = m_webView;
    QMetaObject::Connection ending;
    // The lambda holds its own shared pointer, so the web view outlives the service if need be
    // while this read is pending.
    if (cancel)
        ending = QObject::connect(cancel.get(), &RequestCancel::cancelled, cancel.get(),
                                  [webView] { webView->cleanup(); });
    const std::optional<ExtractedProduct> rendered = co_await webView->extractFromUrl(url);
    // Without this, a later cancel would end a load belonging to another read. With no `cancel`
    // the handle is empty and disconnecting does nothing.
    QObject::disconnect(ending);
    if (cancel && cancel->isCancelled())
        co_return PageRead::failed(PageReadFailure::Cancelled);
    if (rendered && rendered->hasData()) {
        page.product = mergeProducts(rendered, page.product);
        // Replaces the failure and status the plain download left, since the product now comes
        // from the web view.
        page.failure = PageReadFailure::NoProductData;
        page.httpStatus = 0;
    }
    co_return page;
}

void ProductExtractorService::dispose()
{
    if (m_webView)
        m_webView->cleanup();
}

std::optional<ExtractedProduct>
ProductExtractorService::mergeProducts(const std::optional<ExtractedProduct> &primary,
                                       const std::optional<ExtractedProduct> &secondary)
{
    if (!primary || !secondary)
        return primary ? primary : secondary;
    // The shared merge leaves `url` unset, so it is filled in below; it works on copies, which
    // keeps both inputs readable here.
    std::optional<ExtractedProduct> merged = extraction::mergeProducts(primary, secondary);
    merged->url = primary->url ? primary->url : secondary->url;
    return merged;
}
