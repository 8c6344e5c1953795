#include "extraction/webview/WebViewProductExtractor.h"

#include "extraction/UrlProductExtractor.h"
#include "extraction/webview/ExtractionPage.h"
#include "extraction/webview/PageScript.h"
#include "net/HttpClient.h"

#include <QCoroSignal>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <exception>
#include <utility>

WebViewProductExtractor::WebViewProductExtractor(const UrlProductExtractor *plain,
                                                 ProductExtractorService::ShopLookup lookup,
                                                 QObject *parent)
    : QObject(parent)
    , m_plain(plain)
    , m_lookup(lookup ? std::move(lookup) : ProductExtractorService::builtInShops())
{ }

namespace {

// The size shops lay their pages out for on a desktop.
constexpr QSize viewSize { 1280, 900 };

} // namespace

WebViewProductExtractor::~WebViewProductExtractor()
{
    cleanup();
    // The view goes before its page, and pages before their profile.
    delete m_view.data();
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
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (m_running || !address.isValid()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return std::nullopt;

    m_running = true;
    m_done = false;
    m_result.reset();
    const quint64 run = ++m_run;

    m_guard = new QTimer(this);
    m_guard->setSingleShot(true);
    connect(m_guard, &QTimer::timeout, this, [this, run] {
        cleanup();
        complete(run, std::nullopt);
    });
    m_guard->start(m_guardTimeout);

    try {
        const QString script = PageScript::build(shop);
        m_profile = new QWebEngineProfile(); // no storage name: off the record
        m_profile->setHttpUserAgent(QString::fromLatin1(
            m_plain ? m_plain->pageRequest(address).headers.front().second : QByteArray()));
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_page = new ExtractionPage(m_profile);
        QWebEnginePage *page = m_page;
        page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        // A page without a shown view is hidden for the engine: its timers are
        // throttled and it gets no animation frames, which many shops wait for
        // before they render. The view is shown, but never on the screen.
        m_view = new QWebEngineView();
        m_view->setAttribute(Qt::WA_DontShowOnScreen);
        m_view->resize(viewSize);
        m_view->setPage(page);
        m_view->show();
        connect(page, &QWebEnginePage::loadingChanged, this,
                [this, run, url, script](const QWebEngineLoadingInfo &loading) {
                    onLoadingChanged(run, loading, url, script);
                });

        QWebEngineHttpRequest request(address);
        request.setHeader("User-Agent", m_profile->httpUserAgent().toLatin1());
        page->load(request);
    } catch (const std::exception &) {
        cleanup();
        complete(run, std::nullopt);
    }

    if (!m_done)
        co_await qCoro(this, &WebViewProductExtractor::completed);
    m_running = false;
    // Copied: QCoro moves from an lvalue given to co_return.
    co_return decltype(m_result)(m_result);
}

void WebViewProductExtractor::onLoadingChanged(quint64 run, const QWebEngineLoadingInfo &loading,
                                               const QString &url, const QString &script)
{
    if (run != m_run || m_done)
        return;
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        readAfterSettling(run, url, script);
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // The engine counts an answer with an error status (404, 503) as a
        // failed load, yet the shop's page arrived and is shown: read it.
        // Without a body the engine shows its own error page instead, which
        // holds no product.
        if (loading.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
            && !loading.isErrorPage()) {
            readAfterSettling(run, url, script);
            return;
        }
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
    cleanup();
    complete(run, std::nullopt);
}

void WebViewProductExtractor::readAfterSettling(quint64 run, const QString &url,
                                                const QString &script)
{
    // Scripts keep building the page after the load; give them a moment.
    QTimer::singleShot(m_settleDelay, m_page, [this, run, url, script] {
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

void WebViewProductExtractor::cleanup()
{
    if (m_guard) {
        m_guard->stop();
        m_guard->deleteLater();
        m_guard = nullptr;
    }
    QWebEngineView *view = std::exchange(m_view, nullptr);
    QWebEnginePage *page = std::exchange(m_page, nullptr);
    QWebEngineProfile *profile = std::exchange(m_profile, nullptr);
    // Callbacks of the page may be on the stack: everything is freed from the
    // event loop, the view first, then its page, then the page's profile.
    if (page) {
        page->disconnect(this);
        if (profile)
            connect(page, &QObject::destroyed, profile, &QObject::deleteLater);
    }
    if (view) {
        view->hide();
        if (page)
            connect(view, &QObject::destroyed, page, &QObject::deleteLater);
        view->deleteLater();
    } else if (page) {
        page->deleteLater();
    } else if (profile) {
        profile->deleteLater();
    }
}
