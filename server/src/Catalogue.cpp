// The company's own catalogue, support tickets, feedback, usage events and
// error reports.

#include "Api.h"
#include "CrmPush.h"
#include "Crypto.h"
#include "Database.h"
#include "ServerLog.h"
#include "Tickets.h"
#include "common/JsonMembers.h"

#include <QDateTime>
#include <QSqlRecord>

using Json = nlohmann::ordered_json;

namespace {

// Both page limits cut a larger `limit` parameter instead of refusing it: limit=500 gives 100
// entries.
constexpr int ticketPageLimit = 100;
constexpr int productPageLimit = 100;
// Text limits are compared with QString::size(), which counts UTF-16 units, so an emoji outside
// the basic plane counts as two. Subjects and messages are trimmed before they are measured.
constexpr qsizetype maximumSubject = 200;
constexpr qsizetype maximumMessage = 20000;
// A batch over this is refused whole, not cut.
constexpr qsizetype maximumReportsPerBatch = 200;
// Each attribute is a row of its own, so a product adds at most 50 rows to product_attributes; its
// values share one JSON text in that row.
constexpr qsizetype maximumAttributes = 50;
constexpr qsizetype maximumAttributeValues = 200;
// As many as a Shopify product takes. Each picture is a statement of its
// own, and a request is stored in one go on the event loop: a body of a
// million tiny pictures would hold every other client for minutes.
constexpr qsizetype maximumPictures = 250;
// What a product holds besides its pictures (name, description, prices,
// options): far more than a shop page has. Bounded so that a product costs
// a few times its size in memory, not fifty.
constexpr qsizetype maximumFieldsSize = 1024 * 1024;
// A web address as browsers still take it, and an ISO 8601 time.
constexpr qsizetype maximumSourceUrl = 2048;
constexpr qsizetype maximumSourceReadAt = 40;
// A longer reference is cut to this when a product is stored, but refused in a lookup.
constexpr qsizetype maximumReference = 200;
// A duplicate lookup answers a handful; more would only say "many".
constexpr int maximumMatches = 20;

// The fields a product's reference is kept under, by CRM.
const char *const referenceFields[] = { "default_code", "sku" };

// Fields whose values are pictures (Base64 text or data addresses); they
// are kept apart from the other fields.
const QStringList pictureFields = { QStringLiteral("image_1920"), QStringLiteral("images") };

const QStringList ticketCategories
    = { QStringLiteral("general"), QStringLiteral("technical"), QStringLiteral("billing"),
        QStringLiteral("feature_request"), QStringLiteral("bug_report") };
const QStringList ticketPriorities
    = { QStringLiteral("low"), QStringLiteral("medium"), QStringLiteral("high") };

// Milliseconds since 1970 in UTC, the form in which this code stores its times; iso() turns them
// into text for the answers.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Gives UTC with milliseconds: 0 becomes 1970-01-01T00:00:00.000Z.
std::string iso(const QVariant &msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs.toLongLong(), Qt::UTC)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// A member that gives no text reads as empty, so callers need to test only for emptiness.
QString text(const Json &object, const char *key)
{
    return JsonMembers::text(object, key).value_or(QString());
}

// A database NULL becomes an empty string here; callers that must tell the two apart test isNull()
// first.
std::string str(const QVariant &value)
{
    return value.toString().toStdString();
}

// A picture is Base64 text, or a data address whose payload is Base64, or
// an http(s) address the CRM fetches itself.
bool isPicture(const Json &value)
{
    if (!value.is_string())
        return false;
    // Looked at where it is, not copied: a picture may be 25 MB.
    const std::string &text = value.get_ref<const std::string &>();
    // Wraps the string's own bytes without copying them, so `text` has to outlive `bytes`, as it
    // does here.
    QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
    if (bytes.startsWith("http://") || bytes.startsWith("https://"))
        return true;
    if (bytes.startsWith("data:")) {
        // In "data:image/png;base64,AAAA" the marker is found at 14 and is 8 long, so the payload
        // starts at 22 and 4 of the 26 bytes remain. A data address without the marker is not
        // Base64 and is refused.
        const qsizetype marker = bytes.indexOf(";base64,");
        if (marker < 0)
            return false;
        bytes = QByteArray::fromRawData(bytes.constData() + marker + 8, bytes.size() - marker - 8);
    }
    // Without the abort option Qt skips characters foreign to Base64 and reports success, so any
    // text would pass. With it, line breaks and the URL-safe "-" and "_" are refused too. An empty
    // text would decode without error and so needs its own test.
    return !bytes.isEmpty()
        && QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors)
               .decodingStatus
        == QByteArray::Base64DecodingStatus::Ok;
}

