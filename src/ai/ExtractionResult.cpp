/*
 * Brings AI answers and rule-based page readings into one result form, a JSON object plus its
 * method, and turns that form back into a product. fromAI() and fromRuleBased() fill the result;
 * toProduct() reads the same key names that fromRuleBased() writes, so the two must change
 * together.
 */
#include "ai/ExtractionResult.h"

namespace {

using Json = nlohmann::ordered_json;

// Texts come back without quotes; other values become compact JSON, so the number 19.5 gives
// "19.5" and a list gives "[1,2]".
QString textForm(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// An absent value leaves the key out instead of writing null.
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
    extraction.method = ExtractionMethod::AI;
    extraction.providerName = result.providerName;
    extraction.providerType = result.providerType;
    extraction.latencyMs = result.latencyMs;
    return extraction;
}

ExtractionResult ExtractionResult::fromRuleBased(const std::optional<ExtractedProduct> &product)
{
    ExtractionResult result;
    result.method = ExtractionMethod::RuleBased;
    // Sets the error and leaves data unset, so a caller must check before reading it.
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

std::optional<ExtractedProduct> ExtractionResult::toProduct(const QString &url) const
{
    if (!hasData() || !data->is_object())
        return std::nullopt;
    const Json &values = *data;
    ExtractedProduct product;

    // A single text counts as a list of one picture; other types, null included, leave the list
    // empty.
    const auto images = values.find("imageUrls");
    if (images != values.end()) {
        if (images->is_array()) {
            for (const Json &image : *images)
                product.imageUrls.append(textForm(image));
        } else if (images->is_string()) {
            product.imageUrls.append(textForm(*images));
        }
    }

    // Missing and null both count as absent, but an empty text is kept, so an empty name does not
    // start the search below.
    const auto field = [&values](const char *key) -> std::optional<QString> {
        const auto it = values.find(key);
        if (it == values.end() || it->is_null())
            return std::nullopt;
        return textForm(*it);
    };
    product.name = field("name");
    if (!product.name) {
        // An answer that named its keys differently ("title") still names
        // the product with its first text.
        for (const auto &value : values) {
            // The JSON type keeps the answer's order, so {"title":"Oak table","brand":"Acme"}
            // gives "Oak table". Numbers, lists and empty texts are passed over.
            if (value.is_string() && !value.get_ref<const std::string &>().empty()) {
                product.name = QString::fromStdString(value.get<std::string>());
                break;
            }
        }
    }
    product.description = field("description");
    product.sku = field("sku");
    product.price = field("price");
    product.currency = field("currency");
    product.brand = field("brand");
    product.category = field("category");
    // The caller's address is used, even when the data has a "url" of its own.
    product.url = url;
    // Keeps members that are not copied to a field above, such as "specifications".
    product.rawData = values;
    return product;
}
