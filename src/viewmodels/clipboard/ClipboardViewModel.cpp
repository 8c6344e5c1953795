/*
 * Stands between the clipboard services and the panel, and reads product pages from copied
 * addresses. Items and the picked index live in the monitor and the selection; the methods here
 * forward to them and emit changed so that listeners read again. Both page readers refresh the AI
 * registration, ask the AI service if it is available, and otherwise use the rule-based extractor.
 * extractProductFromUrl publishes its progress and result through members, while readProductPage
 * keeps everything in the value it returns.
 */
#include "viewmodels/clipboard/ClipboardViewModel.h"

#include "ai/AILogging.h"
#include "clipboard/ClipboardManager.h"
#include "clipboard/ClipboardService.h"
#include "extraction/ProductExtractorService.h"
#include "extraction/UrlProductExtractor.h"
#include "net/RequestCancel.h"
#include "reporting/ErrorReportingService.h"

#include <exception>

namespace {

using Json = nlohmann::ordered_json;

QString orNull(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("null");
}

// Writes the data on one line with non-ASCII text left readable. The replace handler puts a
// substitute character for invalid UTF-8 where dump would otherwise throw, which in
// extractProductFromUrl would discard a good AI answer just because it was being logged.
QString dataText(const std::optional<Json> &data)
{
    return data ? QString::fromStdString(data->dump(-1, ' ', false, Json::error_handler_t::replace))
                : QStringLiteral("null");
}

} // namespace

ClipboardViewModel::ClipboardViewModel(ClipboardService *monitor, ClipboardManager *selection,
                                       ProductExtractorService *extractor, AIServiceAccess ai,
                                       ErrorReportingService *reporting, QObject *parent)
    : QObject(parent)
    , m_monitor(monitor)
    , m_selection(selection)
    , m_extractorService(extractor)
    , m_ai(std::move(ai))
    , m_reporting(reporting)
{
    // The list handed over is ignored, since listeners fetch the current one through
    // clipboardItems().
    m_monitor->startClipboardCheck([this](const QList<ClipboardItem> &) { onClipboardChange(); });
}

ClipboardViewModel::~ClipboardViewModel() = default;

const QList<ClipboardItem> &ClipboardViewModel::clipboardItems() const
{
    return m_monitor->clipboardItems();
}

std::optional<qsizetype> ClipboardViewModel::selectedClipboardItemIndex() const
{
    return m_selection->selectedClipboardItemIndex;
}

bool ClipboardViewModel::isMonitoringPaused() const
{
    return m_monitor->isPaused();
}

void ClipboardViewModel::onClipboardChange()
{
    Q_EMIT changed();
}

void ClipboardViewModel::toggleMonitoring()
{
    if (m_monitor->isPaused())
        m_monitor->resumeMonitoring();
    else
        m_monitor->pauseMonitoring();
    Q_EMIT changed();
}

void ClipboardViewModel::clearAllClipboardItems()
{
    m_monitor->clearClipboard();
    Q_EMIT changed();
}

void ClipboardViewModel::removeClipboardItem(qsizetype index)
{
    // An index outside the list is ignored without a signal, as nothing changed.
    if (index < 0 || index >= m_monitor->clipboardItems().size())
        return;
    m_monitor->removeClipboardItem(index);
    Q_EMIT changed();
}

void ClipboardViewModel::removeClipboardItems()
{
    m_monitor->removeClipboardItems();
    Q_EMIT changed();
}

void ClipboardViewModel::setSelectedClipboardItemIndex(qsizetype index)
{
    // Stored without a range check; selectedClipboardItem() does that check when the index is
    // used.
    m_selection->selectedClipboardItemIndex = index;
    Q_EMIT changed();
}

void ClipboardViewModel::clearSelectedClipboardItemIndex()
{
    m_selection->clearSelectedClipboardItemIndex();
    Q_EMIT changed();
}

// The index is a position, not an identity, and removing items through this class does not adjust
// it. It is therefore checked against the current list: index 2 with only two items left gives
// nothing. The item is returned as a copy, so later changes to the list do not affect it.
std::optional<ClipboardItem> ClipboardViewModel::selectedClipboardItem() const
{
    const std::optional<qsizetype> index = selectedClipboardItemIndex();
    const QList<ClipboardItem> &items = clipboardItems();
    if (!index || *index < 0 || *index >= items.size())
        return std::nullopt;
    return items.at(*index);
}