// A parameter that is missing, not a number, too large for an int, zero or negative gives the
// fallback; one above `largest` is lowered to it. With a fallback of 20 and a largest of 100, "-1"
// gives 20 and "500" gives 100.
int pageNumber(const ServerRequest &request, const char *key, int fallback, int largest)
{
    bool ok = false;
    const int value = request.query.queryItemValue(QString::fromLatin1(key)).toInt(&ok);
    return ok && value > 0 ? std::min(value, largest) : fallback;
}

// Where a product was read from: taken out of the fields, which go on to
// the outside CRM, and checked. Gives the refusal, if any.
std::optional<ServerResponse> takeSource(Json &body, QString &sourceUrl, QString &sourceReadAt)
{
    // Removes the member whether or not its type is right, and gives false for anything but a text
    // or null. Null counts as not given and leaves `into` empty. The type is read before the
    // erase, which makes the iterator invalid.
    const auto take = [&body](const char *key, QString &into) {
        const auto member = body.find(key);
        if (member == body.end())
            return true;
        const bool usable = member->is_string() || member->is_null();
        if (member->is_string())
            into = QString::fromStdString(member->get<std::string>()).trimmed();
        body.erase(member);
        return usable;
    };
    if (!take("sourceUrl", sourceUrl) || !take("sourceReadAt", sourceReadAt))
        return ServerResponse::error(422, QStringLiteral("sourceUrl and sourceReadAt are texts."));
    // An empty address means none was given and passes. The scheme may be in capitals, as browsers
    // accept it.
    if (!sourceUrl.isEmpty()
        && (sourceUrl.size() > maximumSourceUrl
            || !(sourceUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                 || sourceUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))))
        return ServerResponse::error(
            422,
            QStringLiteral("sourceUrl must be a web address of at most %1 characters.")
                .arg(maximumSourceUrl));
    // The length is tested first, so an overlong text is refused without being parsed. The text is
    // stored as it was sent, not in a normalised form.
    if (!sourceReadAt.isEmpty()
        && (sourceReadAt.size() > maximumSourceReadAt
            || !QDateTime::fromString(sourceReadAt, Qt::ISODateWithMs).isValid()))
        return ServerResponse::error(
            422, QStringLiteral("sourceReadAt must be a time as 2026-12-29T10:00:00Z."));
    return std::nullopt;
}

// The product's own reference, when it has one.
QVariant referenceOf(const Json &fields)
{
    // The first field with something other than blanks wins, in the order of referenceFields: a
    // default_code of two spaces and a sku of "A-1" give "A-1". findProducts() compares for
    // equality with what is stored, so its input is trimmed in the same way.
    for (const char *key : referenceFields) {
        const QString reference = text(fields, key).trimmed();
        if (!reference.isEmpty())
            return reference.left(maximumReference);
    }
    // Stored as NULL, which no comparison in findProducts() matches.
    return QVariant();
}

