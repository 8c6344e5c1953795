// Learned sources: where the company's users found values on a shop's pages,
// kept on the server for everyone in the company, bounded per shop and
// field (newest wins), over the API and the administration command.

#include "ServerProcess.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// The defaults make an element source with an empty attribute, so a test names only what matters
// to it. The attribute is sent even when empty, and such a body is accepted with 201.
Json source(const char *host, const char *field, const QString &path, const char *kind = "element",
            const char *attribute = "")
{
    return Json { { "host", host },
                  { "field", field },
                  { "kind", kind },
                  { "path", path.toStdString() },
                  { "attribute", attribute } };
}

// One line per entry, "host field path", in the order of the list, so a single comparison checks
// content and order together. Anything but an array, such as the null that listed() returns for a
// failed request, gives an empty list.
QStringList paths(const Json &list)
{
    QStringList found;
    if (!list.is_array())
        return found;
    for (const Json &entry : list)
        found.append(QString::fromStdString(entry.value("host", "") + " " + entry.value("field", "")
                                            + " " + entry.value("path", "")));
    return found;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every one has
// its own server process and account. The tests compare whole lists and counts, which holds only
// while nothing is left over from an earlier one.
class ServerLearnedTest : public QObject
{
    Q_OBJECT

private:
    ServerProcess *m_server = nullptr;
    QString m_token;

    // Takes the token as an argument instead of using m_token so that a test can also send a
    // request without a sign-in. The status is left to the caller, as refusals are tested through
    // here too.
    Answer learn(const Json &body, const QString &token)
    {
        return call(m_server->url(QStringLiteral("/api/learned-sources")), "POST", body, token);
    }
    // `query` is appended as it stands, so it has to bring its own question mark.
    Json listed(const QString &query = {})
    {
        const Answer answer = call(m_server->url(QStringLiteral("/api/learned-sources") + query),
                                   "GET", nullptr, m_token);
        return answer.status == 200 ? answer.body.value("data", Json()) : Json();
    }

private Q_SLOTS:
    void init()
    {
        m_server = new ServerProcess;
        QVERIFY2(m_server->start(), qPrintable(m_server->output()));
        const Answer first = call(m_server->url(QStringLiteral("/api/auth/register")), "POST",
                                  Json { { "email", "admin@example.com" },
                                         { "password", "correct horse" },
                                         { "name", "Ada" },
                                         { "consent",
                                           Json { { "technical", true },
                                                  { "analytics", false },
                                                  { "marketing", false } } } });
        QCOMPARE(first.status, 201);
        m_token = QString::fromStdString(first.body.value("accessToken", ""));
    }

    void cleanup()
    {
        delete m_server;
        m_server = nullptr;
    }

    // Each shop and field keeps its three newest; learning a kept one again
    // makes it the newest instead of a copy.
    void keepsTheNewestPerShopAndField()
    {
        for (const char *path : { "h1.a", "h1.b", "h1.c", "h1.d" })
            QCOMPARE(learn(source("WWW.Shop.Example", "name", QString::fromLatin1(path)), m_token)
                         .status,
                     201);
        // Another field has its own count: this one pushes out none of the three names.
        QCOMPARE(learn(source("shop.example", "price", QStringLiteral("Product/offers/0/price"),
                              "structured"),
                       m_token)
                     .status,
                 201);
        QCOMPARE(learn(source("other.example", "brand", QStringLiteral("a.brand")), m_token).status,
                 201);
        // Newest first across fields: the price was learned after h1.d and so stands before it.
        QCOMPARE(
            paths(listed(QStringLiteral("?host=shop.example"))),
            (QStringList { "shop.example price Product/offers/0/price", "shop.example name h1.d",
                           "shop.example name h1.c", "shop.example name h1.b" }));
        // h1.b is the oldest name still kept. Learning it again moves it from the end of the list
        // to the front and pushes nothing out, as no fourth path is added.
        QCOMPARE(learn(source("shop.example", "name", QStringLiteral("h1.b")), m_token).status,
                 201);
        QCOMPARE(
            paths(listed(QStringLiteral("?host=www.shop.example"))).mid(0, 4),
            (QStringList { "shop.example name h1.b", "shop.example price Product/offers/0/price",
                           "shop.example name h1.d", "shop.example name h1.c" }));
        const Json all = listed();
        // Seven requests were answered with 201, but five sources remain: three names, one price
        // and one brand.
        QCOMPARE(all.size(), size_t(5));
        QCOMPARE(QString::fromStdString(all.front().value("learnedBy", "")),
                 QStringLiteral("admin@example.com"));
        // Counted in the table itself, to show that h1.a is deleted and not merely left out of the
        // listing.
        QCOMPARE(m_server->sql(QStringLiteral("SELECT COUNT(*) FROM learned_sources"))
                     .front()
                     .front()
                     .toInt(),
                 5);
    }

    // The bodies are written as text because source() always sends all five members and always an
    // object. Each object row departs from an acceptable source in one point, so the 400 can be
    // put down to that point.
    void refusesWhatIsNoSource_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("no host") << R"({"field": "name", "kind": "element", "path": "h1"})";
        QTest::newRow("a host with a path")
            << R"({"host": "shop.example/p", "field": "name", "kind": "element", "path": "h1"})";
        QTest::newRow("another field")
            << R"({"host": "shop.example", "field": "password", "kind": "element", "path": "h1"})";
        QTest::newRow("another kind")
            << R"({"host": "shop.example", "field": "name", "kind": "script", "path": "h1"})";
        QTest::newRow("empty path")
            << R"({"host": "shop.example", "field": "name", "kind": "element", "path": " "})";
        // In a raw string the \n stays two characters; the JSON parser turns it into the line
        // break.
        QTest::newRow("a path with a line break")
            << R"({"host": "shop.example", "field": "name", "kind": "element", "path": "h1\n"})";
        QTest::newRow("an attribute that is none")
            << R"({"host": "shop.example", "field": "name", "kind": "element", "path": "h1",
                  "attribute": "on load=x"})";
        QTest::newRow("not an object") << R"(["shop.example"])";
    }

    void refusesWhatIsNoSource()
    {
        QFETCH(QString, body);
        // Parsing throws on malformed text, so each row must be valid JSON and wrong only as a
        // source.
        const Answer answer = learn(Json::parse(body.toStdString()), m_token);
        QCOMPARE(answer.status, 400);
        QVERIFY(listed().empty());
        // A path far over the bound.
        QCOMPARE(learn(source("shop.example", "name", QString(5000, u'a')), m_token).status, 400);
    }

    void onlyForSignedInUsers()
    {
        // The body is one that is accepted with a token, so the 401 comes from the missing sign-in
        // alone.
        QCOMPARE(learn(source("shop.example", "name", QStringLiteral("h1")), QString()).status,
                 401);
        QCOMPARE(call(m_server->url(QStringLiteral("/api/learned-sources")), "GET").status, 401);
    }

    void forgetsOverTheApiAndTheCommandLine()
    {
        for (const char *field : { "name", "price", "brand" })
            QCOMPARE(learn(source("shop.example", field, QStringLiteral("h1")), m_token).status,
                     201);
        QCOMPARE(learn(source("other.example", "name", QStringLiteral("h1")), m_token).status, 201);

        const Answer forgot = call(
            m_server->url(QStringLiteral("/api/learned-sources?host=shop.example&field=price")),
            "DELETE", nullptr, m_token);
        QCOMPARE(forgot.status, 200);
        // The default of -1 keeps a missing count apart from a count of 0.
        QCOMPARE(forgot.body.value("removed", -1), 1);
        // Without a host the request is refused rather than taken to mean everything; the listing
        // below still has the shop's other two sources.
        QCOMPARE(
            call(m_server->url(QStringLiteral("/api/learned-sources")), "DELETE", nullptr, m_token)
                .status,
            400);

        const auto listedByCommand = m_server->admin({ "learned", "list", "shop.example" });
        QCOMPARE(listedByCommand.exitCode, 0);
        QCOMPARE(paths(Json::parse(listedByCommand.out.toStdString())),
                 (QStringList { "shop.example brand h1", "shop.example name h1" }));

        const auto removed = m_server->admin({ "learned", "remove", "www.shop.example", "brand" });
        QCOMPARE(removed.exitCode, 0);
        QVERIFY2(removed.out.contains(QStringLiteral("removed 1 learned source of shop.example")),
                 qPrintable(removed.out));
        // An unknown field is a usage error with exit code 2, not a removal that found nothing; so
        // is a missing host.
        QCOMPARE(m_server->admin({ "learned", "remove", "shop.example", "colour" }).exitCode, 2);
        QCOMPARE(m_server->admin({ "learned", "remove" }).exitCode, 2);
        // Without a field the rest of the shop goes, here only the name, and the other shop's
        // source stays.
        QCOMPARE(m_server->admin({ "learned", "remove", "shop.example" }).exitCode, 0);
        // Asked of the running server, which shows that it sees what the command removed without a
        // restart.
        QCOMPARE(paths(listed()), (QStringList { "other.example name h1" }));
        const auto all = m_server->admin({ "learned", "list" });
        QCOMPARE(paths(Json::parse(all.out.toStdString())),
                 (QStringList { "other.example name h1" }));
    }
};

QTEST_GUILESS_MAIN(ServerLearnedTest)
#include "tst_serverlearned.moc"
