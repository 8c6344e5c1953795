/*
 * Turns a JSON field schema and the current product's values into what a form shows, and carries
 * edits back. The rule functions keep no state between calls. ProductFormModel feeds them from the
 * product view model, while FormTextValues holds a second, editable copy of the values as text.
 * Writes to the current product go to that copy and then through updateField; syncTexts brings
 * values the other way, and the model itself calls it only in its constructor, so its user must
 * call it after a change.
 */
#include "viewmodels/product/ProductForm.h"

#include "clipboard/ClipboardItem.h"
#include "common/ErrorZone.h"
#include "crm/JsonText.h"
#include "l10n/Translations.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ExtractionFill.h"
#include "viewmodels/product/ProductViewModel.h"

#include <QCoroTimer>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

using json = nlohmann::ordered_json;

namespace {

constexpr int unorderedPosition = 999;

// A missing key and a value of another type both give the empty text; the type check comes before
// get, which would throw on a number or null.
QString textOf(const json &record, const char *key)
{
    if (!record.is_object())
        return {};
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

// Only a JSON true counts: 1, "true" and null read as false.
bool flagOf(const json &record, const char *key)
{
    if (!record.is_object())
        return false;
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

void sortByOrder(QList<FormField> &fields)
{
    // Stable, because equal orders must keep the schema's sequence: orders 5, none, 2, 5 come out
    // as 2, 5, 5, none, with the two fives as they stood.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const FormField &a, const FormField &b) { return a.order() < b.order(); });
}

} // namespace

// --- FormField ---------------------------------------------------------------

QString FormField::label() const
{
    // A schema may carry the label in each language ("labels": {"de": ...});
    // the plain label stands for any language it leaves out.
    const auto labels = record.is_object() ? record.find("strings") : record.end();
    if (labels != record.end() && labels->is_object()) {
        const QString translated
            = textOf(*labels, Translations::currentLanguageCode().toStdString().c_str());
        if (!translated.trimmed().isEmpty())
            return translated;
    }
    return textOf(record, "string");
}

QString FormField::type() const
{
    return textOf(record, "type");
}

bool FormField::isRequired() const
{
    return flagOf(record, "required");
}

bool FormField::isReadonly() const
{
    return flagOf(record, "readonly");
}

int FormField::order() const
{
    if (!record.is_object())
        return unorderedPosition;
    const auto it = record.find("order");
    if (it == record.end() || !it->is_number())
        return unorderedPosition;
    // The fraction is cut off, so 2.7 and 2 rank equal and keep schema order.
    return int(it->get<double>());
}

// --- Rules -------------------------------------------------------------------

namespace ProductFormRules {

bool isHiddenField(const QString &name)
{
    return name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

bool matchesSearch(const FormField &field, const QString &searchText)
{
    if (searchText.isEmpty())
        return true;
    const QString search = searchText.toLower();
    const QString label = field.label().isEmpty() ? field.name : field.label();
    return label.toLower().contains(search) || field.name.toLower().contains(search);
}

FormFieldGroups groupFields(const FieldSchema &schema, const QString &searchText)
{
    FormFieldGroups groups;
    if (!schema.is_object())
        return groups;
    for (const auto &[key, record] : schema.items()) {
        FormField field { QString::fromStdString(key), record };
        if (isHiddenField(field.name))
            continue;
        // Tested before the type, so an optional picture goes to the optional group and takes part
        // in its sorting and search.
        if (flagOf(record, "optional")) {
            groups.schemaHasOptionalFields = true;
            groups.optional.append(field);
        } else if (field.type() == QLatin1String("binary")) {
            groups.images.append(field);
        } else {
            groups.main.append(field);
        }
    }
    sortByOrder(groups.main);
    sortByOrder(groups.optional);
    const auto outOfSearch
        = [&searchText](const FormField &field) { return !matchesSearch(field, searchText); };
    // Filtering comes after the flag was set, so a search that hides every optional field still
    // leaves schemaHasOptionalFields true.
    groups.main.removeIf(outOfSearch);
    groups.optional.removeIf(outOfSearch);
    return groups;
}

FormControl controlFor(const FormField &field)
{
    const QString type = field.type();
    if (type == QLatin1String("many2one"))
        return FormControl::Many2One;
    if (type == QLatin1String("binary"))
        return FormControl::Image;
    // A filled selection list decides over the types below: an integer field with choices gets a
    // drop-down. With an empty list the type decides, and a type not named here ends as Text.
    const auto selection
        = field.record.is_object() ? field.record.find("selection") : field.record.end();
    if (field.record.is_object() && selection != field.record.end() && selection->is_array()
        && !selection->empty())
        return FormControl::Selection;
    if (type == QLatin1String("boolean"))
        return FormControl::Boolean;
    if (isNumericType(type))
        return FormControl::Number;
    if (type == QLatin1String("text") || type == QLatin1String("html"))
        return FormControl::MultiLineText;
    return FormControl::Text;
}

bool isNumericType(const QString &type)
{
    return type == QLatin1String("float") || type == QLatin1String("integer")
        || type == QLatin1String("monetary");
}

bool allowsDecimals(const QString &type)
{
    return type == QLatin1String("float") || type == QLatin1String("monetary");
}

bool acceptsNumericInput(const QString &type, const QString &text)
{
    // Both patterns let unfinished input through, since the text is still being typed: the empty
    // text, "12." and ".5" pass for a decimal type, while "1,5" and "-1" do not.
    static const QRegularExpression decimal(QStringLiteral("^\\d*\\.?\\d*$"));
    static const QRegularExpression whole(QStringLiteral("^\\d*$"));
    if (!isNumericType(type))
        return true;
    return (allowsDecimals(type) ? decimal : whole).match(text).hasMatch();
}

QString extractNumericValue(const QString &text, bool decimals)
{
    static const QRegularExpression notNumberPart(QStringLiteral("[^\\d.,]"));
    static const QRegularExpression leadingDecimal(QStringLiteral("^\\d*\\.?\\d*"));
    static const QRegularExpression leadingWhole(QStringLiteral("^\\d*"));
    QString cleaned = text;
    cleaned.remove(notNumberPart);
    const bool hasComma = cleaned.contains(u',');
    const bool hasDot = cleaned.contains(u'.');
    if (hasComma && hasDot) {
        // With both marks present the later one is the decimal mark. In "1.299,90" the comma
        // stands at 5 and the dot at 1, so the dot goes and the comma turns into a dot: "1299.90".
        // "1,299.90" takes the other branch and loses its comma.
        if (cleaned.lastIndexOf(u',') > cleaned.lastIndexOf(u'.')) {
            cleaned.remove(u'.');
            cleaned.replace(u',', u'.');
        } else {
            cleaned.remove(u',');
        }
    } else if (hasComma) {
        const QStringList parts = cleaned.split(u',');
        // A comma without a dot is a decimal mark only when it stands once with at most two digits
        // after it: "12,5" gives "12.5", but "1,299" gives "1299" and "1,234,567" gives "1234567".
        if (parts.size() == 2 && parts[1].size() <= 2)
            cleaned.replace(u',', u'.');
        else
            cleaned.remove(u',');
    }
    // Both patterns can match nothing, so a text of letters alone gives an empty result rather
    // than a failed match. "1299.90" gives "1299" when decimals are off.
    return (decimals ? leadingDecimal : leadingWhole).match(cleaned).captured(0);
}

QList<SelectionEntry> selectionEntries(const json &record)
{
    QList<SelectionEntry> entries;
    // The contains test has to come before operator[], which on a const value must not be asked
    // for an absent key.
    if (!record.is_object() || !record.contains("selection") || !record["selection"].is_array())
        return entries;
    for (const json &item : record["selection"]) {
        // Three shapes are read: a pair of value and label, an object with "value" and "label",
        // and a bare value that is its own label. An array of another length falls to the last
        // branch.
        if (item.is_array() && item.size() == 2) {
            entries.append({ valueText(item[0]), valueText(item[1]) });
        } else if (item.is_object()) {
            const QString value = item.contains("value") ? valueText(item["value"]) : QString();
            const bool hasLabel = item.contains("label") && !item["label"].is_null();
            entries.append({ value, hasLabel ? valueText(item["label"]) : value });
        } else {
            const QString text = valueText(item);
            entries.append({ text, text });
        }
    }
    return entries;
}

QString initialSelection(const QString &fieldName, const QString &valueText)
{
    if (!valueText.isEmpty())
        return valueText;
    if (fieldName == QLatin1String("type"))
        return QStringLiteral("consu");
    if (fieldName == QLatin1String("detailed_type"))
        return QStringLiteral("product");
    return {};
}

QList<Many2oneOption> many2oneOptions(const json &record)
{
    QList<Many2oneOption> options;
    if (!record.is_object() || !record.contains("options") || !record["options"].is_array())
        return options;
    for (const json &option : record["options"]) {
        if (!option.is_object())
            continue;
        options.append({ option.contains("id") ? valueText(option["id"]) : QString(),
                         option.contains("name") ? valueText(option["name"]) : QString() });
    }
    return options;
}

QString many2oneName(const json &record, const QString &idText)
{
    // Without this, an empty value would match an option that has no id and show its name.
    if (idText.isEmpty())
        return {};
    for (const Many2oneOption &option : many2oneOptions(record)) {
        if (option.id == idText)
            return option.name;
    }
    return {};
}

QStringList searchMany2one(const json &record, const QString &searchText)
{
    QStringList ids;
    for (const Many2oneOption &option : many2oneOptions(record)) {
        if (option.name.contains(searchText, Qt::CaseInsensitive))
            ids.append(option.id);
    }
    return ids;
}

QString valueText(const json &value)
{
    return value.is_null() ? QString() : jsonTextForm(value);
}

bool isFilled(const json &value)
{
    // false, 0 and an empty array count as filled. get_ref looks at the stored string without
    // copying it.
    return !value.is_null() && !(value.is_string() && value.get_ref<const std::string &>().empty());
}

QByteArray pictureBytes(const json &value)
{
    if (!value.is_string() || value.get_ref<const std::string &>().empty())
        return {};
    const std::string &text = value.get_ref<const std::string &>();
    // fromRawData wraps the stored text without copying; the wrapper is used only while decoding,
    // and the text outlives it. Aborting on errors gives no picture at all instead of the bytes of
    // a damaged one.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(text.data(), qsizetype(text.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

bool isTrueText(const QString &text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace ProductFormRules

// --- FormTextValues ----------------------------------------------------------

bool FormTextValues::sync(int productIndex, const json &fieldValues, const QString &keepField,
                          const QSet<QString> &skipFields)
{
    // The index alone cannot tell a first call: it starts at -1, which is also what the model
    // passes when it has no product view model. m_made makes that first call count as fresh.
    const bool fresh = !m_made || productIndex != m_productIndex;
    if (fresh) {
        m_texts.clear();
        m_made = true;
    }
    QSet<QString> present;
    if (fieldValues.is_object()) {
        for (const auto &[key, value] : fieldValues.items()) {
            const QString field = QString::fromStdString(key);
            // Skipped fields do not enter `present`, so a text such a field already has is removed
            // below as well.
            if (skipFields.contains(field))
                continue;
            present.insert(field);
            // With texts a = "1." and b = "2", values holding only a = 1, and a being edited, a
            // keeps "1." and b is dropped below because the product no longer has it. A keepField
            // absent from the values is dropped too.
            if (!fresh && field == keepField && m_texts.contains(field))
                continue;
            m_texts[field] = ProductFormRules::valueText(value);
        }
    }
    m_texts.removeIf([&present](const auto &entry) { return !present.contains(entry.key()); });
    m_productIndex = productIndex;
    return fresh;
}

// --- ProductFormModel --------------------------------------------------------

ProductFormModel::ProductFormModel(ProductViewModel *products, ClipboardViewModel *clipboard,
                                   QObject *parent)
    : QObject(parent)
    , m_products(products)
    , m_clipboard(clipboard)
{
    // Gathered before syncTexts, which passes this set on; otherwise the Base64 text of the
    // pictures would be copied into the texts.
    for (const auto &[key, record] : schema().items()) {
        if (FormField { QString::fromStdString(key), record }.type() == QLatin1String("binary"))
            m_pictureFields.insert(QString::fromStdString(key));
    }
    syncTexts();
}

bool ProductFormModel::hasSchema() const
{
    return m_products && m_products->fieldSchema().is_object()
        && !m_products->fieldSchema().empty();
}

const FieldSchema &ProductFormModel::schema() const
{
    static const FieldSchema none = FieldSchema::object();
    return m_products ? m_products->fieldSchema() : none;
}

int ProductFormModel::currentProductIndex() const
{
    return m_products ? m_products->currentProductIndex() : -1;
}

const json &ProductFormModel::value(const QString &field) const
{
    static const json none;
    const Product *product = m_products ? m_products->currentProduct() : nullptr;
    if (!product || !product->fieldValues.is_object())
        return none;
    const auto it = product->fieldValues.find(field.toStdString());
    return it != product->fieldValues.end() ? *it : none;
}

bool ProductFormModel::isFilled(const QString &field) const
{
    return ProductFormRules::isFilled(value(field));
}

QString ProductFormModel::noteFor(const QString &field) const
{
    const Product *product = m_products ? m_products->currentProduct() : nullptr;
    if (!product || !product->priceOrigin || product->priceOrigin->field != field)
        return QString();
    return priceOriginText(*product->priceOrigin);
}

QString ProductFormModel::valueText(const QString &field) const
{
    return ProductFormRules::valueText(value(field));
}

void ProductFormModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

FormFieldGroups ProductFormModel::groups() const
{
    return ProductFormRules::groupFields(schema(), m_searchText);
}

QList<FormField> ProductFormModel::optionalFieldsForDisplay(const FormFieldGroups &groups) const
{
    QList<FormField> fields = groups.optional;
    // Stable in both parts: with fields a, b, c, d of which b and d are filled, the result is b,
    // d, a, c.
    std::stable_partition(fields.begin(), fields.end(),
                          [this](const FormField &field) { return isFilled(field.name); });
    return fields;
}

QString ProductFormModel::structureKey() const
{
    QStringList filled;
    for (const auto &[key, record] : schema().items()) {
        const FormField field { QString::fromStdString(key), record };
        const bool picture = field.type() == QLatin1String("binary");
        const bool optional = flagOf(record, "optional");
        // Only the names of filled fields enter, not their values: typing on in a filled optional
        // field or swapping one picture for another leaves the key as it was. Main fields are left
        // out, as filling one does not reorder the groups.
        if ((picture || optional) && isFilled(field.name))
            filled.append(field.name);
    }
    return QString::number(currentProductIndex()) + u'\n' + m_searchText + u'\n'
        + filled.join(u',');
}

void ProductFormModel::syncTexts(const QString &editingField)
{
    const Product *product = m_products ? m_products->currentProduct() : nullptr;
    static const json noValues = json::object();
    m_texts.sync(currentProductIndex(), product ? product->fieldValues : noValues, editingField,
                 m_pictureFields);
}

void ProductFormModel::setEditedText(const QString &field, const QString &text)
{
    m_texts.setText(field, text);
}

void ProductFormModel::writeText(const QString &field, const QString &text)
{
    // The text goes in before updateField, so whatever reads the texts during that call finds the
    // new one.
    m_texts.setText(field, text);
    if (m_products)
        m_products->updateField(m_products->currentProductIndex(), field, jsonText(text));
}

void ProductFormModel::writeTextAt(int index, const QString &field, const QString &text)
{
    if (!m_products || index < 0 || index >= m_products->products().size())
        return;
    const json &values = m_products->products().at(index).fieldValues;
    const auto it = values.find(field.toStdString());
    // Compared as text, so a stored null equals an empty text and stays null. A field the product
    // does not have yet is written even when the text is empty.
    if (it != values.end() && ProductFormRules::valueText(*it) == text)
        return;
    // m_texts stays untouched, since it holds the texts of the current product, which need not be
    // the one at `index`.
    m_products->updateField(index, field, jsonText(text));
}

void ProductFormModel::clearField(const QString &field)
{
    m_texts.setText(field, QString());
    if (m_products)
        m_products->updateField(m_products->currentProductIndex(), field, nullptr);
}

namespace {

// The teacher goes with its window; a choice made just before is dropped.
QCoro::Task<> teach(QPointer<ShopTeacher> teacher, quint64 productId, QString field, QString text)
{
    if (teacher)
        co_await teacher->noteChoice(productId, std::move(field), std::move(text));
}

} // namespace

std::optional<QString> ProductFormModel::transferSelectedText(const QString &field,
                                                              const QString &type)
{
    if (!m_clipboard)
        return std::nullopt;
    // Item and index are read before the write, which may run slots that change the selection.
    const std::optional<ClipboardItem> item = m_clipboard->selectedClipboardItem();
    const std::optional<qsizetype> index = m_clipboard->selectedClipboardItemIndex();
    if (!item || !index || item->type() != ClipboardItemType::Text || !item->text()
        || item->text()->isEmpty())
        return std::nullopt;
    const QString text = ProductFormRules::isNumericType(type)
        ? ProductFormRules::extractNumericValue(*item->text(),
                                                ProductFormRules::allowsDecimals(type))
        : *item->text();
    writeText(field, text);
    // Tested again because this is a QPointer, and slots run by the write may have ended the view
    // model.
    if (m_clipboard) {
        m_clipboard->markClipboardItemUsed(*index);
        m_clipboard->clearSelectedClipboardItemIndex();
    }
    // The teacher gets the clipboard text as copied, not the number drawn from it: the field may
    // hold "1299.90" while noteChoice is given "EUR 1.299,90".
    if (m_teacher && m_products)
        launch(teach(m_teacher, m_products->productIdAt(m_products->currentProductIndex()), field,
                     *item->text()));
    return text;
}

void ProductFormModel::setTeacher(ShopTeacher *teacher)
{
    if (m_teacher == teacher)
        return;
    // Without this the former teacher's changed() would go on raising learnedChanged.
    if (m_teacher)
        disconnect(m_teacher, nullptr, this, nullptr);
    m_teacher = teacher;
    if (m_teacher)
        connect(m_teacher, &ShopTeacher::changed, this, &ProductFormModel::learnedChanged);
    Q_EMIT learnedChanged();
}

bool ProductFormModel::isLearnedValue(const QString &field) const
{
    if (!m_teacher || !m_products)
        return false;
    return m_teacher->isLearned(m_products->productIdAt(m_products->currentProductIndex()), field,
                                valueText(field));
}

void ProductFormModel::forgetLearnedSource(const QString &field)
{
    if (!m_teacher || !m_products)
        return;
    // The id is taken now, so choosing another product while the task runs does not redirect it.
    launch(m_teacher->forget(m_products->productIdAt(m_products->currentProductIndex()), field));
}

bool ProductFormModel::transferSelectedImage(const QString &field)
{
    if (!m_clipboard)
        return false;
    const std::optional<ClipboardItem> item = m_clipboard->selectedClipboardItem();
    const std::optional<qsizetype> index = m_clipboard->selectedClipboardItemIndex();
    if (!item || !index || item->type() != ClipboardItemType::Image)
        return false;
    const std::optional<QString> base64 = item->imageBase64();
    if (!base64 || base64->isEmpty())
        return false;
    // writeText also puts the Base64 text into m_texts; the next syncTexts removes it, provided
    // the field is in m_pictureFields.
    writeText(field, *base64);
    if (m_clipboard) {
        m_clipboard->markClipboardItemUsed(*index);
        m_clipboard->clearSelectedClipboardItemIndex();
    }
    return true;
}

QCoro::Task<QStringList> ProductFormModel::many2oneItems(QString field, QString searchText,
                                                         bool readonly)
{
    // Taken before the first suspension: the form may be gone when the
    // answer comes.
    const json record = readonly ? json() : schema().value(field.toStdString(), json());
    // The items arrive as the answer of a source would, after the event loop
    // had its turn, so the drop-down never depends on an immediate answer.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Answered after the wait too, so a read-only field keeps the same timing as the others.
    if (readonly)
        co_return QStringList();
    // Works on the local copies alone; touching a member past the wait could reach a form that is
    // gone.
    co_return ProductFormRules::searchMany2one(record, searchText);
}
