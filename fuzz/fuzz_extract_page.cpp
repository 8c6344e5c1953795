// The whole path from a fetched answer to a product: the picture branch,
// charset choice and decoding, parsing, all five readers and the record's
// derived values, whatever the bytes and headers. Must never crash, hang or
// run out of memory.

#include "extraction/ExtractedProduct.h"
#include "extraction/UrlProductExtractor.h"
#include "net/HttpClient.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The first input byte picks the page address (shop tables apply by host)
// and the content type the answer claims.
const char *const pageUrls[] = { "https://www.amazon.com/dp/B000", "https://www.amazon.fr/dp/B000",
                                 "https://www.silvera.fr/p/1",     "https://www.ikea.com/gb/en/p/x",
                                 "https://www.sklum.com/fr/p",     "https://shop.example/p/1",
                                 "https://m.ebay.be/itm/1",        "relative/page.html" };
const char *const contentTypes[] = { "text/html",
                                     "text/html; charset=utf-8",
                                     "text/html; charset=windows-1250",
                                     "text/html; charset=\"utf-16\"",
                                     "",
                                     "image/png",
                                     "text/html; charset=shift_jis",
                                     "text/html; charset=bogus" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t selector = data[0];
    HttpResponse response;
    response.status = 200;
    response.headers.append(
        qMakePair(QByteArray("Content-Type"), QByteArray(contentTypes[(selector >> 3) & 7])));
    response.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const UrlProductExtractor extractor(nullptr);
    const QString url = QString::fromLatin1(pageUrls[selector & 7]);
    const std::optional<ExtractedProduct> product = extractor.extractFromResponse(response, url);
    if (!product)
        return 0;
    if (!product->hasData() || product->url != url)
        std::abort(); // a record is only given when it holds something
    (void)product->numericPrice();
    (void)product->cleanPrice();
    (void)product->toString();
    const auto json = product->toJson();
    if (!(ExtractedProduct::fromJson(json) == *product))
        std::abort();
    (void)json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
