// The company's price rules: what a set of rules accepts and refuses, and
// the price they give, at the edges of the ranges and for what cannot be
// priced.

#include "crm/PriceRules.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

// Test tables keep their cells as QVariant, so the enum has to be a known metatype before a column
// of it is added. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(RuledPriceKind)

namespace {

// Each test but rounding() starts from this set. A range includes its "from" and leaves out its
// "to", so 50 belongs to the second one; 200 up to 500 is covered by none, and the last has no
// end. Against the fixed day below, the EUR rate is 28 days old, within the 30 allowed, and the
// USD rate 89. A number changed here changes the prices expected in prices_data().
Json sampleRules()
{
    return Json::parse(R"({
        "targetCurrency": "CHF",
        "rates": [{"currency": "EUR", "rate": 0.95, "date": "2026-12-01"},
                  {"currency": "USD", "rate": 0.8, "date": "2026-10-01"}],
        "rateWarningDays": 30,
        "markups": [{"from": 0, "to": 50, "percent": 20, "fixed": 1},
                    {"from": 50, "to": 200, "percent": 10},
                    {"from": 500, "fixed": 5}],
        "rounding": "0.99",
        "listPriceAsCompareAt": true
    })");
}

// Reads a set that has to be valid. fromJson() gives either the rules or a message; on a message
// qFatal() ends the whole program, so std::get below cannot meet the wrong alternative.
PriceRules rulesOf(const Json &json)
{
    auto read = PriceRules::fromJson(json);
    if (auto *problem = std::get_if<QString>(&read))
        qFatal("sample rules refused: %s", qPrintable(*problem));
    return std::get<PriceRules>(read);
}

// A fixed day keeps the ages of the rates, and with them the expected staleDays, the same whenever
// the tests run.
const QDate today(2026, 12, 29);

} // namespace

class TestPriceRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prices_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<RuledPriceKind>("kind");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("staleDays"); // -1: the rate is recent enough

        const auto applied = RuledPriceKind::Applied;
        QTest::newRow("target currency, first range") << 10.0 << "CHF" << applied << "13.99" << -1;
        // The percentage comes before the fixed part: 49.99 × 1.2 + 1 = 60.988, which ends as
        // 60.99. The other way round would give 61.188 and so 61.99.
        QTest::newRow("just below a range's end") << 49.99 << "CHF" << applied << "60.99" << -1;
        QTest::newRow("a range's start belongs to it") << 50.0 << "CHF" << applied << "55.99" << -1;
        QTest::newRow("between ranges: no markup") << 300.0 << "CHF" << applied << "300.99" << -1;
        QTest::newRow("the open last range") << 1000.0 << "CHF" << applied << "1005.99" << -1;
        // 49.90 × 0.95 = 47.405 CHF, in the range 0 to 50; × 1.2 + 1 = 57.886, raised to 57.99.
        QTest::newRow("converted, then marked up in the target currency")
            << 49.90 << "EUR" << applied << "57.99" << -1;
        QTest::newRow("a converted price changes range")
            << 60.0 << "EUR" << applied << "62.99" << -1;
        // 100 × 0.8 = 80, and 10 percent more is 88. From 1 October to 29 December is 89 days,
        // over the limit of 30: the price is still given, with the rate's age beside it.
        QTest::newRow("an old rate is used and told") << 100.0 << "USD" << applied << "88.99" << 89;
        QTest::newRow("no rate for the currency")
            << 10.0 << "GBP" << RuledPriceKind::MissingRate << "" << -1;
        QTest::newRow("no currency on the page")
            << 10.0 << "" << RuledPriceKind::NoCurrency << "" << -1;
        QTest::newRow("zero") << 0.0 << "CHF" << RuledPriceKind::NotPositive << "" << -1;
        QTest::newRow("negative") << -5.0 << "EUR" << RuledPriceKind::NotPositive << "" << -1;
        // NaN compares false with every number, so a test for "zero or less" alone would let it
        // through.
        QTest::newRow("not a number")
            << std::nan("") << "CHF" << RuledPriceKind::NotPositive << "" << -1;
        QTest::newRow("beyond any price") << 1e12 << "CHF" << RuledPriceKind::TooLarge << "" << -1;
    }

    void prices()
    {
        QFETCH(double, amount);
        QFETCH(QString, currency);
        QFETCH(RuledPriceKind, kind);
        QFETCH(QString, price);
        QFETCH(int, staleDays);
        const RuledPrice ruled = applyPriceRules(rulesOf(sampleRules()), amount, currency, today);
        QCOMPARE(ruled.kind, kind);
        QCOMPARE(ruled.amountText(), price);
        QCOMPARE(ruled.staleRateDays.value_or(-1), staleDays);
        // An applied price is in the target currency; a refused one keeps the currency it came
        // with, even an empty one.
        QCOMPARE(ruled.currency,
                 kind == RuledPriceKind::Applied ? QStringLiteral("CHF") : currency);
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("price");

        QTest::newRow(".99 raises within the unit") << "0.99" << 59.12 << "59.99";
        QTest::newRow(".99 keeps .99") << "0.99" << 59.99 << "59.99";
        QTest::newRow(".99 from a whole price") << "0.99" << 59.0 << "59.99";
        QTest::newRow(".95 below the ending") << "0.95" << 59.12 << "59.95";
        // 59.96 is already past 59.95 and an ending does not lower a price, so the next unit's
        // ending is taken.
        QTest::newRow(".95 above the ending goes to the next unit") << "0.95" << 59.96 << "60.95";
        QTest::newRow(".90 keeps .90") << "0.90" << 59.90 << "59.90";
        QTest::newRow(".90 above the ending") << "0.90" << 59.91 << "60.90";
        // Unlike the endings, "whole" can lower a price, and its text has no decimals.
        QTest::newRow("whole rounds down below half") << "whole" << 59.49 << "59";
        QTest::newRow("whole rounds half up") << "whole" << 59.50 << "60";
        QTest::newRow("none keeps the cents") << "none" << 59.12 << "59.12";
    }

    void rounding()
    {
        QFETCH(QString, rounding);
        QFETCH(double, amount);
        QFETCH(QString, price);
        // With no rates and no markups, an amount in the target currency reaches the rounding
        // unchanged, so the rows show the rounding alone. Both members may be left out of a valid
        // set.
        const PriceRules rules
            = rulesOf(Json { { "targetCurrency", "EUR" }, { "rounding", rounding.toStdString() } });
        QCOMPARE(applyPriceRules(rules, amount, QStringLiteral("EUR"), today).amountText(), price);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("problem");

        QTest::newRow("lower-case currency")
            << "targetCurrency" << QByteArray(R"("chf")") << "targetCurrency";
        QTest::newRow("a rate of zero") << "rates" << QByteArray(R"([{"currency":"EUR","rate":0,
                                                          "date":"2026-12-01"}])")
                                        << "above zero";
        QTest::newRow("a rate to the target itself")
            << "rates" << QByteArray(R"([{"currency":"CHF","rate":1,"date":"2026-12-01"}])")
            << "to itself";
        QTest::newRow("two rates for one currency")
            << "rates" << QByteArray(R"([{"currency":"EUR","rate":1,"date":"2026-12-01"},
                              {"currency":"EUR","rate":2,"date":"2026-12-02"}])")
            << "two rates";
        QTest::newRow("a rate without its date")
            << "rates" << QByteArray(R"([{"currency":"EUR","rate":1}])") << "date";
        QTest::newRow("a rate with a day that does not exist")
            << "rates" << QByteArray(R"([{"currency":"EUR","rate":1,"date":"2026-02-30"}])")
            << "date";
        QTest::newRow("overlapping ranges")
            << "markups" << QByteArray(R"([{"from":0,"to":50,"percent":5},
                                          {"from":40,"percent":5}])")
            << "overlaps";
        // A range without "to" has no upper end, so a later one overlaps it wherever it starts.
        QTest::newRow("a range after an open one")
            << "markups" << QByteArray(R"([{"from":0,"percent":5},{"from":40,"percent":5}])")
            << "overlaps";
        // The end is left out of a range, so 10 to 10 could hold no price.
        QTest::newRow("a range ending where it starts")
            << "markups" << QByteArray(R"([{"from":10,"to":10,"percent":5}])") << "above";
        QTest::newRow("a negative percent")
            << "markups" << QByteArray(R"([{"from":0,"percent":-5}])") << "percent";
        QTest::newRow("a markup of nothing")
            << "markups" << QByteArray(R"([{"from":0}])") << "percent";
        QTest::newRow("an unknown rounding") << "rounding" << QByteArray(R"("0.49")") << "rounding";
        QTest::newRow("warning after no days")
            << "rateWarningDays" << QByteArray("0") << "rateWarningDays";
        QTest::newRow("warning after part of a day")
            << "rateWarningDays" << QByteArray("1.5") << "rateWarningDays";
        QTest::newRow("a misspelt rule") << "markup" << QByteArray("[]") << "\"markup\"";
        QTest::newRow("compare-at not a yes or no")
            << "listPriceAsCompareAt" << QByteArray(R"("yes")") << "listPriceAsCompareAt";
    }

    // Each bad rule refuses the whole set, with a message naming what to fix.
    void refusals()
    {
        QFETCH(QString, member);
        QFETCH(QByteArray, value);
        QFETCH(QString, problem);
        Json rules = sampleRules();
        // Replaces the member, or adds it when the sample has none, as with "markup". The other
        // members stay valid, so the refusal can come only from this one.
        rules[member.toStdString()] = Json::parse(value.toStdString());
        const auto read = PriceRules::fromJson(rules);
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY2(std::get<QString>(read).contains(problem), qPrintable(std::get<QString>(read)));
    }

    void storedFormReadsBackTheSame()
    {
        const PriceRules rules = rulesOf(sampleRules());
        // Both sides have been through fromJson(), so a member lost in the first reading would be
        // missing from both and still compare equal. The two checks below look at the first
        // reading itself.
        QCOMPARE(rulesOf(rules.toJson()), rules);
        QCOMPARE(rules.markups.size(), 3);
        QVERIFY(rules.listPriceAsCompareAt);
    }

    // Each configuration replaces what the one before it left. Unreadable rules clear the earlier
    // good ones instead of leaving them in force, and so does a configuration without
    // "priceRules"; the good set is taken again in between so that the second case has something
    // to clear.
    void configurationWithUnreadableRulesFillsAsRead()
    {
        CompanyPriceRules company;
        company.takeFromConfiguration(Json { { "priceRules", sampleRules() } });
        QVERIFY(company.rules());
        company.takeFromConfiguration(
            Json { { "priceRules", Json { { "targetCurrency", "nope" } } } });
        QVERIFY(!company.rules());
        company.takeFromConfiguration(Json { { "priceRules", sampleRules() } });
        company.takeFromConfiguration(Json { { "fieldSchema", Json::object() } });
        QVERIFY(!company.rules());
    }
};

QTEST_GUILESS_MAIN(TestPriceRules)
#include "tst_pricerules.moc"
