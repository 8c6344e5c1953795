#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

// The company's price rules: the price a product is offered at, computed
// from the price a shop page shows. The administrator sets them on the
// server; the program applies them when a page fills a price. The server
// and the program read them with the same function, so a rule the server
// took is one the program understands.
//
// On the wire:
//   {"targetCurrency": "CHF",
//    "rates": [{"currency": "EUR", "rate": 0.94, "date": "2026-12-01"}],
//    "rateWarningDays": 30,
//    "markups": [{"from": 0, "to": 50, "percent": 25, "fixed": 2},
//                {"from": 50, "percent": 15}],
//    "rounding": "0.99" | "0.95" | "0.90" | "whole" | "none",
//    "listPriceAsCompareAt": true}
// A rate says how many units of the target currency one unit of `currency`
// is worth. Markup ranges are read in the target currency, after the
// conversion: `from` belongs to the range, `to` to the next one; the last
// range may leave `to` out. A price outside every range gets no markup.
struct PriceRules
{
    struct Rate
    {
        QString currency;
        double rate = 1;
        QDate date;

        bool operator==(const Rate &) const = default;
    };
    struct Markup
    {
        double from = 0;
        std::optional<double> to;
        double percent = 0;
        double fixed = 0;

        bool operator==(const Markup &) const = default;
    };
    enum class Rounding { Ending99, Ending95, Ending90, Whole, None };

    static constexpr int defaultRateWarningDays = 30;
    static constexpr qsizetype maximumRates = 200;
    static constexpr qsizetype maximumMarkups = 50;

    QString targetCurrency;
    QList<Rate> rates;
    int rateWarningDays = defaultRateWarningDays;
    QList<Markup> markups; // ascending, without overlaps
    Rounding rounding = Rounding::None;
    bool listPriceAsCompareAt = false;

    // Checks the whole set: either every rule is usable and the rules come
    // back, or the first problem found, in words an administrator acts on.
    // Unknown members are refused, so a misspelt rule is not left out
    // quietly.
    [[nodiscard]] static std::variant<PriceRules, QString>
    fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const PriceRules &) const = default;
};

// What applying the rules to one price gave.
enum class RuledPriceKind {
    Applied,
    // The price stays as read, and the user is told why.
    MissingRate, // no rate for the page's currency
    NoCurrency, // the page named no currency
    NotPositive, // zero or a negative price
    TooLarge, // beyond any shop price once converted and marked up
};

struct RuledPrice
{
    RuledPriceKind kind = RuledPriceKind::Applied;
    qint64 cents = 0; // Applied: the company's price, in hundredths of the target currency
    QString currency; // Applied: the target currency; otherwise the page's
    // Applied with a rate older than the rules' warning age: how old it is.
    std::optional<int> staleRateDays;

    bool applied() const { return kind == RuledPriceKind::Applied; }
    // "59.99", "60"; empty unless applied.
    QString amountText() const;
};

// The company's price for `amount` in `currency` (an ISO 4217 code, empty
// when the page named none), on `today` (for the age of the rate).
[[nodiscard]] RuledPrice applyPriceRules(const PriceRules &rules, double amount,
                                         const QString &currency, QDate today);

// "59.99" for 5999 cents, "60" for 6000.
QString centsText(qint64 cents);

// The rules the signed-in company set, as delivered with its configuration;
// none when it set none. One per program, in the service registry.
class CompanyPriceRules
{
public:
    const std::optional<PriceRules> &rules() const { return m_rules; }
    void setRules(std::optional<PriceRules> rules) { m_rules = std::move(rules); }
    // Takes the "priceRules" member of the configuration answer: null or
    // missing means none; rules the program cannot read are dropped (and
    // logged), so prices are filled as read rather than half ruled.
    void takeFromConfiguration(const nlohmann::ordered_json &answer);

private:
    std::optional<PriceRules> m_rules;
};
