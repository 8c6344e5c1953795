#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

namespace html {
class Document;
}

// The digest of one product page that the AI reads: the visible text, the
// product's JSON-LD object, Open Graph tags, up to ten picture addresses and
// the meta description.
struct PageContent
{
    QString textContent;
    std::optional<nlohmann::ordered_json> jsonLd;
    // Key with its prefix ("og:title"), in the order first seen.
    std::optional<QList<QPair<QString, QString>>> ogTags;
    QStringList imageUrls;
    std::optional<QString> metaDescription;
};

// The digest functions work on the raw page text in one front-to-back walk
// each; none of them fails, each gives absent or empty instead.
namespace PageDigest {

inline constexpr qsizetype maxImages = 10;

PageContent digest(const QString &pageText, const QString &url);

std::optional<nlohmann::ordered_json> extractJsonLdForAI(const QString &html);
std::optional<nlohmann::ordered_json> findProductInJsonLd(const nlohmann::ordered_json &value);
std::optional<QList<QPair<QString, QString>>> extractOgTagsForAI(const QString &html);
std::optional<QString> extractMetaDescription(const QString &html);
QStringList extractImageUrlsForAI(const QString &html, const QString &url,
                                  const std::optional<QList<QPair<QString, QString>>> &ogTags);
bool isTrackingPixel(const QString &address);

// The body's text without scripts, styles and noscript blocks, whitespace
// runs collapsed to one space. Changes the document.
QString visibleText(html::Document &document);

} // namespace PageDigest
