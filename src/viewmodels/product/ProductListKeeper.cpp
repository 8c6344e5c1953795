#include "viewmodels/product/ProductListKeeper.h"

#include "crm/CrmLogging.h"
#include "storage/DraftStore.h"

#include <QPointer>
#include <variant>

using json = nlohmann::ordered_json;

namespace {

// The document's own version: a later program that changes its shape can
// still tell an older one.
constexpr int documentFormat = 1;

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
    return m_dirty || m_writing || m_delay.isActive();
}

void ProductListKeeper::listChanged()
{
    m_dirty = true;
    if (!m_delay.isActive() && !m_writing)
        m_delay.start();
}

ProductListKeeper::Composed ProductListKeeper::compose(const Snapshot &snapshot) const
{
    Composed composed;
    json products = json::array();
    for (const Product &product : *snapshot.products) {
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
            const QString key = DraftStore::contentKey(text);
            separate[name] = key.toStdString();
            if (!composed.keys.contains(key) && !m_store->hasText(snapshot.user, key))
                composed.missingTexts.push_back(&text);
            composed.keys.insert(key);
        }
        products.push_back(json { { "fieldValues", std::move(values) },
                                  { "separate", std::move(separate) },
                                  { "attributes", attributesToJson(product.attributes) } });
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
    for (const std::string *text : composed.missingTexts)
        m_store->writeText(snapshot.user, *text);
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
        m_dirty = false;
        const quint64 generation = m_generation;
        const Snapshot snapshot = m_source();
        if (snapshot.user.isEmpty())
            break;
        if (!snapshot.worthKeeping) {
            store->removeAll(snapshot.user);
            continue;
        }
        const Composed composed = compose(snapshot);
        // Copied before the first suspension: the list may change meanwhile.
        std::vector<std::string> texts;
        for (const std::string *text : composed.missingTexts)
            texts.push_back(*text);
        bool complete = true;
        for (std::string &text : texts) {
            complete
                = co_await store->writeTextInPieces(snapshot.user, std::move(text)) && complete;
            if (!self)
                co_return;
        }
        // A write made at once meanwhile holds a newer list.
        if (generation != m_generation)
            continue;
        if (!complete || !store->writeDocument(snapshot.user, composed.document)) {
            qCWarning(lcCrm) << "[ProductListKeeper] The product list could not be written";
            continue;
        }
        store->removeTextsExcept(snapshot.user, composed.keys);
    }
    m_writing = false;
    Q_EMIT written();
}

std::optional<ProductListKeeper::List> ProductListKeeper::restore(const QString &user) const
{
    if (user.isEmpty())
        return std::nullopt;
    const auto read = m_store->readDocument(user);
    if (const auto *failure = std::get_if<DraftStore::ReadFailure>(&read)) {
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
                product.fieldValues[name] = text ? json(*text) : json();
            }
        }
        list.products.append(std::move(product));
    }
    if (list.products.isEmpty())
        return std::nullopt;
    const json current = document.value("currentIndex", json(0));
    list.currentIndex = current.is_number_integer()
        ? std::clamp(current.get<int>(), 0, int(list.products.size()) - 1)
        : 0;
    return list;
}
