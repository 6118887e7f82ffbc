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
    Conductor,   // a size of the list ("2/0") or a diameter in mm
    // The fault: IG = Df · Sf · 3I0 instead of IG typed.
    FaultCurrent,   // 3I0, A
    SplitFactor,    // Sf
    XRRatio,        // X/R; none gives Df = 1
    Frequency,      // "50" or "60" Hz
    FaultTime,       // tf, s, for Df and the conductor's sizing; none is the clearing time
    // The conductor's fault duty.
    Material,            // a material's name
    Section,             // a size of the list or mm²; none is the conductor's
    AmbientTemperature,  // °C
    MaximumTemperature,  // °C; none is the material's fusing temperature
    // Ground rods.
    Rods,         // a pattern's name
    RodsEvery,    // k, for rods along the perimeter
    RodLength,    // m
    RodDiameter,  // mm
};
inline constexpr std::size_t kSafetyFieldCount = 19;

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
    {SafetyField::FaultCurrent, "corriente_falla", "corriente_falla", "Corriente de falla 3I0 (A)",
     "edtCorrienteFalla", "lblProblemaCorrienteFalla", true},
    {SafetyField::SplitFactor, "factor_division", "factor_division", "Factor de división Sf", "edtFactorDivision",
     "lblProblemaFactorDivision", true},
    {SafetyField::XRRatio, "relacion_xr", "relacion_xr", "Relación X/R", "edtRelacionXR", "lblProblemaRelacionXR",
     true},
    {SafetyField::Frequency, "frecuencia", "frecuencia", "Frecuencia", "cmbFrecuencia", "lblProblemaFrecuencia",
     false},
    {SafetyField::FaultTime, "duracion_falla", "duracion_falla", "Duración de la falla tf (s)",
     "edtDuracionFalla", "lblProblemaDuracionFalla", true},
    {SafetyField::Material, "material_conductor", "material_conductor", "Material del conductor", "cmbMaterial",
     "lblProblemaMaterial", false},
    {SafetyField::Section, "seccion_conductor", "seccion_conductor", "Sección del conductor (mm²)", "edtSeccion",
     "lblProblemaSeccion", true},
    {SafetyField::AmbientTemperature, "temperatura_ambiente", "temperatura_ambiente", "Temperatura ambiente (°C)",
     "edtTemperaturaAmbiente", "lblProblemaTemperaturaAmbiente", true},
    {SafetyField::MaximumTemperature, "temperatura_maxima", "temperatura_maxima",
     "Temperatura máxima del conductor (°C)", "edtTemperaturaMaxima", "lblProblemaTemperaturaMaxima", true},
    {SafetyField::Rods, "barras", "barras", "Barras", "cmbBarras", "lblProblemaBarras", false},
    {SafetyField::RodsEvery, "barras_cada", "barras_cada", "Una barra cada k cruces", "edtBarrasCada",
     "lblProblemaBarrasCada", false},
    {SafetyField::RodLength, "barras_largo", "barras_largo", "Largo de cada barra (m)", "edtBarrasLargo",
     "lblProblemaBarrasLargo", true},
    {SafetyField::RodDiameter, "barras_diametro", "barras_diametro", "Diámetro de las barras (mm)",
     "edtBarrasDiametro", "lblProblemaBarrasDiametro", true},
}};

// The fields the study added to the first check: a design file or a sheet
// without them gives the first check's results. An empty one is its
// default, but for the rods' length and diameter, which rods need.
constexpr bool IsStudyField(SafetyField field) { return field >= SafetyField::FaultCurrent; }

constexpr const SafetyFieldInfo& SafetyFieldOf(SafetyField field)
{
    return kSafetyFields[static_cast<std::size_t>(field)];
}

}  // namespace core
