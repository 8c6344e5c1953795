#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace extraction {

// Turns a page body into text the way browsers choose its encoding: a
// byte-order mark, else the content-type header's charset, else a
// <meta charset> or http-equiv declaration in the first 1024 bytes (or,
// failing that, later in the head), else UTF-8 when the body is valid
// UTF-8, else windows-1252. A header label nobody knows counts as none.
// Malformed sequences become U+FFFD, except that a body must be valid in the
// Unicode encoding its header names: then it is absent.
std::optional<QString> decodePage(QByteArrayView body, QByteArrayView contentType);

// Whether decodePage reads this body as UTF-8, so that the body itself is
// the UTF-8 form of the text (a parser may then read the bytes directly):
// the body is valid UTF-8 and neither the header nor the page declares
// another encoding.
bool isUtf8Page(QByteArrayView body, QByteArrayView contentType);
// The text decodePage gives for a body isUtf8Page accepts, without looking
// for the page's declarations a second time.
QString decodeUtf8Page(QByteArrayView body);

// A page's text for the readers that scan it raw. Made from a page's UTF-8
// bytes (a body isUtf8Page accepts) it decodes them only when a reader asks
// for the text, and then once: most readings never need the UTF-16 form,
// twice the page's size, beside the document that already views the bytes.
// Readers that can scan the bytes themselves (utf8()) do so. Neither the
// viewed text nor the bytes are copied: they must outlive this object.
class PageText
{
public:
    explicit PageText(QStringView text);
    // Valid UTF-8 (a byte-order mark is skipped).
    static PageText fromUtf8(QByteArrayView utf8);

    // The text, decoded on first use.
    QStringView text() const;
    // The page's UTF-8 bytes without a byte-order mark, when the text is
    // made from them; empty otherwise.
    QByteArrayView utf8() const { return m_utf8; }
    bool hasUtf8() const { return m_fromUtf8; }
    // Whether the bytes hold a character a case-insensitive search for an
    // ASCII word matches besides the word's own letters ("ſ" folds to "s"):
    // a scan of the bytes that compares ASCII only must then read the text.
    bool utf8FoldsToAscii() const;

    // The text as a string of its own (decoded now if no reader asked for
    // it), leaving this object empty.
    QString takeText();

private:
    PageText() = default;

    QStringView m_view;
    QByteArrayView m_utf8;
    bool m_fromUtf8 = false;
    mutable std::optional<QString> m_decoded;
};

// Where `needle` first stands in `haystack` at or after `from`, -1 when
// nowhere. It skips to its rarest byte in markup with the processor's byte
// search: on a page many times faster than a general search, which the
// many quotes and letters of markup keep stepping a few bytes at a time.
qsizetype indexOfBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from = 0);

// Where `word` (lower-case ASCII that opens with a character without case,
// "<script") first stands in `haystack` at or after `from` with its letters
// in any case, -1 when nowhere. Compares ASCII only: for a page whose bytes
// hold a character that folds to an ASCII letter (PageText::utf8FoldsToAscii)
// it does not find what a case-insensitive search of the text finds.
qsizetype indexOfAsciiCaseless(QByteArrayView haystack, QByteArrayView word, qsizetype from = 0);

// The charset parameter of a content-type value, lower-cased; empty when none.
QByteArray charsetFromContentType(QByteArrayView contentType);

// The encoding the first usable <meta> declaration in `head` names; empty when none.
QByteArray charsetFromMeta(QByteArrayView body);

} // namespace extraction
