/*
 * Keeps the latest duplicate-lookup outcome for each product id and turns it into the text a
 * product card shows. A lookup takes a ticket from startLookup and hands it back to record with
 * its outcome, which is stored only while that ticket is still the product's newest.
 * duplicateQueryOf reads the values to look up from the product, and duplicateDetails reads them
 * again to word the matches. duplicateNoticeOf joins the stored state with a comparison inside the
 * list itself, which needs no lookup.
 */
#include "viewmodels/product/DuplicateChecks.h"

#include "crm/JsonText.h"

using Json = nlohmann::ordered_json;

namespace {

// Each shop system's name for the field, first the one in use.
QString firstValue(const Json &values, std::initializer_list<const char *> keys)
{
    // The order of the keys is the order of preference, and a null or blank value counts as
    // missing. With default_code "  " and sku "OAK-1", the result is "OAK-1".
    for (const char *key : keys) {
        const auto it = values.find(key);
        if (it == values.end() || it->is_null())
            continue;
        const QString text = jsonTextForm(*it).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString referenceOf(const Product &product)
{
    return firstValue(product.fieldValues, { "default_code", "sku" });
}

QString existingLabel(const DuplicateMatch &match)
{
    return match.existingName.isEmpty() ? match.existingId : match.existingName;
}

QString matchLine(const Product &product, const DuplicateMatch &match, const QString &query)
{
    // Both values go into a single arg call, which replaces the markers in one pass, so a
    // reference that itself contains "%2" stays as it is.
    switch (match.matched) {
    case DuplicateMatch::Field::Reference:
        //% "Same reference (%1) as “%2”"
        return qtTrId("catalogue_duplicate_same_reference").arg(query, existingLabel(match));
    case DuplicateMatch::Field::Barcode:
        //% "Same barcode (%1) as “%2”"
        return qtTrId("catalogue_duplicate_same_barcode").arg(query, existingLabel(match));
    case DuplicateMatch::Field::SourceUrl:
        //% "Read from the same page as “%1”"
        return qtTrId("catalogue_duplicate_same_source").arg(existingLabel(match));
    case DuplicateMatch::Field::Name:
        //% "Same name as “%1”"
        return qtTrId("catalogue_duplicate_same_name").arg(existingLabel(match));
    case DuplicateMatch::Field::Handle:
        break;
    }
    (void)product;
    //% "Same shop address name (%1) as “%2”"
    return qtTrId("catalogue_duplicate_same_handle").arg(query, existingLabel(match));
}

QString queriedValue(const DuplicateQuery &query, DuplicateMatch::Field field)
{
    switch (field) {
    case DuplicateMatch::Field::Reference:
        return query.reference;
    case DuplicateMatch::Field::Barcode:
        return query.barcode;
    case DuplicateMatch::Field::SourceUrl:
        return query.sourceUrl;
    case DuplicateMatch::Field::Name:
        return query.name;
    case DuplicateMatch::Field::Handle:
        break;
    }
    return query.handle;
}

} // namespace

const DuplicateChecks::Check &DuplicateChecks::checkOf(quint64 productId) const
{
    // Static because the function returns a reference, which must outlive the call for an unknown
    // id too. A reference to a stored check lasts only until m_checks is next changed.
    static const Check unchecked;
    const auto it = m_checks.constFind(productId);
    return it == m_checks.cend() ? unchecked : *it;
}

void DuplicateChecks::setChecking(quint64 productId)
{
    m_checks[productId] = Check { State::Checking, {} };
}

quint64 DuplicateChecks::startLookup(quint64 productId)
{
    // One counter serves all products, and it is raised before use, so the first ticket is 1 and 0
    // stays free to mean none. If product 7 takes ticket 1, product 9 ticket 2 and product 7 then
    // ticket 3, an answer with ticket 1 is refused while ticket 2 still counts.
    m_newestTicket[productId] = ++m_lastTicket;
    return m_lastTicket;
}

void DuplicateChecks::invalidate(quint64 productId)
{
    // The new ticket is dropped on purpose: no lookup holds it, so answers under way no longer
    // match. The state stays Checking until a later lookup records or the state is set again.
    startLookup(productId);
    setChecking(productId);
}

bool DuplicateChecks::record(quint64 productId, const DuplicateLookup &lookup, quint64 ticket)
{
    // A forgotten product has no entry, so value gives 0, which no lookup holds, and its late
    // answer cannot bring the product back into m_checks.
    if (m_newestTicket.value(productId) != ticket)
        return false;
    if (!lookup.succeeded()) {
        m_checks[productId]
            = Check { lookup.failure().kind == DuplicateLookup::FailureKind::Unsupported
                          ? State::Unchecked
                          : State::CouldNotCheck,
                      {} };
        return true;
    }
    m_checks[productId]
        = Check { lookup.matches().isEmpty() ? State::Clear : State::Found, lookup.matches() };
    return true;
}

void DuplicateChecks::forget(quint64 productId)
{
    m_checks.remove(productId);
    m_createAnyway.remove(productId);
    m_newestTicket.remove(productId);
}

void DuplicateChecks::setCreateAnyway(quint64 productId, bool createAnyway)
{
    if (createAnyway)
        m_createAnyway.insert(productId);
    else
        m_createAnyway.remove(productId);
}

DuplicateQuery duplicateQueryOf(const Product &product)
{
    DuplicateQuery query;
    query.reference = referenceOf(product);
    query.barcode = firstValue(product.fieldValues, { "barcode" });
    query.sourceUrl = product.sourceUrl.trimmed();
    query.name = firstValue(product.fieldValues, { "name", "title" });
    return query;
}

int listTwinOf(const QList<Product> &products, int index)
{
    if (index < 0 || index >= products.size())
        return -1;
    const QString url = products[index].sourceUrl.trimmed();
    const QString reference = referenceOf(products[index]);
    // Without this and the checks for empty values below, two products that both lack an address
    // or a reference would count as twins.
    if (url.isEmpty() && reference.isEmpty())
        return -1;
    for (int other = 0; other < products.size(); ++other) {
        if (other == index)
            continue;
        if ((!url.isEmpty() && products[other].sourceUrl.trimmed() == url)
            || (!reference.isEmpty() && referenceOf(products[other]) == reference))
            return other;
    }
    return -1;
}

QString duplicateDetails(const Product &product, const QList<DuplicateMatch> &matches)
{
    const DuplicateQuery query = duplicateQueryOf(product);
    QStringList lines;
    for (const DuplicateMatch &match : matches) {
        // The values come from the product as it is now, while the matches come from the recorded
        // lookup. An edit must therefore invalidate the check, or a line would pair a new value
        // with an old match.
        const QString line = matchLine(product, match, queriedValue(query, match.matched));
        if (!lines.contains(line))
            lines.append(line);
    }
    return lines.join(u'\n');
}

DuplicateNotice duplicateNoticeOf(const DuplicateChecks &checks, const QList<Product> &products,
                                  const QList<quint64> &ids, int index)
{
    DuplicateNotice notice;
    // products and ids are parallel lists, so the index must fit both; otherwise the notice stays
    // at Kind::None.
    if (index < 0 || index >= products.size() || index >= ids.size())
        return notice;
    const quint64 id = ids[index];
    const DuplicateChecks::Check &check = checks.checkOf(id);
    notice.createAnyway = checks.createsAnyway(id);
    if (check.state == DuplicateChecks::State::Found) {
        notice.kind = DuplicateNotice::Kind::InCatalogue;
        //% "Already in your catalogue"
        notice.title = qtTrId("catalogue_duplicate_found_title");
        notice.details = duplicateDetails(products[index], check.matches);
        for (const DuplicateMatch &match : check.matches) {
            if (match.link && !notice.link)
                notice.link = match.link;
        }
        return notice;
    }
    // A twin is reported in every state but Found, even during a check or after a failed one, so
    // it hides the notice that the lookup failed.
    if (const int twin = listTwinOf(products, index); twin >= 0) {
        notice.kind = DuplicateNotice::Kind::InList;
        //% "Twice in this list"
        notice.title = qtTrId("catalogue_duplicate_in_list_title");
        //% "Product %1 has the same source address or reference."
        notice.details = qtTrId("catalogue_duplicate_in_list").arg(twin + 1);
        return notice;
    }
    if (check.state == DuplicateChecks::State::CouldNotCheck) {
        notice.kind = DuplicateNotice::Kind::NotChecked;
        //% "Could not check for duplicates"
        notice.title = qtTrId("catalogue_duplicate_not_checked");
    }
    return notice;
}
