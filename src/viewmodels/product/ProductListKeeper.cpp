/*
 * Stores a user's product list as a JSON document plus a text file for each distinct large string,
 * and reads it back. A change marks the list dirty and starts a timer; its timeout runs a
 * coroutine that hashes the large values in pieces, composes the document, writes the absent
 * texts, then the document, and last removes texts it no longer names. writeNow does this in one
 * go and raises a generation counter, which makes an overtaken background run drop its document.
 * Both read the live list through the source callback, so after a suspension a value is looked up
 * again by product id.
 */
#include "viewmodels/product/ProductListKeeper.h"

#include "crm/CrmLogging.h"
#include "storage/DraftStore.h"

#include <QCoroTimer>
#include <QPointer>
#include <variant>

using json = nlohmann::ordered_json;

namespace {

// The document's own version: a later program that changes its shape can
// still tell an older one.
constexpr int documentFormat = 1;

// The bound is inclusive: a string of 16384 bytes gets a file of its own, one of 16383 stays in
// the document. Numbers, arrays and objects stay inline whatever their size.
bool isSeparateValue(const json &value)
{
    return value.is_string()
        && value.get_ref<const std::string &>().size() >= ProductListKeeper::separateValueBytes;
}

const char *failureName(DraftStore::ReadFailure failure)
{
    switch (failure) {
    case DraftStore::ReadFailure::Missing:
        return "missing";
    case DraftStore::ReadFailure::Unreadable:
        return "unreadable";
    case DraftStore::ReadFailure::Malformed:
        return "not a product list";
    }
    return "unknown";
}

} // namespace

ProductListKeeper::ProductListKeeper(std::shared_ptr<DraftStore> store, Source source,
                                     QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_source(std::move(source))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(defaultWriteDelay);
    connect(&m_delay, &QTimer::timeout, this, &ProductListKeeper::startWrite);
}

ProductListKeeper::~ProductListKeeper() = default;

void ProductListKeeper::setWriteDelay(std::chrono::milliseconds delay)
{
    m_delay.setInterval(delay);
}

bool ProductListKeeper::hasPendingWrite() const
{
    // m_writing covers the time in which a background round has already cleared m_dirty but its
    // document is not yet on disk.
    return m_dirty || m_writing || m_delay.isActive();
}

void ProductListKeeper::listChanged()
{
    m_dirty = true;
    // While a write runs no timer is needed: the loop in writeInBackground tests m_dirty again
    // after its round.
    if (!m_delay.isActive() && !m_writing)
        m_delay.start();
}

void ProductListKeeper::valueChanged(quint64 id, const QString &field)
{
    // Forgetting the name makes liveValue give null, which ends a write in pieces; the raised
    // version does the same for a hash in pieces. Size alone could not tell a new value from an
    // old one of equal length.
    m_names.remove({ id, field });
    ++m_versions[{ id, field }];
}

quint64 ProductListKeeper::versionOf(quint64 id, const std::string &field) const
{
    return m_versions.value({ id, QString::fromStdString(field) }, 0);
}

const std::string *ProductListKeeper::largeValueAt(quint64 id, const std::string &field) const
{
    // The returned pointer leads into the live list, so it must not be held across a co_await;
    // callers ask again on each turn.
    const Snapshot snapshot = m_source();
    if (!snapshot.ids)
        return nullptr;
    const qsizetype index = snapshot.ids->indexOf(id);
    if (index < 0)
        return nullptr;
    const json &values = snapshot.products->at(index).fieldValues;
    const auto value = values.find(field);
    if (value == values.end() || !isSeparateValue(*value))
        return nullptr;
    return &value->get_ref<const std::string &>();
}

const std::string *ProductListKeeper::currentValue(quint64 id, const std::string &field,
                                                   quint64 version) const
{
    // A value never replaced has version 0 and its first replacement makes that 1, so a hash begun
    // before the change finds a mismatch here.
    return versionOf(id, field) == version ? largeValueAt(id, field) : nullptr;
}

QCoro::Task<> ProductListKeeper::nameInPieces(quint64 id, std::string field)
{
    // Turns null when the keeper is destroyed during a sleep; it has to be tested before a member
    // is touched again.
    QPointer<ProductListKeeper> self(this);
    const quint64 version = versionOf(id, field);
    DraftStore::ContentKeyHasher hasher;
    for (size_t offset = 0;;) {
        const std::string *text = currentValue(id, field, version);
        if (!text)
            co_return; // replaced or gone: named when next needed
        // The end is tested after the value was fetched again, so a replacement during the last
        // sleep is noticed before the name is stored.
        if (offset >= text->size()) {
            m_names.insert({ id, QString::fromStdString(field) },
                           NamedValue { text->size(), hasher.key() });
            co_return;
        }
        const size_t length = std::min(size_t(DraftStore::writeChunkBytes), text->size() - offset);
        hasher.add(text->data() + offset, length);
        offset += length;
        // A sleep of zero goes back to the event loop, so the window can react between two pieces.
        // A text of two and a half chunks is hashed in three turns.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self)
            co_return;
    }
}

