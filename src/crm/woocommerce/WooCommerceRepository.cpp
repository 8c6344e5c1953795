/*
 * Turns the typed product values into WooCommerce REST requests and sends them through the shared
 * service, which also holds the connection. Creating a product runs in a fixed order: categories
 * and pictures are resolved to ids or addresses first because the product body carries them, then
 * the product is posted, and its variations follow because their path contains the new product's
 * id. Failures before the product exists fail the save, while refused variations only add a
 * notice. Pure helpers build the JSON, so the coroutines deal mostly with calls and errors. Lookup
 * by SKU serves the duplicate check.
 */
#include "crm/woocommerce/WooCommerceRepository.h"

#include "crm/CrmLogging.h"
#include "crm/JsonText.h"
#include "crm/woocommerce/WooCommerceService.h"

#include <QtGlobal>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Names used inside co_await expressions (GCC cannot keep literals there).
const QString productsPath = QStringLiteral("/products");
const QString categoriesPath = QStringLiteral("/products/categories");
const QByteArray getMethod = "GET";
const QByteArray postMethod = "POST";
const std::string imagesKey = "images";
const std::string categoriesKey = "categories";

// A missing key and a null value both give an empty string, so callers test only for emptiness.
// The text is trimmed, which makes a value of blanks count as absent too.
QString textAt(const json &values, const char *key)
{
    const auto it = values.find(key);
    return it == values.end() || it->is_null() ? QString() : jsonTextForm(*it).trimmed();
}

// The order of the keys is the order of preference: a key whose text is empty is passed over and
// the next one tried.
QString firstText(const json &values, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (QString text = textAt(values, key); !text.isEmpty())
            return text;
    }
    return {};
}

std::optional<double> priceOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// WooCommerce takes prices as texts.
std::string priceText(double value)
{
    // Fixed notation with two decimals, so 12.5 becomes "12.50" and a large price never turns into
    // an exponent.
    return QString::number(value, 'f', 2).toStdString();
}

QString productPrice(const json &typed)
{
    // "variants[0].price" is one literal key of a flat object; find() does not follow it as a path
    // into an array.
    return firstText(typed, { "regular_price", "list_price", "price", "variants[0].price" });
}

QString productCompareAtPrice(const json &typed)
{
    return firstText(typed, { "compare_at_price", "variants[0].compare_at_price" });
}

