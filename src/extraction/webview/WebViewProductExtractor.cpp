/*
 * Reads a product from shops that need scripts by rendering the address in a web page, and hands
 * other addresses to the plain extractor. extractFromUrl() starts the load and suspends on
 * completed(), while onLoadFinished(), the settle timer and the script callback carry the run
 * forward and a guard timer can end it early. Each ending calls cleanup() and then complete(),
 * which stores the result and wakes the coroutine. The run number and m_done are shared by these
 * callbacks, so the first ending decides the result.
 */
#include "extraction/webview/WebViewProductExtractor.h"

#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/PageScript.h"
#include "net/HttpClient.h"

#include <QCoroSignal>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <exception>

WebViewProductExtractor::WebViewProductExtractor(const UrlProductExtractor *plain,
                                                 ProductExtractorService::ShopLookup lookup,
                                                 QObject *parent)
    : QObject(parent)
    , m_plain(plain)
    , m_lookup(lookup ? std::move(lookup) : ProductExtractorService::builtInShops())
{ }

WebViewProductExtractor::~WebViewProductExtractor()
{
    cleanup();
    // Pages must go before their profile.
    delete m_page.data();
    delete m_profile.data();
}

// The guard is read when a run starts and the settle delay when its load finishes, so a call made
// during a load still changes that run's settling but not its guard.
void WebViewProductExtractor::setTimeLimits(std::chrono::milliseconds guard,
                                            std::chrono::milliseconds settle)
{
    m_guardTimeout = guard;
    m_settleDelay = settle;
}

QCoro::Task<std::optional<ExtractedProduct>> WebViewProductExtractor::extractFromUrl(QString url)
{
    const std::optional<SiteSelectors> shop = m_lookup(url);
    if (!shop || !shop->requiresJavaScript()) {
        if (!m_plain)
            co_return std::nullopt;
        co_return co_await m_plain->extractFromUrl(url);
    }
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    // Only scripted pages are limited to one at a time, since plain reads have already returned. A
    // second call during a run gets nothing at once instead of waiting.
    if (m_running || !address.isValid()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return std::nullopt;

    m_running = true;
    m_done = false;
    m_result.reset();
    // Callbacks capture this number: one left over from run 4 finds m_run at 5 and returns without
    // touching the new run.
    const quint64 run = ++m_run;

    m_guard = new QTimer(this);
    m_guard->setSingleShot(true);
    connect(m_guard, &QTimer::timeout, this, [this, run] {
        cleanup();
        complete(run, std::nullopt);
    });
    // One limit spans load, settling and script. With the defaults, a page loaded after 14 s would
    // settle at 16 s, so the guard at 15 s ends the run without a product.
    m_guard->start(m_guardTimeout);

    try {
        const QString script = PageScript::build(shop);
        m_profile = new QWebEngineProfile(); // no storage name: off the record
        // The user agent is taken by position, so the plain extractor's page request must have it
        // as its first header.
        m_profile->setHttpUserAgent(QString::fromLatin1(
            m_plain ? m_plain->pageRequest(address).headers.front().second : QByteArray()));
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_page = new QWebEnginePage(m_profile);
        QWebEnginePage *page = m_page;
        page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        // A hidden page gets its timers throttled and no animation frames,
        // which many shops wait for before they render; there is still no
        // window.
        page->setVisible(true);
        connect(page, &QWebEnginePage::loadFinished, this,
                [this, run, url, script](bool ok) { onLoadFinished(run, ok, url, script); });

        QWebEngineHttpRequest request(address);
        request.setHeader("User-Agent", m_profile->httpUserAgent().toLatin1());
        page->load(request);
    } catch (const std::exception &) {
        cleanup();
        complete(run, std::nullopt);
    }

    // A failure above has already emitted completed(); waiting for it now would suspend forever.
    if (!m_done)
        co_await qCoro(this, &WebViewProductExtractor::completed);
    m_running = false;
    // Copied: QCoro moves from an lvalue given to co_return.
    co_return decltype(m_result)(m_result);
}

void WebViewProductExtractor::onLoadFinished(quint64 run, bool ok, const QString &url,
                                             const QString &script)
{
    if (run != m_run || m_done)
        return;
    if (!ok) {
        cleanup();
        complete(run, std::nullopt);
        return;
    }
    // Scripts keep building the page after the load; give them a moment.
    QTimer::singleShot(m_settleDelay, m_page, [this, run, url, script] {
        // cleanup() clears m_page at once, although the page object lives on until the event loop
        // deletes it.
        if (run != m_run || m_done || !m_page)
            return;
        m_page->runJavaScript(script, [this, run, url](const QVariant &value) {
            if (run != m_run || m_done)
                return;
            std::optional<ExtractedProduct> product = PageScript::read(value, url);
            cleanup();
            complete(run, std::move(product));
        });
    });
}

// Call cleanup() before this. The signal can resume extractFromUrl(), whose caller may start
// another run, and a later cleanup would free that run's page.
void WebViewProductExtractor::complete(quint64 run, std::optional<ExtractedProduct> result)
{
    if (run != m_run || m_done)
        return;
    m_done = true;
    m_result = std::move(result);
    Q_EMIT completed();
}

// Can be called repeatedly, as each pointer is tested and cleared. It leaves m_done and m_result
// alone, so ending a run also takes complete().
void WebViewProductExtractor::cleanup()
{
    if (m_guard) {
        m_guard->stop();
        m_guard->deleteLater();
        m_guard = nullptr;
    }
    if (m_page) {
        QWebEnginePage *page = m_page;
        QWebEngineProfile *profile = m_profile;
        m_page = nullptr;
        m_profile = nullptr;
        page->disconnect(this);
        // Callbacks of the page may be on the stack: free it from the event
        // loop, then its profile.
        if (profile)
            connect(page, &QObject::destroyed, profile, &QObject::deleteLater);
        page->deleteLater();
    } else if (m_profile) {
        // A profile without a page is left when creating the page threw.
        m_profile->deleteLater();
        m_profile = nullptr;
    }
}