QVariant textOrNull(const QString &text)
{
    // NULL for "not given" lets productRecord() leave the member out of the answer.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// A picture under its field, as stored: "images" a list, the others one each.
void addPicture(Json &record, const std::string &field, Json content)
{
    if (field == "images") {
        // The list is made with the first picture, so a record without any gets no empty "images"
        // from here.
        if (!record.contains("images"))
            record["images"] = Json::array();
        record["images"].push_back(std::move(content));
    } else {
        record[field] = std::move(content);
    }
}

// The stored pictures, moved out of the product they were stored from.
void addPictures(Json &record, const QList<QPair<QString, Json *>> &pictures)
{
    // The pointers lead into the `pushed` object of the caller, which must still exist. Each
    // picture there is null after the move, so one set of pointers can fill only one record.
    for (const auto &[field, content] : pictures)
        addPicture(record, field.toStdString(), std::move(*content));
}

// --- Products -------------------------------------------------------------------

// The members of a product request that are the product's own rather than
// fields of the CRM's record (its variants and the page it was read from)
// move from `fields` into `product`: no shop system has a field of that name.
void Api::takeProductMembers(Json &fields, Product &product)
{
    // createProduct() passes a null value when no outside CRM takes the product; there is nothing
    // to move then.
    if (!fields.is_object())
        return;
    if (const auto variants = fields.find("variants"); variants != fields.end()) {
        // Read before the erase, which makes the iterator invalid; the source address below
        // follows the same order.
        product.variants = variantsFromJson(*variants);
        fields.erase(variants);
    }
    if (const auto source = fields.find("sourceUrl"); source != fields.end()) {
        if (source->is_string())
            product.sourceUrl = QString::fromStdString(source->get<std::string>());
        fields.erase(source);
    }
    fields.erase("sourceReadAt");
}

// Checks and stores the product in the server's own catalogue; gives the
// refusal, or nothing with `id` set and what an outside CRM is sent.
std::optional<ServerResponse> Api::storeProduct(Json &body, const Caller &caller, QString &id,
                                                Json &pushed, ProductAttributes &pushedAttributes,
                                                StoredPictures &pictures)
{
    // Takes the body apart as it goes: values are moved out of it, so after a refusal further down
    // the caller can no longer use it. All checks come before the first database statement, so a
    // refused product leaves nothing stored.
    if (!body.is_object() || body.empty())
        return ServerResponse::error(400, QStringLiteral("The product has no fields."));
    QString sourceUrl;
    QString sourceReadAt;
    // Has to run before the loop below, or the two source members would land among the stored
    // fields.
    if (auto refusal = takeSource(body, sourceUrl, sourceReadAt))
        return refusal;
    Json fields = Json::object();
    // Into `pushed`, which keeps the one copy of each picture.
    pictures.clear();
    Json attributes = Json::object();
    pushed = Json::object();
    // Splits the members three ways. Attributes go to a table of their own, other members are
    // copied into `fields` for the database and moved into `pushed`, and pictures go into `pushed`
    // alone, so that a body of many megabytes is not held twice.
    for (auto &[key, value] : body.items()) {
        const QString name = QString::fromStdString(key);
        if (name == QLatin1String("attributes")) {
            attributes = std::move(value);
            continue;
        }
        // A picture field that is null holds no picture, so it stays an ordinary field and comes
        // back as null in the record.
        if (!pictureFields.contains(name) || value.is_null())
            fields[key] = value;
        pushed[key] = std::move(value);
    }
    // The shop system gets the source address as the product's own (a
    // Shopify metafield, a WooCommerce meta entry), not as a field.
    if (!sourceUrl.isEmpty())
        pushed["sourceUrl"] = sourceUrl.toStdString();
    // Once `pushed` is complete, so the pointers into it stay valid.
    for (auto &[key, value] : pushed.items()) {
        const QString name = QString::fromStdString(key);
        if (!pictureFields.contains(name) || value.is_null())
            continue;
        // Accepts a picture as a text or as an object holding it under "attachment" or "src";
        // "attachment" wins when both are there, and an object with neither is refused. Only that
        // text is stored as the picture, while the object's other members stay in `pushed` for the
        // CRM.
        const auto takePicture = [&](Json &picture) -> std::optional<ServerResponse> {
            Json *content = &picture;
            if (picture.is_object()) {
                const auto attachment = picture.find("attachment");
                const auto src = picture.find("src");
                content = attachment != picture.end() ? &*attachment
                    : src != picture.end()            ? &*src
                                                      : nullptr;
            }
            if (!content || !isPicture(*content))
                return ServerResponse::error(
                    422,
                    QStringLiteral("The picture in %1 is not Base64 data or a web address.")
                        .arg(name));
            // Tested before adding, and counted over all picture fields together: with 250 already
            // taken, the next one is refused whichever field it is in.
            if (pictures.size() == maximumPictures)
                return ServerResponse::error(
                    422,
                    QStringLiteral("A product can have at most %1 pictures.").arg(maximumPictures));
            // Points into `pushed`, not to a copy. Adding or removing members there from now on
            // could move the values and leave the pointers dangling.
            pictures.append({ name, content });
            return std::nullopt;
        };
        // A list is accepted under each picture field; an empty one adds no picture and is not
        // kept in `fields` either.
        if (value.is_array()) {
            for (Json &picture : value)
                if (auto refusal = takePicture(picture))
                    return refusal;
        } else if (auto refusal = takePicture(value)) {
            return refusal;
        }
    }
    // What is needed now lives in `fields`, `pushed` and `attributes`, so the rest of the request
    // is let go before the text below is built.
    body = Json();
    // Everything but the pictures is stored and answered as one text.
    const std::string storedFields = fields.dump();
    // Measured in bytes of the JSON text, so a letter outside ASCII counts more than once. The
    // message gives the limit as 1048576 / 1024 = 1024 kB.
    if (qsizetype(storedFields.size()) > maximumFieldsSize)
        return ServerResponse::error(
            413,
            QStringLiteral("A product's fields other than its pictures may take at most %1 kB.")
                .arg(maximumFieldsSize / 1024));
    // One of the two names is enough, and one made of blanks counts as missing. findProducts()
    // falls back from "name" to "title" in the same way.
    if (!text(fields, "name").trimmed().size() && !text(fields, "title").trimmed().size())
        return ServerResponse::error(422, QStringLiteral("The product needs a name."));
    // A request without attributes still has the empty object set above and passes; an explicit
    // null is not an object and is refused.
    if (!attributes.is_object() || attributes.size() > size_t(maximumAttributes))
        return ServerResponse::error(
            422, QStringLiteral("attributes must map each attribute name to a list of values."));
    // Built up beside the checks, in the order the request gave; an empty list of values is
    // allowed.
    pushedAttributes.clear();
    for (const auto &[name, values] : attributes.items()) {
        if (!values.is_array() || values.size() > size_t(maximumAttributeValues))
            return ServerResponse::error(
                422,
                QStringLiteral("attributes must map each attribute name to a list of values."));
        ProductAttribute attribute { QString::fromStdString(name), {} };
        for (const Json &value : values) {
            if (!value.is_string())
                return ServerResponse::error(422,
                                             QStringLiteral("Attribute values must be texts."));
            attribute.values.append(QString::fromStdString(value.get<std::string>()));
        }
        pushedAttributes.append(attribute);
    }

    // Set only after the last check, so after a refusal `id` is as the caller passed it.
    id = Crypto::newId();
    // One transaction for the three tables, so no reader finds a product whose attributes or
    // pictures are still to come. The crm_ columns are not set here; productAnswer() fills them
    // once the push has ended.
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("INSERT INTO products (id, created_by, created_at, fields,"
                                    " source_url, source_read_at, reference)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     { id, caller.user.id, now(), QString::fromStdString(storedFields),
                       textOrNull(sourceUrl), textOrNull(sourceReadAt), referenceOf(fields) });
        // The position keeps the order given, since SQL promises none by itself; productRecord()
        // sorts by it. The values are stored as JSON text and parsed again there.
        int position = 0;
        for (const auto &[name, values] : attributes.items()) {
            m_db.execute(
                QStringLiteral(
                    "INSERT INTO product_attributes (product_id, position, name, attribute_values)"
                    " VALUES (?, ?, ?, ?)"),
                { id, position++, QString::fromStdString(name),
                  QString::fromStdString(values.dump()) });
        }
        // Numbered on across the fields: an image_1920 followed by two entries of "images" gets 0,
        // and they get 1 and 2.
        position = 0;
        for (const auto &[field, content] : pictures) {
            m_db.execute(
                QStringLiteral("INSERT INTO product_pictures (product_id, field, position, content)"
                               " VALUES (?, ?, ?, ?)"),
                { id, field, position++,
                  QString::fromStdString(content->get_ref<const std::string &>()) });
        }
    });
    return std::nullopt;
}

