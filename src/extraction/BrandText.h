#pragma once

#include <QString>
#include <optional>

// Brand texts as shops show them: "Visit the Acme Store", "Marque : Acme",
// "See more from brand Acme" all name Acme; "Shop all brands" names none.
namespace extraction {

// The brand a text names, without the shop's label around it; absent when
// the text is navigation rather than a brand.
std::optional<QString> brandFromText(const QString &text);

} // namespace extraction
