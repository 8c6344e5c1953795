#pragma once

#include "extraction/ExtractedProduct.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/ScriptedPageExtractor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <chrono>
#include <optional>
class QWebEngineView;
class UrlProductExtractor;

// Loads a shop page that builds itself with scripts in a web view that is
// never put on the screen (its own off-the-record profile), lets it settle,
// and reads the product inside the page with the shop's selectors and its
// JSON-LD. The view counts as shown for the engine, so the page is visible
// and gets animation frames and unthrottled timers. The web engine starts
// with the first page and view and page are freed after each extraction. One
// extraction at a time; it never fails.
class WebViewProductExtractor : public QObject, public ScriptedPageExtractor
{
    Q_OBJECT

public:
    // The whole extraction, from starting the load, gives up after this.
    static constexpr std::chrono::milliseconds defaultGuardTimeout { 15'000 };
    // After the page stopped loading, its scripts get this long to render.
    static constexpr std::chrono::milliseconds defaultSettleDelay { 2'000 };

    // `plain` reads shops that do not need scripts; it must outlive this.
    explicit WebViewProductExtractor(const UrlProductExtractor *plain,
                                     ProductExtractorService::ShopLookup lookup = {},
                                     QObject *parent = nullptr);
    ~WebViewProductExtractor() override;

    QCoro::Task<std::optional<ExtractedProduct>> extractFromUrl(QString url) override;
    void cleanup() override;

    void setTimeLimits(std::chrono::milliseconds guard, std::chrono::milliseconds settle);
    bool hasPage() const { return m_page != nullptr; }

Q_SIGNALS:
    void completed();

private:
    void complete(quint64 run, std::optional<ExtractedProduct> result);
    void onLoadingChanged(quint64 run, const QWebEngineLoadingInfo &loading, const QString &url,
                          const QString &script);
    void readAfterSettling(quint64 run, const QString &url, const QString &script);

    const UrlProductExtractor *m_plain;
    ProductExtractorService::ShopLookup m_lookup;
    std::chrono::milliseconds m_guardTimeout = defaultGuardTimeout;
    std::chrono::milliseconds m_settleDelay = defaultSettleDelay;

    QPointer<QWebEngineProfile> m_profile;
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineView> m_view;
    QPointer<QTimer> m_guard;
    quint64 m_run = 0; // which extraction the callbacks belong to
    bool m_running = false;
    bool m_done = true; // the completion handle of the current run
    std::optional<ExtractedProduct> m_result;
};
