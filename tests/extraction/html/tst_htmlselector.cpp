/*
 * Checks the HTML selector engine from both sides: what a selector picks out of a fixture page,
 * and which selector texts are refused and with what message. The fixture is parsed once before
 * the tests and shared by those that query it. The two table-driven tests take their rows from the
 * `_data` function of the same name, and results are compared as one string of element names. The
 * remaining tests cover queries that start at an element, the stored selector text, a file listing
 * the extractors' selectors, and very deep markup.
 */
#include "extraction/html/Html.h"

#include <QFile>
#include <QTest>

using html::Document;
using html::Element;
using html::Selector;
using html::SelectorError;

namespace {

// Turns a result list into one comparable string: the id where there is one, otherwise the tag
// name, joined with spaces. Order and repeats are kept, so a wrong order or a duplicate fails the
// comparison, and an empty list gives "", which is how a row says that nothing matches.
QString names(const QList<Element> &elements)
{
    QStringList out;
    for (const Element &e : elements)
        out << e.attr(u"id").value_or(e.tagName());
    return out.join(u' ');
}

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase() and the `_data` functions,
// which it calls itself to prepare them.
class TestHtmlSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every element a selector row expects carries an id or is named by its tag.
    void initTestCase()
    {
        // The macro has to expand to a string literal, since it is joined to the rest of the path
        // at compile time.
        QFile file(QStringLiteral(MARBLEWEFT_TEST_DATA_DIR "/data/selector-fixture.html"));
        // A failed check here makes Qt Test skip the test functions, so none of them runs with a
        // null m_document.
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_document = Document::parseUtf8(file.readAll());
    }

