// The JSON-LD reader over arbitrary script contents and page text: deep
// nesting, wide objects, odd types and broken blocks must give a record or
// nothing, never a crash, a hang or a stack overflow.

#include "extraction/ExtractedProduct.h"
#include "extraction/StructuredDataReaders.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &page : { QStringLiteral("<script type=\"application/ld+json\">") + input
                                     + QStringLiteral("</script>"),
                                 input }) {
        const std::optional<ExtractedProduct> product = extraction::extractJsonLd(page);
        if (!product)
            continue;
        if (!product->hasData() || !product->rawData.is_object())
            std::abort();
        (void)product->cleanPrice();
        (void)product->toJson().dump(-1, ' ', false,
                                     nlohmann::ordered_json::error_handler_t::replace);
    }
    return 0;
}
