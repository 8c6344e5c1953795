/*
 * Holds two fixed tables and answers lookups on them: one lists the signs, words and codes found
 * in prices, each with a currency and flags for its uses, the other settles signs that several
 * countries share. currencySignTexts() picks texts by flag, while isSharedCurrencySign() and
 * sharedSignCurrency() read only the second table. The functions do not combine the tables, so a
 * caller that wants a country's reading of "$" has to ask for it. The tables are constant and the
 * functions keep no state, so they can be called in any order.
 */
#include "extraction/CurrencySigns.h"

#include <algorithm>
#include <iterator>

namespace extraction {

namespace {

// Signs, words and codes as shops write them, with the currency each stands
// for. Codes the locale data lists need a row only where a reader treats
// them apart.
// clang-format off
constexpr CurrencySign signs[] = {
    {u"US$", u"USD", QuickSign},
    {u"NT$", u"TWD", QuickSign},
    {u"CA$", u"CAD", QuickSign},
    {u"AU$", u"AUD", QuickSign | FullSign},
    {u"NZ$", u"NZD", QuickSign},
    {u"HK$", u"HKD", QuickSign},
    {u"MX$", u"MXN", QuickSign | FullSign},
    {u"R$", u"BRL", QuickSign},
    {u"C$", u"CAD", QuickSign},
    {u"A$", u"AUD", QuickSign},
    {u"S$", u"SGD", QuickSign},
    {u"zł", u"PLN", QuickSign},
    {u"Kč", u"CZK", QuickSign | FullSign},
    {u"€", u"EUR", QuickSign | FullSign | CleanedSign | PriceMark},
    {u"£", u"GBP", QuickSign | FullSign | CleanedSign | PriceMark},
    {u"₹", u"INR", QuickSign | CleanedSign},
    {u"₽", u"RUB", QuickSign},
    {u"₴", u"UAH", QuickSign},
    {u"₩", u"KRW", QuickSign},
    {u"₺", u"TRY", QuickSign},
    {u"₪", u"ILS", QuickSign},
    {u"$", u"USD", QuickSign | FullSign | CleanedSign | PriceMark},
    {u"¥", u"", QuickSign | FullSign | CleanedSign | PriceMark},
    {u"kr", u"", QuickSign | FullSign},
    {u"euro", u"EUR", FullSign},
    {u"euros", u"EUR", FullSign},
    {u"￡", u"GBP", FullSign},
    {u"pound", u"GBP", FullSign},
    {u"pounds", u"GBP", FullSign},
    {u"stg", u"GBP", FullSign},
    {u"GBp", u"GBP", FullSign},
    {u"US", u"USD", FullSign},
    {u"dollar", u"", FullSign},
    {u"dollars", u"", FullSign},
    {u"￥", u"", FullSign},
    {u"円", u"JPY", FullSign},
    {u"yen", u"JPY", FullSign},
    {u"元", u"CNY", FullSign},
    {u"圆", u"CNY", FullSign},
    {u"圓", u"", FullSign},
    {u"yuan", u"CNY", FullSign},
    {u"人民币", u"CNY", FullSign},
    {u"원", u"KRW", FullSign},
    {u"zl", u"PLN", FullSign},
    {u"Zł", u"PLN", FullSign},
    {u"Kc", u"CZK", FullSign},
    {u"Kr", u"", FullSign},
    {u"руб", u"RUB", FullSign},
    {u"руб.", u"RUB", FullSign},
    {u"р.", u"RUB", FullSign},
    {u"Р", u"RUB", FullSign},
    {u"Rbl", u"RUB", FullSign},
    {u"грн", u"UAH", FullSign},
    {u"грн.", u"UAH", FullSign},
    {u"hrn", u"UAH", FullSign},
    {u"лв", u"BGN", FullSign},
    {u"тг", u"KZT", FullSign},
    {u"lei", u"RON", FullSign},
    {u"Lei", u"RON", FullSign},
    {u"LEI", u"RON", FullSign},
    {u"Lek", u"ALL", FullSign},
    {u"TL", u"TRY", FullSign},
    {u"₤", u"", FullSign},
    {u"₶", u"", FullSign},
    {u"₣", u"", FullSign},
    {u"₨", u"", FullSign},
    {u"₵", u"GHS", FullSign},
    {u"₿", u"BTC", FullSign},
    {u"Ƀ", u"BTC", FullSign},
    {u"BTC", u"BTC", FullSign},
    {u"¢", u"", FullSign},
    {u"ƒ", u"", FullSign},
    {u"Fr.", u"CHF", FullSign},
    {u"SFr", u"CHF", FullSign},
    {u"SFr.", u"CHF", FullSign},
    {u"franc", u"", FullSign},
    {u"francs", u"", FullSign},
    {u"KD", u"KWD", FullSign},
    {u"BD", u"BHD", FullSign},
    {u"LD", u"LYD", FullSign},
    {u"ID", u"IQD", FullSign},
    {u"Dhs", u"AED", FullSign},
    {u"Dh", u"", FullSign},
    {u"AU", u"AUD", FullSign},
    {u"CAN$", u"CAD", FullSign},
    {u"CAD$", u"CAD", FullSign},
    {u"C$", u"", FullSign},
    {u"NT", u"TWD", FullSign},
    {u"CUC$", u"CUC", FullSign},
    {u"Z$", u"ZWL", FullSign},
    {u"J$", u"JMD", FullSign},
    {u"TT$", u"TTD", FullSign},
    {u"BZ$", u"BZD", FullSign},
    {u"GY$", u"GYD", FullSign},
    {u"G$", u"GYD", FullSign},
    {u"$b", u"BOB", FullSign},
    {u"$U", u"UYU", FullSign},
    {u"S/.", u"PEN", FullSign},
    {u"Rs", u"", FullSign},
    {u"Re", u"INR", FullSign},
    {u"KSh", u"KES", FullSign},
    {u"KShs", u"KES", FullSign},
    {u"Ks", u"MMK", FullSign},
    {u"MT", u"MZN", FullSign},
    {u"Nu", u"BTN", FullSign},
    {u"FRw", u"RWF", FullSign},
    {u"GFr", u"GNF", FullSign},
    {u"Fbu", u"BIF", FullSign},
    {u"CFA", u"", FullSign},
    {u"Esc", u"CVE", FullSign},
    {u"Sl", u"SLL", FullSign},
    {u"Vt", u"VUV", FullSign},
    {u"so'm", u"UZS", FullSign},
    {u"som", u"", FullSign},
    {u"lari", u"GEL", FullSign},
    {u"ლარი", u"GEL", FullSign},
    {u"ლ", u"GEL", FullSign},
    {u"nis", u"ILS", FullSign},
    {u"ש״ח", u"ILS", FullSign},
    {u"ש'ח", u"ILS", FullSign},
    {u"ש\"ח", u"ILS", FullSign},
    {u"din", u"", FullSign},
    {u"Din", u"", FullSign},
    {u"дин", u"RSD", FullSign},
    {u"Дин", u"RSD", FullSign},
    {u"Dinara", u"RSD", FullSign},
    {u"ден", u"MKD", FullSign},
    {u"ДЕН", u"MKD", FullSign},
    {u"км", u"BAM", FullSign},
    {u"с", u"KGS", FullSign},
    {u"Bs", u"", FullSign},
    {u"DEM", u"DEM", FullSign},
    {u"PTE", u"PTE", FullSign},
    {u"CND", u"CAD", FullSign},
    {u"Rf", u"MVR", FullSign},
    {u"R₣", u"RWF", FullSign},
    {u"Sʻ", u"UZS", FullSign},
    {u"S'", u"UZS", FullSign},
    {u"SPL", u"SPL", FullSign},
    {u"Q", u"GTQ", FullSign},
    {u"q", u"GTQ", FullSign},
    {u"kwz", u"AOA", FullSign},
    {u"VNĐ", u"VND", FullSign},
    {u"đ", u"VND", FullSign},
    {u"Br", u"", FullSign},
    {u"บาท", u"THB", FullSign},
    {u"รู", u"", FullSign},
    {u"ரூ", u"LKR", FullSign},
    {u"රු", u"LKR", FullSign},
    {u"र", u"", FullSign},
    {u"تومان", u"IRR", FullSign},
    {u"ريال", u"", FullSign},
    {u"ریال", u"IRR", FullSign},
    {u"﷼", u"", FullSign},
    {u"درهم", u"", FullSign},
    {u"دينار", u"", FullSign},
    {u"جنيه", u"", FullSign},
    {u"نافكا", u"ERN", FullSign},
    {u"ናቕፋ", u"ERN", FullSign},
    {u"دج", u"DZD", FullSign},
    {u"د.", u"", FullSign},
    {u".د.ب", u"BHD", FullSign},
    {u"ش.ص", u"", FullSign},
    {u"ش.ج", u"", FullSign},
    {u"Ar", u"MGA", FullSign},
    {u"Db", u"STN", FullSign},
    {u"UM", u"MRU", FullSign},
    {u"FG", u"GNF", FullSign},
    {u"K", u"", FullSign},
    {u"RF", u"RWF", FullSign},
    {u"E£", u"EGP", FullSign},
    {u"P", u"", FullSign},
    {u"D", u"", FullSign},
    {u"L", u"", FullSign},
    {u"G", u"", FullSign},
    {u"E", u"", FullSign},
    {u"R", u"", FullSign},
    {u"S", u"", FullSign},
    {u"ZK", u"ZMW", FullSign},
    {u"US $", u"USD", FullSign},
    {u"AU $", u"AUD", FullSign},
    {u"CA $", u"CAD", FullSign},
    {u"NZ $", u"NZD", FullSign},
    {u"HK $", u"HKD", FullSign},
    {u"ع.د", u"IQD", FullSign},
    {u"ل.د", u"LYD", FullSign},
    {u"د.ا", u"JOD", FullSign},
    {u"دينار أردني", u"JOD", FullSign},
    {u"دينار كويتي", u"KWD", FullSign},
    {u"EUR", u"EUR", QuickCode | LowerCaseCode | CleanedCode | PageCode},
    {u"USD", u"USD", QuickCode | LowerCaseCode | CleanedCode | PageCode},
    {u"GBP", u"GBP", QuickCode | LowerCaseCode | CleanedCode | PageCode},
    {u"CHF", u"CHF", QuickCode | LowerCaseCode | CleanedCode | PageCode},
    {u"PLN", u"PLN", QuickCode | LowerCaseCode},
    {u"CZK", u"CZK", QuickCode | LowerCaseCode},
    {u"SEK", u"SEK", QuickCode | LowerCaseCode},
    {u"NOK", u"NOK", QuickCode | LowerCaseCode},
    {u"DKK", u"DKK", QuickCode | LowerCaseCode},
    {u"HUF", u"HUF", QuickCode | LowerCaseCode},
    {u"RON", u"RON", QuickCode | LowerCaseCode},
    {u"BGN", u"BGN", QuickCode},
    {u"JPY", u"JPY", QuickCode | LowerCaseCode | CleanedCode},
    {u"CNY", u"CNY", QuickCode | LowerCaseCode},
    {u"INR", u"INR", QuickCode | LowerCaseCode},
    {u"CAD", u"CAD", QuickCode | LowerCaseCode},
    {u"AUD", u"AUD", QuickCode | LowerCaseCode},
    {u"NZD", u"NZD", QuickCode | LowerCaseCode},
    {u"BRL", u"BRL", QuickCode},
    {u"MXN", u"MXN", QuickCode},
    {u"CLP", u"CLP", QuickCode},
    {u"TWD", u"TWD", QuickCode},
    {u"HKD", u"HKD", QuickCode},
    {u"SGD", u"SGD", QuickCode},
    {u"RUB", u"RUB", QuickCode | LowerCaseCode},
    {u"UAH", u"UAH", QuickCode | LowerCaseCode},
    {u"TRY", u"TRY", QuickCode},
    {u"ILS", u"ILS", QuickCode},
    {u"ZAR", u"ZAR", QuickCode},
    {u"KRW", u"KRW", QuickCode},
    {u"BYN", u"BYN", QuickCode},
    {u"MKD", u"MKD", LowerCaseCode},
};
// clang-format on

struct SharedSign
{
    // Compared exactly, case included: "kr" is listed here, "Kr" is not.
    QStringView sign;
    QStringView country; // top-level domain of the page
    // The ISO 4217 code the sign stands for on pages of that country.
    QStringView code;
};

// Each pair of sign and country occurs once, so the order of rows does not affect the result; a
// second row for the same pair would never be reached. In the first table "¥" and "kr" have an
// empty currency because the sign alone does not decide it, whereas "$" has USD there and gets
// another meaning only through a row here.
constexpr SharedSign sharedSigns[] = {
    { u"$", u"ca", u"CAD" },  { u"$", u"au", u"AUD" },  { u"$", u"nz", u"NZD" },
    { u"$", u"mx", u"MXN" },  { u"$", u"cl", u"CLP" },  { u"$", u"tw", u"TWD" },
    { u"$", u"ar", u"ARS" },  { u"$", u"co", u"COP" },  { u"$", u"sg", u"SGD" },
    { u"$", u"hk", u"HKD" },  { u"$", u"uy", u"UYU" },  { u"$", u"br", u"BRL" },
    { u"¥", u"jp", u"JPY" },  { u"¥", u"cn", u"CNY" },  { u"kr", u"se", u"SEK" },
    { u"kr", u"no", u"NOK" }, { u"kr", u"dk", u"DKK" }, { u"kr", u"is", u"ISK" },
};

} // namespace

// Gives the whole first table, whatever the flags. Readers must be ready for an empty currency,
// which marks a text that names no single one, such as "kr" or "francs". They must also look at
// the flags, since one text can have two rows with different meanings: "C$" is CAD in its
// QuickSign row and undecided in its FullSign row.
std::span<const CurrencySign> currencySigns()
{
    // The span points at a constexpr array with static lifetime, so it stays valid as long as the
    // program runs and needs no copy.
    return signs;
}

// Collects the texts of the rows that carry the given use. PriceMark, for instance, gives "€",
// "£", "$" and "¥", in that order.
std::vector<QStringView> currencySignTexts(CurrencySignUse use)
{
    // Only views are stored. They point at string literals, so they remain valid after the vector
    // is gone.
    std::vector<QStringView> texts;
    for (const CurrencySign &sign : signs) {
        // The flags are bits and one row can have several, so this tests for a common bit, not for
        // equality: "€" is found under QuickSign as well as under PriceMark. Comparing with ==
        // would lose the rows that serve more than one use.
        if (sign.uses & use)
            texts.push_back(sign.text);
    }
    // The texts keep the table's order and are not sorted by length: "руб" comes before "руб.".
    // Code that tries them one after another and wants the longest match has to order them itself.
    // A use without rows gives an empty vector.
    return texts;
}

// Tells whether the page's country can change what a sign means. With the present rows that holds
// for "$", "¥" and "kr"; prefixed forms such as "US$" and the full-width "￥" are not shared.
bool isSharedCurrencySign(QStringView sign)
{
    // Reads the sign from the country table itself, so a newly added row counts here without a
    // second list to keep in step.
    return std::any_of(std::begin(sharedSigns), std::end(sharedSigns),
                       [&](const SharedSign &shared) { return shared.sign == sign; });
}

// Gives the currency of a shared sign for one country, so "$" with "ca" is CAD and "kr" with "se"
// is SEK. The country must be the bare last label of the host name: ".ca" or "com.au" would match
// no row.
std::optional<QStringView> sharedSignCurrency(QStringView sign, QStringView country)
{
    for (const SharedSign &shared : sharedSigns) {
        // Case is ignored for the country only, so "CA" works like "ca". The sign has to match
        // exactly.
        if (shared.sign == sign && country.compare(shared.country, Qt::CaseInsensitive) == 0)
            return shared.code;
    }
    // Absent covers both an unlisted sign and a listed one in a country without a row, such as "$"
    // with "us". No default is chosen here, not even the USD of the first table; that decision is
    // left to the caller.
    return std::nullopt;
}

} // namespace extraction
