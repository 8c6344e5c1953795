#pragma once

#include "crm/FieldSchema.h"
#include "viewmodels/clipboard/ClipboardViewModel.h"
#include "viewmodels/product/ProductViewModel.h"
#include "viewmodels/product/ShopTeacher.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The product form's logic, kept apart from its widgets: which fields the
// schema gives and in which group and order, how each is edited, the texts
// the form shows for the current product, and the writes and clipboard
// transfers the form makes on the user's behalf.

// One field of the schema as the form shows it.
struct FormField
{
    QString name;
    nlohmann::ordered_json record;

    QString label() const;
    QString type() const;
    bool isRequired() const;
    bool isReadonly() const;
    // Missing or not a number sorts last (999).
    int order() const;
};

// The schema's fields sorted into the form's three groups.
struct FormFieldGroups
{
    QList<FormField> main; // neither optional nor a picture, sorted by order
    QList<FormField> images; // pictures that are not optional, schema order, never filtered
    QList<FormField> optional; // sorted by order
    // Before the search: whether the schema has optional fields at all.
    bool schemaHasOptionalFields = false;
};

// How a field is edited.
enum class FormControl { Text, MultiLineText, Number, Selection, Many2One, Boolean, Image };

// One entry of a selection drop-down.
struct SelectionEntry
{
    QString value;
    QString label;

    bool operator==(const SelectionEntry &) const = default;
};

// One choice of a many2one drop-down.
struct Many2oneOption
{
    QString id;
    QString name;
};

namespace ProductFormRules {

// Fields named "id", in any letter case, are the CRM's record id and never shown.
bool isHiddenField(const QString &name);
// Groups and sorts the schema's fields; `searchText` (when not empty) keeps
// the main and optional fields whose label or name contains it, ignoring case.
FormFieldGroups groupFields(const FieldSchema &schema, const QString &searchText);
bool matchesSearch(const FormField &field, const QString &searchText);

FormControl controlFor(const FormField &field);
// float, integer and monetary.
bool isNumericType(const QString &type);
// float and monetary.
bool allowsDecimals(const QString &type);
// Whether `text` may stand in a field of numeric `type` while it is typed.
bool acceptsNumericInput(const QString &type, const QString &text);
// The number part of a pasted text: "EUR 1.299,90" gives "1299.90" with
// decimals and "1299" without.
QString extractNumericValue(const QString &text, bool decimals);

QList<SelectionEntry> selectionEntries(const nlohmann::ordered_json &record);
// The entry a selection drop-down shows for `valueText`; for an empty value
// "consu" for the field "type" and "product" for "detailed_type" (shown
// only, never written).
QString initialSelection(const QString &fieldName, const QString &valueText);

QList<Many2oneOption> many2oneOptions(const nlohmann::ordered_json &record);
// The name of the option whose id is `idText`; empty when none matches.
QString many2oneName(const nlohmann::ordered_json &record, const QString &idText);
// The ids of the options whose name contains `searchText`, ignoring case.
QStringList searchMany2one(const nlohmann::ordered_json &record, const QString &searchText);

// What the form shows for a stored value: empty for null or absent.
QString valueText(const nlohmann::ordered_json &value);
// Not null and not the empty text.
bool isFilled(const nlohmann::ordered_json &value);
// The picture stored in a field (Base64 text); empty when absent or not Base64.
QByteArray pictureBytes(const nlohmann::ordered_json &value);
bool isTrueText(const QString &text);

} // namespace ProductFormRules

// The editable texts of the current product's fields ("controllers"): made
// afresh when another product becomes current, otherwise brought up to
// date with the product's values field by field.
class FormTextValues
{
public:
    // Follows the product at `productIndex`. Gives true when the map was
    // started afresh. `keepField` (the field being edited) keeps its text;
    // `skipFields` (pictures, which have no text to edit) get none.
    bool sync(int productIndex, const nlohmann::ordered_json &fieldValues,
              const QString &keepField = {}, const QSet<QString> &skipFields = {});
    int productIndex() const { return m_productIndex; }
    bool contains(const QString &field) const { return m_texts.contains(field); }
    QString text(const QString &field) const { return m_texts.value(field); }
    void setText(const QString &field, const QString &text) { m_texts[field] = text; }
    const QHash<QString, QString> &texts() const { return m_texts; }

private:
    int m_productIndex = -1;
    bool m_made = false;
    QHash<QString, QString> m_texts;
};

// The state of the form for one product list: the search text, the texts of
// the current product's fields, and the writes into the product. The
// clipboard view model may be absent (no transfers then).
class ProductFormModel : public QObject
{
    Q_OBJECT

public:
    ProductFormModel(ProductViewModel *products, ClipboardViewModel *clipboard,
                     QObject *parent = nullptr);

    // What the window learns from the user's choices; may stay unset.
    void setTeacher(ShopTeacher *teacher);
    ShopTeacher *teacher() const { return m_teacher; }
    // Whether the current product's value of `field` came from a source
    // learned on its shop.
    bool isLearnedValue(const QString &field) const;
    // Forgets the shop's learned source of `field`.
    void forgetLearnedSource(const QString &field);

    ProductViewModel *products() const { return m_products; }
    ClipboardViewModel *clipboard() const { return m_clipboard; }
    bool hasSchema() const;
    const FieldSchema &schema() const;
    int currentProductIndex() const;
    // The current product's value of `field` (null when it has none); valid
    // until the product list changes.
    const nlohmann::ordered_json &value(const QString &field) const;
    QString valueText(const QString &field) const;
    // Whether the field holds a value; cheap for pictures of megabytes.
    bool isFilled(const QString &field) const;

    // The line shown under `field` beside its value: for a price the
    // company's rules filled, the page's price and what became of it.
    QString noteFor(const QString &field) const;

    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    FormFieldGroups groups() const;
    // Optional fields with a value first, each part in order.
    QList<FormField> optionalFieldsForDisplay(const FormFieldGroups &groups) const;
    // Changes whenever the form's structure must be built again: another
    // product, another search, a picture or optional field filled or emptied.
    QString structureKey() const;

    // Brings the texts up to date with the current product; `editingField`
    // keeps the text the user is typing.
    void syncTexts(const QString &editingField = {});
    const FormTextValues &texts() const { return m_texts; }
    void setEditedText(const QString &field, const QString &text);

    // Writes `text` into the current product (updateField).
    void writeText(const QString &field, const QString &text);
    // Writes `text` into the product at `index` unless it holds it already;
    // for text typed into a product that is no longer the current one.
    void writeTextAt(int index, const QString &field, const QString &text);
    // Writes null into the current product.
    void clearField(const QString &field);
    // The picked clipboard text, for a field of `type` (its number part for a
    // numeric type), when a text item with text is picked: written into the
    // product, the item marked as used and the pick cleared. A value its
    // page shows in another place than the one read teaches the teacher.
    std::optional<QString> transferSelectedText(const QString &field, const QString &type);
    // The same for a picked picture, into a picture field.
    bool transferSelectedImage(const QString &field);

    // The ids a many2one drop-down lists for `searchText`; nothing when read-only.
    QCoro::Task<QStringList> many2oneItems(QString field, QString searchText, bool readonly);

Q_SIGNALS:
    void searchTextChanged();
    // A learned value's note must be shown or hidden.
    void learnedChanged();

private:
    QPointer<ProductViewModel> m_products;
    QPointer<ClipboardViewModel> m_clipboard;
    QPointer<ShopTeacher> m_teacher;
    QString m_searchText;
    FormTextValues m_texts;
    QSet<QString> m_pictureFields;
};
