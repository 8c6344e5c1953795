#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class ClipboardViewModel;
class ProductImageLoader;
class ProductViewModel;

// Reads a copied product page address into the working area: a progress
// dialog while the page is read, a notice saying how the data was obtained,
// the values offered as clipboard items and written into the current
// product, and its first usable picture loaded into the image field.
//
// The view models are held here by shared pointer, so a fetch that is still
// waiting when the window closes finishes against live objects and touches
// no widget after that.
class ProductFetch
{
public:
    // `products` may be null (a window whose product list is not the
    // program's own): the form is then left alone.
    ProductFetch(std::shared_ptr<ClipboardViewModel> clipboard,
                 std::shared_ptr<ProductViewModel> products,
                 std::shared_ptr<ProductImageLoader> images);

    // Runs the whole sequence for `url` over `screen`; never fails. A call
    // while an earlier one still runs returns at once.
    QCoro::Task<> handleFetchProductFromUrl(QWidget *screen, QString url, QString crmType);
    bool isFetching() const;

private:
    struct State;
    static QCoro::Task<> fetchInto(QPointer<QWidget> screen, std::shared_ptr<State> state,
                                   QString url, QString crmType);

    std::shared_ptr<State> m_state;
};
