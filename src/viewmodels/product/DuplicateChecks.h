#pragma once

#include "crm/Product.h"
#include "crm/ProductRepository.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>

// What is known of each listed product already being in the catalogue it
// will be created in: looked up when its page was read and again just
// before it is created. Kept by product id; the product list owns it.
class DuplicateChecks
{
public:
    enum class State {
        Unchecked, // never looked up, or the system offers no lookup
        Checking,
        Clear,
        Found,
        CouldNotCheck, // the lookup failed: saving goes on
    };

    struct Check
    {
        State state = State::Unchecked;
        QList<DuplicateMatch> matches;
    };

    const Check &checkOf(quint64 productId) const;
    void setChecking(quint64 productId);
    // A ticket for a lookup about to start: only the product's newest
    // ticket records, so an answer about values since edited, arriving
    // after a newer lookup's or not, never overwrites what is known now.
    quint64 startLookup(quint64 productId);
    // Makes every lookup under way for the product outdated (its values
    // changed); its state shows a check under way.
    void invalidate(quint64 productId);
    // Takes a lookup's outcome: matches or none, a failure (not the lack of
    // a lookup, which leaves the product unchecked). False, and nothing
    // recorded, for an outdated ticket.
    bool record(quint64 productId, const DuplicateLookup &lookup, quint64 ticket);
    void forget(quint64 productId);

    // The user chose "Create anyway" for it: Clip All creates it too.
    bool createsAnyway(quint64 productId) const { return m_createAnyway.contains(productId); }
    void setCreateAnyway(quint64 productId, bool createAnyway);

private:
    QHash<quint64, Check> m_checks;
    QSet<quint64> m_createAnyway;
    QHash<quint64, quint64> m_newestTicket; // by product
    quint64 m_lastTicket = 0;
};

// What a product is looked up by: its reference, barcode, source address
// and name, under the field names the shop systems use.
DuplicateQuery duplicateQueryOf(const Product &product);

// The index of another product of `products` with the same source address
// or the same reference as the one at `index`; -1 when none.
int listTwinOf(const QList<Product> &products, int index);

// What the product card shows about duplicates.
struct DuplicateNotice
{
    enum class Kind { None, InCatalogue, InList, NotChecked };
    Kind kind = Kind::None;
    QString title; // "Already in your catalogue"
    QString details; // what matched, one line each
    std::optional<QUrl> link; // the existing product, where the system has a page for it
    bool createAnyway = false;
};

DuplicateNotice duplicateNoticeOf(const DuplicateChecks &checks, const QList<Product> &products,
                                  const QList<quint64> &ids, int index);

// "Same reference (OAK-1) as “Oak chair”", one line per match.
QString duplicateDetails(const Product &product, const QList<DuplicateMatch> &matches);
