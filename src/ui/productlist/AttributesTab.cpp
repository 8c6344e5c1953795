#include "ui/productlist/AttributesTab.h"

#include "theme/ThemeStyle.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/WrappingLabel.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QWidget *attributeCard(const ProductAttribute &attribute, QWidget *parent,
                       std::function<void()> remove)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("attributeCard"));
    ThemeStyle::setVariant(card, QStringLiteral("card"));
    card->setProperty("attributeName", attribute.name);

    auto *title = new ElidedLabel(attribute.name, card);
    title->setObjectName(QStringLiteral("attributeName"));
    ThemeStyle::setTextStyle(title, TextRole::TitleSmall);
    auto *values = new WrappingLabel(attribute.values.join(QStringLiteral(", ")), card);
    values->setObjectName(QStringLiteral("attributeValues"));
    ThemeStyle::setTextStyle(values, TextRole::BodyMedium);

    auto *deleteButton = new QToolButton(card);
    deleteButton->setObjectName(QStringLiteral("deleteAttributeButton"));
    deleteButton->setCursor(Qt::PointingHandCursor);
    //% "Delete"
    deleteButton->setToolTip(qtTrId("delete"));
    setThemedIcon(
        deleteButton, MaterialIcon::DeleteItem,
        [](const ThemeData &theme) { return theme.colors.error; }, 22);
    QObject::connect(deleteButton, &QToolButton::clicked, card, std::move(remove));

    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(title);
    text->addWidget(values);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(8);
    row->addLayout(text, 1);
    row->addWidget(deleteButton, 0, Qt::AlignVCenter);
    return card;
}

// Focus the user moved with the keyboard; not the focus an input gets back
// when the window is activated again.
bool isKeyboardFocus(Qt::FocusReason reason)
{
    // Focus from a mouse click is left out because the event filter handles the release of the
    // button; counting both would transfer twice.
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

} // namespace

AttributesTab::AttributesTab(ProductViewModel *viewModel, ClipboardViewModel *clipboard,
                             QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_clipboard(clipboard)
    , m_nameLabel(new QLabel(this))
    , m_name(new QLineEdit(this))
    , m_valuesLabel(new QLabel(this))
    , m_values(new QLineEdit(this))
    , m_add(new QPushButton(this))
    , m_list(new QWidget(this))
    , m_listLayout(new QVBoxLayout(m_list))
    , m_variantsSummary(new QLabel(this))
{
    setObjectName(QStringLiteral("attributesTab"));
    m_nameLabel->setObjectName(QStringLiteral("attributeNameLabel"));
    ThemeStyle::setVariant(m_nameLabel, QStringLiteral("fieldLabel"));
    m_nameLabel->setBuddy(m_name);
    m_name->setObjectName(QStringLiteral("attributeNameInput"));
    m_valuesLabel->setObjectName(QStringLiteral("attributeValuesLabel"));
    ThemeStyle::setVariant(m_valuesLabel, QStringLiteral("fieldLabel"));
    m_valuesLabel->setBuddy(m_values);
    m_values->setObjectName(QStringLiteral("attributeValuesInput"));
    for (QLineEdit *input : { m_name, m_values })
        input->installEventFilter(this);
    // Enter in the values input adds the attribute, as the button does.
    connect(m_values, &QLineEdit::returnPressed, this, &AttributesTab::addAttribute);

    m_add->setObjectName(QStringLiteral("addAttributeButton"));
    m_add->setCursor(Qt::PointingHandCursor);
    setThemedIcon(
        m_add, MaterialIcon::Add, [](const ThemeData &theme) { return theme.buttonText; }, 20);
    connect(m_add, &QPushButton::clicked, this, &AttributesTab::addAttribute);

    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("attributesDivider"));
    divider->setFrameShape(QFrame::HLine);

    m_list->setObjectName(QStringLiteral("attributeList"));
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(8);

    auto *layout = new QVBoxLayout(this);
    // It sits in the form, lined up with the fields above it.
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addSpacing(10);
    layout->addWidget(m_valuesLabel);
    layout->addWidget(m_values);
    layout->addSpacing(14);
    layout->addWidget(m_add, 0, Qt::AlignLeft);
    layout->addSpacing(14);
    layout->addWidget(divider);
    layout->addSpacing(14);
    layout->addWidget(m_list);
    m_variantsSummary->setObjectName(QStringLiteral("variantsSummary"));
    ThemeStyle::setVariant(m_variantsSummary, QStringLiteral("supportingText"));
    m_variantsSummary->setWordWrap(true);
    layout->addSpacing(4);
    layout->addWidget(m_variantsSummary);
    layout->addStretch(1);

    setTabOrder(m_name, m_values);
    setTabOrder(m_values, m_add);

    if (m_viewModel)
        connect(m_viewModel, &ProductViewModel::changed, this, &AttributesTab::rebuildAttributes);
    retranslate();
    rebuildAttributes();
}

