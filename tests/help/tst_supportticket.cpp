/*
 * Checks how support ticket JSON becomes SupportTicket and TicketMessage values, and how
 * TicketDates turns times into text. Most cases parse a literal JSON string and hand it to
 * fromJson, so no backend is involved. The parsing cases keep two outcomes apart: absent members
 * and unknown wire strings take a fallback, while the wrong kinds listed in rejectsWrongKinds_data
 * throw TicketFormatError. The formatting cases use fixed dates, so their results don't depend on
 * the day the tests run.
 */
#include "viewmodels/support/SupportTicket.h"

#include <QTest>

using Json = nlohmann::ordered_json;

// Qt Test pairs slots by name: the one ending in _data supplies the rows, and its partner runs
// once per row. Rename both together, or the rows are no longer found.
class TestSupportTicket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTicket_data();
    void readsTicket();
    void rejectsWrongKinds_data();
    void rejectsWrongKinds();
    void readsSender_data();
    void readsSender();
    void derivedValues();
    void readsCompanyAndUserObjects();
    void keepsUtcCalendarFields();
    void formatsAge_data();
    void formatsAge();
    void formatsThreadTime_data();
    void formatsThreadTime();
};

void TestSupportTicket::readsTicket_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("number");
    QTest::addColumn<TicketStatus>("status");
    QTest::addColumn<TicketCategory>("category");
    QTest::addColumn<TicketPriority>("priority");
    QTest::addColumn<QString>("source");

    // An empty object is a valid ticket. Even createdAt ends up valid, which readsTicket checks
    // for every row although no row supplies a date.
    QTest::newRow("empty object: every fallback")
        << "{}"
        << ""
        << "" << TicketStatus::Open << TicketCategory::General << TicketPriority::Medium
        << "desktop";
    QTest::newRow("_id when no id, numeric number")
        << R"({"_id":"abc","ticketNumber":1042})"
        << "abc"
        << "1042" << TicketStatus::Open << TicketCategory::General << TicketPriority::Medium
        << "desktop";
    // With both keys present id supplies the value, and the number 7 is turned into the text "7".
    QTest::newRow("numeric id wins over _id") << R"({"id":7,"_id":"x"})"
                                              << "7"
                                              << "" << TicketStatus::Open << TicketCategory::General
                                              << TicketPriority::Medium << "desktop";
    QTest::newRow("wire strings")
        << R"({"status":"waiting_customer","category":"feature_request","priority":"high","source":"web"})"
        << ""
        << "" << TicketStatus::WaitingCustomer << TicketCategory::FeatureRequest
        << TicketPriority::High << "web";
    QTest::newRow("in progress, bug report, low")
        << R"({"status":"in_progress","category":"bug_report","priority":"low"})"
        << ""
        << "" << TicketStatus::InProgress << TicketCategory::BugReport << TicketPriority::Low
        << "desktop";
    // A string that matches no known value yields the fallback, so "archived" ends as Open and
    // "Billing", with its capital, as General. This differs from a value of the wrong kind, such
    // as a list for status, which must throw.
    QTest::newRow("unknown and wrongly cased wire strings fall back")
        << R"({"status":"archived","category":"Billing","priority":"urgent"})"
        << ""
        << "" << TicketStatus::Open << TicketCategory::General << TicketPriority::Medium
        << "desktop";
    // null counts as absent and not as a wrong kind, so it is accepted even for messages, where an
    // object is refused.
    QTest::newRow("null members read as absent")
        << R"({"subject":null,"status":null,"messages":null})"
        << ""
        << "" << TicketStatus::Open << TicketCategory::General << TicketPriority::Medium
        << "desktop";
}

void TestSupportTicket::readsTicket()
{
    QFETCH(QString, json);
    QFETCH(QString, id);
    QFETCH(QString, number);
    QFETCH(TicketStatus, status);
    QFETCH(TicketCategory, category);
    QFETCH(TicketPriority, priority);
    QFETCH(QString, source);

    const SupportTicket ticket = SupportTicket::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(ticket.id, id);
    QCOMPARE(ticket.ticketNumber, number);
    QCOMPARE(ticket.status, status);
    QCOMPARE(ticket.category, category);
    QCOMPARE(ticket.priority, priority);
    QCOMPARE(ticket.source, source);
    QVERIFY(ticket.createdAt.isValid());
}

