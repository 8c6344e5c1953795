/*
 * Reads, writes and applies a company's price rules. PriceRules::fromJson checks the whole set
 * from top to bottom and stops at the first problem, so the code that applies rules can rely on
 * positive rates and on ascending markup ranges that do not overlap. applyPriceRules then converts
 * the amount to the target currency, adds the markup of the matching range and rounds last, in
 * whole cents. CompanyPriceRules keeps the set read from the configuration answer, or none when it
 * is absent or unusable.
 */
#include "crm/PriceRules.h"

#include "crm/CrmLogging.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

using Json = nlohmann::ordered_json;

namespace {

// Far beyond any shop price, and small enough that hundredths stay exact
// in a double and in 64 bits.
constexpr double largestAmount = 1e12;
constexpr double largestPercent = 1000;
constexpr double largestRate = 1e6;
constexpr int largestWarningDays = 3650;

struct RoundingName
{
    PriceRules::Rounding rounding;
    const char *name;
};

// Read in both directions: roundingOf looks up the value for a name, roundingName the name for a
// value. A new rounding needs a row here and a case in rounded().
constexpr RoundingName roundingNames[] = {
    { PriceRules::Rounding::Ending99, "0.99" }, { PriceRules::Rounding::Ending95, "0.95" },
    { PriceRules::Rounding::Ending90, "0.90" }, { PriceRules::Rounding::Whole, "whole" },
    { PriceRules::Rounding::None, "none" },
};

// Checks the form only: "chf" is refused, but any three capital letters pass, whether or not such
// a currency exists.
bool isCurrencyCode(const Json &value)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z]{3}$"));
    return value.is_string()
        && code.match(QString::fromStdString(value.get_ref<const std::string &>())).hasMatch();
}

// The value must be a string, as get() throws otherwise; callers run isCurrencyCode first.
QString currencyOf(const Json &value)
{
    return QString::fromStdString(value.get<std::string>());
}

// A finite number within [lowest, highest]; nothing otherwise.
std::optional<double> numberIn(const Json &value, double lowest, double highest)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

// Returns the message for the first key that is not in `known`, or nothing when all are listed.
// `where` opens the sentence, as in "Rate 2 has no rule called ...".
std::optional<QString> unknownMember(const Json &object, std::initializer_list<const char *> known,
                                     const QString &where)
{
    for (const auto &[key, value] : object.items()) {
        bool listed = false;
        for (const char *name : known)
            listed = listed || key == name;
        if (!listed)
            return QStringLiteral("%1 has no rule called \"%2\".")
                .arg(where, QString::fromStdString(key));
    }
    return std::nullopt;
}

// Reads one rate; gives the problem when it is not usable.
std::variant<PriceRules::Rate, QString> rateOf(const Json &entry, int position,
                                               const QString &target)
{
    const QString where = QStringLiteral("Rate %1").arg(position);
    if (!entry.is_object())
        return QStringLiteral("%1 must be an object with currency, rate and date.").arg(where);
    if (auto problem = unknownMember(entry, { "currency", "rate", "date" }, where))
        return *problem;
    PriceRules::Rate rate;
    if (!isCurrencyCode(entry.value("currency", Json())))
        return QStringLiteral("%1 needs a currency as a three-letter code (EUR).").arg(where);
    // Indexing a const object requires the key to exist; the isCurrencyCode check above has made
    // sure of that, since a missing key reads as null there.
    rate.currency = currencyOf(entry["currency"]);
    if (rate.currency == target)
        return QStringLiteral("%1 converts %2 to itself; leave it out.").arg(where, target);
    // numberIn accepts both of its bounds, so a rate of exactly 0 gets through it and is refused
    // by the next check.
    const std::optional<double> factor = numberIn(entry.value("rate", Json()), 0, largestRate);
    if (!factor || *factor <= 0)
        return QStringLiteral("%1 (%2) needs a rate above zero.").arg(where, rate.currency);
    rate.rate = *factor;
    // A missing date, one that is not text and one that cannot be parsed all leave rate.date
    // invalid, so the one check below covers the three cases.
    const Json date = entry.value("date", Json());
    if (date.is_string())
        rate.date = QDate::fromString(QString::fromStdString(date.get<std::string>()), Qt::ISODate);
    if (!rate.date.isValid())
        return QStringLiteral("%1 (%2) needs the date it was set, as 2026-12-31.")
            .arg(where, rate.currency);
    return rate;
}

