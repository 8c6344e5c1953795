/*
 * Holds the products being prepared, applies edits, looks for duplicates, creates products through
 * the repository and has the list kept on disk. Products and their ids are two parallel lists that
 * change together; coroutines hold on to an id, since an index may be stale after a co_await. Most
 * edits end in notify, which asks the keeper for a delayed write and signals the change. A save
 * filters the values, looks for duplicates, creates the product, removes it by id and writes the
 * kept list at once. When a session ends the list is written and later edits no longer reach the
 * disk.
 */
#include "viewmodels/product/ProductViewModel.h"

#include "backend/BackendApiClient.h"
#include "backend/ErrorMessages.h"
#include "common/ErrorZone.h"
#include "common/LinkOpener.h"
#include "crm/BackendRepository.h"
#include "crm/CrmConnector.h"
#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "crm/ProductRepository.h"
#include "reporting/ErrorReportingService.h"
#include "storage/DraftStore.h"
#include "viewmodels/product/ProductListKeeper.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>

using json = nlohmann::ordered_json;

namespace {

// Values a new product gets by itself; they are no work of the user's.
const std::array<const char *, 5> defaultOnlyFields { "type", "uom_id", "sale_ok", "purchase_ok",
                                                      "active" };

bool isDefaultOnly(const std::string &key)
{
    return std::find(defaultOnlyFields.begin(), defaultOnlyFields.end(), key)
        != defaultOnlyFields.end();
}

// A product whose sendable values are only those every new product gets
// (active, type, ...) holds nothing the user prepared.
bool holdsNothingToSave(const json &filtered)
{
    // Only the keys are looked at. A product filtered down to active, type and detailed_type is
    // not sent; one with a further key such as name is, even if that value is null.
    for (const auto &[key, value] : filtered.items()) {
        if (!isDefaultOnly(key) && key != "detailed_type")
            return false;
    }
    return true;
}

bool isPresent(const json &values, const char *key)
{
    // Null counts as absent, because createEmptyProduct gives a schema field without a default the
    // value null.
    const auto it = values.find(key);
    return it != values.end() && !it->is_null();
}

// The text form of the first of `keys` that holds a non-empty value.
std::optional<QString> firstText(const json &values, std::initializer_list<const char *> keys)
{
    // The order of the keys is the preference. With an empty title and the name "Mug" the result
    // is "Mug".
    for (const char *key : keys) {
        if (isPresent(values, key)) {
            const QString text = jsonTextForm(values[key]);
            if (!text.isEmpty())
                return text;
        }
    }
    return std::nullopt;
}

QString productName(const Product &product)
{
    return firstText(product.fieldValues, { "title", "name" })
        .value_or(/*% "Product" */ qtTrId("product_fallback_name"));
}

// Whether the lookup was tried and failed; a system that offers none
// (Unsupported) has nothing to check against.
bool lookupFailed(const DuplicateLookup &lookup)
{
    return !lookup.succeeded()
        && lookup.failure().kind != DuplicateLookup::FailureKind::Unsupported;
}

QString uncheckedLine(int unchecked)
{
    //% "%n product(s) could not be checked for duplicates and were created anyway."
    return qtTrId("clipall_products_created_unchecked", unchecked);
}

// The fields a duplicate lookup goes by that the user types in the form.
bool isLookupKey(const QString &fieldName)
{
    return fieldName == QLatin1String("default_code") || fieldName == QLatin1String("sku")
        || fieldName == QLatin1String("barcode");
}

QList<QUrl> linksOf(const SaveAllTally &tally)
{
    // Keeps the order of `created`, the same order in which addCreatedRows lists the rows, so a
    // row's index finds its link.
    QList<QUrl> links;
    for (const SaveAllTally::Created &created : tally.created)
        links.append(created.link);
    return links;
}

bool isShown(const std::shared_ptr<ProductSaveScreen> &screen)
{
    return screen && screen->isShown();
}

// Sets the view model's saving flag for a save and clears it when the save
// ends, however it ends. The view model may be gone by then (its window
// closed while the request ran): the flag goes with it and is not touched.
class SavingFlag
{
public:
    SavingFlag(ProductViewModel *owner, bool &flag)
        : m_owner(owner)
        , m_flag(&flag)
    {
        *m_flag = true;
    }
    ~SavingFlag()
    {
        // The flag is a member of the view model, so writing to it after the owner is gone would
        // touch freed memory.
        if (m_owner)
            *m_flag = false;
    }
    // A copy would clear the flag as soon as the first of the two ended, while the save still
    // runs.
    SavingFlag(const SavingFlag &) = delete;
    SavingFlag &operator=(const SavingFlag &) = delete;

private:
    QPointer<ProductViewModel> m_owner;
    bool *m_flag;
};

} // namespace

QString formatFailedDetails(const QList<QPair<QString, QString>> &failures)
{
    QStringList lines;
    // Lists at most three failures and counts the rest: five failures give three lines and a line
    // for the other 2, three failures give no extra line.
    for (qsizetype i = 0; i < failures.size() && i < 3; ++i)
        lines.append(QStringLiteral("• ") + failures.at(i).first + QStringLiteral(": ")
                     + failures.at(i).second);
    if (failures.size() > 3)
        lines.append(/*% "...and %n more" */ qtTrId("and_n_more", int(failures.size() - 3)));
    return lines.join(u'\n');
}

