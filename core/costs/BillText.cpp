/*
 * Words a priced bill in Spanish, one function for each column of its list. The line's item
 * selects the text; joints and rods also draw their breakdown from the bill, so MaterialConcept
 * must be given the bill the line was priced from. Numbers with decimals go through DigitsText in
 * the caller's format.
 */
#include "BillText.h"

#include "SafetyDefaults.h"

#include <cmath>

namespace core {

namespace {

// Only exactly one takes the singular: "1 cruce", but "0 cruces".
std::string counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string MaterialConcept(const PricedLine& line, const BillOfMaterials& bill, const NumberFormat& format)
{
    switch (line.item) {
        case MaterialItem::Conductor:
            // The sizes are tabled in millimetres and the line is in metres, hence the division,
            // and a tolerance because it may not come out exact. A diameter matching no size is
            // written out, so 0.0127 m reads as 12.70 mm in the format's own separators.
            for (const ConductorSize& size : kConductorSizes) {
                if (std::abs(size.diameterMm / 1000 - line.diameter) < 1e-9)
                    return "Conductor " + std::string(size.label);
            }
            return "Conductor de " + DigitsText(line.diameter * 1000, 2, format) + " mm";
        case MaterialItem::Trench: return "Zanja y relleno";
        case MaterialItem::Joints:
            return "Uniones soldadas (" + counted(bill.corners, "esquina", "esquinas") + ", " +
                   std::to_string(bill.tees) + " en T, " + counted(bill.crossings, "cruce", "cruces") + ")";
        // One entry for each run of the bill, in its order, shortest rods first.
        case MaterialItem::Rods: {
            std::string text = "Barras (";
            for (std::size_t i = 0; i < bill.rods.size(); ++i) {
                text += (i ? ", " : "") + std::to_string(bill.rods[i].count) + " de " +
                        DigitsText(bill.rods[i].length, 2, format) + " m";
            }
            return text + ")";
        }
        case MaterialItem::RodMetres: return "Metros de barra";
        case MaterialItem::Bags: return "Bolsas de producto Zendrilo";
    }
    // Reached only by a value outside the enumeration; each named item returns above.
    return {};
}

std::string MaterialUnit(MaterialItem item)
{
    switch (item) {
        case MaterialItem::Conductor:
        case MaterialItem::Trench:
        case MaterialItem::RodMetres: return "m";
        case MaterialItem::Joints: return "uniones";
        case MaterialItem::Rods: return "barras";
        case MaterialItem::Bags: return "bolsas";
    }
    return {};
}

std::string MaterialQuantity(const PricedLine& line, const NumberFormat& format)
{
    // PriceBill makes these two quantities from whole counts, so the cast that drops decimals
    // loses nothing. Rod metres are a length and keep their decimals.
    const bool counted = line.item == MaterialItem::Joints || line.item == MaterialItem::Rods;
    return counted ? std::to_string(static_cast<long long>(line.quantity)) : DigitsText(line.quantity, 2, format);
}

std::string MoneyText(double amount, const NumberFormat& format) { return DigitsText(amount, 2, format); }

}  // namespace core