std::variant<PriceRules::Markup, QString> markupOf(const Json &entry, int position)
{
    const QString where = QStringLiteral("Markup %1").arg(position);
    if (!entry.is_object())
        return QStringLiteral("%1 must be an object with from, to, percent and fixed.").arg(where);
    if (auto problem = unknownMember(entry, { "from", "to", "percent", "fixed" }, where))
        return *problem;
    PriceRules::Markup markup;
    // Leaving "from" out means 0, but an explicit null is not a number and is refused.
    const std::optional<double> from = numberIn(entry.value("from", Json(0)), 0, largestAmount);
    if (!from)
        return QStringLiteral("%1 needs \"from\" as a price of zero or more.").arg(where);
    markup.from = *from;
    // For the upper bound, unlike "from", null means the same as leaving it out: the range has no
    // end.
    if (entry.contains("to") && !entry["to"].is_null()) {
        markup.to = numberIn(entry["to"], 0, largestAmount);
        // An empty range is refused too: from 50 to 50 would match no price.
        if (!markup.to || *markup.to <= markup.from)
            return QStringLiteral("%1 needs \"to\" above \"from\".").arg(where);
    }
    // A range with neither member is refused rather than read as a markup of nothing; with one of
    // them given, the other counts as 0.
    if (!entry.contains("percent") && !entry.contains("fixed"))
        return QStringLiteral("%1 needs a percent, a fixed amount or both.").arg(where);
    const std::optional<double> percent
        = numberIn(entry.value("percent", Json(0)), 0, largestPercent);
    if (!percent)
        return QStringLiteral("%1 needs a percent from 0 to %2.").arg(where).arg(largestPercent);
    markup.percent = *percent;
    const std::optional<double> fixed = numberIn(entry.value("fixed", Json(0)), 0, largestAmount);
    if (!fixed)
        return QStringLiteral("%1 needs a fixed amount of zero or more.").arg(where);
    markup.fixed = *fixed;
    return markup;
}

// Gives nothing for a value that is not text or not in the table. The number 0.99 is therefore
// refused where the text "0.99" is accepted.
std::optional<PriceRules::Rounding> roundingOf(const Json &value)
{
    if (!value.is_string())
        return std::nullopt;
    for (const RoundingName &entry : roundingNames) {
        if (value.get_ref<const std::string &>() == entry.name)
            return entry.rounding;
    }
    return std::nullopt;
}

const char *roundingName(PriceRules::Rounding rounding)
{
    for (const RoundingName &entry : roundingNames) {
        if (entry.rounding == rounding)
            return entry.name;
    }
    return "none";
}

// The ending a price is raised to (.99 and the like): the smallest price
// with that ending at or above `cents`.
qint64 raisedToEnding(qint64 cents, qint64 ending)
{
    // Expects cents of zero or more, because division and remainder round towards zero.
    // applyPriceRules only passes such amounts.
    const qint64 units = cents / 100;
    // With ending 95, 1234 becomes 1295, while 1297 is already past the ending and becomes 1395.
    // With ending 99 the second branch is never taken, as no remainder exceeds 99.
    return cents % 100 <= ending ? units * 100 + ending : (units + 1) * 100 + ending;
}

qint64 rounded(qint64 cents, PriceRules::Rounding rounding)
{
    switch (rounding) {
    case PriceRules::Rounding::Ending99:
        return raisedToEnding(cents, 99);
    case PriceRules::Rounding::Ending95:
        return raisedToEnding(cents, 95);
    case PriceRules::Rounding::Ending90:
        return raisedToEnding(cents, 90);
    case PriceRules::Rounding::Whole:
        // Rounds to the nearest whole unit, halves upwards: 1249 gives 1200 and 1250 gives 1300.
        return (cents + 50) / 100 * 100;
    case PriceRules::Rounding::None:
        break;
    }
    return cents;
}

// Returns a pointer into `rules`, or nullptr when the amount lies in a gap or outside all ranges.
// Since the ranges do not overlap, the first match is the only one.
const PriceRules::Markup *markupFor(const PriceRules &rules, double amount)
{
    for (const PriceRules::Markup &markup : rules.markups) {
        // The lower bound is included and the upper one is not, so with ranges 0 to 50 and 50
        // upwards a price of exactly 50 takes the second.
        if (amount >= markup.from && (!markup.to || amount < *markup.to))
            return &markup;
    }
    return nullptr;
}

} // namespace

