// Reading price texts: the rules shops' texts need, each shown by a small
// case, and the whole table of price texts collected from real pages
// (data/prices.tsv: the text, a separate text that may name the currency,
// the amount and currency a person reads, and the decimal mark where the
// text alone cannot tell).

#include "extraction/PriceText.h"

#include <QFile>
#include <QtTest>
#include <cmath>

using namespace extraction;

namespace {

// A cell of the table; cells holding a double quote are quoted CSV-style.
QString cell(QString text)
{
    // Requiring two characters keeps a lone quote from serving as both opening and closing mark,
    // which would ask for a slice of length -1. A cell written "a""b" becomes a"b.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text
            = text.sliced(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

// An empty expected cell means that no price may be read at all. Otherwise the tolerance grows
// with the amount: 1e-9 up to 1, and about 0.0000125 for 12500.
bool sameAmount(const std::optional<double> &actual, const QString &expected)
{
    if (expected.isEmpty())
        return !actual;
    return actual
        && std::fabs(*actual - expected.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(*actual));
}

// Fifteen digits show 19.99 as such, without a binary tail, and keep large amounts out of the
// short exponent form that the default six digits give.
QString shown(const std::optional<double> &amount)
{
    return amount ? QString::number(*amount, 'g', 15) : QStringLiteral("none");
}

// Rows whose reading is not in the text, by price text and decimal mark;
// they are expected to fail (and fail the test once they are read right).
const QHash<QString, QString> &unreadable()
{
    // These reasons are printed as the message of the expected failure.
    static const QString noAmount
        = u"the text names only a currency; the table's amount is not in it"_qs;
    static const QString noPrice = u"the number is not a price (a quantity, a date, a length)"_qs;
    // Keys are the unquoted text, a bar and the decimal mark, so "CND|" is a row without a mark
    // and "$..75,333|." one with a point. The table has to be static: realPriceTexts calls this
    // function twice and compares iterators from both calls, which must belong to the same hash.
    static const QHash<QString, QString> rows = {
        { u"CND|"_qs, noAmount },
        { u"KShs|"_qs, noAmount },
        { u"chf|"_qs, noAmount },
        { u"so'm|"_qs, noAmount },
        { u"тг|"_qs, noAmount },
        { u"ש\"ח|"_qs, noAmount },
        { u"ש'ח|"_qs, noAmount },
        { u"د.ع|"_qs, noAmount },
        { u"د.ل|"_qs, noAmount },
        { u"ر.ي|"_qs, noAmount },
        { u"ش.ص|"_qs, noAmount },
        { u"Цена: уточняйте (мин. заказ: 1 )|"_qs, noPrice },
        { u"July, 2004|"_qs, noPrice },
        { u"25-09|"_qs, noPrice },
        { u"16.00 ft|"_qs, noPrice },
        { u"$..75,333|."_qs,
          u"with '.' as the decimal mark the ',' after it cannot group thousands"_qs },
    };
    return rows;
}

} // namespace

// Small rule tables come first, then the collected table, whose rows are tallied in the two
// counters and reported at the end. QtTest runs all rows on one object, so the counters carry over
// from row to row.
class TestPriceText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The currency column is the sign or word as it stands in the text, not a code; currencyCodes
    // covers the translation.
    void readsRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("currency");
        QTest::newRow("comma groups thousands") << u"$1,899"_qs << 1899.0 << u"$"_qs;
        // Three digits after a single point are read as a thousands group, giving 3499 and not
        // 3.499.
        QTest::newRow("point groups thousands") << u"$ 3.499"_qs << 3499.0 << u"$"_qs;
        QTest::newRow("point groups, no sign") << u"1.149"_qs << 1149.0 << QString();
        // A thousands group cannot follow a leading zero, so the same shape of three digits is a
        // decimal part here: 0.75.
        QTest::newRow("zero whole part keeps decimals") << u"0.750 KD"_qs << 0.75 << u"KD"_qs;
        QTest::newRow("two decimals") << u"19,99 €"_qs << 19.99 << u"€"_qs;
        // With both marks present the later one is the decimal mark: the point in 1.234,56 groups
        // and the comma splits off the 56.
        QTest::newRow("both marks, comma last") << u"1.234,56 €"_qs << 1234.56 << u"€"_qs;
        QTest::newRow("both marks, point last") << u"£1,234.56"_qs << 1234.56 << u"£"_qs;
        QTest::newRow("no-break space groups") << u"1\u00a0299,00 zł"_qs << 1299.0 << u"zł"_qs;
        QTest::newRow("space groups") << u"1 299,00 Kč"_qs << 1299.0 << u"Kč"_qs;
        // The point and dash stand where the cents would be and add nothing to the amount.
        QTest::newRow("narrow space groups") << u"CHF 12\u202f500.–"_qs << 12500.0 << u"CHF"_qs;
        QTest::newRow("apostrophe groups") << u"CHF 1'049.95"_qs << 1049.95 << u"CHF"_qs;
        // The digits must not run together into 109109109.
        QTest::newRow("same price repeated") << u"109€109€109"_qs << 109.0 << u"€"_qs;
        // 10,75 is both the first and the lower price, so this row alone does not show which of
        // the two decides. In the cleaned-text table it comes second and is still the one kept.
        QTest::newRow("old and new price") << u"10,75 € 11,95 €"_qs << 10.75 << u"€"_qs;
        QTest::newRow("euro sign as decimal mark") << u"12€99"_qs << 12.99 << u"€"_qs;
        QTest::newRow("percentage is no price") << u"-20% 49,90 €"_qs << 49.9 << u"€"_qs;
        QTest::newRow("letters code") << u"49,90 kr"_qs << 49.9 << u"kr"_qs;
        QTest::newRow("ISO code") << u"PLN 1 299"_qs << 1299.0 << u"PLN"_qs;
        // The amount is not divided by 100, and the small p is kept in the currency.
        QTest::newRow("pence") << u"12,00 GBp"_qs << 12.0 << u"GBp"_qs;
        QTest::newRow("trailing dash") << u"1.000,- €"_qs << 1000.0 << u"€"_qs;
    }
    void readsRules()
    {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QFETCH(QString, currency);
        const PriceReading reading = readPrice(text);
        // Checked first because the next line dereferences the amount.
        QVERIFY2(reading.amount, qPrintable(text));
        QCOMPARE(*reading.amount, amount);
        QCOMPARE(reading.currency, currency);
        // Optionals are compared with plain equality, so this check is stricter than the fuzzy
        // comparison QCOMPARE makes for two doubles.
        QCOMPARE(parseNumericPrice(text), std::optional<double>(amount));
    }