namespace {

ProductSaveScreen::RunSummary popupSummary(ProductSaveScreen::PopupKind kind, QString title,
                                           QString message)
{
    ProductSaveScreen::RunSummary summary;
    summary.kind = kind;
    summary.title = std::move(title);
    summary.message = std::move(message);
    return summary;
}

// The rows of the created products a summary offers to open.
void addCreatedRows(ProductSaveScreen::RunSummary &summary, const SaveAllTally &tally,
                    const QString &systemName)
{
    // Without a name for the system there is no text for the heading or the action, so the summary
    // stays a plain popup.
    if (systemName.isEmpty() || tally.created.isEmpty())
        return;
    //% "Created in %1"
    summary.createdHeading = qtTrId("clipall_created_in_heading").arg(systemName);
    summary.openAction = qtTrId("crmpolish_open_in").arg(systemName);
    for (const SaveAllTally::Created &created : tally.created)
        summary.created.append(
            { created.name,
              created.unchecked ? qtTrId("catalogue_duplicate_not_checked") : QString() });
}

// The summary that counts each kind: created, skipped, unchecked, failed.
ProductSaveScreen::RunSummary countingSummary(const SaveAllTally &tally)
{
    // Each line appears only when its count is above zero.
    const int failed = int(tally.failures.size());
    QStringList lines;
    if (tally.saved > 0)
        lines << qtTrId("products_saved_successfully", tally.saved);
    if (tally.skipped > 0)
        //% "%n product(s) skipped: already in your catalogue."
        lines << qtTrId("catalogue_products_skipped", tally.skipped);
    if (tally.unchecked > 0)
        lines << uncheckedLine(tally.unchecked);
    if (failed > 0)
        lines << qtTrId("products_failed", failed) + u'\n' + formatFailedDetails(tally.failures);
    // Skipped products alone do not spoil a success: 2 saved and 1 skipped is a Success, 2 saved
    // with 1 unchecked is a Warning, and 0 saved with 3 skipped is a Warning too.
    const bool allWell = failed == 0 && tally.saved > 0 && tally.unchecked == 0;
    return popupSummary(
        allWell ? ProductSaveScreen::PopupKind::Success : ProductSaveScreen::PopupKind::Warning,
        /*% "Clip All" */ qtTrId("catalogue_save_all_summary_title"), lines.join(u'\n'));
}

} // namespace

ProductSaveScreen::RunSummary saveAllSummary(const SaveAllTally &tally, const QString &systemName)
{
    // Picks the wording by the counts. Without skipped or unchecked products, 3 saved and 0 failed
    // is a success, 2 saved and 1 failed a partial success, and 0 saved and 2 failed an error.
    const int saved = tally.saved;
    const int failed = int(tally.failures.size());
    ProductSaveScreen::RunSummary summary;
    // Skipped or unchecked products get the summary that counts each kind.
    if (tally.skipped > 0 || tally.unchecked > 0) {
        summary = countingSummary(tally);
    } else if (failed == 0) {
        summary = popupSummary(ProductSaveScreen::PopupKind::Success,
                               /*% "Success" */ qtTrId("save_success_title"),
                               /*% "All %n product(s) saved successfully!" */
                               qtTrId("all_products_saved_successfully", saved));
    } else if (saved > 0) {
        summary = popupSummary(
            ProductSaveScreen::PopupKind::Warning,
            /*% "Partial Success" */ qtTrId("save_partial_title"),
            /*% "%n product(s) saved successfully." */
            qtTrId("products_saved_successfully", saved) + u'\n'
                + (/*% "%n failed:" */ qtTrId("products_failed", failed)) + u'\n'
                + formatFailedDetails(tally.failures) + u'\n'
                + (/*% "Failed products remain in the list." */ qtTrId("failed_products_remain")));
    } else {
        summary = popupSummary(ProductSaveScreen::PopupKind::Error,
                               /*% "Error" */ qtTrId("save_error_title"),
                               /*% "Failed to save %n product(s):" */
                               qtTrId("products_failed_to_save", failed) + u'\n'
                                   + formatFailedDetails(tally.failures));
    }
    addCreatedRows(summary, tally, systemName);
    return summary;
}

ProductSaveScreen::RunSummary stoppedBySessionSummary(const SaveAllTally &tally,
                                                      const QString &systemName)
{
    //% "%n product(s) were created before the session expired. The remaining products are kept for your next sign-in."
    QString message = qtTrId("saved_before_session_expired", tally.saved);
    if (tally.unchecked > 0)
        message += u'\n' + uncheckedLine(tally.unchecked);
    if (!tally.failures.isEmpty())
        message += QStringLiteral("\n") + formatFailedDetails(tally.failures);
    // Products that were created before the session ended make this a warning; with none created
    // it is an error.
    ProductSaveScreen::RunSummary summary
        = popupSummary(tally.saved > 0 ? ProductSaveScreen::PopupKind::Warning
                                       : ProductSaveScreen::PopupKind::Error,
                       /*% "Saving interrupted" */
                       qtTrId("session_stopped_saving_title"), message);
    addCreatedRows(summary, tally, systemName);
    return summary;
}