void ClipboardViewModel::markClipboardItemUsed(qsizetype index)
{
    // A reference to the monitor's own list, so the mark is set on the stored item and not on a
    // copy.
    QList<ClipboardItem> &items = m_monitor->clipboardItems();
    if (index < 0 || index >= items.size())
        return;
    items[index].setSelected(true);
    Q_EMIT changed();
}

void ClipboardViewModel::addClipboardItem(const ClipboardItem &item)
{
    m_monitor->addClipboardItem(item);
    Q_EMIT changed();
}

void ClipboardViewModel::addClipboardItems(const QList<ClipboardItem> &items)
{
    if (items.isEmpty())
        return;
    for (const ClipboardItem &item : items)
        m_monitor->addClipboardItem(item);
    Q_EMIT changed();
}

bool ClipboardViewModel::isUrlItem(const ClipboardItem &item)
{
    // The text is tested for presence before it is dereferenced, so the order of these conditions
    // matters.
    return item.type() == ClipboardItemType::Text && item.text()
        && UrlProductExtractor::isPageAddress(*item.text());
}

// Emits no signal; the new list is passed along with the next AI request.
void ClipboardViewModel::setAIFieldDefinitions(std::optional<QList<AIFieldDefinition>> fields)
{
    m_aiFieldDefinitions = std::move(fields);
}

// Progress and result sit in one set of members, so overlapping calls would overwrite each other's
// state. Use readProductPage when several pages are read at once.
QCoro::Task<std::optional<ExtractedProduct>>
ClipboardViewModel::extractProductFromUrl(QString url, qsizetype position)
{
    // The previous outcome is cleared before the signal, so listeners do not see the last page's
    // product while this one is being read.
    m_isExtracting = true;
    m_extractingItemIndex = position;
    m_lastExtractedProduct.reset();
    m_lastExtractionMethod.reset();
    m_lastProviderName.reset();
    m_lastFallbackReason.reset();
    Q_EMIT changed();

    // A failed registration does not stop the extraction: its text is kept as the fallback reason
    // and the service is still looked up.
    if (m_ai.registerService) {
        if (std::optional<QString> failure = co_await m_ai.registerService())
            m_lastFallbackReason = failure;
    }
    // Looked up after the registration, which may have changed what is available. The shared
    // pointer keeps the service alive during the request.
    const std::shared_ptr<AIAnalysisService> service = m_ai.service ? m_ai.service() : nullptr;
    qCInfo(lcAI).noquote() << QStringLiteral("[Extraction] AI service: %1, isAvailable: %2")
                                  .arg(service ? QStringLiteral("registered")
                                               : QStringLiteral("null"),
                                       service ? (service->isAvailable() ? QStringLiteral("true")
                                                                         : QStringLiteral("false"))
                                               : QStringLiteral("null"));

    if (service && service->isAvailable()) {
        Q_EMIT changed();
        try {
            const ExtractionResult result = co_await service->analyzeUrl(url, m_aiFieldDefinitions);
            qCInfo(lcAI).noquote()
                << QStringLiteral("[Extraction] analyzeUrl result: method=%1, provider=%2, "
                                  "hasData=%3, fallbackReason=%4")
                       .arg(extractionMethodText(result.method), orNull(result.providerName),
                            result.hasData() ? QStringLiteral("true") : QStringLiteral("false"),
                            orNull(result.fallbackReason));
            qCInfo(lcAI).noquote()
                << QStringLiteral("[Extraction] AI response data: ") + dataText(result.data);
            logAIExtraction(url, result);
            // Only an answer with data ends the extraction here. Its own fallback reason replaces
            // any text left by the registration.
            if (result.hasData()) {
                m_lastExtractionMethod = result.method;
                m_lastProviderName = result.providerName;
                m_lastFallbackReason = result.fallbackReason;
                m_lastExtractedProduct = result.toProduct(url);
                finishExtraction();
                // A copy: QCoro moves from an lvalue given to co_return,
                // which would empty the member that lastExtractedProduct() reads.
                co_return std::optional<ExtractedProduct>(m_lastExtractedProduct);
            }
            // An answer without data still gives its reason, which stays readable after the
            // rule-based result is in.
            m_lastFallbackReason = result.fallbackReason;
            qCInfo(lcAI).noquote()
                << "[Extraction] AI returned no data, falling back to rule-based";
        } catch (const std::exception &error) {
            m_lastFallbackReason = QString::fromUtf8(error.what());
            qCInfo(lcAI).noquote()
                << QStringLiteral("[Extraction] AI extraction failed: ") + *m_lastFallbackReason;
        }
    }

    Q_EMIT changed();
    std::optional<ExtractedProduct> product;
    try {
        // The progress values are dropped; each report only makes listeners refresh.
        product = co_await m_extractorService->extractFromUrl(
            url, [this](double, const QString &) { Q_EMIT changed(); });
    } catch (...) {
        // Without this, isExtracting() would stay true after a failure. The error itself goes on
        // to the caller.
        finishExtraction();
        throw;
    }
    // The product may be absent even without an error. The fallback reason is left as it is,
    // because it tells why the AI did not supply the result.
    m_lastExtractedProduct = product;
    m_lastExtractionMethod = ExtractionMethod::RuleBased;
    m_lastProviderName.reset();
    finishExtraction();
    co_return product;
}

