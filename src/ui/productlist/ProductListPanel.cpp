#include "ui/productlist/ProductListPanel.h"

#include "theme/ThemeStyle.h"
#include "ui/icons/IconView.h"
#include "ui/productlist/DuplicateBanner.h"
#include "ui/productlist/FetchStatusText.h"
#include "ui/productlist/ProductCard.h"
#include "ui/tutorial/TutorialTargets.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr int cardSpacing = 2; // the cards' own margins add to it
constexpr int addButtonPaddingX = 14;
constexpr int addButtonInset = 5; // the cards' outer margin

// A hash of the text's head, tail and every stride-th character between:
// pictures of the same length differ there (compressed data), and the cost
// stays a few kilobytes whatever the picture's size.
size_t sampledHash(const std::string &text)
{
    constexpr size_t edge = 4096;
    constexpr size_t stride = 509;
    if (text.size() <= 4 * edge)
        return std::hash<std::string_view> {}(text);
    std::string sample;
    sample.reserve(2 * edge + text.size() / stride + 1);
    sample.append(text, 0, edge);
    for (size_t at = edge; at < text.size() - edge; at += stride)
        sample.push_back(text[at]);
    sample.append(text, text.size() - edge, edge);
    return std::hash<std::string> {}(sample);
}

} // namespace