bool isWebAddress(const QString &text)
{
    // Decides how a picture travels: text with one of these prefixes is passed on as an address,
    // anything else is treated as picture data.
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

QString mimeTypeOf(const QByteArray &bytes)
{
    // Recognises the format by its leading bytes, for data that came without a type of its own.
    // Whatever matches none of the signatures is labelled JPEG.
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    // A RIFF file has four bytes of size after its tag, so the format name starts at byte 8. RIFF
    // alone is not enough, since other formats use the same container.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

// Yields either an address with no bytes, or decoded bytes with a MIME type and no address.
// images() relies on this and tells the two apart by whether url is empty.
std::optional<WooCommercePicture> pictureOf(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (isWebAddress(text))
        return WooCommercePicture { text, {}, {} };
    QString data = text;
    QString mime;
    if (text.startsWith(QLatin1String("data:"))) {
        const qsizetype marker = text.indexOf(QLatin1String(";base64,"));
        if (marker < 0)
            return std::nullopt;
        // For "data:image/png;base64,AAAA" the marker is at 14: the type is the 9 characters from
        // 5, "image/png", and the data starts at 14 + 8 = 22, just after the comma.
        mime = text.mid(5, marker - 5);
        data = text.mid(marker + 8);
    }
    // Without the abort flag Qt skips characters that are not Base64, and arbitrary text would
    // decode into meaningless bytes instead of being turned down.
    const auto decoded
        = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return WooCommercePicture { {},
                                decoded.decoded,
                                mime.isEmpty() ? mimeTypeOf(decoded.decoded) : mime };
}

// Takes what follows the slash: "image/webp" gives "webp". "image/jpeg" and a type without a
// subtype both give "jpg".
QString extensionOf(const QString &mimeType)
{
    const QString subtype = mimeType.section(u'/', 1);
    return subtype == QLatin1String("jpeg") || subtype.isEmpty() ? QStringLiteral("jpg") : subtype;
}

// The names and options have to match those productBody() lists on the parent product, as this is
// how WooCommerce ties a variation to its attributes.
json variationAttributes(const ProductVariant &variant)
{
    json attributes = json::array();
    for (const auto &[name, value] : variant.options)
        attributes.push_back(json { { "name", jsonText(name) }, { "option", jsonText(value) } });
    return attributes;
}

// Every combination of the attributes' values, the first varying slowest.
ProductVariants combinations(const ProductAttributes &attributes)
{
    // Starts from one variant without options, because each round extends what is already there
    // and an empty list would stay empty. Colour with Red and Blue, then Size with S and M, grows
    // from 1 to 2 to 4: Red/S, Red/M, Blue/S, Blue/M.
    ProductVariants variants { ProductVariant {} };
    for (const ProductAttribute &attribute : attributes) {
        // An attribute without values would leave `next` empty and wipe out the combinations built
        // so far, so it is skipped.
        if (attribute.values.isEmpty())
            continue;
        ProductVariants next;
        for (const ProductVariant &partial : std::as_const(variants)) {
            for (const QString &value : attribute.values) {
                if (next.size() >= maxProductVariants)
                    return next;
                ProductVariant variant = partial;
                variant.options.append({ attribute.name, value });
                next.append(std::move(variant));
            }
        }
        variants = std::move(next);
    }
    return variants;
}

// The id of the category called `name` (in any case) among those found.
json categoryNamed(const json &found, const QString &name)
{
    // The store's search also returns partial matches, such as "Table lamps" for "lamps", so the
    // whole name is compared here. Null means that none matched, and an answer that is not an
    // array is read as empty.
    for (const json &category : found.is_array() ? found : json::array()) {
        if (category.is_object()
            && textAt(category, "name").compare(name, Qt::CaseInsensitive) == 0)
            return category.value("id", json());
    }
    return nullptr;
}

QList<QPair<QString, QString>> searchFor(const QString &name)
{
    // Asks for up to 100 matches on one page, so that the exact name is not crowded out by partial
    // ones on a short default page. Further pages are not read.
    return { { QStringLiteral("search"), name },
             { QStringLiteral("per_page"), QStringLiteral("100") } };
}

QList<QPair<QString, QString>> withSku(const QString &sku)
{
    return { { QStringLiteral("sku"), sku } };
}

json sourceObject(const QString &url)
{
    return json { { "src", jsonText(url) } };
}

QString picturesLeftOut(int count, bool withAppPassword)
{
    // Pictures are left out for one of two reasons, and the password tells which: with one the
    // upload was tried and failed, without one it was never tried.
    if (withAppPassword)
        //% "%n picture(s) could not be uploaded to WordPress and were left out."
        return qtTrId("woocommerce_pictures_not_uploaded", count);
    //% "%n picture(s) held as data were left out: WooCommerce takes pictures by web address, "
    //% "and uploading them needs a WordPress application password in the connection."
    return qtTrId("woocommerce_pictures_left_out", count);
}

json idObject(const json &id)
{
    return json { { "id", id } };
}

json named(const QString &name)
{
    return json { { "name", jsonText(name) } };
}

// The id WooCommerce gave what it created; `missing` says what lacks one.
json idOf(const json &created, QString (*missing)())
{
    // Later steps build paths and references from this id, so an answer without an integer id
    // stops the save. `missing` is a function so that its text is looked up only when it is
    // needed.
    if (!created.is_object() || !created.contains("id") || !created["id"].is_number_integer())
        throw WooCommerceException(SaveFailureKind::Rejected, missing());
    return created["id"];
}

QString productWithoutId()
{
    //% "WooCommerce gave no id for the new product."
    return qtTrId("woocommerce_product_without_id");
}

QString categoryWithoutId()
{
    //% "WooCommerce gave no id for the new category."
    return qtTrId("woocommerce_category_without_id");
}

// The product stands once created: variations WooCommerce refused are
// left out and the user is told, with the store's reason for the first.
QString variationsLeftOut(int count, const QString &reason)
{
    //% "WooCommerce refused %n variation(s), which were left out: %1"
    return qtTrId("woocommerce_variations_left_out", count).arg(reason);
}

} // namespace

WooCommerceRepository::WooCommerceRepository(std::shared_ptr<WooCommerceService> service)
    : m_service(std::move(service))
{ }

// Writes a sale only when the compare-at price is the higher one: price 20 with compare-at 30
// gives regular "30.00" and sale "20.00", while compare-at 20 or none gives regular "20.00" alone.
// Without a usable price the target is left untouched, whatever the compare-at price says.
void WooCommerceRepository::setPrices(json &target, const QString &price,
                                      const QString &compareAtPrice)
{
    const std::optional<double> sold = priceOf(price);
    if (!sold)
        return;
    const std::optional<double> compare = priceOf(compareAtPrice);
    if (compare && *compare > *sold) {
        target["regular_price"] = priceText(*compare);
        target["sale_price"] = priceText(*sold);
    } else {
        target["regular_price"] = priceText(*sold);
    }
}

// Gathers names from three keys in turn, keeping the first spelling of each: "Lamps" followed by
// "lamps" leaves "Lamps". categoryIds() depends on this, as a repeated name would put the same
// category in the product twice.
QStringList WooCommerceRepository::categoryNames(const json &typed)
{
    QStringList names;
    const auto add = [&names](QString name) {
        name = name.trimmed();
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    };
    if (const auto categories = typed.find("categories"); categories != typed.end()) {
        // An array may mix objects carrying a name with plain values; a single string is split at
        // commas, so "Lamps, Desk" gives two categories.
        if (categories->is_array()) {
            for (const json &entry : *categories)
                add(entry.is_object() ? textAt(entry, "name") : jsonTextForm(entry));
        } else if (categories->is_string()) {
            for (const QString &name : jsonTextForm(*categories).split(u','))
                add(name);
        }
    }
    // Odoo's many2one [id, "All / Lamps"]: the last step of the path.
    if (const auto category = typed.find("categ_id"); category != typed.end()) {
        // Splits at " / " with its spaces, so a slash inside a name, as in "Indoor/Outdoor", does
        // not cut it.
        if (category->is_array() && category->size() >= 2 && (*category)[1].is_string())
            add(jsonTextForm((*category)[1]).section(QStringLiteral(" / "), -1));
        else if (category->is_string())
            add(jsonTextForm(*category));
    }
    add(textAt(typed, "product_type"));
    return names;
}

// image_1920 is read before images, and images() keeps the order, so a picture under that key
// leads the product's list. Entries that give no usable picture are skipped.
QList<WooCommercePicture> WooCommerceRepository::pictures(const json &typed)
{
    QList<WooCommercePicture> found;
    for (const char *key : { "image_1920", "images" }) {
        const auto source = typed.find(key);
        if (source == typed.end() || source->is_null())
            continue;
        // A single value is wrapped in an array so that one loop handles both shapes.
        const json list = source->is_array() ? *source : json::array({ *source });
        for (const json &entry : list) {
            const QString text = entry.is_object() ? textAt(entry, "src") : jsonTextForm(entry);
            if (auto picture = pictureOf(text.trimmed()))
                found.append(std::move(*picture));
        }
    }
    return found;
}

// A product with attributes becomes "variable", and its prices and barcode are then left to
// variationBatches(); otherwise it is "simple" and carries them itself. Categories and pictures
// are not set here, as they need calls to the store; createProduct() adds them.
json WooCommerceRepository::productBody(const json &typed, const ProductAttributes &attributes,
                                        const QString &sourceUrl)
{
    json body { { "name", jsonText(firstText(typed, { "name", "title" })) } };
    const bool variable = !attributes.isEmpty();
    body["type"] = variable ? "variable" : "simple";
    const QString description = textAt(typed, "description");
    const QString saleDescription = textAt(typed, "description_sale");
    // The sales text stands in as the description when there is no other. It becomes the short
    // description only when both exist, so the same text is not sent twice.
    if (!description.isEmpty() || !saleDescription.isEmpty())
        body["description"] = jsonText(description.isEmpty() ? saleDescription : description);
    if (!description.isEmpty() && !saleDescription.isEmpty())
        body["short_description"] = jsonText(saleDescription);
    if (const QString sku = firstText(typed, { "sku", "default_code", "variants[0].sku" });
        !sku.isEmpty())
        body["sku"] = jsonText(sku);
    if (!variable) {
        setPrices(body, productPrice(typed), productCompareAtPrice(typed));
        if (const QString barcode = firstText(typed, { "barcode", "variants[0].barcode" });
            !barcode.isEmpty())
            body["global_unique_id"] = jsonText(barcode);
    }
    // priceOf() serves here purely as a check for a finite number that is not negative; the weight
    // is sent as it was typed, without rounding to two decimals.
    if (const QString weight = firstText(typed, { "weight", "variants[0].weight" });
        priceOf(weight))
        body["weight"] = jsonText(weight);
    // Only an explicit false makes a draft; a missing key or another value leaves the status to
    // the store. contains() must come first, since operator[] on a const object requires the key
    // to exist.
    if (typed.contains("active") && typed["active"] == json(false))
        body["status"] = "draft";
    if (variable) {
        json list = json::array();
        int position = 0;
        for (const ProductAttribute &attribute : attributes) {
            json options = json::array();
            for (const QString &value : attribute.values)
                options.push_back(jsonText(value));
            // "variation" marks the attribute as one that variations choose from; without it
            // WooCommerce would only display its values.
            list.push_back(json { { "name", jsonText(attribute.name) },
                                  { "position", position++ },
                                  { "visible", true },
                                  { "variation", true },
                                  { "options", std::move(options) } });
        }
        body["attributes"] = std::move(list);
    }
    if (!sourceUrl.isEmpty())
        body["meta_data"]
            = json::array({ json { { "key", "source_url" }, { "value", jsonText(sourceUrl) } } });
    return body;
}

// Builds the bodies for createVariations(), each holding at most batchSize variations. With a
// batchSize of 100, 250 variants would make batches of 100, 100 and 50, as mid() stops at the end
// of the list.
QList<json> WooCommerceRepository::variationBatches(const json &typed,
                                                    const ProductAttributes &attributes,
                                                    const ProductVariants &variants)
{
    // The product's own variants win; the full set of combinations is made only when it has none.
    const ProductVariants all = variants.isEmpty() ? combinations(attributes) : variants;
    const QString price = productPrice(typed);
    const QString compare = productCompareAtPrice(typed);
    QList<json> batches;
    for (qsizetype start = 0; start < all.size(); start += batchSize) {
        json create = json::array();
        for (const ProductVariant &variant : all.mid(start, batchSize)) {
            json variation { { "attributes", variationAttributes(variant) } };
            // Price and compare-at price fall back to the product's separately, so a variant that
            // names only its price is still compared with the product's compare-at price.
            setPrices(variation, variant.price.isEmpty() ? price : variant.price,
                      variant.compareAtPrice.isEmpty() ? compare : variant.compareAtPrice);
            if (!variant.reference.isEmpty())
                variation["sku"] = jsonText(variant.reference);
            if (!variant.barcode.isEmpty())
                variation["global_unique_id"] = jsonText(variant.barcode);
            // Picture data is not uploaded for variations; only an address is passed on.
            if (isWebAddress(variant.imageUrl))
                variation["image"] = json { { "src", jsonText(variant.imageUrl) } };
            create.push_back(std::move(variation));
        }
        batches.append(json { { "create", std::move(create) } });
    }
    return batches;
}

// Reports every failure through the returned outcome instead of throwing to the caller. The
// parameters are taken by value because the coroutine goes on using them after it has been
// suspended.
QCoro::Task<SaveOutcome>
WooCommerceRepository::createProduct(json typed, Product product,
                                     std::shared_ptr<ProgressIndicator> progress)
{
    ProgressScope scope(std::move(progress));
    try {
        // These attributes decide between a simple and a variable product and are used for both
        // the body and the variations, so the two requests agree on names and values.
        const ProductAttributes options
            = attributesOfVariants(product.attributes, product.variants);
        json body = productBody(typed, options, product.sourceUrl);
        if (const QStringList names = categoryNames(typed); !names.isEmpty())
            body.emplace(categoriesKey, co_await categoryIds(names));
        // Outlives the awaited images() call, which writes through the pointer. It becomes a
        // notice only once the product has been created.
        QString notice;
        if (json found = co_await images(pictures(typed), &notice); !found.empty())
            body.emplace(imagesKey, std::move(found));
        const json created = co_await m_service->call(postMethod, productsPath, {}, body);
        // From here on the product exists in the store, which is why createVariations() counts
        // refusals instead of throwing them.
        const qint64 id = idOf(created, productWithoutId).get<qint64>();
        CreatedProduct result { json(id), adminLink(m_service->connection().storeUrl, id), {} };
        if (!notice.isEmpty())
            result.notices.append(notice);
        if (!options.isEmpty()) {
            const QString refused
                = co_await createVariations(id, variationBatches(typed, options, product.variants));
            if (!refused.isEmpty())
                result.notices.append(refused);
        }
        co_return result;
    } catch (...) {
        // Catches everything, so an error in the categories, the upload or the product call ends
        // as a failed outcome. A handler may co_return but not co_await, so no clean-up call to
        // the store can be made from here.
        co_return saveFailureOf(std::current_exception());
    }
}

// For product 42 the link ends in "/wp-admin/post.php?post=42&action=edit". A store address
// without a host gives no link, and the product is then reported without one.
std::optional<QUrl> WooCommerceRepository::adminLink(const QString &storeUrl, qint64 productId)
{
    QUrl link(storeUrl + QStringLiteral("/wp-admin/post.php"));
    if (!link.isValid() || link.host().isEmpty())
        return std::nullopt;
    link.setQuery(QStringLiteral("post=%1&action=edit").arg(productId));
    return link;
}

// Searches for each name and creates the category only when no exact match is found, one name
// after another. An error leaves through createProduct() before the product is posted, so no
// product is made without its categories.
QCoro::Task<json> WooCommerceRepository::categoryIds(QStringList names)
{
    json ids = json::array();
    for (const QString &name : names) {
        const json found = co_await m_service->call(getMethod, categoriesPath, searchFor(name));
        json id = categoryNamed(found, name);
        // Covers both no match, where the id is null, and a match whose id is not an integer.
        if (!id.is_number_integer()) {
            const json created
                = co_await m_service->call(postMethod, categoriesPath, {}, named(name));
            id = idOf(created, categoryWithoutId);
        }
        ids.push_back(idObject(id));
    }
    co_return ids;
}

// Pictures by address go as they are; pictures held as data are uploaded
// to WordPress first, which takes the application password.
QCoro::Task<json> WooCommerceRepository::images(QList<WooCommercePicture> pictures, QString *notice)
{
    json list = json::array();
    int leftOut = 0;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        WooCommercePicture &picture = pictures[i];
        if (!picture.url.isEmpty()) {
            list.push_back(sourceObject(picture.url));
            continue;
        }
        if (!m_service->connection().hasAppPassword()) {
            ++leftOut;
            continue;
        }
        // The number is the picture's place among all pictures, counting those sent by address: a
        // PNG held as data in second place is named "product-2.png" even if it is the first
        // upload.
        const QString fileName
            = QStringLiteral("product-%1.%2").arg(i + 1).arg(extensionOf(picture.mimeType));
        try {
            // Only the bytes are moved out; the type stays in `picture` and the file name was
            // built beforehand.
            const qint64 id = co_await m_service->uploadMedia(std::move(picture.bytes),
                                                              picture.mimeType, fileName);
            // An uploaded picture is referred to by its media id, where one by address has a
            // "src".
            list.push_back(idObject(id));
        } catch (const WooCommerceException &error) {
            // A refused upload costs only that picture. Exceptions of other types are not caught
            // here and fail the whole save.
            ++leftOut;
            qCWarning(lcCrm).noquote()
                << "[WooCommerceRepository] Picture not uploaded:" << error.message();
        }
    }
    if (leftOut > 0)
        *notice = picturesLeftOut(leftOut, m_service->connection().hasAppPassword());
    co_return list;
}