// The product is stored before the outside CRM is asked, so a CRM that fails or is slow does not
// lose it. `pushed` stays in this coroutine's frame across the wait, which keeps the pointers in
// `pictures` valid until productAnswer() uses them.
QCoro::Task<ServerResponse> Api::createProduct(Json body, Caller caller)
{
    QString id;
    Json pushed;
    ProductAttributes attributes;
    StoredPictures pictures;
    if (auto refusal = storeProduct(body, caller, id, pushed, attributes, pictures))
        co_return *refusal;
    // A copy only when an outside CRM takes it: the answer gives the
    // pictures back from `pushed` (rather than reading them back).
    Json toPush = m_crmPush->willPush() ? pushed : Json();
    Product product;
    product.attributes = std::move(attributes);
    // Takes the variants and the source address out of the copy only, so `pushed` itself is left
    // unchanged.
    takeProductMembers(toPush, product);
    const CrmPushOutcome outcome = co_await m_crmPush->push(std::move(toPush), std::move(product));
    co_return productAnswer(id, outcome, pictures);
}

// The answer to a product request: 201 with the stored record; when the
// company's outside CRM did not take the product, 424 with the stored record
// (it stays in the server's catalogue) and a message saying why. A status
// below 500 lets the program show that message instead of a generic one.
ServerResponse Api::productAnswer(const QString &id, const CrmPushOutcome &outcome,
                                  const StoredPictures &pictures)
{
    // Of crm_id and crm_error one is set and the other NULL. The id is stored as JSON text, so its
    // type survives: the number 42 is kept as 42 and the text "42" with its quotes, and
    // productRecord() parses it back.
    if (outcome.attempted) {
        m_db.execute(
            QStringLiteral(
                "UPDATE products SET crm_type = ?, crm_id = ?, crm_error = ? WHERE id = ?"),
            { outcome.crmType,
              outcome.created() ? QVariant(QString::fromStdString(outcome.id.dump())) : QVariant(),
              // The outside CRM's words, which the database must be able to keep.
              outcome.created() ? QVariant() : QVariant(QString(outcome.error).remove(QChar(0))),
              id });
    }
    // Read after the update, so that the record already shows what became of the push. This also
    // empties the pictures in the caller's `pushed`.
    Json record = productRecord(id, &pictures);
    // A push that was not attempted is no failure: without an outside CRM the stored product is
    // the full result.
    if (!outcome.attempted || outcome.created()) {
        if (outcome.attempted)
            qCInfo(serverLog).noquote() << "[crm] product" << id << "created in" << outcome.crmType
                                        << "as" << QString::fromStdString(outcome.id.dump());
        return ServerResponse::json(Json { { "success", true }, { "product", std::move(record) } },
                                    201);
    }
    qCWarning(serverLog).noquote()
        << "[crm] product" << id << "kept on the server only:" << outcome.error;
    const QString message
        = QStringLiteral("The product was saved on the server, but not in the company's CRM. ")
        + outcome.error;
    // The record is copied here, not moved as in the answer above, because the next member still
    // reads "crm" from it.
    return ServerResponse::json(Json { { "success", false },
                                       { "message", message.toStdString() },
                                       { "product", record },
                                       { "crm", record.value("crm", Json()) } },
                                424);
}