ProductListPanel::ProductListPanel(ProductViewModel *viewModel, std::function<bool()> validateForm,
                                   QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_validateForm(std::move(validateForm))
    , m_area(new QScrollArea(this))
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
    , m_add(new QPushButton(m_column))
{
    setObjectName(QStringLiteral("productListSection"));
    // The guided tour points at the card column and at Add Product by these names.
    m_area->setObjectName(QLatin1String(TutorialAnchors::productListKey));
    m_area->setFrameShape(QFrame::NoFrame);
    // Tab goes to the cards; the area scrolls to the one that has the focus.
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidgetResizable(true);
    m_area->setWidget(m_column);
    m_area->viewport()->setAutoFillBackground(false);
    m_column->setObjectName(QStringLiteral("productCardColumn"));
    m_column->setAutoFillBackground(false);

    m_add->setObjectName(QLatin1String(TutorialAnchors::addProductButtonKey));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(
        QStringLiteral("QPushButton { padding: 0px %1px; }").arg(addButtonPaddingX));
    m_add->setMinimumWidth(1);
    setThemedIcon(
        m_add, MaterialIcon::Add, [](const ThemeData &theme) { return theme.buttonText; }, 20);
    connect(m_add, &QPushButton::clicked, this, &ProductListPanel::addProduct);
    m_add->installEventFilter(this);

    m_columnLayout->setContentsMargins(4, 4, 4, 4);
    m_columnLayout->setSpacing(cardSpacing);
    m_columnLayout->addSpacing(6);
    // In line with the cards, whose own margins leave room for the focus ring.
    auto *addRow = new QHBoxLayout;
    addRow->setContentsMargins(addButtonInset, 0, addButtonInset, 0);
    addRow->addWidget(m_add);
    m_columnLayout->addLayout(addRow);
    m_columnLayout->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(0);
    layout->addWidget(m_area, 1);

    if (m_viewModel)
        connect(m_viewModel, &ProductViewModel::changed, this, &ProductListPanel::rebuild);
    retranslate();
    rebuild();
}

void ProductListPanel::addProduct()
{
    if (!m_viewModel)
        return;
    // A failed validation shows the form's own messages; nothing is added.
    if (m_validateForm && !m_validateForm())
        return;
    m_viewModel->addProduct();
}

int ProductListPanel::thumbnailSide() const
{
    return qMax(ProductCard::minimumThumbnailSide,
                qRound(window()->width() * ProductCard::thumbnailWidthShare));
}

void ProductListPanel::rebuild()
{
    if (!m_viewModel)
        return;
    const QList<Product> &products = m_viewModel->products();
    const int count = int(products.size());
    const int side = thumbnailSide();

    while (m_cards.size() < count) {
        auto *card = new ProductCard(m_column);
        card->setThumbnailSide(side);
        connect(card, &ProductCard::selected, this, [this](int index) {
            if (m_viewModel)
                m_viewModel->setCurrentProductIndex(index);
        });
        connect(card, &ProductCard::cancelFetchRequested, this, [this](int index) {
            if (m_viewModel && m_fetchQueue)
                m_fetchQueue->cancel(m_viewModel->productIdAt(index));
        });
        connect(card, &ProductCard::removeRequested, this, [this](int index) {
            if (m_viewModel)
                m_viewModel->removeProduct(index);
        });
        auto *banner = new DuplicateBanner(m_column);
        connect(banner, &DuplicateBanner::createAnywayToggled, this, [this, banner](bool anyway) {
            if (m_viewModel)
                m_viewModel->setCreateAnyway(int(m_banners.indexOf(banner)), anyway);
        });
        connect(banner, &DuplicateBanner::openRequested, this, [this, banner] {
            if (m_viewModel)
                m_viewModel->openDuplicateLink(int(m_banners.indexOf(banner)));
        });
        // Cards, each with its banner, go before the spacing above Add Product.
        m_columnLayout->insertWidget(int(m_cards.size()) * 2, card);
        m_columnLayout->insertWidget(int(m_cards.size()) * 2 + 1, banner);
        m_cards.append(card);
        m_banners.append(banner);
    }
    while (m_cards.size() > count) {
        ProductCard *card = m_cards.takeLast();
        DuplicateBanner *banner = m_banners.takeLast();
        for (QWidget *widget : { static_cast<QWidget *>(card), static_cast<QWidget *>(banner) }) {
            m_columnLayout->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }

    // Pictures are decoded only when a product holds one not seen before;
    // the texts are recognised by their length and a sampled hash, so no copy
    // of them is kept and a key typed in the form does not read megabytes.
    QList<DecodedPicture> pictures;
    const int current = m_viewModel->currentProductIndex();
    for (int index = 0; index < count; ++index) {
        const Product &product = products[index];
        QImage picture;
        if (const std::string *source = ProductCard::pictureSource(product.fieldValues)) {
            const size_t hash = sampledHash(*source);
            auto known = std::find_if(m_pictures.cbegin(), m_pictures.cend(),
                                      [&](const DecodedPicture &entry) {
                                          return entry.size == source->size() && entry.hash == hash;
                                      });
            DecodedPicture entry = known != m_pictures.cend()
                ? *known
                : DecodedPicture { source->size(), hash, ProductCard::decodePicture(*source) };
            picture = entry.picture;
            pictures.append(std::move(entry));
        }
        m_cards[index]->setProduct(index, product.fieldValues, index == current, picture);
        m_banners[index]->setNotice(m_viewModel->duplicateNotice(index));
    }
    m_pictures = std::move(pictures);
    showFetchStatuses();

    // A new or newly chosen current product is brought into view; other
    // changes (typing in the form) leave the column where the user put it.
    if (current != m_shownCurrentIndex || count != m_shownCount) {
        m_shownCurrentIndex = current;
        m_shownCount = count;
        QTimer::singleShot(0, this, &ProductListPanel::revealCurrentCard);
    }
}

void ProductListPanel::setFetchQueue(FetchQueue *queue)
{
    if (m_fetchQueue)
        disconnect(m_fetchQueue, nullptr, this, nullptr);
    m_fetchQueue = queue;
    if (queue)
        connect(queue, &FetchQueue::changed, this, &ProductListPanel::showFetchStatuses);
    showFetchStatuses();
}

void ProductListPanel::showFetchStatuses()
{
    if (!m_viewModel)
        return;
    for (int index = 0; index < m_cards.size(); ++index) {
        ProductCard *card = m_cards[index];
        const std::optional<FetchQueue::Status> status
            = m_fetchQueue ? m_fetchQueue->statusOf(m_viewModel->productIdAt(index)) : std::nullopt;
        if (!status) {
            card->setFetchStatus(ProductCard::FetchBadge::None, QString());
            continue;
        }
        ProductCard::FetchBadge badge = ProductCard::FetchBadge::Read;
        if (status->state == FetchQueue::State::Waiting)
            badge = ProductCard::FetchBadge::Waiting;
        else if (status->state == FetchQueue::State::Reading)
            badge = ProductCard::FetchBadge::Reading;
        else if (status->outcome && status->outcome->kind == FetchOutcomeKind::Cancelled)
            badge = ProductCard::FetchBadge::Cancelled;
        else if (status->outcome && !status->outcome->isRead())
            badge = ProductCard::FetchBadge::Failed;
        card->setFetchStatus(badge, fetchStatusText(*status, m_fetchQueue->pageTimeLimit()));
    }
}

void ProductListPanel::revealCurrentCard()
{
    if (m_shownCurrentIndex >= 0 && m_shownCurrentIndex < m_cards.size())
        m_area->ensureWidgetVisible(m_cards[m_shownCurrentIndex], 0, 8);
}

void ProductListPanel::updateThumbnailSide()
{
    const int side = thumbnailSide();
    for (ProductCard *card : std::as_const(m_cards))
        card->setThumbnailSide(side);
}

void ProductListPanel::retranslate()
{
    //% "Add Product"
    m_add->setToolTip(qtTrId("add_product"));
    fitAddButtonText();
}

void ProductListPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateThumbnailSide();
    fitAddButtonText();
}

bool ProductListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_add && event->type() == QEvent::Resize)
        fitAddButtonText();
    return QWidget::eventFilter(watched, event);
}

void ProductListPanel::fitAddButtonText()
{
    // In a narrow window the button keeps its icon and gives up its text,
    // which stays in the tooltip, rather than being cut.
    //% "Add Product"
    const QString text = qtTrId("add_product");
    m_add->ensurePolished();
    const int needed = m_add->fontMetrics().horizontalAdvance(text) + m_add->iconSize().width()
        + addButtonPaddingX * 2 + 8;
    // The button spans the card column, whose width does not depend on the
    // text; before the first layout, estimate it from the panel.
    const int available = m_add->width() > 1 ? m_add->width() : width() - 2 * addButtonInset - 20;
    m_add->setText(needed <= available ? text : QString());
}

void ProductListPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
