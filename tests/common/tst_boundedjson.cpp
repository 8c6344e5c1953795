/*
 * Feeds generated texts to BoundedJson::parse and parseOrThrow to pin where the limits on depth,
 * members per object and total values start to refuse. The border rows are built from the limit
 * constants, so they move along when a limit changes. Each table row goes through both forms:
 * where one returns a discarded value, the other has to throw.
 */
#include "common/BoundedJson.h"

#include <QTest>

namespace {

QByteArray nested(int levels, const QByteArray &open = "[", const QByteArray &close = "]")
{
    // nested(2) gives [[]], so the number of brackets is also the greatest depth. With other
    // delimiters the same shape can be built from longer pieces.
    return open.repeated(levels) + close.repeated(levels);
}

QByteArray objectOf(int members)
{
    QByteArray text = "{";
    // objectOf(2) gives {"k0":0,"k1":0}. The numbered names are all different, so repeated keys
    // cannot blur the count.
    for (int i = 0; i < members; ++i)
        text += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
    return text + "}";
}

QByteArray listOf(int values, const QByteArray &value = "1")
{
    QByteArray text = "[";
    // listOf(3) gives [1,1,1], which is four values, because the list counts too.
    for (int i = 0; i < values; ++i)
        text += (i ? "," : "") + value;
    return text + "]";
}

} // namespace

class TestBoundedJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void depthDecides_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");

        const int limit = BoundedJson::maxDepth;
        QTest::newRow("lists at the limit") << nested(limit) << true;
        QTest::newRow("lists one past the limit") << nested(limit + 1) << false;
        // Objects count toward the same depth as lists.
        QTest::newRow("objects one past the limit")
            << QByteArray("{\"a\":").repeated(limit + 1) + "1" + QByteArray("}").repeated(limit + 1)
            << false;
        QTest::newRow("150 000 levels") << nested(150000) << false;
        // The escaped quote in the middle must not end the string; otherwise the braces after it
        // would be taken for structure and counted.
        QTest::newRow("brackets inside strings do not count")
            << "[\"" + QByteArray(1000, '[') + "\\\"" + QByteArray(1000, '{') + "\"]" << true;
        // The outer list adds one level, so each sibling reaches the limit exactly. A depth that
        // did not go down at a closing bracket would add up: with a limit of 10, to 1 + 3 * 9 =
        // 28.
        QTest::newRow("siblings do not add up") << "[" + nested(limit - 1) + "," + nested(limit - 1)
                + "," + nested(limit - 1) + "]" << true;
        QTest::newRow("closing more than opened is the parser's business")
            << QByteArray("]]]") << false;
        QTest::newRow("not JSON") << QByteArray("{\"a\": tru") << false;
        QTest::newRow("plain object")
            << QByteArray(R"({"message":"x","n":[1,{"b":null}]})") << true;
    }

    void depthDecides()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        // The plain form reports a refusal through a discarded value and not through an exception,
        // hence the negation.
        QCOMPARE(!BoundedJson::parse(text).is_discarded(), parsed);
        // The throwing form refuses exactly the same texts.
        bool thrown = false;
        try {
            BoundedJson::parseOrThrow(text);
        } catch (const std::exception &) {
            thrown = true;
        }
        QCOMPARE(!thrown, parsed);
    }

    void membersAndValuesDecide_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("refusal");

        using BoundedJson::Refusal;
        const int members = BoundedJson::maxMembers;
        const int values = int(BoundedJson::maxValues);
        QTest::newRow("object at the member limit") << objectOf(members) << int(Refusal::None);
        QTest::newRow("object one member past")
            << objectOf(members + 1) << int(Refusal::TooManyMembers);
        QTest::newRow("sixty thousand members") << objectOf(60000) << int(Refusal::TooManyMembers);
        // Twice the limit in the whole text, but each object alone stays at it.
        QTest::newRow("members of sibling objects do not add up")
            << "[" + objectOf(members) + "," + objectOf(members) + "]" << int(Refusal::None);
        // After the inner object closes, "b" has to count for the outer one, which then has two
        // members. One counter shared by both would pass the limit.
        QTest::newRow("members of a nested object count for it alone")
            << "{\"a\":" + objectOf(members) + ",\"b\":1}" << int(Refusal::None);
        // The list itself is a value.
        QTest::newRow("values at the limit") << listOf(values - 1) << int(Refusal::None);
        // The elements alone fill the limit, and the list around them is the one too many.
        QTest::newRow("values one past") << listOf(values) << int(Refusal::TooManyValues);
        // An empty list holds nothing but still counts as one value, as the empty object does in
        // the next row.
        QTest::newRow("empty lists are values")
            << listOf(values, "[]") << int(Refusal::TooManyValues);
        QTest::newRow("empty objects are values")
            << listOf(values, "{}") << int(Refusal::TooManyValues);
        // Over a million characters, yet only two values with the list: the limit counts values,
        // not bytes.
        QTest::newRow("a long text is one value")
            << "[\"" + QByteArray(1 << 20, 'x') + "\"]" << int(Refusal::None);
        QTest::newRow("too deep") << nested(BoundedJson::maxDepth + 1) << int(Refusal::TooDeep);
        QTest::newRow("not JSON") << QByteArray("[1,") << int(Refusal::NotJson);
    }

    void membersAndValuesDecide()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, refusal);
        // Starts with a reason that the accepted rows do not expect, so these prove that parse
        // also writes None on success.
        BoundedJson::Refusal why = BoundedJson::Refusal::NotJson;
        const auto value = BoundedJson::parse(text, BoundedJson::Limits {}, &why);
        QCOMPARE(int(why), refusal);
        QCOMPARE(value.is_discarded(), refusal != int(BoundedJson::Refusal::None));
        // Leaving out the limits has to give the same outcome as passing default ones.
        QCOMPARE(BoundedJson::parse(text).is_discarded(), value.is_discarded());
        bool thrown = false;
        try {
            BoundedJson::parseOrThrow(text);
        } catch (const std::exception &) {
            thrown = true;
        }
        QCOMPARE(thrown, value.is_discarded());
    }

    void ownMemberAndValueLimits()
    {
        BoundedJson::Limits limits;
        limits.membersPerObject = 2;
        limits.values = 5;
        BoundedJson::Refusal why = BoundedJson::Refusal::None;
        // Exactly at both limits: two members, and five values made up of the object, 1, the list,
        // 2 and 3. The keys are not counted.
        QVERIFY(BoundedJson::parse(R"({"a":1,"b":[2,3]})", limits, &why).is_object());
        // Three members but only four values, so the member limit alone refuses.
        QVERIFY(BoundedJson::parse(R"({"a":1,"b":2,"c":3})", limits, &why).is_discarded());
        QCOMPARE(why, BoundedJson::Refusal::TooManyMembers);
        // Five numbers and the list make six values, one more than allowed.
        QVERIFY(BoundedJson::parse(R"([1,2,3,4,5])", limits, &why).is_discarded());
        QCOMPARE(why, BoundedJson::Refusal::TooManyValues);
    }

    void ownLimit()
    {
        // A plain number as second argument sets the depth alone: three levels pass and four do
        // not.
        QVERIFY(!BoundedJson::parse(nested(3), 3).is_discarded());
        QVERIFY(BoundedJson::parse(nested(4), 3).is_discarded());
        QVERIFY(BoundedJson::parse(R"({"a":[1]})").is_object());
        QVERIFY(BoundedJson::parseOrThrow(QString::fromUtf8(nested(3)), 3).is_array());
        QVERIFY_THROWS_EXCEPTION(std::exception, BoundedJson::parseOrThrow(nested(4), 3));
        QVERIFY(BoundedJson::parse("").is_discarded());
    }
};

QTEST_GUILESS_MAIN(TestBoundedJson)
#include "tst_boundedjson.moc"