std::variant<PriceRules, QString> PriceRules::fromJson(const Json &json)
{
    if (!json.is_object())
        return QStringLiteral("The price rules must be an object.");
    if (auto problem = unknownMember(json,
                                     { "targetCurrency", "rates", "rateWarningDays", "markups",
                                       "rounding", "listPriceAsCompareAt" },
                                     QStringLiteral("The price rules")))
        return *problem;
    PriceRules rules;
    if (!isCurrencyCode(json.value("targetCurrency", Json())))
        return QStringLiteral("targetCurrency must be a three-letter currency code (CHF).");
    // Must be set before the rates are read, because rateOf refuses a rate from the target
    // currency to itself.
    rules.targetCurrency = currencyOf(json["targetCurrency"]);

    const Json rates = json.value("rates", Json::array());
    if (!rates.is_array() || rates.size() > size_t(maximumRates))
        return QStringLiteral("rates must be a list of at most %1 rates.").arg(maximumRates);
    QSet<QString> converted;
    for (const Json &entry : rates) {
        // Entries are appended only once accepted and the first bad one ends the function, so size
        // + 1 is the position of this entry, counted from 1.
        auto rate = rateOf(entry, int(rules.rates.size()) + 1, rules.targetCurrency);
        if (auto *problem = std::get_if<QString>(&rate))
            return *problem;
        const Rate &read = std::get<Rate>(rate);
        if (converted.contains(read.currency))
            return QStringLiteral("%1 has two rates; keep one.").arg(read.currency);
        converted.insert(read.currency);
        rules.rates.append(read);
    }

    // The number has to be written as an integer: 30 is accepted and 30.0 is not.
    const Json days = json.value("rateWarningDays", Json(defaultRateWarningDays));
    // Compared as 64 bits before the narrowing to int below, so a huge number cannot wrap into the
    // allowed range. An unsigned value beyond 64-bit signed range turns negative and fails the
    // lower bound.
    if (!days.is_number_integer() || days.get<qint64>() < 1
        || days.get<qint64>() > largestWarningDays)
        return QStringLiteral("rateWarningDays must be a whole number of days from 1 to %1.")
            .arg(largestWarningDays);
    rules.rateWarningDays = days.get<int>();

    const Json markups = json.value("markups", Json::array());
    if (!markups.is_array() || markups.size() > size_t(maximumMarkups))
        return QStringLiteral("markups must be a list of at most %1 price ranges.")
            .arg(maximumMarkups);
    for (const Json &entry : markups) {
        auto markup = markupOf(entry, int(rules.markups.size()) + 1);
        if (auto *problem = std::get_if<QString>(&markup))
            return *problem;
        const Markup &read = std::get<Markup>(markup);
        if (!rules.markups.isEmpty()) {
            const Markup &previous = rules.markups.constLast();
            // A range without "to" has no end, so nothing may follow it. Gaps are allowed: 0 to 50
            // may be followed by 50 or by 60, but not by 40.
            if (!previous.to || read.from < *previous.to)
                return QStringLiteral("Markup %1 overlaps the one before; list the price "
                                      "ranges from low to high, each starting where the one "
                                      "before ends or above.")
                    .arg(rules.markups.size() + 1);
        }
        rules.markups.append(read);
    }

    const std::optional<Rounding> rounding = roundingOf(json.value("rounding", Json("none")));
    if (!rounding)
        return QStringLiteral("rounding must be one of 0.99, 0.95, 0.90, whole or none.");
    rules.rounding = *rounding;

    const Json compareAt = json.value("listPriceAsCompareAt", Json(false));
    if (!compareAt.is_boolean())
        return QStringLiteral("listPriceAsCompareAt must be true or false.");
    rules.listPriceAsCompareAt = compareAt.get<bool>();
    return rules;
}