// Each row is well-formed JSON, so Json::parse succeeds and the exception has to come from
// fromJson. One bad member is enough to reject the entire ticket, also when it sits inside a
// message or a nested object.
void TestSupportTicket::rejectsWrongKinds_data()
{
    QTest::addColumn<QString>("json");
    QTest::newRow("numeric subject") << R"({"subject":5})";
    QTest::newRow("status as list") << R"({"status":["open"]})";
    QTest::newRow("category as bool") << R"({"category":true})";
    QTest::newRow("priority as number") << R"({"priority":2})";
    QTest::newRow("source as object") << R"({"source":{}})";
    QTest::newRow("messages not a list") << R"({"messages":{"content":"x"}})";
    QTest::newRow("message not an object") << R"({"messages":["hello"]})";
    QTest::newRow("message content numeric") << R"({"messages":[{"content":3}]})";
    QTest::newRow("message senderRole numeric") << R"({"messages":[{"senderRole":1}]})";
    // A number is refused as the id inside a company object, although companyId given directly as
    // a number is accepted: readsCompanyAndUserObjects reads 5 as "5".
    QTest::newRow("company object with numeric id") << R"({"companyId":{"id":12}})";
    QTest::newRow("user object with numeric name") << R"({"userId":{"id":"u","name":1}})";
    QTest::newRow("unreadable createdAt") << R"({"createdAt":"yesterday"})";
    QTest::newRow("numeric updatedAt") << R"({"updatedAt":1700000000})";
    // This has the outer form of an ISO timestamp, but month 13, day 45 and hour 99 don't exist,
    // so matching the pattern alone isn't enough.
    QTest::newRow("unreadable resolvedAt") << R"({"resolvedAt":"2024-13-45T99:00:00Z"})";
    QTest::newRow("message with unreadable date") << R"({"messages":[{"createdAt":"soon"}]})";
    QTest::newRow("ticket not an object") << R"(["id"])";
}

void TestSupportTicket::rejectsWrongKinds()
{
    QFETCH(QString, json);
    // Passes only if a TicketFormatError is thrown; returning normally or throwing another type
    // fails the row.
    QVERIFY_THROWS_EXCEPTION(TicketFormatError,
                             SupportTicket::fromJson(Json::parse(json.toStdString())));
}

// A top-level userId and userName take precedence over a nested sender object. Without them the
// object supplies its id or _id and its name, and a plain senderId may be a number: 99 becomes
// "99".
void TestSupportTicket::readsSender_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("senderId");
    QTest::addColumn<QString>("senderName");
    QTest::addColumn<bool>("fromSupport");

    QTest::newRow("userId wins over a sender object")
        << R"({"userId":"u1","userName":"Ada","userEmail":"a@x","senderId":{"id":"s","name":"Staff"}})"
        << "u1"
        << "Ada" << false;
    QTest::newRow("sender object: id") << R"({"senderId":{"id":"s1","name":"Grace"}})"
                                       << "s1"
                                       << "Grace" << false;
    QTest::newRow("sender object: _id") << R"({"senderId":{"_id":"s2"}})"
                                        << "s2"
                                        << "" << false;
    QTest::newRow("plain sender fields") << R"({"senderId":99,"senderName":"Linus"})"
                                         << "99"
                                         << "Linus" << false;
    // isStaff true is enough to count as support, even with role user. When isStaff is absent the
    // role decides, as in the superadmin row.
    QTest::newRow("isStaff true over role user") << R"({"isStaff":true,"senderRole":"user"})"
                                                 << ""
                                                 << "" << true;
    QTest::newRow("role superadmin without isStaff") << R"({"senderRole":"superadmin"})"
                                                     << ""
                                                     << "" << true;
    // Only the JSON boolean counts. The text "true" gives false, and it doesn't throw either.
    QTest::newRow("isStaff as text is not true") << R"({"isStaff":"true"})"
                                                 << ""
                                                 << "" << false;
}

void TestSupportTicket::readsSender()
{
    QFETCH(QString, json);
    QFETCH(QString, senderId);
    QFETCH(QString, senderName);
    QFETCH(bool, fromSupport);

    const TicketMessage message = TicketMessage::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(message.senderId.value_or(QString()), senderId);
    QCOMPARE(message.senderName.value_or(QString()), senderName);
    QCOMPARE(message.isFromSupport(), fromSupport);
}