// A schema that is not an object is replaced by an empty one, so the code that walks its items can
// rely on an object. Without a draft store no keeper is made and nothing is kept on disk.
ProductViewModel::ProductViewModel(BackendApiClient *backendClient,
                                   RemoveUsedClipboardItems removeUsedClipboardItems,
                                   FieldSchema fieldSchema,
                                   std::shared_ptr<ProductRepository> repository,
                                   std::shared_ptr<SecureStorageService> secureStorage,
                                   std::shared_ptr<DraftStore> drafts,
                                   ErrorReportingService *errorReporting, QObject *parent)
    : ProductListAccess(parent)
    , m_backendClient(backendClient)
    , m_removeUsedClipboardItems(std::move(removeUsedClipboardItems))
    , m_fieldSchema(fieldSchema.is_object() ? std::move(fieldSchema) : json::object())
    , m_repository(std::move(repository))
    , m_secureStorage(std::move(secureStorage))
    , m_errorReporting(errorReporting)
{
    m_recheckTimer.setSingleShot(true);
    // Each edit of a lookup field starts this timer again, so the lookup waits for a pause in
    // typing.
    m_recheckTimer.setInterval(duplicateRecheckDelay);
    connect(&m_recheckTimer, &QTimer::timeout, this, &ProductViewModel::recheckDuplicates);
    initializeProducts();
    if (drafts) {
        // The callback hands out pointers to the live lists, not copies. Until loadUserInfo has
        // filled in the user, userKey is empty and the keeper writes nothing.
        m_keeper = std::make_unique<ProductListKeeper>(std::move(drafts), [this] {
            return ProductListKeeper::Snapshot { userKey(), &m_products, &m_productIds,
                                                 m_currentProductIndex, holdsWork() };
        });
        // A quit waits for no timer: what the delay still holds is written now.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (!m_sessionOver && m_keeper->hasPendingWrite())
                m_keeper->writeNow();
        });
    }
}

ProductViewModel::~ProductViewModel()
{
    // The keeper's own destructor writes nothing, so a pending change has to go out here, while
    // the lists its callback reads still exist. After the session is over the file is left alone.
    if (m_keeper && !m_sessionOver && m_keeper->hasPendingWrite())
        m_keeper->writeNow();
}

const Product *ProductViewModel::currentProduct() const
{
    // The pointer leads into the list and is good only until that changes; saveProduct therefore
    // copies the product before its first co_await.
    if (m_currentProductIndex < 0 || m_currentProductIndex >= m_products.size())
        return nullptr;
    return &m_products.at(m_currentProductIndex);
}

// --- New products -----------------------------------------------------------------

json ProductViewModel::extractDefaultValue(const QString &fieldName, const json &defaultValue) const
{
    // A many2one default may come as an array, of which the first element is the value: [5,
    // "Units"] becomes 5. An empty array and defaults of other field types pass unchanged.
    const json *record = fieldRecord(m_fieldSchema, fieldName);
    if (record && record->value("type", json()) == json("many2one") && defaultValue.is_array()
        && !defaultValue.empty())
        return defaultValue.front();
    return defaultValue;
}

Product ProductViewModel::createEmptyProduct() const
{
    // Defaults come in three layers: the schema's, then the repository's for fields still null,
    // then active = true. Each schema field gets a key, if need be with null. The result also
    // serves as the yardstick for an untouched product.
    Product product;
    for (const auto &[name, record] : m_fieldSchema.items()) {
        const json defaultValue
            = record.is_object() ? record.value("defaultValue", json()) : json();
        product.fieldValues[name] = defaultValue.is_null()
            ? json()
            : extractDefaultValue(QString::fromStdString(name), defaultValue);
    }
    json &values = product.fieldValues;
    if (m_repository) {
        const json defaults = m_repository->newProductDefaults();
        for (const auto &[name, value] : defaults.items()) {
            // A schema default of false counts as present and is not replaced by the repository's
            // value.
            if (!isPresent(values, name.c_str()))
                values[name] = value;
        }
    }
    if (!isPresent(values, "active"))
        values["active"] = true;
    return product;
}

void ProductViewModel::initializeProducts()
{
    // The rest of the code counts on at least one product being in the list.
    appendProduct(createEmptyProduct());
    m_currentProductIndex = 0;
}

void ProductViewModel::appendProduct(Product product)
{
    // Both lists grow together. The id stays with the product while its index shifts as others are
    // removed.
    m_products.append(std::move(product));
    m_productIds.append(m_nextId++);
}

void ProductViewModel::removeAt(int index)
{
    // Also takes the -1 that indexOfId gives for a product removed meanwhile, so callers can pass
    // its result on unchecked.
    if (index < 0 || index >= m_products.size())
        return;
    // Has to come before the id leaves the list, as the id is read from there.
    m_duplicates.forget(m_productIds.at(index));
    m_products.removeAt(index);
    m_productIds.removeAt(index);
    // The list is never left empty: removing the last product puts a new one in its place.
    if (m_products.isEmpty()) {
        appendProduct(createEmptyProduct());
        m_currentProductIndex = 0;
    } else if (m_currentProductIndex >= m_products.size()) {
        // With three products and the third selected, removing one leaves index 2 past the end, so
        // the selection moves to 1.
        m_currentProductIndex = int(m_products.size()) - 1;
    }
}

int ProductViewModel::indexOfId(quint64 id) const
{
    return int(m_productIds.indexOf(id));
}

void ProductViewModel::valueChanged(int index, const QString &fieldName)
{
    // Has to follow each write into fieldValues. Otherwise the keeper would go on using the
    // content name of the old value when the new one has the same size. The index must be valid.
    if (m_keeper)
        m_keeper->valueChanged(m_productIds.at(index), fieldName);
}

void ProductViewModel::notify()
{
    if (m_keeper && !m_sessionOver)
        m_keeper->listChanged();
    // While writeIntoProduct has another product selected for a moment, listeners must not see
    // that state; it signals once itself at the end.
    if (m_writesHeld == 0)
        Q_EMIT changed();
}

quint64 ProductViewModel::productIdAt(int index) const
{
    return index >= 0 && index < m_productIds.size() ? m_productIds.at(index) : 0;
}

