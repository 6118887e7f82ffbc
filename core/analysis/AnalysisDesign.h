#pragma once
// The numerical analysis of a calculated design and its safety study: the
// grid, the soil as typed (without the product, whose effect is known only
// as the divisor), the conductor, the rods and the grid current; and its
// verdict against the tolerable voltages.

#include "DesignState.h"
#include "GroundingAnalysis.h"
#include "NumberText.h"
#include "SafetyCheck.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The rectangle of the design's fields with the study's rods, as the
// analysis takes it. Throws Exception for fewer than two conductors a way.
GridLayout RectangleAnalysisLayout(const GridGeometry& grid, double conductorDiameter,
                                   const std::vector<RodPosition>& rods, const RodLayout& rodSizes);

// What the analysis takes of a checked design: its layout with its own rods,
// or the rectangle of its fields with the study's; the soil as typed, and
// the grid current. Throws Exception for a soil whose layers cannot be
// modelled.
AnalysisInputs AnalysisInputsOf(const DesignState& design, const std::optional<GridLayout>& layout,
                                const SafetyInputs& inputs, const SafetyResult& result);

enum class NumericalVerdict { Cumple, NoCumple };

// "Cumple: ..." or "No cumple: ...", with the largest touch and step
// voltages against the tolerable ones and their margins.
NumericalVerdict JudgeAnalysis(const AnalysisResult& analysis, const SafetyResult& safety);
std::string NumericalVerdictText(const AnalysisResult& analysis, const SafetyResult& safety,
                                 const NumberFormat& format);

}  // namespace core
