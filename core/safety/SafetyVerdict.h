#pragma once
// The safety verdict in words, as the dialog, the report and zendrilo-calc
// write it.

#include "NumberText.h"
#include "SafetyCheck.h"
#include "SafetyEntries.h"

#include <optional>
#include <string>

namespace core {

inline constexpr const char* kSafetyNeedsTwoConductors = "Requiere al menos 2 conductores en cada dirección.";
inline constexpr const char* kSafetyValidityWarning =
    "Fuera del rango de validez de las ecuaciones simplificadas: verifique con un análisis detallado.";

// What the Em and Es rows say when the GPR criterion decided.
inline constexpr const char* kSafetyNotNeeded = "no requerida: GPR bajo el límite";

// The check with its verdict in words, its figures written in `format`.
SafetyResult CheckSafety(const SafetyDesign& design, const SafetyInputs& inputs, const NumberFormat& format);

// A study read and checked: the values the engineer gave and what came of them.
struct SafetyStudy {
    SafetyInputs inputs;
    SafetyResult result;
};

// The study's texts read in `format` and checked on `design`: the one road
// from the entries to the check, which the window, the report and the batch
// take. None when a text cannot be used (`entries` then says each problem);
// throws Exception when the check cannot take the grid.
std::optional<SafetyStudy> StudySafety(const SafetyDesign& design, SafetyEntries& entries, const NumberFormat& format);

// "Cumple: ...", "No cumple: ..." naming each voltage over its limit and
// by how much, or why there is no verdict; always on the soil without the
// product.
std::string SafetyVerdictText(const SafetyResult& result, const NumberFormat& format);

// The resistance and GPR with the product's divisor, as information that
// no verdict rests on.
std::string SafetyProductInformation(const SafetyResult& result, const NumberFormat& format);

// "Conductor suficiente: 67,4 mm² ≥ 17,2 mm² requeridos", "Conductor
// insuficiente: ...", or why the conductor was not checked.
std::string ConductorVerdictText(const SafetyResult& result, std::optional<double> areaMm2,
                                 const NumberFormat& format);

// What the conductor was sized for: the fault current 3I0 (times Df), or
// IG when no fault current was given.
std::string ConductorBasisText(const SafetyResult& result, const NumberFormat& format);

// The conductor as chosen: "Cobre duro comercial, 2/0 AWG (67,4 mm²,
// diámetro 10,5 mm)", or its typed diameter and area.
std::string ConductorDescription(const SafetyInputs& inputs, const NumberFormat& format);

// A cross-section in mm² as the texts write it: one decimal.
std::string AreaText(double areaMm2, const NumberFormat& format);

// Why the simplified Em or Es can exceed the GPR; empty when neither does.
std::string SafetyVoltagesAboveGprNote(const SafetyResult& result);

}  // namespace core
