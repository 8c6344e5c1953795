#pragma once

// A small read-mostly DOM built by our own HTML parser (the tree a browser
// builds, scripting off) and a native CSS selector engine. Pages are parsed once; selectors are
// compiled once and reused across pages. Matching runs right to left from per-document indexes
// (tag, id, class, attribute name), so running a hundred selectors costs far less than parsing.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <stdexcept>

namespace html {

class Document;
class Element;
class Selector;

namespace detail {
struct SelectorData;
struct DocumentData;
const SelectorData &dataOf(const Selector &selector); // the compiled form, for tests
} // namespace detail

// Thrown by Selector::compile for syntax errors and for selector features the
// engine does not evaluate (":hover", ":has()", "::before", ...).
class SelectorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A compiled selector list. Cheap to copy: copies share the compiled form.
class Selector
{
public:
    static Selector compile(QStringView text);
    static std::optional<Selector> tryCompile(QStringView text) noexcept;

    QString text() const;

private:
    explicit Selector(std::shared_ptr<const detail::SelectorData> data);

    std::shared_ptr<const detail::SelectorData> m_data;

    friend class Element;
    friend class Document;
    friend struct detail::DocumentData;
    friend const detail::SelectorData &detail::dataOf(const Selector &selector);
};

// A lightweight handle to an element. It stays usable while its Document
// lives; once the element (or an ancestor) is removed it behaves as null.
class Element
{
public:
    Element() = default;

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }

    QString tagName() const; // lower-case
    std::optional<QString> attr(QStringView name) const; // names are case-insensitive
    bool hasAttr(QStringView name) const;
    QString text() const; // all descendant text, document order
    // The text as a reader sees it: that of text(), without script and style
    // content, with a space where a block (a paragraph, a list item, a
    // heading, a line break) begins or ends and between two elements that
    // follow each other with no text between ("<span>Table</span><span>235
    // cm</span>"), so that words shown apart are not run together. Inline
    // markup within a word ("TERTIO<sup>®</sup>") adds none.
    QString readableText() const;
    QString outerHtml() const;
    QString innerHtml() const;

    Element parent() const;
    QList<Element> children() const; // element children only

    Element first(const Selector &selector) const; // first matching descendant
    QList<Element> all(const Selector &selector) const; // matching descendants, document order

    void remove(); // detaches the element and its subtree

    bool operator==(const Element &other) const;
    bool operator!=(const Element &other) const { return !(*this == other); }

private:
    Element(detail::DocumentData *document, quint32 index)
        : m_document(document)
        , m_index(index)
    { }

    detail::DocumentData *m_document = nullptr;
    quint32 m_index = 0;

    friend class Document;
    friend struct detail::DocumentData;
};

class Document
{
public:
    // Parses as a browser does with scripting off: never fails, never
    // touches the network. Any input gives a document with an <html> root
    // (and its <head> and <body>). parseUtf8 reads a page's own bytes
    // (invalid sequences read as U+FFFD) in one pass and without a copy of
    // them when they are valid. Of <script> and <style> content only JSON
    // blocks (type containing "json", ld+json among them) are kept.
    static std::unique_ptr<Document> parse(const QString &html);
    static std::unique_ptr<Document> parseUtf8(QByteArrayView utf8);
    // The same keeping a shared copy of the bytes for the document's life,
    // so that the attribute values written as they read are not copied.
    static std::unique_ptr<Document> parseUtf8(const QByteArray &utf8);

    Element root() const; // <html>
    Element first(const Selector &selector) const; // over the whole document
    QList<Element> all(const Selector &selector) const;

    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

private:
    Document();

    std::unique_ptr<detail::DocumentData> m_data;
};

} // namespace html