void TestSupportTicket::derivedValues()
{
    SupportTicket empty
        = SupportTicket::fromJson(Json::parse(R"({"status":"resolved","messages":[]})"));
    // An empty message list gives an empty text instead of an out-of-range access. A resolved
    // ticket still accepts replies, whereas the closed one below doesn't.
    QCOMPARE(empty.initialMessage(), QString());
    QVERIFY(empty.canReply());

    const SupportTicket closed = SupportTicket::fromJson(Json::parse(
        R"({"status":"closed","messages":[{"content":"first"},{"content":"second"}]})"));
    QCOMPARE(closed.initialMessage(), QStringLiteral("first"));
    QVERIFY(!closed.canReply());
}

void TestSupportTicket::readsCompanyAndUserObjects()
{
    const SupportTicket ticket = SupportTicket::fromJson(Json::parse(
        R"({"companyId":{"_id":"c1","name":"Acme"},"userId":{"id":"u1","name":"Ada","email":"a@x"}})"));
    QCOMPARE(ticket.companyId.value_or(QString()), QStringLiteral("c1"));
    QCOMPARE(ticket.companyName.value_or(QString()), QStringLiteral("Acme"));
    QCOMPARE(ticket.userName.value_or(QString()), QStringLiteral("Ada"));

    const SupportTicket plain = SupportTicket::fromJson(Json::parse(R"({"companyId":5})"));
    QCOMPARE(plain.companyId.value_or(QString()), QStringLiteral("5"));
    QVERIFY(!plain.companyName);
}

void TestSupportTicket::keepsUtcCalendarFields()
{
    const SupportTicket ticket
        = SupportTicket::fromJson(Json::parse(R"({"createdAt":"2024-03-05T23:07:00.000Z"})"));
    // The time must stay in UTC. Converted to local time in a zone two hours ahead, 23:07 on 5
    // March would read 01:07 on 6 March, and the checks on time and date would both fail.
    QCOMPARE(ticket.createdAt.timeSpec(), Qt::UTC);
    QCOMPARE(TicketDates::formatTime(ticket.createdAt), QStringLiteral("23:07"));
    QCOMPARE(TicketDates::formatDate(ticket.createdAt.date()), QStringLiteral("5/3/2024"));
}

// Ages are rounded down to whole units. 59 * 60 + 59 is 3599 seconds, one short of an hour, and
// stays at 59m; 90 minutes gives 1h; 23 hours 59 minutes is still under a day and gives 23h. One
// whole day, here 36 hours, reads "Yesterday", and exactly two days reads "2d ago".
void TestSupportTicket::formatsAge_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("30 seconds") << qint64(30) << "0m ago";
    QTest::newRow("59 minutes") << qint64(59 * 60 + 59) << "59m ago";
    QTest::newRow("90 minutes") << qint64(90 * 60) << "1h ago";
    QTest::newRow("23 hours") << qint64(23 * 3600 + 59 * 60) << "23h ago";
    QTest::newRow("36 hours") << qint64(36 * 3600) << "Yesterday";
    QTest::newRow("2 days") << qint64(2 * 86400) << "2d ago";
    QTest::newRow("6 days") << qint64(6 * 86400 + 3600) << "6d ago";
    // Old enough for a date in place of an age: 8 days before 10 March 2024 is 2 March, written
    // day first and without zero padding.
    QTest::newRow("8 days") << qint64(8 * 86400) << "2/3/2024";
}

void TestSupportTicket::formatsAge()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);
    QCOMPARE(TicketDates::formatAge(now.addSecs(-secondsAgo), now), expected);
}

void TestSupportTicket::formatsThreadTime_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("today") << QDateTime(QDate(2024, 3, 10), QTime(9, 5)) << "Today at 09:05";
    QTest::newRow("yesterday") << QDateTime(QDate(2024, 3, 9), QTime(23, 59))
                               << "Yesterday at 23:59";
    QTest::newRow("older") << QDateTime(QDate(2024, 1, 2), QTime(7, 0)) << "2/1/2024 07:00";
    // In a zone behind UTC, converting to local time would move 00:30 back to 9 March and label it
    // as yesterday. The day must be compared using the value's own fields.
    QTest::newRow("UTC value keeps its own fields")
        << QDateTime(QDate(2024, 3, 10), QTime(0, 30), Qt::UTC) << "Today at 00:30";
}

void TestSupportTicket::formatsThreadTime()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(TicketDates::formatDateTime(value, QDate(2024, 3, 10), QStringLiteral("Today at"),
                                         QStringLiteral("Yesterday at")),
             expected);
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this .cpp file, not in a header.
QTEST_GUILESS_MAIN(TestSupportTicket)
#include "tst_supportticket.moc"