// The product exists once created, so it is kept as the store shows it:
// variations the store refuses, one by one or a whole batch at a time, are
// counted into a notice (saying the product failed would have it created
// again). Empty when every variation was created.
QCoro::Task<QString> WooCommerceRepository::createVariations(qint64 productId, QList<json> batches)
{
    const QString path = QStringLiteral("/products/%1/variations/batch").arg(productId);
    int refused = 0;
    QString firstReason;
    // Adds up refusals but keeps only the first reason that has any text. A whole batch of 50
    // refused and then two single errors make one notice about 52 variations, with the batch's
    // reason.
    const auto refuse = [&](int count, const QString &reason) {
        refused += count;
        if (firstReason.isEmpty())
            firstReason = reason;
        qCWarning(lcCrm).noquote()
            << "[WooCommerceRepository] Variations refused:" << count << reason;
    };
    for (json &batch : batches) {
        // Counted before the call, because the batch is moved into it and could no longer be
        // counted if the call fails.
        const int size = int(batch["create"].size());
        json answer;
        try {
            answer = co_await m_service->call(postMethod, path, {}, std::move(batch));
        } catch (const CrmException &error) {
            // The remaining batches are still sent, so one failed request does not cost the
            // variations in the others.
            refuse(size, error.message());
            continue;
        }
        // A batch can succeed as a request and still refuse single entries, which WooCommerce
        // reports as an "error" inside the entry concerned.
        for (const json &created : answer.value("create", json::array())) {
            if (created.is_object() && created.contains("error")) {
                const json &error = created["error"];
                refuse(1, error.is_object() ? textAt(error, "message") : QString());
            }
        }
    }
    co_return refused > 0 ? variationsLeftOut(refused, firstReason) : QString();
}

