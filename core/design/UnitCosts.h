#pragma once
// The prices a grid is costed with, in the user's currency: conductor per
// metre (for each listed size, and for any other), trench and backfill per
// metre of conductor, each joint welded (crossing, T-joint or corner),
// each rod and each metre of rod, each bag of the product. A price not
// given counts as nothing, and the priced bill says which were missing.

#include "SafetyDefaults.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct UnitCosts {
    std::string currency;  // a label only: "USD", "$", "CLP"
    // Per metre of a listed size (kConductorSizes), and of a conductor of
    // any size without a price of its own.
    std::array<std::optional<double>, kConductorSizes.size()> conductorBySize{};
    std::optional<double> conductorPerMetre;
    std::optional<double> trenchPerMetre;
    std::optional<double> joint;
    std::optional<double> rod;
    std::optional<double> rodPerMetre;
    std::optional<double> bag;

    bool operator==(const UnitCosts&) const = default;
};

// Each price of any conductor, trench, joint, rod and bag by the word that
// names it in a costs CSV file and a design file.
using UnitPrice = std::optional<double> UnitCosts::*;
struct UnitCostConcept {
    std::string_view word;
    UnitPrice price;
    std::string_view label;  // as the window lists it
};
inline constexpr std::array<UnitCostConcept, 6> kUnitCostConcepts{{
    {"conductor", &UnitCosts::conductorPerMetre, "Conductor de otra sección (por m)"},
    {"zanja", &UnitCosts::trenchPerMetre, "Zanja y relleno (por m)"},
    {"union", &UnitCosts::joint, "Unión soldada (cada una)"},
    {"barra", &UnitCosts::rod, "Barra (cada una)"},
    {"barra_metro", &UnitCosts::rodPerMetre, "Barra (por m)"},
    {"bolsa", &UnitCosts::bag, "Bolsa de producto (cada una)"},
}};

// The conductor's price per metre for a diameter (m): its listed size's,
// or the one for any size; none when neither is given.
std::optional<double> ConductorPrice(const UnitCosts& costs, double diameter);

// As the window's settings keep them: the design file's JSON text for
// them, and the prices again from it (none for a text that is not such).
std::string UnitCostsText(const UnitCosts& costs);
std::optional<UnitCosts> UnitCostsOfText(std::string_view text);

}  // namespace core
