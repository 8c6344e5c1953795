#pragma once

#include "extraction/ExtractedProduct.h"
#include "extraction/PageRead.h"
#include "extraction/SiteSelectors.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class RequestCancel;
class ScriptedPageExtractor;
class UrlProductExtractor;

// The front of the rule-based extraction: the plain pipeline always runs;
// shops known to build their pages with scripts are also read in the web
// view when the plain result has neither name nor price, and the two results
// are combined with the web view's winning.
class ProductExtractorService
{
public:
    using Progress = std::function<void(double progress, const QString &message)>;
    // The shop's selectors for an address; the built-in shop table unless a
    // test points it elsewhere.
    using ShopLookup = std::function<std::optional<SiteSelectors>(const QString &url)>;

    // `extractor` must outlive the service; `webView` may be null (no web view).
    ProductExtractorService(const UrlProductExtractor *extractor,
                            std::shared_ptr<ScriptedPageExtractor> webView, ShopLookup lookup = {});

    // `url` as copied: surrounding white space is dropped here.
    QCoro::Task<std::optional<ExtractedProduct>> extractFromUrl(QString url,
                                                                Progress onProgress = {});
    // The same read with the reason when there is no product. Cancelling
    // `cancel` aborts the page's download or ends the web view's load.
    QCoro::Task<PageRead> readPage(QString url, std::shared_ptr<RequestCancel> cancel = {});
    void dispose();

    // The web view record first; pictures of both, de-duplicated; the address
    // of the first that has one.
    static std::optional<ExtractedProduct>
    mergeProducts(const std::optional<ExtractedProduct> &primary,
                  const std::optional<ExtractedProduct> &secondary);

    static ShopLookup builtInShops();

private:
    const UrlProductExtractor *m_extractor;
    std::shared_ptr<ScriptedPageExtractor> m_webView;
    ShopLookup m_lookup;
};
