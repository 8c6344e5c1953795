#pragma once

#include "crm/Product.h"

#include <QList>
#include <QString>
#include <optional>

// The products a user was preparing when the session expired. The main
// window that held them goes away with the session; the next one takes them
// back when the same user signs in again in this run. A different user, or
// a logout, drops them.
class KeptProducts
{
public:
    struct List
    {
        QList<Product> products;
        int currentIndex = 0;
    };

    void keep(const QString &ownerEmail, QList<Product> products, int currentIndex);
    // The products kept for `email` (compared without case); whatever was
    // kept is forgotten either way.
    std::optional<List> takeFor(const QString &email);
    void clear();
    bool isEmpty() const { return !m_kept.has_value(); }

private:
    QString m_owner;
    std::optional<List> m_kept;
};
