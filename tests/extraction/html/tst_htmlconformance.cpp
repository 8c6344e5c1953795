// The parser against the html5lib test suites: the tokenizer suite and the
// tree-construction suite (scripting off, fragment cases included). Cases
// the parser does not pass yet are listed in data/html5lib-failures.txt;
// a case failing that is not on the list fails the test, and listed cases
// that pass now are reported so the list can shrink.

#include "extraction/html/Tokenizer.h"
#include "extraction/html/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

using html::detail::DoctypeToken;
using html::detail::TagToken;
using html::detail::Tokenizer;
using html::detail::TokenizerState;
using Json = nlohmann::json;

namespace {

// The environment variable wins over the shared directory compiled in; a variable that is set but
// empty counts as not set.
QString suiteDir()
{
    const QByteArray fromEnvironment = qgetenv("MARBLEWEFT_HTML5LIB_TESTS");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(MARBLEWEFT_SHARED_DIR "/html5lib-tests");
}

// Reads one case id per line, in the exact spelling the suites build for record(). Ids hold spaces
// and a '#' of their own, so a whole line is one id and only a leading '#' marks a comment.
// Without the file the set is empty, and any failing case then counts as unexpected.
QSet<QString> knownFailures()
{
    QFile file(QStringLiteral(MARBLEWEFT_TEST_DATA_DIR "/data/html5lib-failures.txt"));
    QSet<QString> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
            out.insert(QString::fromUtf8(trimmed));
    }
    return out;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "\uXXXX" escapes of the double-escaped cases, lone surrogates as U+FFFD
// (UTF-8 cannot carry them).
std::string unescape(const std::string &s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The bound makes sure that the 'u' and four hex digits follow the backslash; a shorter
        // tail is copied as it stands.
        if (s[i] == '\\' && i + 5 < s.size() && s[i + 1] == 'u') {
            std::uint32_t c = std::uint32_t(std::stoul(s.substr(i + 2, 4), nullptr, 16));
            i += 5;
            // At this point i is on the last digit of the first escape, so a second one takes i +
            // 1 to i + 6.
            if (c >= 0xD800 && c <= 0xDBFF && i + 6 < s.size() && s[i + 1] == '\\'
                && s[i + 2] == 'u') {
                const std::uint32_t low
                    = std::uint32_t(std::stoul(s.substr(i + 3, 4), nullptr, 16));
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            // What is still a surrogate here found no partner, either a high half without a low
            // one or a low half that came first.
            if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            html::detail::appendUtf8(out, c);
        } else {
            out += s[i];
        }
    }
    return out;
}

// Rebuilds the value recursively with unescape() applied to its strings. Object keys are included
// because attribute names are keys in a start tag token; numbers, booleans and null pass through
// unchanged.
Json unescapeAll(const Json &value)
{
    if (value.is_string())
        return unescape(value.get<std::string>());
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &v : value)
            out.push_back(unescapeAll(v));
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            out[unescape(it.key())] = unescapeAll(it.value());
        return out;
    }
    return value;
}

// Adjacent character tokens as one, as the suite writes them.
Json coalesce(const Json &tokens)
{
    Json out = Json::array();
    for (const Json &t : tokens) {
        // ["Character","a"] followed by ["Character","b"] becomes ["Character","ab"]; any other
        // token between them keeps them apart. Both the expected and the collected tokens go
        // through this, so how the tokenizer cuts up its text does not matter to the comparison.
        if (t.is_array() && !t.empty() && t[0] == "Character" && !out.empty()
            && out.back()[0] == "Character") {
            out.back()[1] = out.back()[1].get<std::string>() + t[1].get<std::string>();
        } else {
            out.push_back(t);
        }
    }
    return out;
}

// The sink that Tokenizer is instantiated with: its callbacks append tokens in the suite's JSON
// shape, so a run can be compared with the expected output by plain equality. Views are copied
// into strings, so the tokens own their text.
struct TokenCollector
{
    Json tokens = Json::array();
    bool cdata = false;

