#include "extraction/BrandText.h"

#include <QRegularExpression>

namespace extraction {

namespace {

constexpr auto options
    = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// "Brand: X" and longer labels that end in the word for brand or maker
// ("Ver mais artigos da Marca: X", "Výrobca: X").
const QRegularExpression &labelBeforeColon()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "^.{0,40}?\\b(brand|brands|marque|marca|marke|hersteller|fabricant|fabricante|"
            "manufacturer|maker|producer|producent|produttore|produttore|výrobca|výrobce|gyártó|"
            "merk|märke|merke|mærke|valmistaja|tootja|gamintojas|ražotājs|proizvođač|marka)\\s*:"
            "\\s*"),
        options);
    return pattern;
}

// Store links: "Visit the X Store", "Visiter la boutique X", "Visita la
// tienda de X", "Besuchen Sie den X-Store", "See more from brand X".
const QRegularExpression &storeLink()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?:visit the (.+?) store"
                       "|visiter la boutique (?:de |d')?(.+)"
                       "|visita la tienda de (.+)"
                       "|visita lo store di (.+)"
                       "|besuchen sie den (.+?)-store"
                       "|bezoek de (.+?)-winkel"
                       "|odwiedź sklep (.+)"
                       "|(?:see|shop|view) (?:more|all) (?:from|by|of) (?:the )?(?:brand )?(.+)"
                       "|more from (?:the )?(?:brand )?(.+))$"),
        options);
    return pattern;
}

// Links that lead to brand lists or pages about them, not to one brand.
const QRegularExpression &navigation()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            "^(?:(?:shop|see|view|browse|all|our|top|popular)\\s+)*(?:all\\s+)?"
            "(?:brands?|marques|marcas|marken|designers|manufacturers)"
            "(?:\\s+(?:a-z|a - z|list))?$"
            "|^learn more(?: about.*)?$|^(?:see|view|shop) all$|^more info(?:rmation)?$"),
        options);
    return pattern;
}

} // namespace

std::optional<QString> brandFromText(const QString &text)
{
    QString brand = text.simplified();
    // Labels and links are short; a long text is taken as it stands.
    constexpr qsizetype longestLabelled = 200;
    if (brand.size() > longestLabelled)
        return brand;
    if (const QRegularExpressionMatch store = storeLink().match(brand); store.hasMatch()) {
        for (int group = 1; group <= store.lastCapturedIndex(); ++group) {
            if (store.capturedStart(group) >= 0) {
                brand = store.captured(group).trimmed();
                break;
            }
        }
    } else if (const QRegularExpressionMatch label = labelBeforeColon().match(brand);
               label.hasMatch()) {
        brand = brand.mid(label.capturedEnd(0)).trimmed();
    }
    if (brand.isEmpty() || navigation().match(brand).hasMatch())
        return std::nullopt;
    return brand;
}

} // namespace extraction
