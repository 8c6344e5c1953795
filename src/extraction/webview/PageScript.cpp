/*
 * Builds the JavaScript that gathers product fields from a rendered page, and turns the value it
 * gives back into an ExtractedProduct. `build` writes six selector lists as variables ahead of the
 * fixed script `body`, which reads them, falls back on the page's JSON-LD data and returns JSON
 * text. `read` looks the fields up again by key, so the keys in the script's closing
 * `JSON.stringify` and those in `read` have to change together. The two share no state, and
 * running the script in between is left to the caller.
 */
#include "extraction/webview/PageScript.h"

#include "common/BoundedJson.h"
#include "extraction/ProductMerge.h"

#include <QJsonDocument>
#include <QUrl>

namespace PageScript {

namespace {

using Json = nlohmann::ordered_json;

// A JavaScript string constant between single quotes.
QString quoted(const QString &text)
{
    // An unescaped quote would end the literal early, and a raw line break is a syntax error
    // inside it. `[title='a']` becomes `'[title=\'a\']'`. The two extra characters reserved are
    // the outer quotes; escapes can still make the string grow.
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('\'');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\'':
            escaped += QLatin1String("\\'");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        // JavaScript counts U+2028 and U+2029 as line terminators, and engines before ES2019
        // reject them raw in a string literal.
        case 0x2028:
            escaped += QLatin1String("\\u2028");
            break;
        case 0x2029:
            escaped += QLatin1String("\\u2029");
            break;
        default:
            escaped += c;
        }
    }
    escaped += QLatin1Char('\'');
    return escaped;
}

// An absent list and an empty one both give the fallback, which is read as Latin-1.
QString listOr(const std::optional<QString> &list, const char *fallback)
{
    return list && !list->isEmpty() ? *list : QString::fromLatin1(fallback);
}

// Gives a field as text whatever its JSON type: a string as it is, the number 19.99 as "19.99", an
// object or array as compact JSON. A missing key and null both read as absent, while an empty
// string stays present and empty.
std::optional<QString> textForm(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Invalid UTF-8 is replaced because the strict default throws, and `read` would then drop the
    // whole product over one field.
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Closes the function that `build` opens and relies on the six variables declared there. For name,
// sku, brand and category the first selector yielding non-blank text wins, and the first JSON-LD
// Product fills the gaps. Lists are split at comma plus space, so a selector that throws is
// skipped alone. A price found by selector keeps its first run of digits, dots and commas: "From
// $1,299.00" gives "1,299.00". Pictures are the JSON-LD ones, then page attribute values not yet
// listed; page values of ten characters or fewer, `data:` ones and those containing an unwanted
// word are left out.
const char *const body = R"JS(
  function clean(t) { return (t || '').replace(/\s+/g, ' ').trim(); }
  function textFor(list) {
    var parts = list.split(', ');
    for (var i = 0; i < parts.length; i++) {
      var selector = parts[i].trim();
      if (!selector) continue;
      try {
        var el = document.querySelector(selector);
        if (!el) continue;
        var t = clean(el.textContent || el.innerText || el.getAttribute('content') || '');
        if (t) return t;
      } catch (e) {}
    }
    return null;
  }
  function productIn(data) {
    if (data && data['@type'] === 'Product') return data;
    if (data && Array.isArray(data['@graph'])) {
      for (var i = 0; i < data['@graph'].length; i++) {
        var g = data['@graph'][i];
        if (g && g['@type'] === 'Product') return g;
      }
    }
    return null;
  }
  var ld = {};
  var blocks = document.querySelectorAll('script[type="application/ld+json"]');
  for (var b = 0; b < blocks.length; b++) {
    var product = null;
    try { product = productIn(JSON.parse(blocks[b].textContent)); } catch (e) {}
    if (!product) continue;
    ld.name = product.name;
    var offers = product.offers;
    if (offers) {
      ld.price = offers.price;
      if ((ld.price === undefined || ld.price === null || ld.price === '') && Array.isArray(offers) && offers.length)
        ld.price = offers[0] && offers[0].price;
    }
    ld.sku = product.sku;
    ld.brand = typeof product.brand === 'string' ? product.brand : (product.brand && product.brand.name);
    ld.category = product.category;
    ld.description = product.description;
    ld.images = [];
    var image = product.image;
    if (Array.isArray(image)) {
      image.forEach(function (entry) {
        var u = typeof entry === 'string' ? entry : (entry && (entry.url || entry.contentUrl));
        if (u) ld.images.push(u);
      });
    } else if (typeof image === 'string') {
      ld.images.push(image);
    } else if (image && image.url) {
      ld.images.push(image.url);
    }
    if (Array.isArray(product.additionalProperty)) {
      ld.specifications = {};
      product.additionalProperty.forEach(function (p) {
        if (p && p.name && p.value !== undefined && p.value !== null && p.value !== '')
          ld.specifications[p.name] = String(p.value);
      });
    }
    break;
  }
  var gallery = ['.product-gallery img', '.product-images img', '.gallery-item img', '[data-gallery] img',
                 '.swiper-slide img', '.carousel-item img', '.slick-slide img', '.product-thumbnails img',
                 'link[itemprop="image"]'];
  var attributes = ['src', 'data-src', 'data-lazy-src', 'data-zoom-image', 'data-large', 'data-image', 'href',
                    'content'];
  var unwanted = ['placeholder', 'loading', 'logo', 'icon', 'badge'];
  var seen = {};
  var collected = [];
  images.split(', ').concat(gallery).forEach(function (selector) {
    selector = selector.trim();
    if (!selector) return;
    var found;
    try { found = document.querySelectorAll(selector); } catch (e) { return; }
    for (var i = 0; i < found.length; i++) {
      var el = found[i];
      attributes.forEach(function (name) {
        var v = el.getAttribute(name);
        if (v === null) v = el[name];
        if (typeof v !== 'string' || v.length <= 10 || v.indexOf('data:') === 0) return;
        if (unwanted.some(function (word) { return v.indexOf(word) >= 0; })) return;
        if (seen.hasOwnProperty(v)) return;
        seen[v] = true;
        collected.push(v);
      });
    }
  });
  var allImages = (ld.images || []).slice();
  collected.forEach(function (u) { if (allImages.indexOf(u) < 0) allImages.push(u); });
  var priceText = textFor(prices);
  var price;
  if (priceText !== null) {
    var digits = priceText.match(/[\d.,]+/);
    price = digits ? digits[0] : priceText;
  } else {
    price = ld.price;
  }
  var pick = function (a, b) { return a !== null && a !== undefined ? a : b; };
  return JSON.stringify({
    name: pick(textFor(names), ld.name),
    price: price,
    sku: pick(textFor(skus), ld.sku),
    brand: pick(textFor(brands), ld.brand),
    category: pick(textFor(categories), ld.category),
    imageUrls: allImages,
    description: ld.description,
    specifications: ld.specifications
  });
})()
)JS";

} // namespace

