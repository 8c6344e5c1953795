#include "extraction/PriceText.h"

#include "extraction/CurrencySigns.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace extraction {

namespace {

// Shop pages use no-break and thin spaces inside prices, so "\s" must mean
// every Unicode space; digits stay ASCII.
constexpr auto unicodeSpaces = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDecimalOrGroupMark(QChar c)
{
    return c == u'.' || c == u',';
}

// Marks that only ever group thousands: "1'049.95", "1’049,95".
bool isGroupOnlyMark(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'`' || c == u'\u00B4';
}

// ---------------------------------------------------------------------------
// Currency signs and codes

struct CurrencySymbol
{
    QString text;
    QString code; // ISO 4217; empty when the sign stands for several currencies
    bool letters = false; // made of letters: needs word boundaries
};

// The signs or codes of one use as alternatives of a pattern.
QString currencyAlternatives(CurrencySignUse use)
{
    QStringList alternatives;
    for (const QStringView text : currencySignTexts(use))
        alternatives.append(QRegularExpression::escape(text.toString()));
    return alternatives.join(u'|');
}

// Direction marks and other format characters that locale data puts into
// Arabic signs; pages write the signs without them.
QString withoutFormatCharacters(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return text;
}

bool isLetterish(QChar c)
{
    return c.isLetter() || c.isMark();
}

// Shortenings that pages also write out in full, declined ("рублей").
bool isWordStem(QStringView sign)
{
    return sign == u"руб";
}

class CurrencyTable
{
public:
    static const CurrencyTable &instance()
    {
        static const CurrencyTable table;
        return table;
    }

    // The longest sign or code that starts at `at`, with the boundaries a
    // word needs; null when none.
    const CurrencySymbol *match(QStringView text, qsizetype at) const
    {
        const auto found = m_byFirst.constFind(text.at(at).toCaseFolded());
        if (found == m_byFirst.constEnd())
            return nullptr;
        for (const CurrencySymbol *symbol : *found) {
            const qsizetype length = symbol->text.size();
            if (at + length > text.size())
                continue;
            const QStringView candidate = text.sliced(at, length);
            if (candidate != symbol->text
                && !(isWrittenInLowerCase(symbol->text)
                     && candidate.compare(symbol->text, Qt::CaseInsensitive) == 0))
                continue;
            if (isLetterish(symbol->text.front()) && at > 0 && isLetterish(text.at(at - 1)))
                continue;
            if (isLetterish(symbol->text.back()) && at + length < text.size()
                && isLetterish(text.at(at + length)) && !isWordStem(symbol->text))
                continue;
            return symbol;
        }
        return nullptr;
    }

private:
    // Codes shops also write in lower case ("eur").
    static bool isWrittenInLowerCase(const QString &code)
    {
        static const QSet<QString> codes = [] {
            QSet<QString> found;
            for (const QStringView text : currencySignTexts(LowerCaseCode))
                found.insert(text.toString());
            return found;
        }();
        return codes.contains(code);
    }

    CurrencyTable()
    {
        QHash<QString, QString> codes;
        const auto add = [&](const QString &text, const QString &code) {
            if (text.isEmpty() || text.front().isSpace() || isDigit(text.front()))
                return;
            const auto existing = codes.constFind(text);
            if (existing == codes.constEnd())
                codes.insert(text, code);
            else if (*existing != code)
                codes[text] = QString(); // several currencies write it so
        };
        for (const CurrencySign &sign : currencySigns()) {
            if (sign.uses & FullSign)
                add(sign.text.toString(), sign.code.toString());
        }
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale &locale : locales) {
            const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
            if (code.isEmpty())
                continue;
            codes.insert(code, code);
            QString sign = withoutFormatCharacters(locale.currencySymbol(QLocale::CurrencySymbol));
            if (!codes.contains(sign) || sign == QLatin1String("$") || sign == QLatin1String("£")) {
                // "$" and "£" keep the reading most pages mean.
                if (!codes.contains(sign))
                    add(sign, code);
            } else if (codes.value(sign) != code && !isKnownExtra(sign)) {
                codes[sign] = QString();
            }
            // Signs written with a trailing dot are written without it too.
            if (sign.size() > 2 && sign.endsWith(u'.'))
                add(sign.chopped(1), codes.value(sign));
        }
        m_symbols.reserve(std::size_t(codes.size()));
        for (auto it = codes.constBegin(); it != codes.constEnd(); ++it)
            m_symbols.push_back({ it.key(), it.value(),
                                  isLetterish(it.key().front()) || isLetterish(it.key().back()) });
        for (const CurrencySymbol &symbol : m_symbols)
            m_byFirst[symbol.text.front().toCaseFolded()].push_back(&symbol);
        for (auto &list : m_byFirst) {
            // Longest first; signs of one length by their text, so the
            // reading never depends on the order of the hash above ("GBp"
            // and "GBP" both match "GBp").
            std::sort(list.begin(), list.end(),
                      [](const CurrencySymbol *a, const CurrencySymbol *b) {
                          if (a->text.size() != b->text.size())
                              return a->text.size() > b->text.size();
                          return a->text < b->text;
                      });
        }
    }