QCoro::Task<> ProductListKeeper::nameLargeValuesInPieces()
{
    QPointer<ProductListKeeper> self(this);
    // Ids and field names are copied out first, because the list may change at the first co_await
    // below and an iteration over it would no longer hold.
    std::vector<std::pair<quint64, std::string>> unnamed;
    const Snapshot snapshot = m_source();
    if (!snapshot.ids)
        co_return;
    for (qsizetype index = 0; index < snapshot.products->size(); ++index) {
        for (const auto &[name, value] : snapshot.products->at(index).fieldValues.items()) {
            const quint64 id = snapshot.ids->at(index);
            if (isSeparateValue(value) && !m_names.contains({ id, QString::fromStdString(name) }))
                unnamed.emplace_back(id, name);
        }
    }
    for (const auto &[id, field] : unnamed) {
        co_await nameInPieces(id, field);
        if (!self)
            co_return;
    }
}

QString ProductListKeeper::contentKeyOf(const Snapshot &snapshot, qsizetype index,
                                        const std::string &field, const std::string &text)
{
    // Without a lasting id there is nothing to remember the name under, so the text is hashed each
    // time.
    if (!snapshot.ids || index >= snapshot.ids->size())
        return DraftStore::contentKey(text);
    const QPair<quint64, QString> where { snapshot.ids->at(index), QString::fromStdString(field) };
    const auto known = m_names.constFind(where);
    if (known != m_names.cend() && known->size == text.size())
        return known->key;
    // A name not known yet costs a hash of the whole text in one go. The background write avoids
    // this by naming the values in pieces beforehand; writeNow pays it here.
    const QString key = DraftStore::contentKey(text);
    m_names.insert(where, NamedValue { text.size(), key });
    return key;
}

// Splits each product into inline values and references to separate texts. The result's `missing`
// entries point into the live list, so they hold only as long as that list is untouched.
ProductListKeeper::Composed ProductListKeeper::compose(const Snapshot &snapshot)
{
    Composed composed;
    json products = json::array();
    for (qsizetype index = 0; index < snapshot.products->size(); ++index) {
        const Product &product = snapshot.products->at(index);
        json values = json::object();
        json separate = json::object();
        for (const auto &[name, value] : product.fieldValues.items()) {
            if (!isSeparateValue(value)) {
                values[name] = value;
                continue;
            }
            // The place in the order stays; the value lives in its own file.
            values[name] = nullptr;
            const std::string &text = value.get_ref<const std::string &>();
            const QString key = contentKeyOf(snapshot, index, name, text);
            separate[name] = key.toStdString();
            // A picture shared by two products is listed as missing once: the first adds its key
            // to `keys`, the second finds it there. The key is added even when the text is already
            // stored, since `keys` also decides which files survive the cleanup.
            if (!composed.keys.contains(key) && !m_store->hasText(snapshot.user, key))
                composed.missing.push_back({ &text, index, name, key });
            composed.keys.insert(key);
        }
        json kept { { "fieldValues", std::move(values) },
                    { "separate", std::move(separate) },
                    { "attributes", attributesToJson(product.attributes) } };
        if (!product.variants.isEmpty())
            kept["variants"] = variantsToJson(product.variants);
        products.push_back(std::move(kept));
    }
    composed.document = json { { "format", documentFormat },
                               { "currentIndex", snapshot.currentIndex },
                               { "products", std::move(products) } };
    return composed;
}

void ProductListKeeper::writeNow()
{
    m_delay.stop();
    m_dirty = false;
    // A background write suspended at this moment compares this counter when it resumes and leaves
    // its older document unwritten.
    ++m_generation;
    const Snapshot snapshot = m_source();
    if (snapshot.user.isEmpty())
        return;
    if (!snapshot.worthKeeping) {
        m_store->removeAll(snapshot.user);
        Q_EMIT written();
        return;
    }
    const Composed composed = compose(snapshot);
    // Texts go before the document that names them, so a crash in between still leaves the earlier
    // document in place.
    for (const Composed::Missing &missing : composed.missing)
        m_store->writeText(snapshot.user, *missing.text);
    if (!m_store->writeDocument(snapshot.user, composed.document))
        qCWarning(lcCrm) << "[ProductListKeeper] The product list could not be written";
    m_store->removeTextsExcept(snapshot.user, composed.keys);
    Q_EMIT written();
}

void ProductListKeeper::startWrite()
{
    if (m_writing)
        return;
    QCoro::connect(writeInBackground(), this, [] {});
}