// Gives the id of the first product the store returns for the SKU, or nothing when the answer is
// empty or has no integer id. Errors from the call are passed on to the caller.
QCoro::Task<std::optional<qint64>> WooCommerceRepository::findBySku(QString sku)
{
    // A blank SKU identifies no product, so it is answered without asking the store.
    if (sku.trimmed().isEmpty())
        co_return std::nullopt;
    const json found = co_await m_service->call(getMethod, productsPath, withSku(sku.trimmed()));
    if (found.is_array() && !found.empty() && found[0].is_object()
        && found[0].value("id", json()).is_number_integer())
        co_return found[0]["id"].get<qint64>();
    co_return std::nullopt;
}

// Only the query's reference is looked up, as a SKU; boundedLookup() wraps the search and shapes
// its answer.
QCoro::Task<DuplicateLookup> WooCommerceRepository::findDuplicates(DuplicateQuery query)
{
    co_return co_await boundedLookup(matchesBySku(query.reference));
}

// Gives at most one match, since findBySku() reports a single id.
QCoro::Task<QList<DuplicateMatch>> WooCommerceRepository::matchesBySku(QString sku)
{
    QList<DuplicateMatch> matches;
    if (const std::optional<qint64> id = co_await findBySku(sku))
        matches.append({ DuplicateMatch::Field::Reference, QString::number(*id),
                         adminLink(m_service->connection().storeUrl, *id) });
    co_return matches;
}

bool WooCommerceRepository::hasCredentials() const
{
    return m_service->hasCredentials();
}

QCoro::Task<bool> WooCommerceRepository::checkCredentials()
{
    // Hands on the helper's task directly instead of awaiting it, so this is not a coroutine
    // itself.
    return credentialsStillWork(m_service);
}

QCoro::Task<> WooCommerceRepository::logout()
{
    // The credentials belong to the service, so clearing them affects everyone who shares it, not
    // just this repository.
    m_service->clearCredentials();
    co_return;
}