    static bool isKnownExtra(const QString &sign)
    {
        const std::vector<QStringView> extras = currencySignTexts(FullSign);
        return std::find(extras.begin(), extras.end(), sign) != extras.end();
    }

    std::vector<CurrencySymbol> m_symbols;
    QHash<QChar, std::vector<const CurrencySymbol *>> m_byFirst;
};

struct CurrencyMatch
{
    qsizetype begin = -1;
    qsizetype end = -1;
    const CurrencySymbol *symbol = nullptr;
    bool caseFolded = false; // written in another case than the code ("eur")
};

// Every currency sign or code in a text, in order, not overlapping.
std::vector<CurrencyMatch> currenciesIn(QStringView text)
{
    std::vector<CurrencyMatch> matches;
    const CurrencyTable &table = CurrencyTable::instance();
    for (qsizetype i = 0; i < text.size();) {
        if (isDigit(text.at(i)) || text.at(i).isSpace()) {
            ++i;
            continue;
        }
        if (const CurrencySymbol *symbol = table.match(text, i)) {
            const qsizetype length = symbol->text.size();
            const bool folded = text.sliced(i, length) != symbol->text;
            qsizetype end = i + length;
            // Russian currency words are written out in full too ("рублей").
            if (isWordStem(symbol->text))
                while (end < text.size() && isLetterish(text.at(end)))
                    ++end;
            matches.push_back({ i, i + length, symbol, folded });
            i = end;
        } else {
            ++i;
        }
    }
    return matches;
}

// ---------------------------------------------------------------------------
// Amounts

// A run of digits with the marks inside it, spaces that group thousands
// left out: "1 299,00" gives "1299,00"; "1'049.95" gives "1'049.95".
struct NumberText
{
    qsizetype begin = 0;
    qsizetype end = 0;
    QString digits;
};

QChar charAt(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() ? text.at(at) : QChar();
}

qsizetype digitRunLength(QStringView text, qsizetype at)
{
    qsizetype length = 0;
    while (at + length < text.size() && isDigit(text.at(at + length)))
        ++length;
    return length;
}

// The number that starts at `at`. A space groups thousands only before
// exactly three digits after a group of at most three; the euro sign is a
// decimal mark before one or two digits ("12€99"), or where the shop is
// known to write it so.
NumberText numberAt(QStringView text, qsizetype at, QChar decimalMark)
{
    NumberText number;
    number.begin = at;
    qsizetype i = at;
    qsizetype group = 0;
    bool euroUsed = false;
    bool markUsed = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            number.digits += c;
            ++group;
            ++i;
            continue;
        }
        if ((isDecimalOrGroupMark(c) || isGroupOnlyMark(c)) && i + 1 < text.size()
            && isDigit(text.at(i + 1))) {
            markUsed = markUsed || isDecimalOrGroupMark(c);
            number.digits += c;
            group = 0;
            ++i;
            continue;
        }
        // "$119. 95", "1.837, 32 €": a stray space after the decimal mark.
        if (isDecimalOrGroupMark(c) && i + 2 < text.size() && text.at(i + 1) == u' '
            && digitRunLength(text, i + 2) == 2 && !isDecimalOrGroupMark(charAt(text, i + 4))) {
            markUsed = true;
            number.digits += c;
            group = 0;
            i += 2;
            continue;
        }
        if (c == u' ' && group > 0 && group <= 3 && digitRunLength(text, i + 1) == 3 && !euroUsed
            && !markUsed) {
            group = 0;
            ++i;
            continue;
        }
        if (c == u'€' && !euroUsed && group > 0) {
            qsizetype next = i + 1;
            const bool spaced = next < text.size() && text.at(next) == u' ';
            if (spaced)
                ++next;
            const qsizetype cents = digitRunLength(text, next);
            const QChar afterCents = charAt(text, next + cents);
            const bool centsEnd = !isDecimalOrGroupMark(afterCents) && afterCents != u'€'
                && !(afterCents == u' ' && charAt(text, next + cents + 1) == u'€');
            const bool knownMark = decimalMark == u'€' && !spaced;
            if (cents >= 1 && ((cents <= 2 && centsEnd) || knownMark)) {
                number.digits += u'€';
                euroUsed = true;
                i = next;
                continue;
            }
        }
        break;
    }
    number.end = i;
    return number;
}