QString build(const std::optional<SiteSelectors> &shop)
{
    // Names, prices and images come as plain strings, so emptiness alone selects the generic list;
    // skus and brands are optional and go through `listOr`.
    const QString names = shop && !shop->nameSelectors().isEmpty()
        ? shop->nameSelectors()
        : QStringLiteral("#productTitle, h1.product-title, h1.product-name, h1");
    const QString prices = shop && !shop->priceSelectors().isEmpty()
        ? shop->priceSelectors()
        : QStringLiteral(".a-price .a-offscreen, .price, .product-price, [itemprop=\"price\"]");
    const QString images = shop && !shop->imageSelectors().isEmpty()
        ? shop->imageSelectors()
        : QStringLiteral("#landingImage, .product-image img, [itemprop=\"image\"]");
    const QString skus = listOr(shop ? shop->skuSelectors() : std::nullopt,
                                "[data-asin], .sku, [itemprop=\"sku\"]");
    const QString brands = listOr(shop ? shop->brandSelectors() : std::nullopt,
                                  "#bylineInfo, .brand, [itemprop=\"brand\"]");
    const QString categories = QStringLiteral(
        ".breadcrumb li:last-child a, .breadcrumbs a:last-of-type, [itemprop=\"category\"]");

    // The multi-argument `arg` substitutes in one pass, so a "%2" inside a selector is left alone.
    // The arguments must keep the order of the placeholders. `body` is appended afterwards and so
    // is not scanned for placeholders.
    return QStringLiteral(
               "(function () {\n  var names = %1;\n  var prices = %2;\n  var images = %3;\n"
               "  var skus = %4;\n  var brands = %5;\n  var categories = %6;\n")
               .arg(quoted(names), quoted(prices), quoted(images), quoted(skus), quoted(brands),
                    quoted(categories))
        + QString::fromLatin1(body);
}

std::optional<ExtractedProduct> read(const QVariant &value, const QString &pageUrl)
{
    try {
        Json object;
        if (value.typeId() == QMetaType::QString) {
            object = BoundedJson::parseOrThrow(value.toString());
        } else if (value.typeId() == QMetaType::QVariantMap) {
            // A map is written out as JSON text first, so both forms share one parser and the same
            // field lookups below.
            object = BoundedJson::parseOrThrow(
                QString::fromUtf8(QJsonDocument::fromVariant(value).toJson()));
        } else {
            return std::nullopt;
        }
        // Valid JSON such as `[]` or `3` gets this far but has no keys to look up.
        if (!object.is_object())
            return std::nullopt;

        ExtractedProduct product;
        const QUrl base(pageUrl);
        const auto images = object.find("imageUrls");
        if (images != object.end()) {
            if (images->is_array()) {
                for (const Json &entry : *images) {
                    // Entries that are not strings are skipped without giving up the rest of the
                    // list.
                    if (entry.is_string())
                        product.imageUrls.append(extraction::resolveImageUrl(
                            QString::fromStdString(entry.get<std::string>()), base));
                }
            } else if (images->is_string() && !images->get<std::string>().empty()) {
                // A single address is accepted in place of a list.
                product.imageUrls.append(extraction::resolveImageUrl(
                    QString::fromStdString(images->get<std::string>()), base));
            }
        }
        const auto specifications = object.find("specifications");
        if (specifications != object.end() && specifications->is_object()) {
            Specifications specs;
            // `ordered_json` iterates keys in the order they were written, so entries are set in
            // the page's order. Values that are not strings are stored as compact JSON, as in
            // `textForm`.
            for (auto it = specifications->begin(); it != specifications->end(); ++it)
                specs.set(QString::fromStdString(it.key()),
                          it->is_string() ? QString::fromStdString(it->get<std::string>())
                                          : QString::fromStdString(it->dump(
                                              -1, ' ', false, Json::error_handler_t::replace)));
            product.specifications = std::move(specs);
        }
        // Fields that are missing stay absent, so `{}` gives a product with nothing filled in
        // rather than no product; callers have to check the fields they need.
        product.name = textForm(object, "name");
        product.price = textForm(object, "price");
        product.sku = textForm(object, "sku");
        product.brand = textForm(object, "brand");
        product.category = textForm(object, "category");
        product.description = textForm(object, "description");
        return product;
    } catch (const std::exception &) {
        // A parse error or a failed conversion ends here, so the caller sees the same empty result
        // as for an unsupported value type.
        return std::nullopt;
    }
}

} // namespace PageScript