// Writes the members fromJson accepts, under the same names. When adding a rule, extend both, as
// well as the list of known members in fromJson.
Json PriceRules::toJson() const
{
    Json rateList = Json::array();
    for (const Rate &rate : rates)
        rateList.push_back(Json { { "currency", rate.currency.toStdString() },
                                  { "rate", rate.rate },
                                  { "date", rate.date.toString(Qt::ISODate).toStdString() } });
    Json markupList = Json::array();
    for (const Markup &markup : markups) {
        Json entry { { "from", markup.from } };
        // Left out for an open range, which fromJson reads back as no upper bound.
        if (markup.to)
            entry["to"] = *markup.to;
        entry["percent"] = markup.percent;
        entry["fixed"] = markup.fixed;
        markupList.push_back(std::move(entry));
    }
    return Json { { "targetCurrency", targetCurrency.toStdString() },
                  { "rates", std::move(rateList) },
                  { "rateWarningDays", rateWarningDays },
                  { "markups", std::move(markupList) },
                  { "rounding", roundingName(rounding) },
                  { "listPriceAsCompareAt", listPriceAsCompareAt } };
}

QString centsText(qint64 cents)
{
    // The sign is taken off first because the quotient and the remainder of a negative number
    // would each carry it. With it apart, -5 gives "-0.05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    if (magnitude % 100 == 0)
        return sign + QString::number(magnitude / 100);
    // The padding keeps two decimals: 5905 gives "59.05", not "59.5".
    return sign + QString::number(magnitude / 100) + u'.'
        + QString::number(magnitude % 100).rightJustified(2, u'0');
}

QString RuledPrice::amountText() const
{
    return applied() ? centsText(cents) : QString();
}

RuledPrice applyPriceRules(const PriceRules &rules, double amount, const QString &currency,
                           QDate today)
{
    RuledPrice result;
    // Starts as the page's currency, which the early returns below keep; only a successful result
    // switches to the target currency.
    result.currency = currency;
    // Amounts that are not finite or exceed largestAmount end here as well, with the same kind as
    // zero and negative ones.
    if (!std::isfinite(amount) || amount <= 0 || amount > largestAmount) {
        result.kind = RuledPriceKind::NotPositive;
        return result;
    }
    if (currency.isEmpty()) {
        result.kind = RuledPriceKind::NoCurrency;
        return result;
    }
    double converted = amount;
    if (currency != rules.targetCurrency) {
        const auto rate
            = std::find_if(rules.rates.cbegin(), rules.rates.cend(),
                           [&](const PriceRules::Rate &r) { return r.currency == currency; });
        if (rate == rules.rates.cend()) {
            result.kind = RuledPriceKind::MissingRate;
            return result;
        }
        // The rate is the worth of one unit in the target currency, so 100 EUR at 0.94 become 94
        // CHF.
        converted = amount * rate->rate;
        // An old rate is still used and only reported. With a limit of 30 days, 30 days is not yet
        // stale and 31 is; a rate dated after `today` has a negative age and is not reported.
        if (const qint64 age = rate->date.daysTo(today); age > rules.rateWarningDays)
            result.staleRateDays = int(age);
    }
    double priced = converted;
    // The range is chosen by the converted price, not by the page's. Converted 94 in a range of 15
    // percent without a fixed amount gives 94 * 1.15 = 108.10.
    if (const PriceRules::Markup *markup = markupFor(rules, converted))
        priced = converted * (1 + markup->percent / 100) + markup->fixed;
    // Must come before the conversion to cents, which needs a value that fits in 64 bits. Written
    // as a negation so that a value that is not a number would be refused too.
    if (!(priced <= largestAmount)) {
        result.kind = RuledPriceKind::TooLarge;
        return result;
    }
    result.kind = RuledPriceKind::Applied;
    result.currency = rules.targetCurrency;
    // Rounding comes last so that the chosen ending survives the markup: 108.10 is 10810 cents,
    // and the ending 0.99 raises it to 10899.
    result.cents = rounded(std::llround(priced * 100), rules.rounding);
    return result;
}

void CompanyPriceRules::takeFromConfiguration(const Json &answer)
{
    const auto member = answer.is_object() ? answer.find("priceRules") : answer.end();
    // The object test stands first, so `member` is looked at only when it came from a real lookup.
    if (!answer.is_object() || member == answer.end() || member->is_null()) {
        m_rules.reset();
        return;
    }
    auto read = PriceRules::fromJson(*member);
    if (auto *problem = std::get_if<QString>(&read)) {
        qCWarning(lcCrm).noquote() << "[main] Price rules not used:" << *problem;
        // Drops the rules held so far as well; keeping them would go on pricing by a set the
        // company has since replaced.
        m_rules.reset();
        return;
    }
    m_rules = std::get<PriceRules>(std::move(read));
}
