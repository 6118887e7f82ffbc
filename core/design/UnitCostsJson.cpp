/*
 * Writes a set of unit prices as a JSON object and reads one back, checking each key and value on
 * the way in. The reader starts from empty costs and fills in what the object holds, so a key left
 * out means no price, while an unknown key is refused. The two text functions at the end go
 * through the same pair, so a settings text passes the same checks as a design file.
 */
#include "UnitCostsJson.h"

#include "NumberText.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace core {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kCurrencyMaxLength = 20;

Json priceJson(const std::optional<double>& price) { return price ? Json(*price) : Json(nullptr); }

}  // namespace

Json UnitCostsToJson(const UnitCosts& costs)
{
    Json json = Json::object();
    json["moneda"] = costs.currency;
    // The reader walks this same table, so a concept added to it is both written and read with no
    // change here.
    for (const UnitCostConcept& c : kUnitCostConcepts)
        json[std::string(c.word)] = priceJson(costs.*c.price);
    Json sizes = Json::object();
    for (std::size_t k = 0; k < kConductorSizes.size(); ++k) {
        // A size without a price is left out, whereas a concept without one is written as null.
        if (costs.conductorBySize[k])
            sizes[std::string(kConductorSizes[k].name)] = *costs.conductorBySize[k];
    }
    json["conductor_por_calibre"] = sizes;
    return json;
}

// The code after each check relies on `fail` not returning: the currency is then taken as a string
// and a size's position used as an index.
UnitCosts UnitCostsFromJson(const Json& json, const std::string& path,
                            const std::function<void(const std::string&, const std::string&)>& fail)
{
    if (!json.is_object())
        fail(path, "debe ser un objeto");
    const auto price = [&](const Json& value, const std::string& key) -> std::optional<double> {
        if (value.is_null())
            return std::nullopt;
        // The type is tested first because get<double> throws on a text. Writing the test as !(x
        // >= 0) refuses NaN along with negatives; zero passes.
        if (!value.is_number() || !(value.get<double>() >= 0) || !std::isfinite(value.get<double>()))
            fail(key, "debe ser un número mayor o igual que cero, o null");
        return value.get<double>();
    };
    UnitCosts costs;
    for (const auto& [key, value] : json.items()) {
        const std::string at = path + "." + key;
        if (key == "moneda") {
            if (!value.is_string())
                fail(at, "debe ser un texto");
            const std::string& text = value.get_ref<const std::string&>();
            if (CountCharacters(text) > kCurrencyMaxLength)
                fail(at, "debe ser un texto de hasta " + std::to_string(kCurrencyMaxLength) + " caracteres");
            costs.currency = text;
            continue;
        }
        if (key == "conductor_por_calibre") {
            if (!value.is_object())
                fail(at, "debe ser un objeto");
            for (const auto& [size, sizePrice] : value.items()) {
                std::size_t k = 0;
                while (k < kConductorSizes.size() && kConductorSizes[k].name != size)
                    ++k;
                // Reaching the end of the list means no name matched, and k would then index past
                // the array.
                if (k == kConductorSizes.size())
                    fail(at, "\"" + size + "\" no es una sección de la lista");
                costs.conductorBySize[k] = price(sizePrice, at + "." + size);
            }
            continue;
        }
        bool known = false;
        for (const UnitCostConcept& c : kUnitCostConcepts) {
            if (key == c.word) {
                costs.*c.price = price(value, at);
                known = true;
            }
        }
        if (!known)
            fail(at, "clave desconocida");
    }
    return costs;
}

std::string UnitCostsText(const UnitCosts& costs) { return UnitCostsToJson(costs).dump(); }

std::optional<UnitCosts> UnitCostsOfText(std::string_view text)
{
    // Carries no message: the caller learns only that the text was refused, whether by the parser
    // or by a check.
    struct Refused {};
    try {
        return UnitCostsFromJson(Json::parse(text), "costos",
                                 [](const std::string&, const std::string&) { throw Refused{}; });
    } catch (const Json::exception&) {
    } catch (const Refused&) {
    }
    return std::nullopt;
}

}  // namespace core