// The product as stored: its fields, pictures back under their fields, the
// attributes in the order given.
Json Api::productRecord(const QString &id, const StoredPictures *pictures)
{
    // The columns are read by their place below (0 fields, 1 created_at, up to 7 source_read_at),
    // so a new one belongs at the end of the list.
    const auto row
        = m_db.selectOne(QStringLiteral("SELECT fields, created_at, created_by, crm_type, crm_id, "
                                        "crm_error, source_url, source_read_at"
                                        " FROM products WHERE id = ?"),
                         { id });
    // An unknown id gives a null record, which getProduct() turns into a 404.
    if (!row)
        return nullptr;
    Json record { { "id", id.toStdString() } };
    // Parsed without exceptions: a text that is not valid JSON gives a value that is no object,
    // and the record then goes out without those fields.
    const Json fields = Json::parse(row->value(0).toString().toStdString(), nullptr, false);
    if (fields.is_object()) {
        for (const auto &[key, value] : fields.items())
            record[key] = value;
    }
    if (pictures) {
        addPictures(record, *pictures);
    } else {
        for (const QSqlRecord &picture :
             m_db.select(QStringLiteral("SELECT field, content FROM product_pictures"
                                        " WHERE product_id = ? ORDER BY position"),
                         { id }))
            addPicture(record, str(picture.value(0)), Json(str(picture.value(1))));
    }
    Json attributes = Json::object();
    for (const QSqlRecord &attribute :
         m_db.select(QStringLiteral("SELECT name, attribute_values FROM product_attributes"
                                    " WHERE product_id = ? ORDER BY position"),
                     { id }))
        attributes[str(attribute.value(0))] = Json::parse(str(attribute.value(1)), nullptr, false);
    // Left out when the product has none, rather than answered as an empty object.
    if (!attributes.empty())
        record["attributes"] = attributes;
    // Set after the stored fields, so a field of the same name sent with the product cannot stand
    // in for the server's own time and user.
    record["createdAt"] = iso(row->value(1));
    record["createdBy"] = str(row->value(2));
    if (!row->value(6).isNull())
        record["sourceUrl"] = str(row->value(6));
    if (!row->value(7).isNull())
        record["sourceReadAt"] = str(row->value(7));
    // What became of it in the company's outside CRM, when there is one.
    if (!row->value(3).isNull()) {
        Json crm { { "type", str(row->value(3)) } };
        // An id means the CRM took the product; without one the stored error text is given
        // instead.
        if (!row->value(4).isNull())
            crm["id"] = Json::parse(str(row->value(4)), nullptr, false);
        else
            crm["error"] = str(row->value(5));
        record["crm"] = crm;
    }
    return record;
}

// Reads the ids of one page and then each product in full, its pictures included. productRecord()
// takes three statements, so a full page of the default 20 takes 1 + 20 * 3 = 61.
ServerResponse Api::listProducts(const ServerRequest &request)
{
    const int page = pageNumber(request, "page", 1, 1000000);
    const int limit = pageNumber(request, "limit", 20, productPageLimit);
    Json products = Json::array();
    // The id settles the order of products created in the same millisecond; without it such
    // products could show up on two pages or on none. Page 3 with a limit of 20 skips 2 * 20 = 40
    // rows.
    for (const QSqlRecord &row :
         m_db.select(QStringLiteral("SELECT id FROM products ORDER BY created_at DESC, id"
                                    " LIMIT ? OFFSET ?"),
                     { limit, qint64(page - 1) * limit }))
        products.push_back(productRecord(row.value(0).toString()));
    return ServerResponse::json(Json {
        { "success", true }, { "products", products }, { "page", page }, { "limit", limit } });
}