// Groups after the first are three digits long; Indian grouping puts two
// digit groups before the last three (1,00,000).
bool isValidGrouping(const QStringList &groups)
{
    for (qsizetype k = 1; k < groups.size(); ++k) {
        const qsizetype length = groups[k].size();
        const bool last = k == groups.size() - 1;
        if (length != 3 && !(length == 2 && !last))
            return false;
    }
    return !groups.isEmpty() && groups.front().size() <= 3;
}

// The decimal mark of a number, or null when it has none. Where both '.'
// and ',' occur, the last one is the decimal mark. A single mark before
// exactly three digits groups thousands ("1,899", "3.499") unless the whole
// part is zero; the shop's own convention, when known, decides first.
std::optional<QChar> decimalMarkOf(const QString &digits, QChar decimalMark, bool &valid)
{
    valid = true;
    if (digits.contains(u'€'))
        return QChar(u'€');
    if (!decimalMark.isNull() && decimalMark != u'€')
        return digits.contains(decimalMark) ? std::optional<QChar>(decimalMark) : std::nullopt;
    const qsizetype points = digits.count(u'.');
    const qsizetype commas = digits.count(u',');
    if (points == 0 && commas == 0)
        return std::nullopt;
    if (points > 0 && commas > 0) {
        const QChar last = digits.lastIndexOf(u',') > digits.lastIndexOf(u'.') ? u',' : u'.';
        if (digits.count(last) != 1) {
            valid = false;
            return std::nullopt;
        }
        return last;
    }
    const QChar mark = points > 0 ? u'.' : u',';
    if (digits.count(mark) > 1)
        return std::nullopt;
    const qsizetype at = digits.indexOf(mark);
    const qsizetype fraction = digits.size() - at - 1;
    QStringView whole = QStringView(digits).first(at);
    const bool zeroWhole
        = std::all_of(whole.begin(), whole.end(), [](QChar c) { return c == u'0'; });
    const bool otherGrouping = std::any_of(digits.begin(), digits.end(), isGroupOnlyMark);
    if (fraction == 3 && !zeroWhole && !otherGrouping)
        return std::nullopt;
    return mark;
}