// A product that still holds only what a new product gets from the schema
// (a default price, a unit) counts as empty too.
bool ProductViewModel::isProductEmpty(int index) const
{
    if (index < 0 || index >= m_products.size())
        return false;
    const Product &product = m_products.at(index);
    return isEmptyProduct(product)
        || (product.attributes.isEmpty()
            && product.fieldValues == createEmptyProduct().fieldValues);
}

void ProductViewModel::writeIntoProduct(int index, const std::function<void()> &write)
{
    if (index < 0 || index >= m_products.size())
        return;
    // Remembered by id, because `write` may add or remove products and so shift the index.
    const quint64 picked = productIdAt(m_currentProductIndex);
    m_currentProductIndex = index;
    // A counter and not a flag, so nested calls do not lift the hold too early.
    ++m_writesHeld;
    // `write` must finish its work before it returns: whatever it left running would meet the
    // restored selection and write into the wrong product.
    write();
    --m_writesHeld;
    const int pickedIndex = indexOfId(picked);
    // If the product that was selected is gone, the selection stays at the index written to.
    m_currentProductIndex = pickedIndex >= 0 ? pickedIndex : index;
    notify();
}

// --- Editing ------------------------------------------------------------------------

void ProductViewModel::addProduct()
{
    appendProduct(createEmptyProduct());
    m_currentProductIndex = int(m_products.size()) - 1;
    notify();
}

QList<quint64> ProductViewModel::appendEmptyProducts(int count)
{
    // The selection does not move, and the whole batch gives one notification. The ids let the
    // caller find the new products again after the list has shifted.
    QList<quint64> ids;
    for (int i = 0; i < count; ++i) {
        appendProduct(createEmptyProduct());
        ids.append(m_productIds.last());
    }
    if (count > 0)
        notify();
    return ids;
}

void ProductViewModel::removeProduct(int index)
{
    if (index < 0 || index >= m_products.size())
        return;
    removeAt(index);
    notify();
}

void ProductViewModel::setCurrentProductIndex(int index)
{
    if (index < 0 || index >= m_products.size())
        return;
    m_currentProductIndex = index;
    // The selected index is part of the kept document, so a mere selection asks for a write too.
    notify();
}

void ProductViewModel::clearAll()
{
    m_products.clear();
    m_productIds.clear();
    initializeProducts();
    notify();
    // The one way to empty the kept list: it goes at once.
    if (m_keeper && !m_sessionOver)
        m_keeper->writeNow();
}

void ProductViewModel::updateProduct(const QString &fieldName, const json &value)
{
    if (m_currentProductIndex < 0 || m_currentProductIndex >= m_products.size())
        return;
    // Takes the field as given: unlike updateField there is no check against the schema, no new
    // duplicate lookup and no filling in of the purchase unit.
    m_products[m_currentProductIndex].fieldValues[fieldName.toStdString()] = value;
    valueChanged(m_currentProductIndex, fieldName);
    notify();
}

void ProductViewModel::setCurrentSource(const QString &url, const QString &readAt)
{
    if (m_currentProductIndex < 0 || m_currentProductIndex >= m_products.size())
        return;
    Product &product = m_products[m_currentProductIndex];
    product.sourceUrl = url;
    product.sourceReadAt = readAt;
    notify();
}

void ProductViewModel::setCurrentPriceOrigin(std::optional<PriceOrigin> origin)
{
    if (m_currentProductIndex < 0 || m_currentProductIndex >= m_products.size())
        return;
    m_products[m_currentProductIndex].priceOrigin = std::move(origin);
    notify();
}

QCoro::Task<> ProductViewModel::checkForDuplicates(quint64 productId)
{
    const int index = indexOfId(productId);
    if (index < 0 || !m_repository)
        co_return;
    // The coroutine's own share keeps the repository alive until the answer is in, even if the
    // view model goes first.
    const auto repository = m_repository;
    const DuplicateQuery query = duplicateQueryOf(m_products.at(index));
    // The ticket ties the answer to this lookup and is handed back with it; changed is signalled
    // only when record accepts the answer.
    const quint64 ticket = m_duplicates.startLookup(productId);
    m_duplicates.setChecking(productId);
    QPointer<ProductViewModel> self(this);
    const DuplicateLookup lookup = co_await repository->findDuplicates(query);
    // The product may have been removed while the lookup ran; its answer then belongs to nothing
    // in the list.
    if (!self || indexOfId(productId) < 0)
        co_return;
    if (m_duplicates.record(productId, lookup, ticket) && m_writesHeld == 0)
        Q_EMIT changed();
}

void ProductViewModel::scheduleDuplicateRecheck(int index)
{
    if (!m_repository)
        return;
    const quint64 id = m_productIds.at(index);
    // The earlier answer was about the old code, and so was the user's choice to create the
    // product anyway; both are withdrawn before the new lookup.
    m_duplicates.invalidate(id);
    m_duplicates.setCreateAnyway(id, false);
    // Edits to several products within the delay gather here and are looked up together when the
    // timer fires.
    m_recheckPending.insert(id);
    m_recheckTimer.start();
}

void ProductViewModel::recheckDuplicates()
{
    // The set is emptied before the lookups start, so an id added from then on waits for the next
    // timeout.
    const QSet<quint64> pending = std::exchange(m_recheckPending, {});
    for (const quint64 id : pending) {
        if (indexOfId(id) >= 0)
            launch(checkForDuplicates(id));
    }
}

