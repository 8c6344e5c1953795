#include "ai/ExtractionResult.h"

namespace {

using Json = nlohmann::ordered_json;

void putText(Json &data, const char *key, const std::optional<QString> &value)
{
    if (value)
        data[key] = value->toStdString();
}

} // namespace

ExtractionResult ExtractionResult::fromAI(const AIExtractionResult &result)
{
    ExtractionResult extraction;
    extraction.data = result.data;
    extraction.method = ExtractionMethod::ai;
    extraction.providerName = result.providerName;
    extraction.providerType = result.providerType;
    extraction.latencyMs = result.latencyMs;
    return extraction;
}

ExtractionResult ExtractionResult::fromRuleBased(const std::optional<ExtractedProduct> &product)
{
    ExtractionResult result;
    result.method = ExtractionMethod::ruleBased;
    if (!product || !product->hasData()) {
        result.error = QStringLiteral("No data extracted");
        return result;
    }
    Json data = Json::object();
    putText(data, "name", product->name);
    putText(data, "description", product->description);
    putText(data, "sku", product->sku);
    putText(data, "price", product->cleanPrice());
    putText(data, "currency", product->currency);
    putText(data, "brand", product->brand);
    putText(data, "category", product->category);
    if (!product->imageUrls.isEmpty()) {
        Json images = Json::array();
        for (const QString &image : product->imageUrls)
            images.push_back(image.toStdString());
        data["imageUrls"] = std::move(images);
    }
    putText(data, "url", product->url);
    if (product->specifications) {
        Json specifications = Json::object();
        for (const auto &[name, value] : product->specifications->entries())
            specifications[name.toStdString()] = value.toStdString();
        data["specifications"] = std::move(specifications);
    }
    result.data = std::move(data);
    return result;
}
