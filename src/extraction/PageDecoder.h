#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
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

// The charset parameter of a content-type value, lower-cased; empty when none.
QByteArray charsetFromContentType(QByteArrayView contentType);

// The encoding the first usable <meta> declaration in `head` names; empty when none.
QByteArray charsetFromMeta(QByteArrayView body);

} // namespace extraction
