#pragma once
// zendrilo-calc --costos: each calculated row's bill of materials and its
// cost, as the columns it adds: the grid's conductor length, its welded
// joints, its rods' length and the total cost at the file's unit costs.

#include "DesignRow.h"
#include "SafetyRow.h"

#include "NumberText.h"
#include "BillOfMaterials.h"
#include "UnitCosts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

inline constexpr std::array<std::string_view, 4> kMaterialOutputColumns{"longitud_conductor", "uniones", "barras_metros",
                                                                        "costo_total"};

struct MaterialsRow {
    std::array<std::string, kMaterialOutputColumns.size()> fields;
    core::PricedBill priced;
};

// The grid the bill counts: the row's layout, or the rectangle of its
// fields (one conductor a way is a line) with the safety study's conductor
// and rods (without the study, no rods and the start conductor); the bags
// as the calculation gave them.
MaterialsRow MaterialsOf(const RowOutcome& outcome, const SafetyRow* safety, const core::UnitCosts& costs,
                         const core::NumberFormat& format);

// --materiales: a file of each row's priced lines, after its header:
// entrada (the input's name) and fila (where the row's record starts in
// it), concepto (the costs file's word),
// diametro_mm (a conductor's), cantidad, unidad, precio (empty: none given)
// and costo.
inline constexpr std::array<std::string_view, 8> kMaterialLineColumns{
    "entrada", "fila", "concepto", "diametro_mm", "cantidad", "unidad", "precio", "costo"};
std::string MaterialLinesHeader(char separator);
std::vector<std::string> MaterialLines(std::string_view input, std::size_t line, const core::PricedBill& priced,
                                       char separator, const core::NumberFormat& format);

}  // namespace calc