    // Each row holds a selector and the string names() must give for its matches, in document
    // order. The rows depend on the fixture's structure: adding an element there can shift the
    // positions that the :nth-* rows count.
    void matches_data()
    {
        // Column names and types must agree with the QFETCH calls in matches(), which look them up
        // by name at run time.
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("expected");

        QTest::newRow("type") << "p"
                              << "p1 p2 p3";
        // Tag names ignore case but ids do not: "P#p1" finds p1, while "#P2" below finds nothing
        // although p2 exists.
        QTest::newRow("type name is case-insensitive") << "P#p1"
                                                       << "p1";
        QTest::newRow("universal child") << "ul > *"
                                         << "b1 b2 b3";
        QTest::newRow("id") << "#p2"
                            << "p2";
        QTest::newRow("id is case-sensitive") << "#P2"
                                              << "";
        QTest::newRow("class") << ".description"
                               << "p1 p2";
        QTest::newRow("several classes") << ".description.first"
                                         << "p1";
        QTest::newRow("class is case-sensitive") << ".gallery"
                                                 << "";
        QTest::newRow("class with capitals") << ".Gallery"
                                             << "l1";
        QTest::newRow("type, class and id") << "p.description#p2"
                                            << "p2";
        QTest::newRow("unknown tag") << "article"
                                     << "";

        QTest::newRow("attribute presence") << "[data-price]"
                                            << "main";
        QTest::newRow("attribute name is case-insensitive") << "[DATA-PRICE]"
                                                            << "main";
        // The selector is in lower case, so the row passes only if attribute names from the markup
        // are folded too. The value keeps its case, as the next row shows: "yes" does not match
        // "Yes".
        QTest::newRow("markup attribute name in capitals") << "[data-mixed=Yes]"
                                                           << "main";
        QTest::newRow("value is case-sensitive") << "[data-mixed=yes]"
                                                 << "";
        QTest::newRow("= double-quoted") << "[href=\"/lights\"]"
                                         << "a2";
        QTest::newRow("= single-quoted") << "[href='/']"
                                         << "a1";
        QTest::newRow("= bare") << "[lang=fr-CA]"
                                << "p3";
        QTest::newRow("= empty value") << "[alt=\"\"]"
                                       << "i1";
        // Compare with the "=" row for the same text: a2 has exactly "/lights", whereas a3 merely
        // contains it and so appears only here.
        QTest::newRow("*=") << "a[href*=\"/lights\"]"
                            << "a2 a3";
        // A plain substring search finds an empty string everywhere, so the engine has to treat an
        // empty operand as no match. The same goes for the empty "^=" below.
        QTest::newRow("*= empty never matches") << "[href*=\"\"]"
                                                << "";
        QTest::newRow("^=") << "[href^=\"https\"]"
                            << "l1";
        QTest::newRow("^= empty never matches") << "[href^='']"
                                                << "";
        QTest::newRow("$=") << "[href$=\".JPG\"]"
                            << "l1";
        QTest::newRow("$= is case-sensitive") << "[href$=\".jpg\"]"
                                              << "";
        QTest::newRow("~= word") << "[title~=world]"
                                 << "p3";
        // "~=" compares against the whitespace-separated words of the value. No single word can
        // contain a space, so this finds nothing even though [title~=world] finds p3.
        QTest::newRow("~= never matches with a space") << "[title~=\"hello world\"]"
                                                       << "";
        QTest::newRow("~= on class") << "[class~=first]"
                                     << "p1";
        // "|=" accepts the whole value or a prefix that ends right before a hyphen. For "fr-CA"
        // that means "fr" and "fr-CA" match, and "f" does not.
        QTest::newRow("|= prefix with hyphen") << "[lang|=fr]"
                                               << "p3";
        // The root has no id, so names() reports it by its tag.
        QTest::newRow("|= on the root") << "[lang|=en]"
                                        << "html";
        QTest::newRow("|= whole value") << "[lang|=\"fr-CA\"]"
                                        << "p3";
        QTest::newRow("|= no partial word") << "[lang|=f]"
                                            << "";
        QTest::newRow("value with colon") << "meta[property=\"og:title\"]"
                                          << "meta";
        QTest::newRow("several attributes") << "img[src][alt]"
                                            << "i1";

        QTest::newRow("descendant") << "#main a"
                                    << "a1 a2 a3 l1";
        QTest::newRow("descendant over several levels") << ".product .breadcrumb li a"
                                                        << "a1 a2 a3";
        QTest::newRow("descendant of a rare ancestor") << "#crumbs a"
                                                       << "a1 a2 a3";
        QTest::newRow("child chain from a rare ancestor") << "#crumbs > li > a:only-child"
                                                          << "a1 a2 a3";
        // The second branch alone takes all five anchors, so those that the first branch also
        // takes must not be listed twice.
        QTest::newRow("rare ancestor nested in another match") << "div .breadcrumb a, body div a"
                                                               << "a1 a2 a3 l1 l2";
        QTest::newRow("child") << "#main > a"
                               << "l1";
        QTest::newRow("child of body") << "body > div"
                                       << "main other";
        QTest::newRow("child then descendant") << "body > div a"
                                               << "a1 a2 a3 l1 l2";
        QTest::newRow("adjacent") << "#p1 + span"
                                  << "s1";
        // Sibling combinators step from element to element, so text between the two tags does not
        // separate them.
        QTest::newRow("adjacent skips text only") << "span + p"
                                                  << "p2";
        // The element right after p1 is the span s1, as the "adjacent" row shows, so p2 is a later
        // sibling but not the adjacent one.
        QTest::newRow("adjacent must be next") << "#p1 + p"
                                               << "";
        QTest::newRow("general sibling") << "#p1 ~ p"
                                         << "p2 p3";
        QTest::newRow("general sibling of a type") << "#p2 ~ img"
                                                   << "i1 i2";
        QTest::newRow("sibling then child") << "h1 ~ ul > li"
                                            << "b1 b2 b3";
        // The result follows the document, not the order in which the list names its parts: h1 is
        // written last but comes first as t.
        QTest::newRow("list in document order") << "#p3, #p1, h1"
                                                << "t p1 p3";
        QTest::newRow("list without duplicates") << "p, .description, #p1"
                                                 << "p1 p2 p3";
        QTest::newRow("list with whitespace") << "  #s1 ,\n#only  "
                                              << "s1 only";

        QTest::newRow(":first-child") << "li:first-child"
                                      << "b1";
        QTest::newRow(":first-child of any type") << "#main > :first-child"
                                                  << "t";
        QTest::newRow(":last-child") << "li:last-child"
                                     << "b3";
        QTest::newRow(":last-child of div") << "#other > :last-child"
                                            << "only";
        QTest::newRow(":only-child") << "li :only-child"
                                     << "a1 a2 a3";
        // The element whose id is "only" is the last child of #other, as the :last-child row
        // shows, but it has siblings, so nothing matches.
        QTest::newRow(":only-child none") << "#other > :only-child"
                                          << "";
        QTest::newRow(":nth-child(2)") << "li:nth-child(2)"
                                       << "b2";
        QTest::newRow(":nth-child(odd)") << "li:nth-child(odd)"
                                         << "b1 b3";
        QTest::newRow(":nth-child(even)") << "li:nth-child(even)"
                                          << "b2";
        QTest::newRow(":nth-child(2n+1)") << "li:nth-child(2n+1)"
                                          << "b1 b3";
        // Spaces are allowed inside the brackets and around the sign. 2n - 1 gives -1, 1, 3 for n
        // = 0, 1, 2, and positions start at 1, so b1 and b3 remain.
        QTest::newRow(":nth-child with spaces") << "li:nth-child( 2n - 1 )"
                                                << "b1 b3";
        // A negative step counts down: n = 0 gives 2 and n = 1 gives 1, after which no valid
        // position is left. This is the usual way to ask for the first two.
        QTest::newRow(":nth-child(-n+2)") << "li:nth-child(-n+2)"
                                          << "b1 b2";
        QTest::newRow(":nth-child(n)") << "li:nth-child(n)"
                                       << "b1 b2 b3";
        QTest::newRow(":nth-child(+3)") << "li:nth-child(+3)"
                                        << "b3";
        // Positions start at 1, so 0 is valid syntax that matches nothing rather than an error.
        QTest::newRow(":nth-child(0)") << "li:nth-child(0)"
                                       << "";
        // Children of all types are counted together. Positions 3, 6 and 9 under #main are p1, p3
        // and l1.
        QTest::newRow(":nth-child(3n)") << "#main > :nth-child(3n)"
                                        << "p1 p3 l1";
        QTest::newRow(":nth-last-child(2)") << ".breadcrumb li:nth-last-child(2) a"
                                            << "a2";
        // Counting runs from the end, so b3 is 1 and b1 is 3, but the result is still given in
        // document order.
        QTest::newRow(":nth-last-child(odd)") << "li:nth-last-child(odd)"
                                              << "b1 b3";
        QTest::newRow(":first-of-type") << "#main > p:first-of-type"
                                        << "p1";
        QTest::newRow(":last-of-type") << "#main > p:last-of-type"
                                       << "p3";
        // "Last of type" is judged among the children of one parent, not over the page, which is
        // why all five anchors qualify.
        QTest::newRow(":last-of-type of anchors") << "body a:last-of-type"
                                                  << "a1 a2 a3 l1 l2";
        // Without a tag name each type is counted on its own: p2 is the second p and i2 the second
        // img.
        QTest::newRow(":nth-of-type(2)") << "#main > :nth-of-type(2)"
                                         << "p2 i2";
        QTest::newRow(":nth-last-of-type(1)") << "#main > img:nth-last-of-type(1)"
                                              << "i2";
        // The root element has no parent element, yet it counts as both first and last child.
        QTest::newRow("root is first and last child") << "html:first-child:last-child"
                                                      << "html";
        QTest::newRow(":not(class)") << "p:not(.description)"
                                     << "p3";
        QTest::newRow(":not() twice") << "#main > p:not(#p1):not([lang])"
                                      << "p2";
        QTest::newRow(":not(pseudo-class)") << "li:not(:first-child)"
                                            << "b2 b3";
        QTest::newRow(":not(attribute)") << "img:not([src])"
                                         << "i2";
        // The whole compound is negated, so an element is dropped only if it has both classes. p1
        // has both; p2 has just "description" and stays.
        QTest::newRow(":not(compound)") << "p:not(.description.first)"
                                        << "p2 p3";
        // A class that no li carries makes the inner selector fail each time, so the negation must
        // keep all three items.
        QTest::newRow(":not(unknown class) keeps all") << "li:not(.nope)"
                                                       << "b1 b2 b3";
        QTest::newRow("pseudo-class name is case-insensitive") << "LI:First-Child"
                                                               << "b1";
        QTest::newRow("escaped class") << ".main\\-block"
                                       << "main";
        // After C++ unescaping the engine sees \2F followed by a space. 2F is the code of "/", and
        // the space ends the escape and is swallowed, so the value is "/lights" and matches a2.
        QTest::newRow("escaped hex in value") << "[href=\"\\2F lights\"]"
                                              << "a2";
    }

