#include "crm/Product.h"

#include "crm/JsonText.h"

using json = nlohmann::ordered_json;

qsizetype attributeIndex(const ProductAttributes &attributes, const QString &name)
{
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        if (attributes.at(i).name == name)
            return i;
    }
    return -1;
}

json attributesToJson(const ProductAttributes &attributes)
{
    json result = json::object();
    for (const ProductAttribute &attribute : attributes) {
        json values = json::array();
        for (const QString &value : attribute.values)
            values.push_back(jsonText(value));
        result[attribute.name.toStdString()] = std::move(values);
    }
    return result;
}

json Product::toJson() const
{
    return json { { "fieldValues", fieldValues }, { "attributes", attributesToJson(attributes) } };
}

Product Product::fromJson(const json &source)
{
    Product product;
    if (!source.is_object())
        return product;
    if (const auto values = source.find("fieldValues");
        values != source.end() && values->is_object())
        product.fieldValues = *values;
    if (const auto attrs = source.find("attributes"); attrs != source.end() && attrs->is_object()) {
        for (const auto &[name, values] : attrs->items()) {
            ProductAttribute attribute { QString::fromStdString(name), {} };
            if (values.is_array()) {
                for (const json &value : values)
                    attribute.values.append(jsonTextForm(value));
            }
            product.attributes.append(std::move(attribute));
        }
    }
    return product;
}
