#pragma once
// The engineer's safety values a design keeps, as typed, declared once:
// each one's key in a design file, its column in a batch, its label in the
// dialog and the controls that show it, and whether it is a number typed
// in the regional form.

#include <array>
#include <cstddef>
#include <string_view>

namespace core {

enum class SafetyField {
    GridCurrent,
    FaultDuration,
    SurfaceResistivity,
    SurfaceThickness,
    BodyWeight,  // "50" or "70"
    Conductor,   // "2/0", "3/0", "4/0" (AWG) or a diameter in mm
};
inline constexpr std::size_t kSafetyFieldCount = 6;

struct SafetyFieldInfo {
    SafetyField id;
    std::string_view key;      // the design file's key
    std::string_view column;   // the batch's column
    std::string_view label;    // the dialog's label
    std::string_view control;  // the dialog's control
    std::string_view problem;  // the dialog's label for the value's problem
    bool number;               // typed as a number in the regional form
};

inline constexpr std::array<SafetyFieldInfo, kSafetyFieldCount> kSafetyFields{{
    {SafetyField::GridCurrent, "corriente_malla", "corriente_malla", "Corriente de malla IG (A)", "edtCorriente",
     "lblProblemaCorriente", true},
    {SafetyField::FaultDuration, "tiempo_despeje", "tiempo_despeje", "Tiempo de despeje (s)", "edtTiempo",
     "lblProblemaTiempo", true},
    {SafetyField::SurfaceResistivity, "rho_superficial", "rho_superficial", "Resistividad capa superficial (Ω·m)",
     "edtRhoSuperficial", "lblProblemaRhoSuperficial", true},
    {SafetyField::SurfaceThickness, "espesor_superficial", "espesor_superficial", "Espesor capa superficial (m)",
     "edtEspesorSuperficial", "lblProblemaEspesorSuperficial", true},
    {SafetyField::BodyWeight, "peso", "peso", "Peso corporal", "cmbPeso", "lblProblemaPeso", false},
    {SafetyField::Conductor, "conductor", "diametro_conductor", "Conductor", "cmbConductor", "lblProblemaConductor",
     true},
}};

constexpr const SafetyFieldInfo& SafetyFieldOf(SafetyField field)
{
    return kSafetyFields[static_cast<std::size_t>(field)];
}

}  // namespace core
