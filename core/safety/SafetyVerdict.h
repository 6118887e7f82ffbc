#pragma once
// The safety verdict in words, as the dialog, the report and zendrilo-calc
// write it.

#include "NumberText.h"
#include "SafetyCheck.h"

#include <string>

namespace core {

inline constexpr const char* kSafetyNeedsTwoConductors = "Requiere al menos 2 conductores en cada dirección.";
inline constexpr const char* kSafetyValidityWarning =
    "Fuera del rango de validez de las ecuaciones simplificadas: verifique con un análisis detallado.";

// What the Em and Es rows say when the GPR criterion decided.
inline constexpr const char* kSafetyNotNeeded = "no requerida: GPR bajo el límite";

// The check with its verdict in words, its figures written in `format`.
SafetyResult CheckSafety(const SafetyDesign& design, const SafetyInputs& inputs, const NumberFormat& format);

// "Cumple: ...", "Cumple (con producto): ...", "No cumple: ..." naming each
// voltage over its limit and by how much, or why there is no verdict.
std::string SafetyVerdictText(const SafetyResult& result, const NumberFormat& format);

// For a verdict that holds only with the product's divisor: what the GPR
// would be without it and what to do; empty otherwise.
std::string SafetyProductWarning(const SafetyResult& result, const NumberFormat& format);

// Why the simplified Em or Es can exceed the GPR; empty when neither does.
std::string SafetyVoltagesAboveGprNote(const SafetyResult& result);

}  // namespace core