QCoro::Task<DuplicateLookup> ProductViewModel::lookUpBeforeCreating(quint64 id, Product product)
{
    const auto repository = m_repository;
    const quint64 ticket = m_duplicates.startLookup(id);
    QPointer<ProductViewModel> self(this);
    const DuplicateLookup lookup = co_await repository->findDuplicates(duplicateQueryOf(product));
    // The answer is noted only while the product is still listed, but it is returned in any case:
    // the save decides by the returned value. The product is passed by value so that it lives as
    // long as this coroutine.
    if (self && indexOfId(id) >= 0)
        m_duplicates.record(id, lookup, ticket);
    co_return lookup;
}

DuplicateNotice ProductViewModel::duplicateNotice(int index) const
{
    return duplicateNoticeOf(m_duplicates, m_products, m_productIds, index);
}

bool ProductViewModel::openDuplicateLink(int index)
{
    const DuplicateNotice notice = duplicateNotice(index);
    if (!notice.link || !notice.link->isValid() || !m_links)
        return false;
    if (m_links->open(*notice.link))
        return true;
    qCWarning(lcCrm) << "[ProductViewModel] The system could not open the existing product's page";
    return false;
}

void ProductViewModel::setCreateAnyway(int index, bool createAnyway)
{
    if (index < 0 || index >= m_productIds.size()
        || m_duplicates.createsAnyway(m_productIds.at(index)) == createAnyway)
        return;
    m_duplicates.setCreateAnyway(m_productIds.at(index), createAnyway);
    // Signals directly and not through notify, as this choice is not part of the kept list and
    // needs no write.
    Q_EMIT changed();
}

void ProductViewModel::updateField(int index, const QString &fieldName, const json &value)
{
    // A field the schema does not know is ignored.
    if (index < 0 || index >= m_products.size() || !fieldRecord(m_fieldSchema, fieldName))
        return;
    json &values = m_products[index].fieldValues;
    // Has to be worked out before the assignment below, which overwrites the value it compares
    // with. Writing the same code again starts no new lookup.
    const bool lookupKeyChanged
        = isLookupKey(fieldName) && values.value(fieldName.toStdString(), json()) != value;
    values[fieldName.toStdString()] = value;
    valueChanged(index, fieldName);
    if (lookupKeyChanged)
        scheduleDuplicateRecheck(index);
    // Choosing a unit also fills an empty purchase unit: uom_id 3 with no uom_po_id sets both to
    // 3, while a purchase unit of 7 stays 7. Clearing the unit leaves the purchase unit as it is.
    if (fieldName == QLatin1String("uom_id") && !value.is_null()) {
        const bool purchaseUnitEmpty
            = !isPresent(values, "uom_po_id") || jsonTextForm(values["uom_po_id"]).isEmpty();
        if (purchaseUnitEmpty) {
            values["uom_po_id"] = value;
            valueChanged(index, QStringLiteral("uom_po_id"));
        }
    }
    notify();
}

void ProductViewModel::addAttribute(int index, const QString &name, const QStringList &values)
{
    if (index < 0 || index >= m_products.size())
        return;
    ProductAttributes &attributes = m_products[index].attributes;
    // An attribute of the same name is extended, not doubled: Size with S, M plus the values M, L
    // becomes S, M, L.
    const qsizetype existing = attributeIndex(attributes, name);
    if (existing < 0) {
        attributes.append({ name, values });
    } else {
        QStringList &list = attributes[existing].values;
        for (const QString &value : values) {
            if (!list.contains(value))
                list.append(value);
        }
    }
    notify();
}

void ProductViewModel::removeAttributeByName(int index, const QString &name)
{
    if (index < 0 || index >= m_products.size())
        return;
    ProductAttributes &attributes = m_products[index].attributes;
    const qsizetype existing = attributeIndex(attributes, name);
    if (existing < 0)
        return;
    attributes.removeAt(existing);
    ProductVariants &variants = m_products[index].variants;
    // Without the attribute several variants can become the same. Taking Colour away from S/red,
    // S/blue and M/red leaves S, S and M; the first S and the M are kept, in their old order.
    QSet<QList<std::pair<QString, QString>>> seen;
    ProductVariants kept;
    for (ProductVariant &variant : variants) {
        variant.options.removeIf([&name](const auto &option) { return option.first == name; });
        // A variant that had no option but this one describes nothing any more and is dropped.
        if (variant.options.isEmpty() || seen.contains(variant.options))
            continue;
        seen.insert(variant.options);
        kept.append(std::move(variant));
    }
    variants = std::move(kept);
    notify();
}

void ProductViewModel::setVariants(int index, ProductVariants variants)
{
    if (index < 0 || index >= m_products.size())
        return;
    // Cut before the comparison, so an overlong list whose allowed part is already set causes no
    // notification.
    if (variants.size() > maxProductVariants)
        variants.resize(maxProductVariants);
    if (m_products[index].variants == variants)
        return;
    m_products[index].variants = std::move(variants);
    notify();
}

// --- Saving ---------------------------------------------------------------------------

QCoro::Task<SaveOutcome> ProductViewModel::create(const Product &product, const json &filtered,
                                                  std::shared_ptr<ProductSaveScreen> screen)
{
    // `product` and `filtered` are references, so the caller must keep both alive until this
    // coroutine ends; the two save methods await it with their own locals.
    const json typed = m_repository->processProductData(filtered, m_fieldSchema);
    std::exception_ptr thrown;
    try {
        co_return co_await m_repository->createProduct(typed, product, screen);
    } catch (...) {
        thrown = std::current_exception();
    }
    // A thrown failure is a failure like any other: the product stays.
    co_return BackendRepository::failureOf(thrown);
}

