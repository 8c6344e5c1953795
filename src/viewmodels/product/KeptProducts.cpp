/*
 * Holds at most one user's list: keep replaces the earlier one, and takeFor empties the store even
 * when the address is blank or someone else's.
 */
#include "viewmodels/product/KeptProducts.h"

void KeptProducts::keep(const QString &ownerEmail, QList<Product> products, int currentIndex)
{
    m_owner = ownerEmail;
    m_kept = List { std::move(products), currentIndex };
}

std::optional<KeptProducts::List> KeptProducts::takeFor(const QString &email)
{
    std::optional<List> kept;
    if (m_kept && !email.isEmpty() && m_owner.compare(email, Qt::CaseInsensitive) == 0)
        kept = std::move(m_kept);
    clear();
    return kept;
}

void KeptProducts::clear()
{
    m_kept.reset();
    m_owner.clear();
}
