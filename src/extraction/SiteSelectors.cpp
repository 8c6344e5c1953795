/*
 * Turns each selector list into its compiled pieces when the record is made; an absent list and an
 * empty one both give no pieces.
 */
#include "extraction/SiteSelectors.h"

namespace {

SiteSelectors::Pieces compilePieces(const QString &list)
{
    SiteSelectors::Pieces pieces;
    if (list.isEmpty())
        return pieces;
    // The cut ignores CSS syntax: ":is(h1, h2)" would be torn into two broken pieces.
    for (const QString &piece : list.split(QStringLiteral(", ")))
        pieces.emplace_back(piece.trimmed());
    return pieces;
}

} // namespace

SiteSelectors::SiteSelectors(Lists lists)
    : m_lists(std::move(lists))
    , m_name(compilePieces(m_lists.nameSelectors))
    , m_price(compilePieces(m_lists.priceSelectors))
    , m_image(compilePieces(m_lists.imageSelectors))
    , m_sku(compilePieces(m_lists.skuSelectors.value_or(QString())))
    , m_brand(compilePieces(m_lists.brandSelectors.value_or(QString())))
    , m_description(compilePieces(m_lists.descriptionSelectors.value_or(QString())))
{ }