std::optional<double> valueOf(const QString &digits, QChar decimalMark)
{
    bool valid = true;
    const std::optional<QChar> mark = decimalMarkOf(digits, decimalMark, valid);
    if (!valid)
        return std::nullopt;
    QString whole = digits;
    QString fraction;
    if (mark) {
        const qsizetype at = digits.lastIndexOf(*mark);
        whole = digits.first(at);
        fraction = digits.sliced(at + 1);
        if (fraction.contains(u'.') || fraction.contains(u',') || fraction.contains(u'\'')) {
            return std::nullopt;
        }
    }
    static const QRegularExpression groupMarks(QStringLiteral("[.,'\u2019`\u00B4]"));
    const QStringList groups = whole.split(groupMarks);
    if (groups.size() > 1 && !isValidGrouping(groups) && decimalMark.isNull())
        return std::nullopt;
    QString plain = groups.join(QString());
    if (plain.isEmpty())
        plain = QStringLiteral("0");
    if (!fraction.isEmpty())
        plain += u'.' + fraction;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString withPlainSpaces(QStringView text)
{
    QString plain = text.toString();
    for (QChar &c : plain) {
        if (c.isSpace())
            c = u' ';
    }
    return plain;
}

bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

struct Amount
{
    double value = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Every amount in a text, in order. Percentages, numbers glued to words
// ("A4", "1e3", "0x10") and dates are no amounts.
std::vector<Amount> amountsIn(const QString &text, const std::vector<CurrencyMatch> &currencies,
                              QChar decimalMark)
{
    std::vector<Amount> amounts;
    const auto currencyEndsAt = [&](qsizetype at) {
        const auto found
            = std::lower_bound(currencies.begin(), currencies.end(), at,
                               [](const CurrencyMatch &m, qsizetype end) { return m.end < end; });
        return found != currencies.end() && found->end == at;
    };
    const auto currencyStartsAt = [&](qsizetype at) {
        const auto found = std::lower_bound(
            currencies.begin(), currencies.end(), at,
            [](const CurrencyMatch &m, qsizetype begin) { return m.begin < begin; });
        return found != currencies.end() && found->begin == at;
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        const bool leadingMark = isDecimalOrGroupMark(c) && i + 1 < text.size()
            && isDigit(text.at(i + 1)) && (i == 0 || !isDigit(text.at(i - 1)));
        if (!isDigit(c) && !leadingMark) {
            ++i;
            continue;
        }
        NumberText number = numberAt(text, i, decimalMark);
        // ".750.30": a stray mark before a number that has its own.
        if (leadingMark
            && (number.digits.indexOf(u'.', 1) > 0 || number.digits.indexOf(u',', 1) > 0))
            number = numberAt(text, i + 1, decimalMark);
        i = std::max(number.end, i + 1);
        qsizetype after = number.end;
        while (after < text.size() && text.at(after) == u' ')
            ++after;
        if ((after < text.size() && text.at(after) == u'%') || charAt(text, number.end) == u'+')
            continue; // a percentage, or a threshold ("orders $49+")
        const bool gluedBefore = number.begin > 0 && isLatinLetter(text.at(number.begin - 1))
            && !currencyEndsAt(number.begin);
        const bool gluedAfter = number.end < text.size() && isLatinLetter(text.at(number.end))
            && !currencyStartsAt(number.end);
        if (gluedBefore || gluedAfter)
            continue;
        if (number.end < text.size() && (text.at(number.end) == u'.' || text.at(number.end) == u'/')
            && number.end + 1 < text.size() && isDigit(text.at(number.end + 1)))
            continue; // "15.08.2017"-like remainders
        if (const std::optional<double> value = valueOf(number.digits, decimalMark))
            amounts.push_back({ *value, number.begin, number.end });
    }
    return amounts;
}

// Whether a currency sign stands right before or after an amount: "12 €",
// "US$:12", "Rs. 12", "50,- Kč".
bool isNextTo(const QString &text, const Amount &amount, const CurrencyMatch &currency)
{
    static const QRegularExpression signFirst(QStringLiteral("^[ :.]*$"));
    static const QRegularExpression amountFirst(QStringLiteral("^(?:[.,][-\u2013])?[ :]*$"));
    if (currency.end <= amount.begin)
        return signFirst.match(QStringView(text).sliced(currency.end, amount.begin - currency.end))
            .hasMatch();
    if (currency.begin >= amount.end)
        return amountFirst.match(QStringView(text).sliced(amount.end, currency.begin - amount.end))
            .hasMatch();
    return false;
}

// Only the nearest sign on either side can stand next to an amount (and
// the nearest amount next to a sign), so long texts cost no more than
// a search per number.
bool hasCurrencyNextTo(const QString &text, const Amount &amount,
                       const std::vector<CurrencyMatch> &currencies)
{
    const auto after
        = std::lower_bound(currencies.begin(), currencies.end(), amount.end,
                           [](const CurrencyMatch &m, qsizetype at) { return m.begin < at; });
    if (after != currencies.end() && isNextTo(text, amount, *after))
        return true;
    return after != currencies.begin() && isNextTo(text, amount, *std::prev(after));
}

bool hasAmountNextTo(const QString &text, const CurrencyMatch &currency,
                     const std::vector<Amount> &amounts)
{
    const auto after = std::lower_bound(amounts.begin(), amounts.end(), currency.end,
                                        [](const Amount &a, qsizetype at) { return a.begin < at; });
    if (after != amounts.end() && isNextTo(text, *after, currency))
        return true;
    return after != amounts.begin() && isNextTo(text, *std::prev(after), currency);
}

// The amount a person reads: the first one that carries a currency sign
// ("3 issues for only 14,85 EUR"), else the first one. A text that shows
// the same price several times ("109€109€109") or an old and a new price
// ("10,75 € 11,95 €") thus reads as one price, never as their digits run
// together.
std::optional<Amount> chosenAmount(const QString &text, const std::vector<Amount> &amounts,
                                   const std::vector<CurrencyMatch> &currencies)
{
    if (amounts.empty())
        return std::nullopt;
    // "Was $120.00 Now $60.00": the amount after "now" is the price.
    static const QRegularExpression nowLabel(
        QStringLiteral(
            "\\b(?:now|jetzt|maintenant|ahora|ora|nu|teraz|сейчас)\\s*:?\\s*\\S{0,4}\\s*$"),
        anyCase | unicodeSpaces);
    for (const Amount &amount : amounts) {
        if (amount.value > 0 && hasCurrencyNextTo(text, amount, currencies)
            && nowLabel
                   .match(QStringView(text).sliced(std::max<qsizetype>(0, amount.begin - 24),
                                                   std::min<qsizetype>(24, amount.begin)))
                   .hasMatch())
            return amount;
    }
    static const QRegularExpression rangeWord(
        QStringLiteral("^ *(?:-|\u2013|to|bis|à|a|до|tot) *$"), anyCase);
    for (std::size_t k = 0; k < amounts.size(); ++k) {
        if (!hasCurrencyNextTo(text, amounts[k], currencies))
            continue;
        // "From 26 to 50 €": the sign after a range belongs to both ends.
        while (k > 0
               && rangeWord
                      .match(QStringView(text).sliced(amounts[k - 1].end,
                                                      amounts[k].begin - amounts[k - 1].end))
                      .hasMatch())
            --k;
        return amounts[k];
    }
    return amounts.front();
}

std::optional<double> amountOf(const QString &text, const std::vector<CurrencyMatch> &currencies,
                               QChar decimalMark)
{
    const std::optional<Amount> chosen
        = chosenAmount(text, amountsIn(text, currencies, decimalMark), currencies);
    return chosen ? std::optional<double>(chosen->value) : std::nullopt;
}

// Letter signs ("R", "kr", "lei") count in a price text only next to its
// number, so words around a price are not read as currencies; a single
// letter needs a number even in a text that names only the currency. An
// ISO code next to the number names the currency more precisely than a
// sign beside it ("NZD $100.70", "$1,190.00 AUD").
std::optional<CurrencyMatch> currencyOfPrice(const QString &text,
                                             const std::vector<CurrencyMatch> &currencies,
                                             const std::vector<Amount> &amounts)
{
    const auto nearAmount
        = [&](const CurrencyMatch &match) { return hasAmountNextTo(text, match, amounts); };
    QSet<QString> signCodes;
    for (const CurrencyMatch &match : currencies) {
        if (!match.symbol->letters)
            signCodes.insert(match.symbol->code);
    }
    const auto isCode = [&](const CurrencyMatch &match) {
        return match.symbol->text.size() == 3 && match.symbol->code == match.symbol->text;
    };
    const auto glued = [&](const CurrencyMatch &a, const CurrencyMatch &b) {
        return a.end <= b.begin
            && QStringView(text).sliced(a.end, b.begin - a.end).trimmed().isEmpty();
    };
    // An ISO code names the currency more precisely than a sign that stands
    // for another one beside it ("NZD $100.70", "$1,190.00 AUD", "SGD$4.90").
    for (std::size_t k = 0; k < currencies.size(); ++k) {
        const CurrencyMatch &match = currencies[k];
        const bool nearCode = nearAmount(match)
            || (k + 1 < currencies.size() && glued(match, currencies[k + 1])
                && nearAmount(currencies[k + 1]));
        if (!isCode(match) || !nearCode)
            continue;
        if (!signCodes.contains(match.symbol->code))
            return match;
    }
    // Signs before letters: "P.V.P. 4,56 €" is in euros.
    for (const CurrencyMatch &match : currencies) {
        if (!match.symbol->letters && (nearAmount(match) || amounts.empty()))
            return match;
    }
    for (const CurrencyMatch &match : currencies) {
        if (!match.symbol->letters)
            return match;
        if (nearAmount(match))
            return match;
        if (amounts.empty() && match.symbol->text.size() > 1 && !match.caseFolded)
            return match;
    }
    return std::nullopt;
}

bool saysFree(QStringView text)
{
    static const QRegularExpression free(QStringLiteral("\\bfree\\b"), anyCase);
    return free.match(text).hasMatch();
}

} // namespace

PriceReading readPrice(QStringView text, QStringView currencyHint, QChar decimalMark)
{
    PriceReading reading;
    const QString plain = withPlainSpaces(text);
    const std::vector<CurrencyMatch> currencies = currenciesIn(plain);
    reading.amount = amountOf(plain, currencies, decimalMark);
    if (!reading.amount && saysFree(plain) && std::none_of(plain.begin(), plain.end(), isDigit))
        reading.amount = 0.0;
    const std::vector<Amount> amounts = amountsIn(plain, currencies, decimalMark);
    std::optional<CurrencyMatch> currency = currencyOfPrice(plain, currencies, amounts);
    QString source = plain;
    if (!currency) {
        source = withPlainSpaces(currencyHint);
        const std::vector<CurrencyMatch> hinted = currenciesIn(source);
        currency = currencyOfPrice(source, hinted, amountsIn(source, hinted, decimalMark));
    }
    if (currency)
        reading.currency = source.sliced(currency->begin, currency->end - currency->begin);
    return reading;
}

std::optional<double> parseNumericPrice(QStringView text)
{
    const QString plain = withPlainSpaces(text);
    return amountOf(plain, currenciesIn(plain), QChar());
}

std::optional<QString> currencyCodeFromText(QStringView text)
{
    const QString plain = withPlainSpaces(text);
    const std::vector<CurrencyMatch> currencies = currenciesIn(plain);
    const std::optional<CurrencyMatch> currency
        = currencyOfPrice(plain, currencies, amountsIn(plain, currencies, QChar()));
    if (!currency || currency->symbol->code.isEmpty())
        return std::nullopt;
    return currency->symbol->code;
}

QString formatCleanPrice(double value)
{
    if (value == std::floor(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}

QString cleanPriceText(const QString &text)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    static const QRegularExpression signs(u"(?:"_qs + currencyAlternatives(CleanedSign) + u")"_qs);
    static const QRegularExpression codes(
        u"\\s*("_qs + currencyAlternatives(CleanedCode) + u")\\s*"_qs, anyCase | unicodeSpaces);
    static const QRegularExpression spaces(QStringLiteral("\\s+"), unicodeSpaces);
    static const QRegularExpression labels(
        QStringLiteral("(Prix|Price|From|À partir de|Ab|Desde|Preis):?\\s*"),
        anyCase | unicodeSpaces);
    static const QRegularExpression taxNotes(
        QStringLiteral("\\s*(TTC|HT|incl\\.?\\s*TVA|excl\\.?\\s*TVA|inkl\\.?\\s*MwSt)"),
        anyCase | unicodeSpaces);

    // Struck-through prices are the old ones.
    static const QRegularExpression struck(
        QStringLiteral("<(del|s|strike)\\b[^>]{0,500}>.{0,2000}?</\\1\\s*>"),
        anyCase | QRegularExpression::DotMatchesEverythingOption);
    QString value = text;
    value.remove(struck);
    value.remove(markup);
    // Several prices in one text (repeated, or old and new): only the one a
    // person reads stays, so their digits never run together.
    const QString plain = withPlainSpaces(value);
    const std::vector<CurrencyMatch> currencies = currenciesIn(plain);
    if (const std::vector<Amount> amounts = amountsIn(plain, currencies, QChar());
        amounts.size() > 1) {
        if (const std::optional<Amount> chosen = chosenAmount(plain, amounts, currencies))
            return plain.sliced(chosen->begin, chosen->end - chosen->begin);
    }
    value.remove(signs);
    value.remove(codes);
    value.replace(spaces, QStringLiteral(" "));
    value = value.trimmed();
    value.remove(labels);
    value.remove(taxNotes);
    return value.trimmed();
}

bool looksLikePrice(QStringView text)
{
    static const QRegularExpression pricePattern(currencyAlternatives(PriceMark)
                                                 + u"|[0-9]+[,.][0-9]{2}"_qs);
    return pricePattern.match(text).hasMatch();
}

} // namespace extraction
