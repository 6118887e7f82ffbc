#pragma once
// A calculated design and its safety study as the optimiser and the bill of
// materials take them, shared by the window and zendrilo-calc: the metal
// the design lays (its layout, or the rectangle of its fields with the
// study's rods), the search within its outline, and the words for what the
// search found.

#include "BillOfMaterials.h"
#include "Calculation.h"
#include "DesignDocument.h"
#include "DesignState.h"
#include "GridOptimiser.h"
#include "LayoutSource.h"
#include "NumberText.h"
#include "SafetyCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// The design's metal: its layout, or the rectangle of its fields (one
// conductor a way too) with the study's rods when there is a study.
GridLayout DesignMetal(const DesignState& state, const std::optional<GridLayout>& layout,
                       const SafetyInputs* inputs, const SafetyResult* result);

// Its bill, with the bags the calculation gave.
BillOfMaterials DesignBill(const DesignState& state, const CalculationValues& values,
                           const std::optional<GridLayout>& layout, const SafetyInputs* inputs,
                           const SafetyResult* result);

// What the engineer asks of the search beyond the tolerable voltages.
struct DesignSearch {
    double margin = 0;                        // a share of the tolerable voltages kept free
    std::vector<double> rodLengths{3, 6, 9};  // m
    // The largest resistance with the product (Ω): the dose is searched too.
    std::optional<double> largestResistanceWithProduct;
    // The largest resistance without it (the analysis's Rg, Ω), and GPR (V).
    std::optional<double> largestResistance;
    std::optional<double> largestGpr;
    AnalysisSettings settings;
};

// The outline the search keeps: the rectangle of the fields, or the shape a
// layout was made from while its table is not edited by hand.
std::optional<ShapeValues> DesignOutline(const DesignState& state, const std::optional<GridLayout>& layout,
                                         const std::optional<LayoutSource>& source, double conductorDiameter);

// The search for a checked design within `outline`. Throws Exception
// saying why there is none: a conductor too thin for the current, a soil
// the analysis cannot model.
OptimiserInputs DesignOptimiserInputs(const DesignState& state, const CalculationValues& values,
                                      const ShapeValues& outline, const std::optional<GridLayout>& layout,
                                      const SafetyInputs& inputs, const SafetyResult& result,
                                      const DesignSearch& search, const UnitCosts& costs);

// The rod pattern's word ("perimetro"), as the batch's column and the
// design's safety values take it.
std::string_view RodWord(const RodChoice& rods);

// The candidate made the design: an even rectangle in place of the
// fields' rectangle goes into its fields, with the safety values' rod
// pattern; any other into the layout (with its shape, when it is one). The
// dose searched becomes the design's, and an analysis of the old grid no
// longer stands.
void ApplyCandidate(DesignDocument& design, const OptimiserSpace& space, const CandidateDesign& candidate,
                    const NumberFormat& format);

// "Ninguna", "En las esquinas, de 3 m", "En el contorno cada 2 uniones, de
// 6 m", "En cada unión, de 9 m".
std::string RodChoiceText(const RodChoice& rods, const NumberFormat& format);

// "Ningún candidato cumple: el mejor llega a 912 V de contacto y 410 V de
// paso con 2 × 3 conductores y barras de 9 m (todos)."
std::string NoPassingText(const OptimiserResult& result, const NumberFormat& format);

}  // namespace core