QCoro::Task<> ProductViewModel::saveProduct(std::shared_ptr<ProductSaveScreen> screen)
{
    const Product *current = currentProduct();
    // saveProducts uses the same flag, so a single save and a whole run exclude each other.
    if (m_saving || !current)
        co_return;
    SavingFlag saving(this, m_saving);
    // From here on the save works with a copy and an id: during the suspensions the user may edit,
    // add or remove products.
    const Product product = *current;
    const quint64 id = m_productIds.at(m_currentProductIndex);
    QPointer<ProductViewModel> self(this);

    const json filtered = m_repository->filterProduct(product.fieldValues);
    if (holdsNothingToSave(filtered)) {
        if (isShown(screen))
            screen->showSnackBar(
                /*% "No product data to save" */ qtTrId("tooltip_no_product_data"));
        co_return;
    }

    const DuplicateLookup lookup = co_await lookUpBeforeCreating(id, product);
    if (!self)
        co_return;
    // A failed lookup is mentioned but does not stop the save.
    if (lookupFailed(lookup) && isShown(screen))
        screen->showSnackBar(qtTrId("catalogue_duplicate_not_checked"));
    if (lookup.succeeded() && !lookup.matches().isEmpty() && !m_duplicates.createsAnyway(id)) {
        // If the screen has gone nobody can answer, which counts as a no: the product stays in the
        // list and is not created.
        const bool createAnyway = isShown(screen)
            && co_await screen->askCreateAnyway(
                /*% "Already in your catalogue" */ qtTrId("catalogue_duplicate_found_title"),
                //% "“%1” matches a product in your catalogue:\n%2\n\nCreate it anyway, or skip it?"
                qtTrId("catalogue_duplicate_question")
                    .arg(productName(product), duplicateDetails(product, lookup.matches())));
        if (!self)
            co_return;
        if (!createAnyway) {
            if (isShown(screen))
                //% "Skipped: “%1” is already in your catalogue."
                screen->showSnackBar(
                    qtTrId("catalogue_duplicate_skipped").arg(productName(product)));
            co_return;
        }
        // Remembered so that another try after a failed creation does not ask again. An edit of a
        // lookup field withdraws it.
        m_duplicates.setCreateAnyway(id, true);
    }

    const SaveOutcome outcome = co_await create(product, filtered, screen);
    if (!self)
        co_return;
    if (!outcome.isCreated()) {
        handleSaveError(product, outcome.failure(), screen);
        co_return;
    }
    if (isShown(screen)) {
        screen->showPopup(ProductSaveScreen::PopupKind::Success,
                          /*% "Success" */ qtTrId("save_success_title"),
                          /*% "Product saved successfully" */ qtTrId("product_saved_successfully"));
        showCreatedNotice(outcome.created(), screen);
    }
    // The saved product, wherever it is now; never the one that became current meanwhile.
    removeAt(indexOfId(id));
    // Runs after the product has left the list, so the write in keepAfterCreation already stores a
    // list without it.
    removeUsedClipboardItems();
    notify();
    keepAfterCreation();
}

void ProductViewModel::showCreatedNotice(const CreatedProduct &created,
                                         const std::shared_ptr<ProductSaveScreen> &screen) const
{
    const QString notices = created.notices.join(u' ');
    const bool offersLink = created.link && created.link->isValid() && offersLinks();
    // Without a usable link the notice consists of the repository's own notes, and with none of
    // those nothing is shown.
    if (!offersLink) {
        if (!notices.isEmpty())
            screen->showSnackBar(notices);
        return;
    }
    QString message = /*% "Created in %1." */ qtTrId("crmpolish_created_in").arg(m_systemName);
    if (!notices.isEmpty())
        message += u' ' + notices;
    // Opener and link are copied into the action, since the user may pick it after the product, or
    // this view model, is gone.
    screen->showSnackBarWithAction(
        message, /*% "Open in %1" */ qtTrId("crmpolish_open_in").arg(m_systemName),
        [opener = m_links, link = *created.link] { opener->open(link); });
}

void ProductViewModel::keepAfterCreation()
{
    // A product created in the catalogue must not come back after a crash,
    // even when the session ended while it was being created.
    if (m_keeper)
        m_keeper->writeNow();
}

void ProductViewModel::handleSaveError(const Product &product, const SaveFailure &failure,
                                       const std::shared_ptr<ProductSaveScreen> &screen)
{
    const QString &message = failure.reason;
    // An expired session is not reported as an error and shows no popup here; setAuthError keeps
    // the list for the next sign-in.
    if (failure.kind == SaveFailureKind::SessionExpired) {
        setAuthError();
        return;
    }
    // Reported even when the screen has gone and the popup is left out.
    reportSaveError(message, QStringLiteral("saveProduct"));
    if (isShown(screen))
        screen->showPopup(ProductSaveScreen::PopupKind::Error,
                          /*% "Error saving product %1" */
                          qtTrId("error_saving_product").arg(productName(product)), message);
    notify();
}

void ProductViewModel::setAuthError()
{
    // Set before notify, so a listener that reacts to the change already finds the flag.
    m_hasAuthError = true;
    notify();
    keepProductsForNextSignIn();
}