    void characters(std::string_view text)
    {
        tokens.push_back(Json::array({ "Character", std::string(text) }));
    }
    void startTag(TagToken &tag)
    {
        Json attributes = Json::object();
        // tag.count sets how many entries of tag.attributes belong to this tag.
        for (std::size_t i = 0; i < tag.count; ++i)
            attributes[tag.attributes[i].name] = tag.attributes[i].value;
        Json token = Json::array({ "StartTag", tag.name, attributes });
        // The fourth element exists only for self-closing tags. Adding false for the others would
        // make them unequal to the suite's three-element tokens.
        if (tag.selfClosing)
            token.push_back(true);
        tokens.push_back(token);
    }
    void endTag(TagToken &tag) { tokens.push_back(Json::array({ "EndTag", tag.name })); }
    void comment(std::string_view text)
    {
        tokens.push_back(Json::array({ "Comment", std::string(text) }));
    }
    // A missing name or identifier is null, which differs from one that is present but empty. The
    // last element is the suite's correctness flag, the reverse of forceQuirks.
    void doctype(DoctypeToken &d)
    {
        tokens.push_back(
            Json::array({ "DOCTYPE", d.hasName ? Json(d.name) : Json(nullptr),
                          d.hasPublic ? Json(d.publicId) : Json(nullptr),
                          d.hasSystem ? Json(d.systemId) : Json(nullptr), !d.forceQuirks }));
    }
    // The suite lists no token for the end of input, so nothing is recorded.
    void endOfFile() { }
    bool cdataAllowed() const { return cdata; }
};

// Maps the suite's state names to the tokenizer's. A name not listed gives nullopt, which
// tokenizerSuite() counts as a failed case instead of skipping it.
std::optional<TokenizerState> stateNamed(const std::string &name)
{
    if (name == "Data state")
        return TokenizerState::Data;
    if (name == "PLAINTEXT state")
        return TokenizerState::Plaintext;
    if (name == "RCDATA state")
        return TokenizerState::Rcdata;
    if (name == "RAWTEXT state")
        return TokenizerState::Rawtext;
    if (name == "Script data state")
        return TokenizerState::ScriptData;
    if (name == "CDATA section state")
        return TokenizerState::CdataSection;
    return std::nullopt;
}

struct TreeCase
{
    // Lines are joined by '\n' without one at the end, whereas each line of document keeps its
    // '\n', as the dump it is compared with does.
    std::string data;
    std::string document;
    std::string context; // empty: a whole document
    bool fragment = false;
    bool scriptOn = false;
};