QCoro::Task<> ProductListKeeper::writeInBackground()
{
    QPointer<ProductListKeeper> self(this);
    const std::shared_ptr<DraftStore> store = m_store;
    m_writing = true;
    while (m_dirty) {
        // Cleared before the work starts: a change during one of the suspensions sets it again and
        // so gets a round of its own.
        m_dirty = false;
        const quint64 generation = m_generation;
        if (m_source().user.isEmpty())
            break;
        // Runs before the snapshot is taken, as it suspends and the list may change meanwhile.
        // Afterwards compose finds the names ready and need not hash the pictures at once.
        co_await nameLargeValuesInPieces();
        if (!self)
            co_return;
        const Snapshot snapshot = m_source();
        if (!snapshot.worthKeeping) {
            store->removeAll(snapshot.user);
            continue;
        }
        const Composed composed = compose(snapshot);
        bool complete = true;
        for (const Composed::Missing &missing : composed.missing) {
            if (!snapshot.ids) {
                // Without ids nothing in this loop suspends, so the text pointer is still good.
                // The write stands left of `&&` so that one failed text does not keep the next
                // from being tried.
                complete = store->writeText(snapshot.user, *missing.text) && complete;
                continue;
            }
            // Pictures are not copied: a copy of many megabytes would hold
            // the window as long as writing them at once.
            complete = co_await writeValueInPieces(snapshot.user, snapshot.ids->at(missing.index),
                                                   missing.field, missing.key)
                && complete;
            if (!self)
                co_return;
        }
        // A write made at once meanwhile holds a newer list.
        if (generation != m_generation)
            continue;
        // After a failure the earlier document and its texts stay. A value that changed has set
        // m_dirty and gets another round; a disk error waits for the next change of the list.
        if (!complete || !store->writeDocument(snapshot.user, composed.document)) {
            qCWarning(lcCrm) << "[ProductListKeeper] The product list could not be written";
            continue;
        }
        // Comes last, because until the new document is written the one on disk may still name
        // these texts.
        store->removeTextsExcept(snapshot.user, composed.keys);
    }
    m_writing = false;
    Q_EMIT written();
}

const std::string *ProductListKeeper::liveValue(quint64 id, const std::string &field,
                                                const QString &key) const
{
    // The name is forgotten whenever the value is replaced, so a name that
    // is still known says the value is the one written.
    const auto known = m_names.constFind({ id, QString::fromStdString(field) });
    if (known == m_names.cend() || known->key != key)
        return nullptr;
    const std::string *text = largeValueAt(id, field);
    return text && text->size() == known->size ? text : nullptr;
}

QCoro::Task<bool> ProductListKeeper::writeValueInPieces(QString user, quint64 id, std::string field,
                                                        QString key)
{
    QPointer<ProductListKeeper> self(this);
    std::unique_ptr<DraftStore::TextWriter> file = m_store->startText(user, key);
    if (!file)
        co_return false;
    for (size_t offset = 0;;) {
        const std::string *text = liveValue(id, field, key);
        if (!text) {
            // Changed meanwhile: the next round writes what it is now.
            m_dirty = true;
            co_return false;
        }
        if (offset >= text->size())
            break;
        const size_t length = std::min(size_t(DraftStore::writeChunkBytes), text->size() - offset);
        if (!file->write(text->data() + offset, qint64(length)))
            co_return false;
        offset += length;
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self)
            co_return false;
    }
    // Reached only when the live value was confirmed once more after the last piece; the other
    // ways out leave the file uncommitted.
    co_return file->commit();
}

std::optional<ProductListKeeper::List> ProductListKeeper::restore(const QString &user) const
{
    if (user.isEmpty())
        return std::nullopt;
    const auto read = m_store->readDocument(user);
    if (const auto *failure = std::get_if<DraftStore::ReadFailure>(&read)) {
        // No kept list is the normal case at a first sign-in, so it is not logged.
        if (*failure != DraftStore::ReadFailure::Missing)
            qCWarning(lcCrm).noquote() << "[ProductListKeeper] The kept product list is"
                                       << failureName(*failure) << "- starting with an empty list";
        return std::nullopt;
    }
    const json &document = std::get<json>(read);
    const json products = document.value("products", json());
    if (document.value("format", json()) != json(documentFormat) || !products.is_array()) {
        qCWarning(lcCrm) << "[ProductListKeeper] The kept product list has an unknown shape"
                            " - starting with an empty list";
        return std::nullopt;
    }
    List list;
    for (const json &entry : products) {
        if (!entry.is_object())
            continue;
        Product product = Product::fromJson(entry);
        const json separate = entry.value("separate", json::object());
        if (separate.is_object()) {
            for (const auto &[name, key] : separate.items()) {
                if (!key.is_string())
                    continue;
                const std::optional<std::string> text = m_store->readText(
                    user, QString::fromStdString(key.get_ref<const std::string &>()));
                // A text that cannot be read leaves this one field null and keeps the rest of the
                // product.
                product.fieldValues[name] = text ? json(*text) : json();
            }
        }
        list.products.append(std::move(product));
    }
    if (list.products.isEmpty())
        return std::nullopt;
    const json current = document.value("currentIndex", json(0));
    // With three products a kept index of 7 becomes 2, -1 becomes 0, and a value that is no
    // integer gives 0. The check for an empty list above keeps the upper bound from being -1.
    list.currentIndex = current.is_number_integer()
        ? std::clamp(current.get<int>(), 0, int(list.products.size()) - 1)
        : 0;
    return list;
}