QCoro::Task<> ProductViewModel::saveProducts(std::shared_ptr<ProductSaveScreen> screen)
{
    if (m_saving)
        co_return;
    SavingFlag saving(this, m_saving);
    QPointer<ProductViewModel> self(this);
    // The run works on the list as it was when it started.
    const QList<Product> products = m_products;
    // Copied together with the products, so index i names the same product in both copies whatever
    // happens to the live lists during the run.
    const QList<quint64> ids = m_productIds;

    QList<quint64> saved;
    SaveAllTally tally;
    bool anythingToSave = false;
    bool stoppedBySession = false;

    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product &product = products.at(i);
        // The label prefers name to title, the other way round from productName. Without either it
        // is the position counted from 1, so i = 0 gives "Product 1".
        const QString label
            = firstText(product.fieldValues, { "name", "title" })
                  .value_or(/*% "Product %1" */ qtTrId("product_number").arg(i + 1));
        const json filtered = m_repository->filterProduct(product.fieldValues);
        if (holdsNothingToSave(filtered))
            continue;
        // Set before the duplicate check, so a run in which everything was skipped ends in a
        // summary and not in the notice that there was nothing to save.
        anythingToSave = true;

        // A product already in the catalogue is left in the list unless the
        // user chose to create it anyway; a lookup that fails does not stop
        // it, but the summary says how many were created unchecked.
        const DuplicateLookup lookup = co_await lookUpBeforeCreating(ids.at(i), product);
        if (!self)
            co_return;
        // A run does not stop to ask as saveProduct does; the user's earlier choice for this id
        // decides.
        if (lookup.succeeded() && !lookup.matches().isEmpty()
            && !m_duplicates.createsAnyway(ids.at(i))) {
            ++tally.skipped;
            continue;
        }

        const SaveOutcome outcome = co_await create(product, filtered, screen);
        if (!self)
            co_return;
        if (outcome.isCreated()) {
            // The product itself is removed only after the loop; until then the run just gathers
            // ids.
            saved.append(ids.at(i));
            const bool unchecked = lookupFailed(lookup);
            if (unchecked)
                ++tally.unchecked;
            if (const std::optional<QUrl> &link = outcome.created().link;
                link && link->isValid() && offersLinks())
                tally.created.append({ label, *link, unchecked });
            continue;
        }
        // Ends the run, since the following products would meet the same expired session. This
        // product is neither saved nor counted as a failure and stays in the list.
        if (outcome.isFailure(SaveFailureKind::SessionExpired)) {
            stoppedBySession = true;
            break;
        }
        // Other failures concern one product, so the run goes on with the next.
        reportSaveError(outcome.failure().reason, QStringLiteral("saveProducts"));
        tally.failures.append({ label, outcome.failure().reason });
    }
    tally.saved = int(saved.size());

    // The created products leave the list, and the kept list, before the
    // expired session takes over: they must never come back.
    for (const quint64 id : std::as_const(saved))
        removeAt(indexOfId(id));
    if (!saved.isEmpty())
        removeUsedClipboardItems();

    if (stoppedBySession) {
        // The summary is shown before setAuthError announces the expired session. If the session
        // ended before anything was created or failed, there is nothing to sum up.
        if (!saved.isEmpty() || !tally.failures.isEmpty())
            showRunSummary(stoppedBySessionSummary(tally, m_systemName), linksOf(tally), screen);
        setAuthError();
        co_return;
    }
    if (!anythingToSave) {
        if (isShown(screen))
            screen->showSnackBar(
                /*% "No product data to save" */ qtTrId("tooltip_no_product_data"));
    } else {
        showRunSummary(saveAllSummary(tally, m_systemName), linksOf(tally), screen);
    }
    notify();
    if (!saved.isEmpty())
        keepAfterCreation();
}

bool ProductViewModel::offersLinks() const
{
    // A link needs both something that opens it and a system name for the text of the action.
    return m_links && !m_systemName.isEmpty();
}

void ProductViewModel::showRunSummary(ProductSaveScreen::RunSummary summary, QList<QUrl> links,
                                      const std::shared_ptr<ProductSaveScreen> &screen) const
{
    if (!isShown(screen))
        return;
    // The summary outlives the run and the products, which left the list.
    if (!summary.created.isEmpty())
        summary.open = [opener = m_links, links = std::move(links)](int index) {
            // The rows and the links both come from the run's `created` list in the same order, so
            // the row index picks the link; an index outside the list does nothing.
            if (index >= 0 && index < links.size())
                opener->open(links.at(index));
        };
    screen->showRunSummary(summary);
}

void ProductViewModel::reportSaveError(const QString &message, const QString &operation)
{
    if (!m_errorReporting)
        return;
    m_errorReporting->reportError(
        operation + QStringLiteral(", crmType=") + m_repository->kindName(),
        QStringLiteral("Product save failed: ") + message, QStringLiteral("error"));
}

void ProductViewModel::removeUsedClipboardItems()
{
    if (m_removeUsedClipboardItems)
        m_removeUsedClipboardItems();
}

// --- Session ----------------------------------------------------------------------

bool ProductViewModel::hasAnyFilledData() const
{
    // Two or more products count as filled without a look at their values.
    if (m_products.size() >= 2)
        return true;
    if (m_products.isEmpty())
        return false;
    return !isEmptyProduct(m_products.first());
}

bool ProductViewModel::isEmptyProduct(const Product &product) const
{
    for (const auto &[key, value] : product.fieldValues.items()) {
        if (isDefaultOnly(key))
            continue;
        if (value.is_null())
            continue;
        // Null and an empty string count as empty, but a 0 or false in a field outside the default
        // ones counts as filled. isProductEmpty therefore also compares with a new product.
        if (!value.is_string() || !value.get_ref<const std::string &>().empty())
            return false;
    }
    return product.attributes.isEmpty() && product.variants.isEmpty();
}

