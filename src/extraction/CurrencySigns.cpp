/*
 * Holds the table of price signs, words and codes, and answers lookups on it. Each row of signs
 * carries a set of use flags, so that different lists can be drawn from one table:
 * currencySignTexts filters by flag, currencySigns hands out the whole. A second table,
 * sharedSigns, settles signs used in several countries: isSharedCurrencySign tells whether a sign
 * is in it, and sharedSignCurrency picks the code by the country of the page. Both tables are
 * constant, so the functions need no call order and the views they return stay valid for the whole
 * run.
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
    {u"US$", u"USD", quickSign},
    {u"NT$", u"TWD", quickSign},
    {u"CA$", u"CAD", quickSign},
    {u"AU$", u"AUD", quickSign | fullSign},
    {u"NZ$", u"NZD", quickSign},
    {u"HK$", u"HKD", quickSign},
    {u"MX$", u"MXN", quickSign | fullSign},
    {u"R$", u"BRL", quickSign},
    {u"C$", u"CAD", quickSign},
    {u"A$", u"AUD", quickSign},
    {u"S$", u"SGD", quickSign},
    {u"zł", u"PLN", quickSign},
    {u"Kč", u"CZK", quickSign | fullSign},
    {u"€", u"EUR", quickSign | fullSign | cleanedSign | priceMark},
    {u"£", u"GBP", quickSign | fullSign | cleanedSign | priceMark},
    {u"₹", u"INR", quickSign | cleanedSign},
    {u"₽", u"RUB", quickSign},
    {u"₴", u"UAH", quickSign},
    {u"₩", u"KRW", quickSign},
    {u"₺", u"TRY", quickSign},
    {u"₪", u"ILS", quickSign},
    {u"$", u"USD", quickSign | fullSign | cleanedSign | priceMark},
    {u"¥", u"", quickSign | fullSign | cleanedSign | priceMark},
    {u"kr", u"", quickSign | fullSign},
    {u"euro", u"EUR", fullSign},
    {u"euros", u"EUR", fullSign},
    {u"￡", u"GBP", fullSign},
    {u"pound", u"GBP", fullSign},
    {u"pounds", u"GBP", fullSign},
    {u"stg", u"GBP", fullSign},
    {u"GBp", u"GBP", fullSign},
    {u"US", u"USD", fullSign},
    {u"dollar", u"", fullSign},
    {u"dollars", u"", fullSign},
    {u"￥", u"", fullSign},
    {u"円", u"JPY", fullSign},
    {u"yen", u"JPY", fullSign},
    {u"元", u"CNY", fullSign},
    {u"圆", u"CNY", fullSign},
    {u"圓", u"", fullSign},
    {u"yuan", u"CNY", fullSign},
    {u"人民币", u"CNY", fullSign},
    {u"원", u"KRW", fullSign},
    {u"zl", u"PLN", fullSign},
    {u"Zł", u"PLN", fullSign},
    {u"Kc", u"CZK", fullSign},
    {u"Kr", u"", fullSign},
    {u"руб", u"RUB", fullSign},
    {u"руб.", u"RUB", fullSign},
    {u"р.", u"RUB", fullSign},
    {u"Р", u"RUB", fullSign},
    {u"Rbl", u"RUB", fullSign},
    {u"грн", u"UAH", fullSign},
    {u"грн.", u"UAH", fullSign},
    {u"hrn", u"UAH", fullSign},
    {u"лв", u"BGN", fullSign},
    {u"тг", u"KZT", fullSign},
    {u"lei", u"RON", fullSign},
    {u"Lei", u"RON", fullSign},
    {u"LEI", u"RON", fullSign},
    {u"Lek", u"ALL", fullSign},
    {u"TL", u"TRY", fullSign},
    {u"₤", u"", fullSign},
    {u"₶", u"", fullSign},
    {u"₣", u"", fullSign},
    {u"₨", u"", fullSign},
    {u"₵", u"GHS", fullSign},
    {u"₿", u"BTC", fullSign},
    {u"Ƀ", u"BTC", fullSign},
    {u"BTC", u"BTC", fullSign},
    {u"¢", u"", fullSign},
    {u"ƒ", u"", fullSign},
    {u"Fr.", u"CHF", fullSign},
    {u"SFr", u"CHF", fullSign},
    {u"SFr.", u"CHF", fullSign},
    {u"franc", u"", fullSign},
    {u"francs", u"", fullSign},
    {u"KD", u"KWD", fullSign},
    {u"BD", u"BHD", fullSign},
    {u"LD", u"LYD", fullSign},
    {u"ID", u"IQD", fullSign},
    {u"Dhs", u"AED", fullSign},
    {u"Dh", u"", fullSign},
    {u"AU", u"AUD", fullSign},
    {u"CAN$", u"CAD", fullSign},
    {u"CAD$", u"CAD", fullSign},
    {u"C$", u"", fullSign},
    {u"NT", u"TWD", fullSign},
    {u"CUC$", u"CUC", fullSign},
    {u"Z$", u"ZWL", fullSign},
    {u"J$", u"JMD", fullSign},
    {u"TT$", u"TTD", fullSign},
    {u"BZ$", u"BZD", fullSign},
    {u"GY$", u"GYD", fullSign},
    {u"G$", u"GYD", fullSign},
    {u"$b", u"BOB", fullSign},
    {u"$U", u"UYU", fullSign},
    {u"S/.", u"PEN", fullSign},
    {u"Rs", u"", fullSign},
    {u"Re", u"INR", fullSign},
    {u"KSh", u"KES", fullSign},
    {u"KShs", u"KES", fullSign},
    {u"Ks", u"MMK", fullSign},
    {u"MT", u"MZN", fullSign},
    {u"Nu", u"BTN", fullSign},
    {u"FRw", u"RWF", fullSign},
    {u"GFr", u"GNF", fullSign},
    {u"Fbu", u"BIF", fullSign},
    {u"CFA", u"", fullSign},
    {u"Esc", u"CVE", fullSign},
    {u"Sl", u"SLL", fullSign},
    {u"Vt", u"VUV", fullSign},
    {u"so'm", u"UZS", fullSign},
    {u"som", u"", fullSign},
    {u"lari", u"GEL", fullSign},
    {u"ლარი", u"GEL", fullSign},
    {u"ლ", u"GEL", fullSign},
    {u"nis", u"ILS", fullSign},
    {u"ש״ח", u"ILS", fullSign},
    {u"ש'ח", u"ILS", fullSign},
    {u"ש\"ח", u"ILS", fullSign},
    {u"din", u"", fullSign},
    {u"Din", u"", fullSign},
    {u"дин", u"RSD", fullSign},
    {u"Дин", u"RSD", fullSign},
    {u"Dinara", u"RSD", fullSign},
    {u"ден", u"MKD", fullSign},
    {u"ДЕН", u"MKD", fullSign},
    {u"км", u"BAM", fullSign},
    {u"с", u"KGS", fullSign},
    {u"Bs", u"", fullSign},
    {u"DEM", u"DEM", fullSign},
    {u"PTE", u"PTE", fullSign},
    {u"CND", u"CAD", fullSign},
    {u"Rf", u"MVR", fullSign},
    {u"R₣", u"RWF", fullSign},
    {u"Sʻ", u"UZS", fullSign},
    {u"S'", u"UZS", fullSign},
    {u"SPL", u"SPL", fullSign},
    {u"Q", u"GTQ", fullSign},
    {u"q", u"GTQ", fullSign},
    {u"kwz", u"AOA", fullSign},
    {u"VNĐ", u"VND", fullSign},
    {u"đ", u"VND", fullSign},
    {u"Br", u"", fullSign},
    {u"บาท", u"THB", fullSign},
    {u"รู", u"", fullSign},
    {u"ரூ", u"LKR", fullSign},
    {u"රු", u"LKR", fullSign},
    {u"र", u"", fullSign},
    {u"تومان", u"IRR", fullSign},
    {u"ريال", u"", fullSign},
    {u"ریال", u"IRR", fullSign},
    {u"﷼", u"", fullSign},
    {u"درهم", u"", fullSign},
    {u"دينار", u"", fullSign},
    {u"جنيه", u"", fullSign},
    {u"نافكا", u"ERN", fullSign},
    {u"ናቕፋ", u"ERN", fullSign},
    {u"دج", u"DZD", fullSign},
    {u"د.", u"", fullSign},
    {u".د.ب", u"BHD", fullSign},
    {u"ش.ص", u"", fullSign},
    {u"ش.ج", u"", fullSign},
    {u"Ar", u"MGA", fullSign},
    {u"Db", u"STN", fullSign},
    {u"UM", u"MRU", fullSign},
    {u"FG", u"GNF", fullSign},
    {u"K", u"", fullSign},
    {u"RF", u"RWF", fullSign},
    {u"E£", u"EGP", fullSign},
    {u"P", u"", fullSign},
    {u"D", u"", fullSign},
    {u"L", u"", fullSign},
    {u"G", u"", fullSign},
    {u"E", u"", fullSign},
    {u"R", u"", fullSign},
    {u"S", u"", fullSign},
    {u"ZK", u"ZMW", fullSign},
    {u"US $", u"USD", fullSign},
    {u"AU $", u"AUD", fullSign},
    {u"CA $", u"CAD", fullSign},
    {u"NZ $", u"NZD", fullSign},
    {u"HK $", u"HKD", fullSign},
    {u"ع.د", u"IQD", fullSign},
    {u"ل.د", u"LYD", fullSign},
    {u"د.ا", u"JOD", fullSign},
    {u"دينار أردني", u"JOD", fullSign},
    {u"دينار كويتي", u"KWD", fullSign},
    {u"EUR", u"EUR", quickCode | lowerCaseCode | cleanedCode | pageCode},
    {u"USD", u"USD", quickCode | lowerCaseCode | cleanedCode | pageCode},
    {u"GBP", u"GBP", quickCode | lowerCaseCode | cleanedCode | pageCode},
    {u"CHF", u"CHF", quickCode | lowerCaseCode | cleanedCode | pageCode},
    {u"PLN", u"PLN", quickCode | lowerCaseCode},
    {u"CZK", u"CZK", quickCode | lowerCaseCode},
    {u"SEK", u"SEK", quickCode | lowerCaseCode},
    {u"NOK", u"NOK", quickCode | lowerCaseCode},
    {u"DKK", u"DKK", quickCode | lowerCaseCode},
    {u"HUF", u"HUF", quickCode | lowerCaseCode},
    {u"RON", u"RON", quickCode | lowerCaseCode},
    {u"BGN", u"BGN", quickCode},
    {u"JPY", u"JPY", quickCode | lowerCaseCode | cleanedCode},
    {u"CNY", u"CNY", quickCode | lowerCaseCode},
    {u"INR", u"INR", quickCode | lowerCaseCode},
    {u"CAD", u"CAD", quickCode | lowerCaseCode},
    {u"AUD", u"AUD", quickCode | lowerCaseCode},
    {u"NZD", u"NZD", quickCode | lowerCaseCode},
    {u"BRL", u"BRL", quickCode},
    {u"MXN", u"MXN", quickCode},
    {u"CLP", u"CLP", quickCode},
    {u"TWD", u"TWD", quickCode},
    {u"HKD", u"HKD", quickCode},
    {u"SGD", u"SGD", quickCode},
    {u"RUB", u"RUB", quickCode | lowerCaseCode},
    {u"UAH", u"UAH", quickCode | lowerCaseCode},
    {u"TRY", u"TRY", quickCode},
    {u"ILS", u"ILS", quickCode},
    {u"ZAR", u"ZAR", quickCode},
    {u"KRW", u"KRW", quickCode},
    {u"BYN", u"BYN", quickCode},
    {u"MKD", u"MKD", lowerCaseCode},
};
// clang-format on

struct SharedSign
{
    // Compared exactly, case included: "kr" is listed, "Kr" is not.
    QStringView sign;
    QStringView country; // top-level domain of the page
    // Belongs to the pair, not to the sign alone: "$" gives CAD for "ca" and AUD for "au".
    QStringView code;
};

// One row for each pair of sign and country. No pair occurs twice, so the order of the rows has no
// effect on a lookup; with a repeated pair the first row would win. Only "$", "¥" and "kr" occur
// here, and a row for another sign would also make isSharedCurrencySign true for it.
constexpr SharedSign sharedSigns[] = {
    { u"$", u"ca", u"CAD" },  { u"$", u"au", u"AUD" },  { u"$", u"nz", u"NZD" },
    { u"$", u"mx", u"MXN" },  { u"$", u"cl", u"CLP" },  { u"$", u"tw", u"TWD" },
    { u"$", u"ar", u"ARS" },  { u"$", u"co", u"COP" },  { u"$", u"sg", u"SGD" },
    { u"$", u"hk", u"HKD" },  { u"$", u"uy", u"UYU" },  { u"$", u"br", u"BRL" },
    { u"¥", u"jp", u"JPY" },  { u"¥", u"cn", u"CNY" },  { u"kr", u"se", u"SEK" },
    { u"kr", u"no", u"NOK" }, { u"kr", u"dk", u"DKK" }, { u"kr", u"is", u"ISK" },
};

} // namespace

// The span looks straight into the static table, without a copy. A text can occur in more than one
// row: "C$" has a row for quickSign with CAD and a separate one for fullSign, so a caller that
// searches by text must look at the uses as well.
std::span<const CurrencySign> currencySigns()
{
    return signs;
}

// Walks the table once and keeps its order, which shows in the result. For quickSign, "US$", "CA$"
// and the other dollar signs come before plain "$", so a matcher that tries the texts in turn
// meets the longer one first. No such order holds for fullSign, where "euro" stands before
// "euros".
std::vector<QStringView> currencySignTexts(CurrencySignUse use)
{
    std::vector<QStringView> texts;
    for (const CurrencySign &sign : signs) {
        // A bit test, not an equality: a row with several flags goes into the list of each. The
        // "€" row turns up for quickSign, fullSign, cleanedSign and priceMark, while the "zł" row
        // turns up for quickSign alone.
        if (sign.uses & use)
            texts.push_back(sign.text);
    }
    return texts;
}

// Looks at sharedSigns and not at the main table. "$" counts as shared although its main row names
// USD; the full-width "￥" does not, as it has no row there.
bool isSharedCurrencySign(QStringView sign)
{
    return std::any_of(std::begin(sharedSigns), std::end(sharedSigns),
                       [&](const SharedSign &shared) { return shared.sign == sign; });
}

// Needs both the sign and the country to match. The country is the bare last label of the host:
// "jp" finds JPY for "¥", while ".jp" and "co.jp" find nothing, because the whole text is
// compared.
std::optional<QStringView> sharedSignCurrency(QStringView sign, QStringView country)
{
    for (const SharedSign &shared : sharedSigns) {
        // The country is compared without regard to case, unlike the sign. For "$" with "AU" the
        // "ca" row is passed over and the next one gives AUD.
        if (shared.sign == sign && country.compare(shared.country, Qt::CaseInsensitive) == 0)
            return shared.code;
    }
    // Absent both for a sign that is not shared and for a country without a row, such as "$" with
    // "us"; isSharedCurrencySign tells the two cases apart. The code in the main table is not used
    // as a fallback here, so that choice stays with the caller.
    return std::nullopt;
}

} // namespace extraction
