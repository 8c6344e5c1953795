// The price readers: cleaning a shop's price text, reading its number and
// writing the clean price. Whatever the text, they give a result without
// crashing, and a number that is read is finite and written back readable.

#include "extraction/ExtractedProduct.h"
#include "extraction/PriceText.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString cleaned = extraction::cleanPriceText(text);
    (void)extraction::looksLikePrice(text);
    for (const QString &price : { text, cleaned }) {
        const std::optional<double> number = extraction::parseNumericPrice(price);
        if (number && !std::isfinite(*number))
            std::abort();
        ExtractedProduct product;
        product.price = price;
        const std::optional<QString> clean = product.cleanPrice();
        if (!clean)
            std::abort();
        // The written clean price reads back as the same amount, to the cent.
        if (number && std::fabs(*number) < 1e12) {
            const std::optional<double> again = extraction::parseNumericPrice(*clean);
            if (!again || std::fabs(*again - *number) > 0.0051)
                std::abort();
        }
    }
    return 0;
}
