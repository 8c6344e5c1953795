#include "common/BoundedJson.h"

#include <QTest>

namespace {

QByteArray nested(int levels, const QByteArray &open = "[", const QByteArray &close = "]")
{
    return open.repeated(levels) + close.repeated(levels);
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
        QTest::newRow("objects one past the limit")
            << QByteArray("{\"a\":").repeated(limit + 1) + "1" + QByteArray("}").repeated(limit + 1)
            << false;
        QTest::newRow("150 000 levels") << nested(150000) << false;
        QTest::newRow("brackets inside strings do not count")
            << "[\"" + QByteArray(1000, '[') + "\\\"" + QByteArray(1000, '{') + "\"]" << true;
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

    void ownLimit()
    {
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
