/*
 * Holds one shop's selector lists both as text and as pieces ready for the page reader. The
 * constructor derives the pieces from the text, and no method changes either afterwards, so the
 * two stay in step. The accessors return references, which live only as long as the record.
 */
#pragma once

#include "extraction/ElementChecks.h"

#include <QString>
#include <optional>
#include <vector>

// One shop's selectors. Each list holds CSS selectors separated by ", ",
// tried left to right; the pieces are compiled once, when the record is made.
class SiteSelectors
{
public:
    struct Lists
    {
        QString nameSelectors;
        QString priceSelectors;
        QString imageSelectors;
        // Absent, unlike an empty text, tells the reader not to look for the field at all.
        std::optional<QString> skuSelectors;
        std::optional<QString> brandSelectors;
        std::optional<QString> descriptionSelectors;
        bool requiresJavaScript = false;
    };

    explicit SiteSelectors(Lists lists);

    const QString &nameSelectors() const { return m_lists.nameSelectors; }
    const QString &priceSelectors() const { return m_lists.priceSelectors; }
    const QString &imageSelectors() const { return m_lists.imageSelectors; }
    const std::optional<QString> &skuSelectors() const { return m_lists.skuSelectors; }
    const std::optional<QString> &brandSelectors() const { return m_lists.brandSelectors; }
    const std::optional<QString> &descriptionSelectors() const
    {
        return m_lists.descriptionSelectors;
    }
    bool requiresJavaScript() const { return m_lists.requiresJavaScript; }

    using Pieces = std::vector<extraction::FixedSelector>;
    const Pieces &namePieces() const { return m_name; }
    const Pieces &pricePieces() const { return m_price; }
    const Pieces &imagePieces() const { return m_image; }
    const Pieces &skuPieces() const { return m_sku; }
    const Pieces &brandPieces() const { return m_brand; }
    const Pieces &descriptionPieces() const { return m_description; }

private:
    // Must stay the first member: members are initialised in declaration order, and the pieces
    // below are built from it.
    Lists m_lists;
    Pieces m_name;
    Pieces m_price;
    Pieces m_image;
    Pieces m_sku;
    Pieces m_brand;
    Pieces m_description;
};
