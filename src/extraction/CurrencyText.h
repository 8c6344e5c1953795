#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The currency a price text shows by its sign or code.
namespace extraction {

// The currency written in a price text: its ISO 4217 code ("£ 7.50" gives
// GBP, "1 299,00 zł" PLN, "CHF 19.50" CHF), or the sign itself when several
// currencies share it ("$", "¥", "kr"); absent when the text shows none.
std::optional<QString> currencyInPriceText(QStringView text);

// A currency as a reader found it (a code, a sign, or a text that shows
// one) as its ISO code. A shared sign is read by the country of the page's
// host (a dollar on a .ca page is CAD; on a page of no such country USD);
// absent when the text shows no currency.
std::optional<QString> currencyCode(const QString &currency, QStringView host);

} // namespace extraction