QCoro::Task<ClipboardViewModel::PageReading>
ClipboardViewModel::readProductPage(QString url, std::shared_ptr<RequestCancel> cancel)
{
    PageReading reading;
    // Refers to the parameter held in the coroutine's own frame, so it stays valid across the
    // waits. A null `cancel` means the read cannot be cancelled.
    const auto cancelled = [&cancel] { return cancel && cancel->isCancelled(); };
    if (m_ai.registerService) {
        if (std::optional<QString> failure = co_await m_ai.registerService())
            reading.fallbackReason = failure;
    }
    const std::shared_ptr<AIAnalysisService> service = m_ai.service ? m_ai.service() : nullptr;
    // Checked before sending, so a read cancelled during the registration makes no AI request.
    if (service && service->isAvailable() && !cancelled()) {
        try {
            const ExtractionResult result = co_await service->analyzeUrl(url, m_aiFieldDefinitions);
            logAIExtraction(url, result);
            // The answer is logged first, then dropped when the read was cancelled meanwhile, even
            // if it holds data.
            if (cancelled()) {
                reading.page = PageRead::failed(PageReadFailure::Cancelled);
                co_return reading;
            }
            reading.fallbackReason = result.fallbackReason;
            if (result.hasData()) {
                reading.method = result.method;
                reading.providerName = result.providerName;
                reading.page.product = result.toProduct(url);
                co_return reading;
            }
        } catch (const std::exception &error) {
            reading.fallbackReason = QString::fromUtf8(error.what());
        }
    }
    // Catches a cancellation that came during the registration or an AI request that threw, before
    // a download is started.
    if (cancelled()) {
        reading.page = PageRead::failed(PageReadFailure::Cancelled);
        co_return reading;
    }
    try {
        reading.page = co_await m_extractorService->readPage(url, cancel);
    } catch (const std::exception &error) {
        qCWarning(lcAI).noquote() << "[Extraction] Reading the page failed:" << error.what();
        // Turning the error into an outcome keeps one unreadable page from throwing into its
        // caller.
        reading.page = PageRead::failed(PageReadFailure::Unreachable);
    }
    // Set for a failed page as well, so the page's own outcome must be looked at before the
    // method.
    reading.method = ExtractionMethod::RuleBased;
    reading.providerName.reset();
    co_return reading;
}

void ClipboardViewModel::finishExtraction()
{
    m_isExtracting = false;
    m_extractingItemIndex.reset();
    Q_EMIT changed();
}

// Sends two entries to the reporting service: a summary, marked "warning" when there was no data
// and "info" otherwise, and the start of the data.
void ClipboardViewModel::logAIExtraction(const QString &url, const ExtractionResult &result)
{
    if (!m_reporting)
        return;
    try {
        const QString context = QStringLiteral("url=") + url;
        const QString summary
            = QStringLiteral(
                  "AI extraction: method=%1, provider=%2, hasData=%3, latency=%4ms, fallback=%5")
                  .arg(extractionMethodText(result.method), orNull(result.providerName),
                       result.hasData() ? QStringLiteral("true") : QStringLiteral("false"),
                       result.latencyMs ? QString::number(*result.latencyMs)
                                        : QStringLiteral("null"),
                       result.fallbackReason.value_or(QStringLiteral("none")));
        m_reporting->reportError(context, summary,
                                 result.hasData() ? QStringLiteral("info")
                                                  : QStringLiteral("warning"));
        // The data is cut to its first 500 characters, so a large answer does not fill the report.
        m_reporting->reportError(
            context, QStringLiteral("AI response data: ") + dataText(result.data).left(500),
            QStringLiteral("info"));
    } catch (...) {
        // Reporting must never disturb an extraction.
    }
}

// Repeated calls do nothing, so the services are disposed of once from here.
void ClipboardViewModel::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_monitor->dispose();
    if (m_extractorService)
        m_extractorService->dispose();
}
