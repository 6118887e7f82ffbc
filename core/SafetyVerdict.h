#pragma once
// The safety verdict in words, as the dialog, the report and zendrilo-calc
// write it.

#include "NumberText.h"

#include <string>

namespace core {

struct SafetyResult;

inline constexpr const char* kSafetyNeedsTwoConductors = "Requiere al menos 2 conductores en cada dirección.";
inline constexpr const char* kSafetyValidityWarning =
    "Fuera del rango de validez de las ecuaciones simplificadas: verifique con un análisis detallado.";

// "Cumple: ...", "No cumple: ..." naming each voltage over its limit and by
// how much, or why there is no verdict.
std::string SafetyVerdictText(const SafetyResult& result, const NumberFormat& format);

}  // namespace core
