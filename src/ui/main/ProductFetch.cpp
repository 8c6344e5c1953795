#include "ui/main/ProductFetch.h"

#include "common/ErrorZone.h"
#include "theme/widgets/SnackBar.h"
#include "ui/dialogs/Dialogs.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ExtractionFill.h"
#include "viewmodels/product/ProductImageLoader.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

// Shared between the ProductFetch and its running fetch, so the fetch can go on after the object
// is gone. A fetch needs the clipboard and the image loader; the products may be null.
struct ProductFetch::State
{
    std::shared_ptr<ClipboardViewModel> clipboard;
    std::shared_ptr<ProductViewModel> products;
    std::shared_ptr<ProductImageLoader> images;
    bool fetching = false;
};

namespace {

struct Notice
{
    QString text;
    QRgb color;
};

void showNotice(QWidget *screen, const Notice &notice)
{
    if (!screen)
        return;
    if (SnackBar *bar = SnackBar::showMessage(screen->window(), notice.text)) {
        bar->setObjectName(QStringLiteral("fetchSnackBar"));
        bar->setBackgroundColor(QColor::fromRgba(notice.color));
    }
}

// How the data was obtained, read right after the extraction so that
// nothing later can change it.
Notice outcomeNotice(const ClipboardViewModel &clipboard)
{
    if (clipboard.lastExtractionMethod() == ExtractionMethod::ai && clipboard.lastProviderName())
        return { /*% "Product data extracted (AI: %1)" */ qtTrId("product_data_found_ai")
                     .arg(*clipboard.lastProviderName()),
                 StatusColors::success };
    if (!clipboard.lastFallbackReason())
        return { /*% "Product data extracted (rule-based)" */ qtTrId(
                     "product_data_found_rule_based"),
                 StatusColors::success };
    //% "AI unavailable: %1. Used rule-based extraction."
    return { qtTrId("product_data_found_ai_fallback").arg(*clipboard.lastFallbackReason()),
             StatusColors::warning };
}

} // namespace

// Everything it uses after a suspension is held by value or shared pointer;
// widgets are reached only through the guarded screen.
QCoro::Task<> ProductFetch::fetchInto(QPointer<QWidget> screen, std::shared_ptr<State> state,
                                      QString url, QString crmType)
{
    state->fetching = true;
    const auto done = qScopeGuard([state] { state->fetching = false; });

    QPointer<QDialog> progress = showLoadingDialog(
        screen, /*% "Extracting product data…" */ qtTrId("extracting_product_data"));
    std::exception_ptr failure;
    try {
        const std::optional<ExtractedProduct> product
            = co_await state->clipboard->extractProductFromUrl(url, -1);
        closeLoadingDialog(progress);
        if (!product || !product->hasData()) {
            if (screen)
                showNotice(
                    screen,
                    { /*% "No product data found at this URL" */ qtTrId("no_product_data_found"),
                      StatusColors::warning });
            co_return;
        }
        std::optional<Notice> outcome;
        if (screen)
            outcome = outcomeNotice(*state->clipboard);

        // The form's picture is one the clipboard step has already loaded.
        const auto loaded = std::make_shared<LoadedPictures>();
        co_await addExtractedFieldsToClipboard(*state->clipboard, *product, *state->images, loaded);
        if (screen && outcome)
            showNotice(screen, *outcome);
        if (state->products)
            co_await populateFormFromExtractedProduct(*state->products, *product, crmType,
                                                      *state->images, loaded);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    const QString error = ErrorZone::describe(failure);
    qWarning().noquote() << "[Extraction] Fetching product data failed:" << error;
    closeLoadingDialog(progress);
    if (screen)
        showNotice(screen,
                   { /*% "Extraction failed: %1" */ qtTrId("extraction_failed").arg(error),
                     StatusColors::error });
}

ProductFetch::ProductFetch(std::shared_ptr<ClipboardViewModel> clipboard,
                           std::shared_ptr<ProductViewModel> products,
                           std::shared_ptr<ProductImageLoader> images)
    : m_state(std::make_shared<State>(
        State { std::move(clipboard), std::move(products), std::move(images) }))
{ }

// A refused call gets a task that is already finished, so the caller can await the result in the
// same way in both cases.
QCoro::Task<> ProductFetch::handleFetchProductFromUrl(QWidget *screen, QString url, QString crmType)
{
    // The progress dialog keeps the window from a second fetch; the picture
    // loading after it does not, and two fetches would interleave their
    // values in the clipboard and the form.
    if (m_state->fetching || !m_state->clipboard || !m_state->images)
        return []() -> QCoro::Task<> { co_return; }();
    // The task starts running in this call, so the flag is already set when it returns and a
    // second call is turned away. The strings are moved in by value because the coroutine outlives
    // this call.
    return fetchInto(QPointer<QWidget>(screen), m_state, std::move(url), std::move(crmType));
}

bool ProductFetch::isFetching() const
{
    return m_state->fetching;
}