// Splits a .dat file into cases by its marker lines: #data, #errors, optional settings, #document.
// A line must equal a marker exactly. Lines between #errors and #document that are not settings
// are passed over, so the listed parse errors are not checked.
std::vector<TreeCase> readTreeCases(const QByteArray &content)
{
    std::vector<TreeCase> cases;
    const QList<QByteArray> lines = content.split('\n');
    const qsizetype count = lines.size();
    qsizetype i = 0;
    while (i < count) {
        if (lines[i] != "#data") {
            ++i;
            continue;
        }
        TreeCase c;
        ++i;
        // The separator goes before each line but the first, so the lines "a" and "b" give "a\nb"
        // and a single empty line gives empty input.
        bool firstLine = true;
        while (i < count && lines[i] != "#errors") {
            if (!firstLine)
                c.data += '\n';
            c.data += lines[i].toStdString();
            firstLine = false;
            ++i;
        }
        while (i < count && lines[i] != "#document") {
            // The context element stands on the line after the marker; the extra step keeps that
            // line from being read as a marker itself.
            if (lines[i] == "#document-fragment" && i + 1 < count) {
                c.fragment = true;
                c.context = lines[i + 1].toStdString();
                ++i;
            } else if (lines[i] == "#script-on") {
                c.scriptOn = true;
            }
            ++i;
        }
        // Steps over the #document line so that it does not become part of the tree.
        ++i;
        // The tree ends at the blank line before the next case.
        while (i < count && !(lines[i].isEmpty() && (i + 1 >= count || lines[i + 1] == "#data"))) {
            c.document += lines[i].toStdString();
            c.document += '\n';
            ++i;
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

} // namespace

// Both suites follow one course: run a case, record() it under its id, then report() and check the
// share of passes and the unlisted failures.
class TestHtmlConformance : public QObject
{
    Q_OBJECT

private:
    // Loaded once in initTestCase() and shared by both suites, while the two lists below are
    // emptied before each test function.
    QSet<QString> m_known;
    QStringList m_unexpected;
    QStringList m_nowPassing;

    // Counts the case and sorts out the two surprises: a failure that is not listed and a pass
    // that is. Listed failures and unlisted passes only change the counts.
    void record(const QString &id, bool passed, int &passes, int &total)
    {
        ++total;
        if (passed)
            ++passes;
        if (!passed && !m_known.contains(id))
            m_unexpected << id;
        if (passed && m_known.contains(id))
            m_nowPassing << id;
    }

    // Called before the checks, since a failing QVERIFY2 returns from the test function and the
    // figures would be lost. A total of zero prints 0.00 instead of dividing by it.
    void report(const char *suite, int passes, int total)
    {
        qInfo("%s: %d of %d cases pass (%.2f %%)", suite, passes, total,
              total ? 100.0 * passes / total : 0.0);
        if (!m_nowPassing.isEmpty())
            qInfo("listed as failing but passing now: %s", qPrintable(m_nowPassing.join(u' ')));
        if (!m_unexpected.isEmpty())
            qWarning("failing and not listed:\n%s", qPrintable(m_unexpected.join(u'\n')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSKIP in initTestCase() skips the test functions too, so a machine without the suites
        // reports a skip and not failures.
        if (!QDir(suiteDir()).exists())
            QSKIP("the html5lib suites are not there (MARBLEWEFT_HTML5LIB_TESTS)");
        m_known = knownFailures();
    }

    void init()
    {
        // Without this the tree-construction suite would also report and fail on the tokenizer's
        // leftovers.
        m_unexpected.clear();
        m_nowPassing.clear();
    }

    void tokenizerSuite()
    {
        const QDir dir(suiteDir() + QStringLiteral("/tokenizer"));
        int passes = 0, total = 0;
        for (const QString &name :
             dir.entryList({ QStringLiteral("*.test") }, QDir::Files, QDir::Name)) {
            const Json suite = Json::parse(readFile(dir.filePath(name)).toStdString());
            if (!suite.contains("tests"))
                continue;
            // Cases are numbered from 1 within their file, so an id looks like
            // "tokenizer/NAME.test#3/Data state". Inserting a case into a file shifts the ids
            // after it, and the failure list must follow.
            int number = 0;
            for (const Json &test : suite["tests"]) {
                ++number;
                const bool doubleEscaped = test.value("doubleEscaped", false);
                std::string input = test["input"].get<std::string>();
                Json expected = test["output"];
                // Input and output are escaped alike, so both are decoded, and before coalesce()
                // joins any text.
                if (doubleEscaped) {
                    input = unescape(input);
                    expected = unescapeAll(expected);
                }
                expected = coalesce(expected);
                // A test that names no states runs once in the data state; one that names several
                // counts as a case of its own for each.
                std::vector<std::string> states { "Data state" };
                if (test.contains("initialStates"))
                    states = test["initialStates"].get<std::vector<std::string>>();
                for (const std::string &stateName : states) {
                    const QString id = QStringLiteral("tokenizer/%1#%2/%3")
                                           .arg(name)
                                           .arg(number)
                                           .arg(QString::fromStdString(stateName));
                    const std::optional<TokenizerState> state = stateNamed(stateName);
                    bool passed = false;
                    if (state) {
                        // scratch lives in the same scope as text, so a view into it stays valid
                        // until run() returns.
                        std::string scratch;
                        const std::string_view text
                            = html::detail::normaliseLineBreaks(input, scratch);
                        TokenCollector collector;
                        collector.cdata = *state == TokenizerState::CdataSection;
                        Tokenizer<TokenCollector> tokenizer(text, collector);
                        // State and last start tag must be set before run(). The tag matters in
                        // the RCDATA, RAWTEXT and script data states, where only an end tag of
                        // that name ends the text.
                        tokenizer.setState(*state);
                        if (test.contains("lastStartTag"))
                            tokenizer.setLastStartTag(test["lastStartTag"].get<std::string>());
                        tokenizer.run();
                        passed = coalesce(collector.tokens) == expected;
                    }
                    record(id, passed, passes, total);
                }
            }
        }
        report("tokenizer", passes, total);
        // Integer arithmetic for the share: 6900 of 7000 gives 690000 against 693000 and fails.
        // Listed failures count here as well, so the list cannot grow without limit.
        QVERIFY2(passes * 100 >= total * 99, "under 99 % of the tokenizer cases pass");
        QVERIFY2(m_unexpected.isEmpty(), "tokenizer cases fail that are not on the list");
    }

    void treeConstructionSuite()
    {
        const QDir dir(suiteDir() + QStringLiteral("/tree-construction"));
        int passes = 0, total = 0;
        QStringList viewedDiffers;
        for (const QString &name :
             dir.entryList({ QStringLiteral("*.dat") }, QDir::Files, QDir::Name)) {
            const std::vector<TreeCase> cases = readTreeCases(readFile(dir.filePath(name)));
            for (std::size_t k = 0; k < cases.size(); ++k) {
                const TreeCase &c = cases[k];
                // Skipped cases are left out of the totals but keep their number, so k + 1 still
                // matches the position in the file.
                if (c.scriptOn)
                    continue; // the parser always runs with scripting off
                const QString id = QStringLiteral("tree/%1#%2").arg(name).arg(k + 1);
                html::detail::ParseOptions options;
                options.keepAllText = true;
                options.fragment = c.fragment;
                std::string context = c.context;
                // "svg path" becomes the SVG namespace with the name "path"; a context without a
                // prefix leaves the namespace at its default.
                if (context.rfind("svg ", 0) == 0) {
                    options.contextNamespace = html::detail::Namespace::Svg;
                    context = context.substr(4);
                } else if (context.rfind("math ", 0) == 0) {
                    options.contextNamespace = html::detail::Namespace::MathMl;
                    context = context.substr(5);
                }
                options.contextName = context;
                const std::string actual = html::detail::dumpTree(c.data, options);
                record(id, actual == c.document, passes, total);
                // Text and attribute values viewed in the kept markup read
                // as their copies do.
                options.markupOutlivesDocument = true;
                // The second dump is compared with the first and not with the expected tree, so
                // cases on the failure list are checked for this too.
                if (html::detail::dumpTree(c.data, options) != actual)
                    viewedDiffers.append(id);
                // Opt-in output, limited to failures that are not on the list.
                if (actual != c.document && qEnvironmentVariableIsSet("MARBLEWEFT_HTML5LIB_SHOW")
                    && !m_known.contains(id))
                    qInfo("%s\n%s\nexpected:\n%s\nactual:\n%s", qPrintable(id), c.data.c_str(),
                          c.document.c_str(), actual.c_str());
            }
        }
        report("tree construction", passes, total);
        QVERIFY2(passes * 100 >= total * 95, "under 95 % of the tree-construction cases pass");
        QVERIFY2(m_unexpected.isEmpty(), "tree-construction cases fail that are not on the list");
        // The failure list excuses nothing here: one differing case fails the test, and QCOMPARE
        // names the mismatch.
        QCOMPARE(viewedDiffers, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestHtmlConformance)
#include "tst_htmlconformance.moc"