ServerResponse Api::findProducts(const QString &sourceUrl, const QString &reference)
{
    // Measured before trimming, so surrounding blanks count towards the limits.
    if (sourceUrl.size() > maximumSourceUrl || reference.size() > maximumReference)
        return ServerResponse::error(
            400, QStringLiteral("The lookup address or reference is too long."));
    const QString url = sourceUrl.trimmed();
    const QString ref = reference.trimmed();
    // Each side is indexed; an empty one matches nothing.
    QStringList conditions;
    // Bound by position: each value has to be added together with its condition, and the LIMIT
    // value last.
    QVariantList values;
    if (!url.isEmpty()) {
        conditions << QStringLiteral("source_url = ?");
        values << url;
    }
    if (!ref.isEmpty()) {
        conditions << QStringLiteral("reference = ?");
        values << ref;
    }
    // With neither given there is nothing to look for, and a WHERE without a condition would not
    // be valid SQL.
    if (conditions.isEmpty())
        return ServerResponse::json(Json { { "success", true }, { "products", Json::array() } });
    values << maximumMatches;
    // Either match is enough, so giving both finds products that share only the address or only
    // the reference, the newest first.
    const QList<QSqlRecord> rows
        = m_db.select(QStringLiteral("SELECT id, fields, created_at, source_url, reference"
                                     " FROM products WHERE ")
                          + conditions.join(QLatin1String(" OR "))
                          + QStringLiteral(" ORDER BY created_at DESC, id LIMIT ?"),
                      values);
    Json matches = Json::array();
    for (const QSqlRecord &row : rows) {
        const Json fields = Json::parse(str(row.value(1)), nullptr, false);
        // Tells the program why a product was found: both names are listed when the address and
        // the reference both agree.
        Json matched = Json::array();
        if (!url.isEmpty() && row.value(3).toString() == url)
            matched.push_back("sourceUrl");
        if (!ref.isEmpty() && row.value(4).toString() == ref)
            matched.push_back("reference");
        // The name is the stored "name", else "title", else null. A missing reference or address
        // is answered as null, so these members are present in each match.
        Json match { { "id", str(row.value(0)) },
                     { "name",
                       fields.is_object() ? fields.value("name", fields.value("title", Json()))
                                          : Json() },
                     { "reference", row.value(4).isNull() ? Json() : Json(str(row.value(4))) },
                     { "sourceUrl", row.value(3).isNull() ? Json() : Json(str(row.value(3))) },
                     { "createdAt", iso(row.value(2)) },
                     { "matched", std::move(matched) } };
        matches.push_back(std::move(match));
    }
    return ServerResponse::json(Json { { "success", true }, { "products", std::move(matches) } });
}

ServerResponse Api::getProduct(const QString &id)
{
    Json record = productRecord(id);
    if (record.is_null())
        return ServerResponse::error(404, QStringLiteral("Product not found"));
    return ServerResponse::json(Json { { "success", true }, { "product", record } });
}

// --- Tickets ------------------------------------------------------------------------

Json Api::ticketRecord(const QString &id)
{
    // Checks no access itself. The methods here call it for a ticket they have just created, have
    // selected by the caller's user id, or have passed through mayAccessTicket().
    return Tickets(m_db, m_company).record(id);
}

// True only for the user who opened the ticket. An unknown id gives false just like someone else's
// ticket, so both get the same 404 and the answer does not tell whether the ticket exists.
bool Api::mayAccessTicket(const QString &id, const Caller &caller)
{
    const auto row
        = m_db.selectOne(QStringLiteral("SELECT user_id FROM tickets WHERE id = ?"), { id });
    return row && row->value(0).toString() == caller.user.id;
}