    void emptyOrWordsReadAsNothing()
    {
        for (const QString &text :
             { QString(), u"  "_qs, u"Sur demande"_qs, u"15.08.2017"_qs, u"40% OFF"_qs })
            QVERIFY2(!parseNumericPrice(text), qPrintable(text));
        // readPrice takes the word for an amount of zero, while parseNumericPrice insists on
        // digits.
        QCOMPARE(readPrice(u"Free!").amount, std::optional<double>(0.0));
        QVERIFY(!parseNumericPrice(u"Free!")); // a product's price is never made up
    }

    // An empty code stands for no value, which is how the test flattens the optional.
    void currencyCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("pound") << u"£12"_qs << u"GBP"_qs;
        QTest::newRow("euro") << u"12 €"_qs << u"EUR"_qs;
        QTest::newRow("dollar") << u"$12"_qs << u"USD"_qs;
        QTest::newRow("zloty") << u"12 zł"_qs << u"PLN"_qs;
        QTest::newRow("koruna") << u"12 Kč"_qs << u"CZK"_qs;
        QTest::newRow("franc code") << u"CHF 12"_qs << u"CHF"_qs;
        QTest::newRow("lower-case code") << u"12 eur"_qs << u"EUR"_qs;
        QTest::newRow("pence") << u"12 GBp"_qs << u"GBP"_qs;
        // Swedish, Norwegian and Danish crowns share this sign, so no single code can be given.
        QTest::newRow("krona is ambiguous") << u"12 kr"_qs << QString();
        QTest::newRow("no currency") << u"12"_qs << QString();
        // ALL is the ISO code of the Albanian lek. Lower-case eur is accepted as a code, but an
        // ordinary word must not be.
        QTest::newRow("word is no currency") << u"Shop all 12"_qs << QString();
    }
    void currencyCodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(currencyCodeFromText(text).value_or(QString()), code);
    }

    void cleanPriceTextKeepsOnePrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("repeated") << u"109€109€109"_qs << u"109"_qs;
        // The tags go, and of the two prices only the 10,75 remains, without its currency sign.
        QTest::newRow("old and new") << u"<del>11,95 €</del> <ins>10,75 €</ins>"_qs << u"10,75"_qs;
        QTest::newRow("one price keeps its marks") << u"1\u00a0299,00 €"_qs << u"1 299,00"_qs;
    }
    void cleanPriceTextKeepsOnePrice()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(cleanPriceText(text), cleaned);
    }

    void realPriceTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currencyText");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("decimalMark");
        QFile file(QStringLiteral(MARBLEWEFT_TEST_DATA_DIR "/data/prices.tsv"));
        // QVERIFY returns from this function on failure, so a missing table fails the test instead
        // of leaving it without rows.
        QVERIFY(file.open(QIODevice::ReadOnly));
        file.readLine(); // header
        int line = 1;
        while (!file.atEnd()) {
            ++line;
            QString row = QString::fromUtf8(file.readLine());
            // The last line may lack a newline. Left in place, it would turn an empty last cell
            // into a decimal mark.
            if (row.endsWith(u'\n'))
                row.chop(1);
            // split keeps empty parts, so blank cells at the end still count towards the five.
            const QStringList cells = row.split(u'\t');
            QVERIFY2(cells.size() == 5, qPrintable(QString::number(line)));
            QTest::addRow("line %d", line) << cell(cells[0]) << cell(cells[1]) << cell(cells[2])
                                           << cell(cells[3]) << cell(cells[4]);
        }
    }
    void realPriceTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, currencyText);
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        QFETCH(QString, decimalMark);
        // front() must not be called on an empty string; a null QChar tells readPrice that no mark
        // is given.
        const PriceReading reading
            = readPrice(text, currencyText, decimalMark.isEmpty() ? QChar() : decimalMark.front());
        const bool right = sameAmount(reading.amount, amount) && reading.currency == currency;
        // Counted before the checks, because a failing QVERIFY2 leaves the function.
        m_read += right ? 1 : 0;
        ++m_rows;
        // QEXPECT_FAIL applies to the next check only, so it has to stand directly before the
        // QVERIFY2.
        if (const auto why = unreadable().constFind(text + u'|' + decimalMark);
            why != unreadable().constEnd())
            QEXPECT_FAIL("", qPrintable(*why), Continue);
        // Passing all the texts to one arg call fills the places in a single pass, so a percent
        // sign and digit inside a price text is not taken for a place.
        QVERIFY2(right,
                 qPrintable(u"'%1' | '%2' read as %3 '%4', a person reads %5 '%6'"_qs.arg(
                     text, currencyText, shown(reading.amount), reading.currency,
                     amount.isEmpty() ? u"none"_qs : amount, currency)));
    }

    // Runs once after all tests. The row count is zero when only other tests were selected on the
    // command line.
    void cleanupTestCase()
    {
        if (m_rows > 0)
            qInfo("price texts read right: %d of %d", m_read, m_rows);
    }

private:
    int m_read = 0;
    int m_rows = 0;
};

QTEST_GUILESS_MAIN(TestPriceText)
#include "tst_pricetext.moc"
