#pragma once

#include <QStringView>
#include <optional>
#include <span>
#include <vector>

// The currency signs and codes shops write, in the one table every price
// reader takes them from.
namespace extraction {

// Which readers take a row of the table.
enum CurrencySignUse : unsigned {
    // The quick reader of short price texts finds the sign anywhere in the
    // text, inside words too, so it lists only signs that stand out.
    QuickSign = 1u << 0,
    // A code the quick reader finds standing alone, in any case.
    QuickCode = 1u << 1,
    // A sign or word the full price reader knows beside the locale data's
    // signs (which lack these, or list them only with a trailing dot or a
    // direction mark).
    FullSign = 1u << 2,
    // A code the full reader also finds in lower case; other codes in lower
    // case are too often words ("all", "top", "cup").
    LowerCaseCode = 1u << 3,
    // Removed from a price text that is cleaned for its number.
    CleanedSign = 1u << 4,
    CleanedCode = 1u << 5,
    // A sign that alone makes a text look like a price, and that marks a
    // number beside it as one anywhere on a page.
    PriceMark = 1u << 6,
    // A code that marks a decimal number before it as a price anywhere on a
    // page.
    PageCode = 1u << 7,
};

struct CurrencySign
{
    QStringView text;
    // ISO 4217; empty where several currencies write the sign so.
    QStringView code;
    unsigned uses = 0;
};

// Every row; each reader tries the longer of its signs first. A sign the two
// readers read differently ("C$": Canadian dollars to the quick reader, also
// the córdoba to the full one) has a row for each.
std::span<const CurrencySign> currencySigns();

// The texts of the rows of one use, in table order.
std::vector<QStringView> currencySignTexts(CurrencySignUse use);

// Signs several currencies share ("$", "¥", "kr"), which the quick reader
// keeps as signs until the page's country tells them apart.
bool isSharedCurrencySign(QStringView sign);

// The currency a shared sign stands for on pages of a country, named by its
// top-level domain ("ca" for a dollar gives CAD); absent for other countries.
std::optional<QStringView> sharedSignCurrency(QStringView sign, QStringView country);

} // namespace extraction