ServerResponse Api::listTickets(const ServerRequest &request, const Caller &caller)
{
    // Without a status the tickets of every status are listed; an unknown one is refused instead
    // of giving an empty list.
    const QString status = request.query.queryItemValue(QStringLiteral("status"));
    if (!status.isEmpty() && !Tickets::statuses().contains(status))
        return ServerResponse::error(400, QStringLiteral("Unknown ticket status."));
    const int page = pageNumber(request, "page", 1, 1000000);
    const int limit = pageNumber(request, "limit", 20, ticketPageLimit);
    // Sorted by the last change, so a reply, which sets updated_at, brings its ticket to the top.
    // The id settles ties between pages.
    const QList<QSqlRecord> rows = status.isEmpty()
        ? m_db.select(QStringLiteral("SELECT id FROM tickets WHERE user_id = ? ORDER BY updated_at "
                                     "DESC, id LIMIT ? OFFSET ?"),
                      { caller.user.id, limit, qint64(page - 1) * limit })
        : m_db.select(QStringLiteral("SELECT id FROM tickets WHERE user_id = ? AND status = ?"
                                     " ORDER BY updated_at DESC, id LIMIT ? OFFSET ?"),
                      { caller.user.id, status, limit, qint64(page - 1) * limit });
    Json tickets = Json::array();
    for (const QSqlRecord &row : rows)
        tickets.push_back(ticketRecord(row.value(0).toString()));
    return ServerResponse::json(
        Json { { "success", true }, { "tickets", tickets }, { "page", page }, { "limit", limit } });
}

ServerResponse Api::getTicket(const QString &id, const Caller &caller)
{
    if (!mayAccessTicket(id, caller))
        return ServerResponse::error(404, QStringLiteral("Ticket not found"));
    return ServerResponse::json(Json { { "success", true }, { "ticket", ticketRecord(id) } });
}

