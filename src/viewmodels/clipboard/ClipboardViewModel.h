#pragma once

#include "ai/AIAnalysisService.h"
#include "ai/AIFieldDefinition.h"
#include "clipboard/ClipboardItem.h"
#include "extraction/ExtractedProduct.h"
#include "extraction/PageRead.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ClipboardManager;
class ClipboardService;
class ErrorReportingService;
class ProductExtractorService;
class RequestCancel;

// What the clipboard panel and the product form talk to: the captured items,
// the picked item, the pause state, and reading a copied product page address
// (by the company's AI when it is configured, else by the rule-based
// extraction). Listeners hear `changed` after every change.
class ClipboardViewModel : public QObject
{
    Q_OBJECT

public:
    // How the view model reaches the AI service: reload its configuration
    // (absent on success, else the failure text) and look the service up.
    struct AIServiceAccess
    {
        std::function<QCoro::Task<std::optional<QString>>()> registerService;
        std::function<std::shared_ptr<AIAnalysisService>()> service;
    };

    // Every pointer must outlive the view model; `reporting` may be null.
    // Construction starts the clipboard polling.
    ClipboardViewModel(ClipboardService *monitor, ClipboardManager *selection,
                       ProductExtractorService *extractor, AIServiceAccess ai,
                       ErrorReportingService *reporting, QObject *parent = nullptr);
    ~ClipboardViewModel() override;

    // --- Items -------------------------------------------------------------
    const QList<ClipboardItem> &clipboardItems() const;
    std::optional<qsizetype> selectedClipboardItemIndex() const;
    bool isMonitoringPaused() const;

    void toggleMonitoring();
    void clearAllClipboardItems();
    void removeClipboardItem(qsizetype index);
    void removeClipboardItems();
    void setSelectedClipboardItemIndex(qsizetype index);
    void clearSelectedClipboardItemIndex();
    // The picked item, when one is picked and still listed.
    std::optional<ClipboardItem> selectedClipboardItem() const;
    // Marks an item as used by the product being prepared: the panel shows it
    // so, and a successful save removes it (removeClipboardItems).
    void markClipboardItemUsed(qsizetype index);
    // Adds an item the program made (the values of an extraction).
    void addClipboardItem(const ClipboardItem &item);
    // Several at once, told as one change: the panel rebuilds once, not per item.
    void addClipboardItems(const QList<ClipboardItem> &items);
    // A text item holding the address of a page to read (shown as an address
    // card with a fetch button); picture and vocabulary addresses are not.
    static bool isUrlItem(const ClipboardItem &item);

    // --- Extraction --------------------------------------------------------
    // The field list for the AI, from the company's field schema; absent
    // means the default list.
    void setAIFieldDefinitions(std::optional<QList<AIFieldDefinition>> fields);
    const std::optional<QList<AIFieldDefinition>> &aiFieldDefinitions() const
    {
        return m_aiFieldDefinitions;
    }

    bool isExtracting() const { return m_isExtracting; }
    std::optional<qsizetype> extractingItemIndex() const { return m_extractingItemIndex; }
    const std::optional<ExtractedProduct> &lastExtractedProduct() const
    {
        return m_lastExtractedProduct;
    }
    std::optional<ExtractionMethod> lastExtractionMethod() const { return m_lastExtractionMethod; }
    const std::optional<QString> &lastProviderName() const { return m_lastProviderName; }
    const std::optional<QString> &lastFallbackReason() const { return m_lastFallbackReason; }

    // Reads the page at `url`; `position` is the clipboard item being read
    // (-1: none). Fails only when the rule-based extraction fails.
    QCoro::Task<std::optional<ExtractedProduct>> extractProductFromUrl(QString url,
                                                                       qsizetype position);

    // How one page was read: the page's outcome and, when it gave a product,
    // by which way (the AI provider, or the rule-based readers and why the
    // AI was not used).
    struct PageReading
    {
        PageRead page;
        ExtractionMethod method = ExtractionMethod::RuleBased;
        std::optional<QString> providerName;
        std::optional<QString> fallbackReason;
    };
    // Reads the page at `url` as extractProductFromUrl does, but leaves the
    // "last extraction" state alone, so several reads may overlap; never
    // throws. Cancelling `cancel` aborts the rule-based download; an AI
    // request already sent runs to its end and its answer is dropped.
    QCoro::Task<PageReading> readProductPage(QString url, std::shared_ptr<RequestCancel> cancel);

    void dispose();

Q_SIGNALS:
    void changed();

private:
    void onClipboardChange();
    void finishExtraction();
    void logAIExtraction(const QString &url, const ExtractionResult &result);

    ClipboardService *m_monitor;
    ClipboardManager *m_selection;
    ProductExtractorService *m_extractorService;
    AIServiceAccess m_ai;
    ErrorReportingService *m_reporting;
    bool m_disposed = false;

    std::optional<QList<AIFieldDefinition>> m_aiFieldDefinitions;
    bool m_isExtracting = false;
    std::optional<qsizetype> m_extractingItemIndex;
    std::optional<ExtractedProduct> m_lastExtractedProduct;
    std::optional<ExtractionMethod> m_lastExtractionMethod;
    std::optional<QString> m_lastProviderName;
    std::optional<QString> m_lastFallbackReason;
};