// Splits at each comma and trims the parts, so "red, dark blue" gives "red" and "dark blue". Empty
// parts are kept: "red,,blue" gives three values, and an empty text gives one empty value.
QStringList AttributesTab::splitValues(const QString &text)
{
    QStringList values = text.split(QLatin1Char(','));
    for (QString &value : values)
        value = value.trimmed();
    return values;
}

void AttributesTab::addAttribute()
{
    if (!m_viewModel)
        return;
    const QString name = m_name->text();
    if (name.isEmpty())
        return;
    // Both texts are read before the inputs are cleared below.
    const QStringList values = splitValues(m_values->text());
    m_name->clear();
    m_values->clear();
    // No card is made here; it appears when the view model reports the change.
    m_viewModel->addAttribute(m_viewModel->currentProductIndex(), name, values);
    // The reason matters: OtherFocusReason does not count as keyboard focus, so returning to the
    // name input does not pull in the clipboard pick.
    m_name->setFocus(Qt::OtherFocusReason);
}

void AttributesTab::fillTextFieldsWithClipboard(QLineEdit *input)
{
    if (!m_clipboard || !input)
        return;
    const std::optional<qsizetype> index = m_clipboard->selectedClipboardItemIndex();
    const std::optional<ClipboardItem> item = m_clipboard->selectedClipboardItem();
    if (!index || !item || item->type() != ClipboardItemType::Text || !item->text()
        || item->text()->isEmpty())
        return;
    input->setText(*item->text());
    input->setCursorPosition(int(input->text().size()));
    m_clipboard->markClipboardItemUsed(*index);
    // Timed on the clipboard view model: the pick is cleared even when this
    // tab goes in the meantime.
    QTimer::singleShot(clipboardSelectionClearDelay, m_clipboard.data(),
                       &ClipboardViewModel::clearSelectedClipboardItemIndex);
}

// Events are passed on to the base class, so the inputs still handle their clicks and focus
// themselves. The delayed transfer uses the input as its context and is dropped if the input is
// destroyed first.
bool AttributesTab::eventFilter(QObject *watched, QEvent *event)
{
    auto *input = qobject_cast<QLineEdit *>(watched);
    if (input && (input == m_name || input == m_values)) {
        // A click is handled on release, after the input has placed its
        // caret, so the caret ends up after the transferred text; focus from
        // the keyboard transfers once the focus has settled.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            fillTextFieldsWithClipboard(input);
        else if (event->type() == QEvent::FocusIn
                 && isKeyboardFocus(static_cast<QFocusEvent *>(event)->reason()))
            QTimer::singleShot(0, input, [this, input] { fillTextFieldsWithClipboard(input); });
    }
    return QWidget::eventFilter(watched, event);
}

void AttributesTab::rebuildAttributes()
{
    if (!m_viewModel)
        return;
    updateVariantsSummary();
    const Product *product = m_viewModel->currentProduct();
    const ProductAttributes attributes = product ? product->attributes : ProductAttributes {};
    // Typing in the form notifies too; the cards stay unless the attributes changed.
    if (m_built && attributes == m_shown)
        return;
    m_built = true;
    m_shown = attributes;
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (const ProductAttribute &attribute : attributes) {
        const QString name = attribute.name;
        m_listLayout->addWidget(attributeCard(attribute, m_list, [this, name] {
            if (m_viewModel)
                m_viewModel->removeAttributeByName(m_viewModel->currentProductIndex(), name);
        }));
    }
    m_list->setVisible(!attributes.isEmpty());
}

void AttributesTab::updateVariantsSummary()
{
    const Product *product = m_viewModel ? m_viewModel->currentProduct() : nullptr;
    const int count = product ? int(product->variants.size()) : 0;
    const int ownPrices = product
        ? int(std::count_if(product->variants.cbegin(), product->variants.cend(),
                            [](const ProductVariant &variant) { return !variant.price.isEmpty(); }))
        : 0;
    m_variantsSummary->setVisible(count > 0);
    if (count == 0)
        return;
    //% "%n variants, each one combination of the values above"
    QString text = qtTrId("variants_summary", count);
    if (ownPrices > 0)
        //% "%n with a price of its own"
        text += QStringLiteral(" · ") + qtTrId("variants_own_price", ownPrices);
    m_variantsSummary->setText(text);
}

void AttributesTab::retranslate()
{
    //% "Attribute Name"
    m_nameLabel->setText(qtTrId("attribute_name"));
    //% "Attribute Values (comma separated)"
    m_valuesLabel->setText(qtTrId("attribute_values"));
    //% "Add Attribute"
    m_add->setText(qtTrId("add_attribute"));
    updateVariantsSummary();
}

// Equal attributes would make rebuildAttributes() return early, so m_built is reset to force new
// cards in the new language. Text typed into the inputs is not touched.
void AttributesTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The delete buttons' tooltips are made with the cards.
        m_built = false;
        rebuildAttributes();
    }
    QWidget::changeEvent(event);
}