    // Runs once per row and checks all() and first() against the same expectation, so the two ways
    // of searching cannot drift apart.
    void matches()
    {
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        const Selector compiled = Selector::compile(selector);
        QCOMPARE(names(m_document->all(compiled)), expected);
        const Element first = m_document->first(compiled);
        // first() must agree with the first word of the expected list, for example p1 out of "p1
        // p2 p3". With no match both sides are empty, and QString treats null and empty as equal.
        QCOMPARE(first.isNull() ? QString() : first.attr(u"id").value_or(first.tagName()),
                 expected.section(u' ', 0, 0));
    }

    // Queries that start at an element rather than at the document.
    void scopedQueries()
    {
        const Element main = m_document->first(Selector::compile(u"#main"));
        const Element other = m_document->first(Selector::compile(u"#other"));
        QVERIFY(main && other);
        // Only descendants are candidates, but the left part may match outside.
        QCOMPARE(names(other.all(Selector::compile(u"body a"))), QStringLiteral("l2"));
        // The two branches are limited to #main as well: the first list item gives a1, the span
        // gives s1.
        QCOMPARE(names(main.all(Selector::compile(u"li:first-child a, span"))),
                 QStringLiteral("a1 s1"));
        // The starting element is not a candidate for its own query: #main is a div, but it has no
        // div below it.
        QVERIFY(main.first(Selector::compile(u"div")).isNull());
        // #only lies inside #other, so this list yields just p3 when asked from #main.
        QCOMPARE(names(main.all(Selector::compile(u"#only, #p3"))), QStringLiteral("p3"));
        QCOMPARE(names(m_document->root().children()), QStringLiteral("head body"));
    }