ServerResponse Api::createTicket(const Json &body, const Caller &caller)
{
    // The category has no default: a missing one reads as empty, is not in the list and is
    // refused. A missing priority becomes "medium" and a missing source "desktop"; a source that
    // is given is cut to 40 characters.
    const QString category = text(body, "category");
    const QString priority
        = text(body, "priority").isEmpty() ? QStringLiteral("medium") : text(body, "priority");
    const QString subject = text(body, "subject").trimmed();
    const QString message = text(body, "message").trimmed();
    const QString source = text(body, "source").isEmpty() ? QStringLiteral("desktop")
                                                          : text(body, "source").left(40);
    if (!ticketCategories.contains(category))
        return ServerResponse::error(422, QStringLiteral("Please choose a category."));
    if (!ticketPriorities.contains(priority))
        return ServerResponse::error(422, QStringLiteral("Unknown priority."));
    if (subject.isEmpty() || subject.size() > maximumSubject)
        return ServerResponse::error(
            422,
            QStringLiteral("Please enter a subject of at most %1 characters.").arg(maximumSubject));
    if (message.isEmpty() || message.size() > maximumMessage)
        return ServerResponse::error(
            422,
            QStringLiteral("Please describe your request (at most %1 characters).")
                .arg(maximumMessage));
    // Its first eight characters also make the number people see: an id that starts with 3f9a01bc
    // gives T-3F9A01BC.
    const QString id = Crypto::newId();
    // Read once, so that the ticket's creation, its last change and its first message carry the
    // same time.
    const qint64 t = now();
    // Short, readable and unique without a counter shared between processes.
    const QString number = QStringLiteral("T-") + id.left(8).toUpper();
    // Stored together, so no ticket exists without the message that opened it.
    m_db.transaction([&] {
        m_db.execute(
            QStringLiteral(
                "INSERT INTO tickets (id, ticket_number, user_id, category, priority, subject, "
                "status,"
                " source, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, 'open', ?, ?, ?)"),
            { id, number, caller.user.id, category, priority, subject, source, t, t });
        // The role is written with the message, so a later change of the user's role does not
        // alter who the message appears to come from.
        m_db.execute(QStringLiteral("INSERT INTO ticket_messages (id, ticket_id, user_id, "
                                    "sender_role, content, created_at)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     { Crypto::newId(), id, caller.user.id, caller.user.role, message, t });
    });
    return ServerResponse::json(Json { { "success", true }, { "ticket", ticketRecord(id) } }, 201);
}

ServerResponse Api::replyToTicket(const QString &id, const Json &body, const Caller &caller)
{
    // Comes before the check for a closed ticket, so the 409 is seen only by the ticket's owner.
    if (!mayAccessTicket(id, caller))
        return ServerResponse::error(404, QStringLiteral("Ticket not found"));
    const QString message = text(body, "message").trimmed();
    if (message.isEmpty() || message.size() > maximumMessage)
        return ServerResponse::error(
            422,
            QStringLiteral("Please write a reply (at most %1 characters).").arg(maximumMessage));
    const auto status
        = m_db.selectOne(QStringLiteral("SELECT status FROM tickets WHERE id = ?"), { id });
    if (status && status->value(0).toString() == QLatin1String("closed"))
        return ServerResponse::error(409, QStringLiteral("This ticket is closed."));
    const qint64 t = now();
    // The message and the ticket's new state belong together. Only "waiting_customer" changes to
    // "open"; any other status stays as it is, while updated_at moves in each case.
    m_db.transaction([&] {
        m_db.execute(QStringLiteral("INSERT INTO ticket_messages (id, ticket_id, user_id, "
                                    "sender_role, content, created_at)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     { Crypto::newId(), id, caller.user.id, caller.user.role, message, t });
        // A customer's answer puts a ticket that waited for it back in the queue.
        m_db.execute(
            QStringLiteral(
                "UPDATE tickets SET updated_at = ?,"
                " status = CASE WHEN status = 'waiting_customer' THEN 'open' ELSE status END"
                " WHERE id = ?"),
            { t, id });
    });
    return ServerResponse::json(Json { { "success", true }, { "ticket", ticketRecord(id) } }, 201);
}

// --- Feedback, usage, errors -------------------------------------------------------------

ServerResponse Api::submitFeedback(const Json &body, const Caller &caller)
{
    // Needs an object as the body, since value() throws on anything else. A missing rating reads
    // as null and is refused, as is 4.0, which JSON gives as a floating-point number.
    const Json rating = body.value("rating", Json());
    // Read at full width: 4294967299 must not pass as 3.
    if (!rating.is_number_integer() || rating.get<qint64>() < 1 || rating.get<qint64>() > 5)
        return ServerResponse::error(
            422, QStringLiteral("The rating must be a whole number from 1 to 5."));
    // The comment is optional: an empty or blank one is stored as NULL, and only its length can
    // get it refused.
    const QString message = text(body, "message").trimmed();
    if (message.size() > maximumMessage)
        return ServerResponse::error(422, QStringLiteral("The comment is too long."));
    m_db.execute(
        QStringLiteral("INSERT INTO feedback (id, user_id, rating, message, source, created_at)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
        { Crypto::newId(), caller.user.id, rating.get<int>(),
          message.isEmpty() ? QVariant() : QVariant(message),
          text(body, "source").isEmpty() ? QStringLiteral("desktop")
                                         : text(body, "source").left(40),
          now() });
    return ServerResponse::json(Json { { "success", true } }, 201);
}

ServerResponse Api::trackAnalytics(const Json &body, const Caller &caller)
{
    // Checked before the consent, so a call without an event name gets the same 422 whatever the
    // user has agreed to.
    const QString event = text(body, "event");
    if (event.isEmpty() || event.size() > 100)
        return ServerResponse::error(422, QStringLiteral("An event name is required."));
    // Usage is recorded only with the user's consent.
    if (!caller.user.consentAnalytics)
        return ServerResponse::json(Json { { "success", true }, { "recorded", false } });
    // Missing metadata is stored as an empty object, a missing or null environment as NULL. Both
    // are kept as JSON text, whatever their shape.
    const Json metadata = body.value("metadata", Json::object());
    const Json environment = body.value("environment", Json());
    m_db.execute(
        QStringLiteral("INSERT INTO analytics_events (id, user_id, event, metadata, environment, "
                       "source, created_at)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { Crypto::newId(), caller.user.id, event, QString::fromStdString(metadata.dump()),
          environment.is_null() ? QVariant() : QVariant(QString::fromStdString(environment.dump())),
          text(body, "source").isEmpty() ? QStringLiteral("desktop")
                                         : text(body, "source").left(40),
          now() });
    return ServerResponse::json(Json { { "success", true }, { "recorded", true } });
}

ServerResponse Api::reportErrors(const Json &body, const Caller &caller)
{
    const Json errors = body.value("errors", Json());
    if (!errors.is_array())
        return ServerResponse::error(400, QStringLiteral("errors must be a list."));
    if (errors.size() > size_t(maximumReportsPerBatch))
        return ServerResponse::error(413, QStringLiteral("Too many error reports in one request."));
    // The whole list is checked before anything is stored, so one entry of the wrong type refuses
    // the batch instead of leaving part of it behind.
    for (const Json &record : errors) {
        if (!record.is_object())
            return ServerResponse::error(400,
                                         QStringLiteral("Every error report must be an object."));
    }
    m_db.transaction([&] {
        for (const Json &record : errors) {
            // Severity and context are cut to 20 and 200 characters for their own columns; the
            // record column keeps the report in full, so nothing is lost by the cut.
            m_db.execute(
                QStringLiteral(
                    "INSERT INTO error_reports (id, user_id, severity, context, record, created_at)"
                    " VALUES (?, ?, ?, ?, ?, ?)"),
                { Crypto::newId(), caller.user.id, text(record, "severity").left(20),
                  text(record, "context").left(200), QString::fromStdString(record.dump()),
                  now() });
        }
    });
    // The number of reports stored; an empty list is accepted and gives 0.
    return ServerResponse::json(Json { { "success", true }, { "received", errors.size() } });
}
