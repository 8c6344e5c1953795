#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class FetchQueue;
class DuplicateBanner;
class ProductCard;
class ProductViewModel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The middle column of the main window: one card per product in list order,
// followed by the "Add Product" button, in a scrolling column. A click on a
// card makes its product current; its remove button removes it at once.
// Add Product first asks the form to validate and adds only when it passes.
//
// The cards follow the view model's changes in place, so the column keeps
// its scroll position; each product's picture is decoded once and kept
// while the product holds the same picture.
class ProductListPanel : public QWidget
{
    Q_OBJECT

public:
    // `validateForm` shows the form's messages and tells whether every
    // field is valid; without one, adding is always allowed.
    ProductListPanel(ProductViewModel *viewModel, std::function<bool()> validateForm,
                     QWidget *parent = nullptr);

    QScrollArea *cardColumn() const { return m_area; }
    QPushButton *addProductButton() const { return m_add; }
    const QList<ProductCard *> &cards() const { return m_cards; }
    // Under each card, what is known of its product being a duplicate.
    const QList<DuplicateBanner *> &duplicateBanners() const { return m_banners; }
    // The window's page reading, whose state the cards show and whose
    // fetches their cancel buttons end; may stay unset.
    void setFetchQueue(FetchQueue *queue);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct DecodedPicture
    {
        size_t size = 0;
        size_t hash = 0;
        QImage picture; // null when the text is not a picture
    };

    void rebuild();
    void showFetchStatuses();
    void addProduct();
    void retranslate();
    void updateThumbnailSide();
    void fitAddButtonText();
    void revealCurrentCard();
    int thumbnailSide() const;

    QPointer<ProductViewModel> m_viewModel;
    QPointer<FetchQueue> m_fetchQueue;
    std::function<bool()> m_validateForm;
    QScrollArea *m_area;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
    QPushButton *m_add;
    QList<ProductCard *> m_cards;
    QList<DuplicateBanner *> m_banners; // beside m_cards
    QList<DecodedPicture> m_pictures;
    int m_shownCurrentIndex = -1;
    int m_shownCount = 0;
};