QCoro::Task<std::optional<ApiKeyAndUid>> ProductViewModel::getApiKeyAndUid()
{
    // A sign-in kept for this run only lives in memory, never in the store.
    if (m_backendClient && m_backendClient->accessToken()
        && !m_backendClient->accessToken()->isEmpty())
        co_return ApiKeyAndUid { *m_backendClient->accessToken(), QStringLiteral("jwt_user") };
    std::optional<ApiKeyAndUid> pair;
    try {
        if (m_secureStorage)
            pair = co_await m_secureStorage->getApiKeyAndUid();
    } catch (...) {
        // A store that cannot be read is treated like one that holds nothing.
        pair.reset();
    }
    // A key without a user id is of no use to the caller, so both are given or neither.
    if (!pair || !pair->uid)
        co_return std::nullopt;
    co_return pair;
}

QCoro::Task<> ProductViewModel::loadUserInfo()
{
    QPointer<ProductViewModel> self(this);
    StoredUserInfo info;
    try {
        info = co_await m_backendClient->getStoredUserInfo();
    } catch (...) {
        // The fields then stay empty, userKey gives an empty key, and no kept list is restored or
        // written.
        qCWarning(lcCrm) << "[ProductViewModel] Stored user information unreadable";
    }
    if (!self)
        co_return;
    // These fields have to be set before restoreKeptProducts, which finds the user's file through
    // userKey.
    m_userEmail = info.email;
    m_userRole = info.role;
    m_userName = info.name;
    m_userId = info.id;
    restoreKeptProducts();
    notify();
}

// A false answer makes the keeper remove the user's kept list at its next write, so a single
// product that differs from a new one is enough for true.
bool ProductViewModel::holdsWork() const
{
    // Schema defaults in a new product are no work of the user's.
    const Product empty = createEmptyProduct();
    return std::any_of(m_products.begin(), m_products.end(),
                       [&empty](const Product &product) { return !(product == empty); });
}

QString ProductViewModel::userKey() const
{
    // The prefixes keep an id and an e-mail of the same text apart. The e-mail is put in lower
    // case, so different capitals still lead to the same list.
    if (m_userId && !m_userId->isEmpty())
        return QStringLiteral("id:") + *m_userId;
    // Sessions stored before the id was kept name the user by e-mail only.
    if (m_userEmail && !m_userEmail->isEmpty())
        return QStringLiteral("email:") + m_userEmail->toLower();
    return QString();
}

void ProductViewModel::keepProductsForNextSignIn()
{
    if (!m_keeper)
        return;
    // Only the first call writes. A second one, such as a logout after an expired session, must
    // not touch a file the next window may already be using.
    if (m_sessionOver)
        return;
    if (userKey().isEmpty()) {
        qCWarning(lcCrm) << "[ProductViewModel] Products not kept: the signed-in user is unknown";
        return;
    }
    m_keeper->writeNow();
    // This list goes with the session; from now on the kept file belongs to
    // the next window, which must not find it overwritten by this one.
    m_sessionOver = true;
}

std::optional<QString> ProductViewModel::takeRestoredNotice()
{
    if (m_restoredCount <= 0)
        return std::nullopt;
    // Resets the count, so the notice is given once for a restore.
    const int count = std::exchange(m_restoredCount, 0);
    //% "%n product(s) restored"
    return qtTrId("products_restored", count);
}

void ProductViewModel::restoreKeptProducts()
{
    if (!m_keeper)
        return;
    std::optional<ProductListKeeper::List> kept = m_keeper->restore(userKey());
    if (!kept || kept->products.isEmpty())
        return;
    // A window that still shows only its first new product gets the list
    // back as it was; one with work of its own gets the kept products added.
    const bool replace = m_products.size() == 1 && m_products.first() == createEmptyProduct();
    // Only an untouched window is emptied first. With work of its own, say 2 products, 3 kept ones
    // make 5 and the selection stays where it was.
    if (replace) {
        m_products.clear();
        m_productIds.clear();
    }
    m_restoredCount = int(kept->products.size());
    // Restored products get new ids, as the kept file holds none.
    for (Product &product : kept->products)
        appendProduct(std::move(product));
    // The kept index refers to the kept list, so it fits only when that list replaced the old one.
    m_currentProductIndex = replace ? std::clamp(kept->currentIndex, 0, int(m_products.size()) - 1)
                                    : m_currentProductIndex;
}

QCoro::Task<> ProductViewModel::logout()
{
    QPointer<ProductViewModel> self(this);
    // The list waits on disk for the user's next sign-in.
    keepProductsForNextSignIn();
    bool logoutFailed = false;
    try {
        co_await m_repository->logout();
    } catch (...) {
        logoutFailed = true;
    }
    // If the repository is itself the backend, the call above has already signed out there;
    // otherwise the backend session is ended separately.
    if (!m_repository->isBackend()) {
        try {
            co_await m_backendClient->logout();
        } catch (...) {
            logoutFailed = true;
        }
    }
    // If a sign-out call failed, the tokens are at least dropped here; an error in doing so is
    // swallowed so that the rest of the logout still runs.
    if (logoutFailed) {
        try {
            co_await m_backendClient->clearTokens();
        } catch (...) { }
    }
    // Held back until loggedOut has been signalled, so a store that fails does not leave the user
    // on a signed-in screen; the caller still gets the exception afterwards.
    std::exception_ptr storeFailure;
    try {
        if (m_secureStorage) {
            // Goes through the known connectors and not just the one in use, so credentials left
            // from another system are cleared as well.
            for (const CrmConnector *connector : CrmConnectors::all())
                co_await m_secureStorage->clearCredentials(connector->credentialKeys());
        }
    } catch (...) {
        storeFailure = std::current_exception();
    }
    if (self)
        Q_EMIT loggedOut();
    if (storeFailure)
        std::rethrow_exception(storeFailure);
}
