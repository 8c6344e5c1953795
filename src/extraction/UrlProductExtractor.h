#pragma once

#include "extraction/ExtractedProduct.h"
#include "extraction/LearnedSource.h"
#include "extraction/ListingReader.h"
#include "extraction/PageRead.h"

#include <QByteArrayView>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HttpClient;
class RequestCancel;
struct HttpRequest;
struct HttpResponse;

namespace html {
class Document;
}

namespace extraction {
class PageText;
}

// Reads a product from its page with plain HTTP and five rule-based readers:
// the shop's own selectors, microdata, generic page heuristics, JSON-LD and
// Open Graph, in that order of precedence. Holds no state between calls, so
// one instance serves the whole program and calls may overlap.
class UrlProductExtractor
{
public:
    // The whole response must arrive within this time.
    static constexpr std::chrono::milliseconds defaultResponseTimeout { 10'000 };
    // Larger bodies are refused rather than held in memory.
    static constexpr qint64 maxPageBytes = 20 * 1024 * 1024;

    explicit UrlProductExtractor(HttpClient *client,
                                 std::chrono::milliseconds responseTimeout
                                 = defaultResponseTimeout);

    void setMaxPageBytes(qint64 bytes) { m_maxPageBytes = bytes; }
    // The sources learned for a shop (learnedHost()), read before the
    // readers on each of its pages; none when not set.
    using LearnedLookup = std::function<QList<extraction::LearnedSource>(const QString &host)>;
    void setLearnedSources(LearnedLookup lookup) { m_learned = std::move(lookup); }

    // Absent on every failure: bad address, network error, time limit, a
    // status other than 200, an undecodable body, nothing found.
    QCoro::Task<std::optional<ExtractedProduct>> extractFromUrl(QString url) const;
    // The same with the reason when there is no product; cancelling `cancel`
    // aborts the page's download.
    QCoro::Task<PageRead> readPage(QString url, std::shared_ptr<RequestCancel> cancel = {}) const;

    // The page at `url` read as a category, search or collection page, over
    // the same client and time limit as a product page; cancelling `cancel`
    // aborts the download.
    QCoro::Task<extraction::ListingRead>
    readListingPage(QString url, std::shared_ptr<RequestCancel> cancel = {}) const;

    // The GET that fetches a product page, with the headers of a desktop browser.
    HttpRequest pageRequest(const QUrl &url) const;

    // Everything after the fetch: the picture branch, decoding and the readers.
    std::optional<ExtractedProduct> extractFromResponse(const HttpResponse &response,
                                                        const QString &url) const;
    // The same keeping the decoded page text in `keptText` (when given), for
    // finding later where a value the user chose stands on it.
    std::optional<ExtractedProduct>
    extractFromResponse(const HttpResponse &response, const QString &url,
                        std::shared_ptr<const QString> *keptText) const;

    // The readers over decoded page text; `url` is the page's address, used to
    // pick the shop's selectors and to resolve relative picture addresses.
    static std::optional<ExtractedProduct> extractFromPage(const QString &pageText,
                                                           const QString &url);
    // The same, parsing the page's bytes when it was read as UTF-8
    // (`utf8Body` is then the UTF-8 form of `pageText`).
    static std::optional<ExtractedProduct>
    extractFromPage(const QString &pageText, QByteArrayView utf8Body, const QString &url);
    // The same, the shop's learned sources read first.
    static std::optional<ExtractedProduct>
    extractFromPage(const QString &pageText, QByteArrayView utf8Body, const QString &url,
                    const QList<extraction::LearnedSource> &learned);
    // The readers over a page's body with no response around it (a saved
    // page): a UTF-8 page is parsed from the body itself, which it shares,
    // and its text is decoded only for the readers that scan it; a page in
    // another encoding is decoded first. `contentType` as a header gives it.
    static std::optional<ExtractedProduct>
    extractFromBody(const QByteArray &body, QByteArrayView contentType, const QString &url);
    static std::optional<ExtractedProduct> extractFromDocument(const html::Document &document,
                                                               const QString &pageText,
                                                               const QString &url);
    // The same over a page's text that may still be its bytes.
    static std::optional<ExtractedProduct> extractFromDocument(const html::Document &document,
                                                               const extraction::PageText &page,
                                                               const QString &url);

    // One address per picture: size variants of the same file (photo-300x300.jpg,
    // photo.jpg?w=800) collapse to the full-size or largest one, order kept.
    static QStringList deduplicateImages(const QStringList &urls);
    // The first `maxPictures` of those, without grouping the rest.
    static QStringList deduplicateImages(const QStringList &urls, qsizetype maxPictures);

    // Whether copied text is a web page address: http or https, a host with
    // a dot, an optional path; surrounding white space is ignored.
    static bool isUrl(const QString &text);

    // Whether copied text is the address of a page worth reading: a web page
    // address (isUrl) that is neither a picture file nor a term of a markup
    // vocabulary ("http://schema.org/InStock").
    static bool isPageAddress(const QString &text);

private:
    // The page's answer, or why there is none (failed() of either outcome).
    struct Download;
    // The readers and the shop's learned sources over a parsed page.
    static std::optional<ExtractedProduct>
    readParsedPage(const html::Document &document, const extraction::PageText &page,
                   const QString &url, const QList<extraction::LearnedSource> &learned);
    // extractFromBody with the shop's learned sources, keeping the page's
    // text in `keptText` (when given) once the document is gone.
    static std::optional<ExtractedProduct> readBody(const QByteArray &body,
                                                    QByteArrayView contentType, const QString &url,
                                                    const QList<extraction::LearnedSource> &learned,
                                                    std::shared_ptr<const QString> *keptText);
    // readBody of a body in UTF-8 (one isUtf8Page accepts).
    static std::optional<ExtractedProduct>
    readUtf8Body(const QByteArray &body, const QString &url,
                 const QList<extraction::LearnedSource> &learned,
                 std::shared_ptr<const QString> *keptText);
    QCoro::Task<Download> download(QString url, std::shared_ptr<RequestCancel> cancel) const;

    HttpClient *m_client;
    std::chrono::milliseconds m_responseTimeout;
    qint64 m_maxPageBytes = maxPageBytes;
    LearnedLookup m_learned;
};