    // Each row pairs a selector that must be refused with a fragment of the expected message.
    // Changing the wording of an engine message means changing the fragment here.
    void rejected_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("reason");

        QTest::newRow("empty") << ""
                               << "empty selector";
        QTest::newRow("blank") << "   "
                               << "empty selector";
        QTest::newRow("trailing comma") << "p,"
                                        << "ends with ','";
        QTest::newRow("leading comma") << ",p"
                                       << "unexpected ','";
        QTest::newRow("double comma") << "p,,a"
                                      << "unexpected ','";
        QTest::newRow("leading combinator") << "> p"
                                            << "unexpected '>'";
        QTest::newRow("trailing combinator") << "p >"
                                             << "must be followed by a selector";
        QTest::newRow("two combinators") << "p > + a"
                                         << "unexpected '+'";
        QTest::newRow(":hover") << "a:hover"
                                << "unsupported pseudo-class ':hover'";
        QTest::newRow(":contains") << "p:contains(x)"
                                   << "unsupported pseudo-class ':contains'";
        QTest::newRow(":has") << "div:has(p)"
                              << "unsupported pseudo-class ':has'";
        QTest::newRow(":checked") << "input:checked"
                                  << "unsupported pseudo-class";
        QTest::newRow("pseudo-element") << "p::before"
                                        << "pseudo-elements are not supported";
        // With a single colon the name is read as a pseudo-class, so the message differs from that
        // of "p::before" above.
        QTest::newRow("legacy pseudo-element") << "p:before"
                                               << "unsupported pseudo-class ':before'";
        QTest::newRow("open bracket") << "["
                                      << "expected an attribute name";
        QTest::newRow("unterminated attribute") << "[href"
                                                << "unterminated attribute selector";
        QTest::newRow("missing value") << "[href=]"
                                       << "must be a name or a quoted string";
        QTest::newRow("unterminated value") << "[href=x"
                                            << "unterminated attribute selector";
        QTest::newRow("unterminated string") << "[href=\"x]"
                                             << "unterminated string";
        QTest::newRow("line break in string") << "[href=\"a\nb\"]"
                                              << "line break inside a string";
        QTest::newRow("unknown operator") << "[href!=x]"
                                          << "unknown attribute operator";
        QTest::newRow("case flag") << "[href=x i]"
                                   << "flags are not supported";
        QTest::newRow("missing attribute name") << "[=x]"
                                                << "expected an attribute name";
        // An unquoted value has to be a name, and a name cannot start with a digit; the quoted
        // form "100" would be a string instead.
        QTest::newRow("bare value starting with a digit") << "[width=100]"
                                                          << "must be a name or a quoted string";
        QTest::newRow("lone hash") << "#"
                                   << "expected an id";
        QTest::newRow("lone dot") << "."
                                  << "expected a class name";
        QTest::newRow("class starting with a digit") << ".1a"
                                                     << "expected a class name";
        QTest::newRow("id starting with a digit") << "#1a"
                                                  << "cannot start with a digit";
        QTest::newRow("unclosed nth") << "li:nth-child("
                                      << "not closed";
        QTest::newRow("empty nth") << "li:nth-child()"
                                   << "an+b";
        QTest::newRow("word nth") << "li:nth-child(first)"
                                  << "an+b";
        QTest::newRow("half nth") << "li:nth-child(2n+)"
                                  << "an+b";
        QTest::newRow("nth with of") << "li:nth-child(2n of .x)"
                                     << "an+b";
        // The number is plain digits and fits the grammar, so the row checks that an oversized
        // value is refused instead of wrapping round to some other position.
        QTest::newRow("huge nth") << "li:nth-child(99999999999)"
                                  << "too large";
        QTest::newRow("nth without argument") << "li:nth-child"
                                              << "needs an argument";
        QTest::newRow("argument where none is taken") << "li:first-child()"
                                                      << "takes no argument";
        QTest::newRow("empty not") << "p:not()"
                                   << "needs a selector argument";
        QTest::newRow("not with combinator") << "p:not(div p)"
                                             << "without combinators";
        QTest::newRow("not with list") << "p:not(a, b)"
                                       << "not a list";
        QTest::newRow("unclosed not") << "p:not(.x"
                                      << "not closed";
        QTest::newRow("namespace type") << "svg|rect"
                                        << "namespaces are not supported";
        // A bar inside brackets is the "|=" operator only when "=" follows it; here a name
        // follows, which makes it a namespace prefix.
        QTest::newRow("namespace attribute") << "[xlink|href]"
                                             << "namespaces are not supported";
        QTest::newRow("any namespace") << "*|p"
                                       << "namespaces are not supported";
        QTest::newRow("stray parenthesis") << "p)"
                                           << "unexpected ')'";
        QTest::newRow("declaration block") << "p { color: red }"
                                           << "unexpected '{'";
        QTest::newRow("stray character") << "a!b"
                                         << "unexpected '!'";
        // A run of letters is a well-formed tag name, so length is the only ground for refusing
        // it. The 20000 characters have to stay above the engine's limit.
        QTest::newRow("too long") << QString(20000, u'a') << "longer than";
    }

    // Checks both entry points on the same text: compile() must throw with a useful message, and
    // tryCompile() must return an empty optional.
    void rejected()
    {
        QFETCH(QString, selector);
        QFETCH(QString, reason);
        try {
            Selector::compile(selector);
            // Reached only when compile() did not throw, which is the failure this test looks for.
            QFAIL("compiled");
        } catch (const SelectorError &error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith(u"Invalid selector \""), qPrintable(message));
            // A substring is enough, so rows can leave out the parts of the message that vary.
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
        QVERIFY(!Selector::tryCompile(selector).has_value());
    }

    // text() gives back the source exactly as written, outer spaces included, and a copied
    // selector keeps it.
    void keepsItsText()
    {
        const auto selector = Selector::tryCompile(u" .a > b ");
        QVERIFY(selector.has_value());
        QCOMPARE(selector->text(), QStringLiteral(" .a > b "));
        const Selector copy = *selector;
        QCOMPARE(copy.text(), selector->text());
    }

    // Each fixed selector of the extractors must be one the engine evaluates.
    void compilesEveryExtractorSelector()
    {
        QFile file(QStringLiteral(MARBLEWEFT_TEST_DATA_DIR "/data/extractor-selectors.txt"));
        // Text mode turns "\r\n" into "\n", so a line never has more than one end character to
        // remove.
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int compiled = 0;
        while (!file.atEnd()) {
            // readLine() keeps the newline and chopped(1) removes the last character whatever it
            // is, so the data file must end with a newline or its last selector loses a letter.
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            // "# " starts a comment; "#id" is a selector.
            if (line.isEmpty() || line.startsWith(u"# "))
                continue;
            try {
                const Selector selector = Selector::compile(line);
                // The result is ignored because the fixture need not contain a match; the point is
                // that evaluating the selector works as well as compiling it.
                m_document->all(selector);
                ++compiled;
            } catch (const SelectorError &error) {
                QFAIL(error.what());
            }
        }
        // Without a minimum count, an empty or cut-off list would pass with nothing checked.
        QVERIFY(compiled > 300);
    }

    // Long chains of descendant combinators over a deep tree must not take
    // exponential time: the matcher gives up once no ancestor can help.
    void deepDescendantChainsStayFast()
    {
        QString markup;
        // The divs are never closed, so each one becomes the only child of the one before it, 2000
        // levels deep.
        for (int i = 0; i < 2000; ++i)
            markup += QStringLiteral("<div class=a>");
        const auto document = Document::parse(markup);
        QString selector;
        for (int i = 0; i < 30; ++i)
            selector += QStringLiteral(".a ");
        // Each piece ends in a space, which acts as the descendant combinator, giving thirty
        // ancestors to satisfy before ".b". No element has class b, so the result must be empty.
        selector += QStringLiteral(".b");
        QVERIFY(document->all(Selector::compile(selector)).isEmpty());
        // Every div is an only child, so neither "~" nor "+" can ever be satisfied.
        QCOMPARE(document->all(Selector::compile(u".a .a .a > .a ~ .a, .a + .a")).size(), 0);
        // A match needs a parent and two further ancestors above it. The three outermost divs lack
        // them, which leaves 2000 - 3 = 1997.
        QCOMPARE(document->all(Selector::compile(u".a .a .a > .a")).size(), 1997);
    }

private:
    // Set once by initTestCase() and then queried by matches(), scopedQueries() and
    // compilesEveryExtractorSelector(). Elements obtained from it are used only while it is alive.
    std::unique_ptr<Document> m_document;
};

// Runs the tests under QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestHtmlSelector)
#include "tst_htmlselector.moc"
