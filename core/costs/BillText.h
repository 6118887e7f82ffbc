#pragma once
// A priced bill in words, as the window's list of materials and the
// report's show it: each line's concept, quantity and unit, and the prices
// typed in the user's currency.

#include "BillOfMaterials.h"
#include "NumberText.h"

#include <string>

namespace core {

// "Conductor 2/0 AWG", "Conductor de 12,70 mm", "Zanja y relleno",
// "Uniones soldadas (4 esquinas, 36 en T, 81 cruces)", "Barras (20 de
// 7,50 m)", "Metros de barra", "Bolsas de producto Zendrilo".
std::string MaterialConcept(const PricedLine& line, const BillOfMaterials& bill, const NumberFormat& format);
// "m", "uniones", "barras" or "bolsas".
std::string MaterialUnit(MaterialItem item);
// Whole for what is counted, two decimals for lengths and bags.
std::string MaterialQuantity(const PricedLine& line, const NumberFormat& format);
// Grouped, two decimals: "63.680,00".
std::string MoneyText(double amount, const NumberFormat& format);

}  // namespace core
