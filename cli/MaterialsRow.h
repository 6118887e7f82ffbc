#pragma once
// zendrilo-calc --costos: each calculated row's bill of materials and its
// cost, as the columns it adds: the grid's conductor length, its welded
// joints, its rods' length and the total cost at the file's unit costs.

#include "DesignRow.h"
#include "SafetyRow.h"

#include "NumberText.h"
#include "UnitCosts.h"

#include <array>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::array<std::string_view, 4> kMaterialOutputColumns{"longitud_conductor", "uniones", "barras_metros",
                                                                        "costo_total"};

// The grid the bill counts: the row's layout, or the rectangle of its
// fields (one conductor a way is a line) with the safety study's conductor
// and rods (without the study, no rods and the start conductor); the bags
// as the calculation gave them.
std::array<std::string, kMaterialOutputColumns.size()> MaterialFields(const RowOutcome& outcome, const SafetyRow* safety,
                                                                      const core::UnitCosts& costs,
                                                                      const core::NumberFormat& format);

}  // namespace calc
