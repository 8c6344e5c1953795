/*
 * Selectors hold a shared copy of their text without parsing it, so compile does not check syntax.
 * Both parse functions ignore their input and return a fresh document, whose lookups give null
 * elements or empty lists whatever the selector.
 */
#include "extraction/html/Html.h"

// Temporary placeholder bodies: the engine lands in the next commits.

namespace html {
namespace detail {
struct SelectorData { QString text; };
struct DocumentData {};
}

Selector::Selector(std::shared_ptr<const detail::SelectorData> data) : m_data(std::move(data)) {}
Selector Selector::compile(QStringView text)
{
    // toString copies the characters, so the selector can outlive the caller's view.
    return Selector(std::make_shared<detail::SelectorData>(detail::SelectorData{text.toString()}));
}
std::optional<Selector> Selector::tryCompile(QStringView text) noexcept
{
    // Catches everything, allocation failure included, because an exception leaving a noexcept
    // function would terminate the program.
    try { return compile(text); } catch (...) { return std::nullopt; }
}
// m_data is null once a selector has been moved from.
QString Selector::text() const { return m_data ? m_data->text : QString(); }

bool Element::isNull() const { return true; }
QString Element::tagName() const { return {}; }
std::optional<QString> Element::attr(QStringView) const { return std::nullopt; }
bool Element::hasAttr(QStringView) const { return false; }
QString Element::text() const { return {}; }
QString Element::outerHtml() const { return {}; }
QString Element::innerHtml() const { return {}; }
Element Element::parent() const { return {}; }
QList<Element> Element::children() const { return {}; }
Element Element::first(const Selector &) const { return {}; }
QList<Element> Element::all(const Selector &) const { return {}; }
void Element::remove() {}
// Compares identity, not content; two default-constructed handles (null document, index 0) are
// equal.
bool Element::operator==(const Element &o) const { return m_document == o.m_document && m_index == o.m_index; }

Document::Document() : m_data(std::make_unique<detail::DocumentData>()) {}
// Defaulted here because unique_ptr needs the complete DocumentData to delete it.
Document::~Document() = default;
// make_unique cannot reach the private constructor, hence the plain new.
std::unique_ptr<Document> Document::parse(const QString &) { return std::unique_ptr<Document>(new Document); }
std::unique_ptr<Document> Document::parseUtf8(QByteArrayView) { return std::unique_ptr<Document>(new Document); }
Element Document::root() const { return {}; }
Element Document::first(const Selector &) const { return {}; }
QList<Element> Document::all(const Selector &) const { return {}; }
}
