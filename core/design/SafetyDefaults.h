#pragma once
// What the safety study assumes when the engineer gives nothing else, and
// the lists it offers: the Informe and safety dialogs start from these and
// zendrilo-calc fills missing columns with them.

#include "NumberText.h"
#include "SafetyFields.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

inline constexpr double kDefaultFaultDuration = 0.5;  // s

// The body weights of the tolerable voltages, the first the default.
inline constexpr std::array<int, 2> kBodyWeights{50, 70};

// Bare stranded conductors: AWG 2 to 4/0 and kcmil 250 to 500, with their
// cross-section and outer diameter.
struct ConductorSize {
    std::string_view name;   // "2/0", "250 kcmil"
    std::string_view label;  // as the lists show it: "2/0 AWG", "250 kcmil"
    double areaMm2;
    double diameterMm;
};
inline constexpr std::array<ConductorSize, 11> kConductorSizes{{
    {"2", "2 AWG", 33.63, 7.42},
    {"1", "1 AWG", 42.41, 8.43},
    {"1/0", "1/0 AWG", 53.48, 9.45},
    {"2/0", "2/0 AWG", 67.42, 10.5},
    {"3/0", "3/0 AWG", 85.03, 11.8},
    {"4/0", "4/0 AWG", 107.2, 13.4},
    {"250 kcmil", "250 kcmil", 126.7, 14.6},
    {"300 kcmil", "300 kcmil", 152.0, 16.0},
    {"350 kcmil", "350 kcmil", 177.4, 17.3},
    {"400 kcmil", "400 kcmil", 202.7, 18.5},
    {"500 kcmil", "500 kcmil", 253.4, 20.7},
}};
// The design window's note names 2/0 to 4/0; 2/0 is the default.
inline constexpr std::size_t kDefaultConductor = 3;

// Conductor materials with the constants of IEEE Std 80-2013 Table 1:
// αr at 20 °C (1/°C), K0 at 0 °C (°C), fusing temperature Tm (°C),
// resistivity ρr at 20 °C (µΩ·cm) and thermal capacity TCAP (J/(cm³·°C)).
struct ConductorMaterial {
    std::string_view name;   // the batch's and the design file's word
    std::string_view label;  // as the dialog lists it
    double alphaR, k0, fusingTemperature, rhoR, tcap;
};
inline constexpr std::array<ConductorMaterial, 13> kConductorMaterials{{
    {"cobre_recocido", "Cobre recocido (blando)", 0.00393, 234, 1083, 1.72, 3.42},
    {"cobre_duro", "Cobre duro comercial", 0.00381, 242, 1084, 1.78, 3.42},
    {"acero_cobreado_40", "Alambre de acero revestido de cobre 40 %", 0.00378, 245, 1084, 4.40, 3.85},
    {"acero_cobreado_30", "Alambre de acero revestido de cobre 30 %", 0.00378, 245, 1084, 5.86, 3.85},
    {"barra_acero_cobreado_20", "Barra de acero revestida de cobre 20 %", 0.00378, 245, 1084, 8.62, 3.85},
    {"aluminio_ec", "Aluminio grado EC", 0.00403, 228, 657, 2.86, 2.56},
    {"aluminio_5005", "Aleación de aluminio 5005", 0.00353, 263, 652, 3.22, 2.60},
    {"aluminio_6201", "Aleación de aluminio 6201", 0.00347, 268, 654, 3.28, 2.60},
    {"acero_aluminizado", "Alambre de acero revestido de aluminio", 0.00360, 258, 657, 8.48, 3.58},
    {"acero_1020", "Acero 1020", 0.00160, 605, 1510, 15.90, 3.28},
    {"barra_acero_inoxidable_revestido", "Barra de acero revestida de acero inoxidable", 0.00160, 605, 1400, 17.50,
     4.44},
    {"barra_acero_galvanizado", "Barra de acero galvanizado", 0.00320, 293, 419, 20.10, 3.93},
    {"acero_inoxidable_304", "Acero inoxidable 304", 0.00130, 749, 1400, 72.00, 4.03},
}};
// Hard-drawn copper, as most grids are laid with.
inline constexpr std::size_t kDefaultMaterial = 1;

inline constexpr double kDefaultAmbientTemperature = 40;  // °C
inline constexpr std::array<int, 2> kFrequencies{50, 60};  // Hz, the first the default

// Where rods are driven: at no crossing, at the four corners, along the
// perimeter at every k-th crossing from each corner, or at every crossing.
enum class RodPattern { None, Corners, Perimeter, All };
struct RodPatternInfo {
    RodPattern pattern;
    std::string_view name;   // the batch's and the design file's word
    std::string_view label;  // as the dialog lists it
};
inline constexpr std::array<RodPatternInfo, 4> kRodPatterns{{
    {RodPattern::None, "ninguna", "Ninguna"},
    {RodPattern::Corners, "esquinas", "En las esquinas"},
    {RodPattern::Perimeter, "perimetro", "En el perímetro, cada k cruces"},
    {RodPattern::All, "todos", "En todos los cruces"},
}};
inline constexpr double kDefaultRodLength = 3;     // m
inline constexpr double kDefaultRodDiameter = 16;  // mm (5/8")

// The text a field starts with, as a user would type the default in
// `format` ("0,5"; "50"; "10,5" mm; "cobre_duro"); empty where there is none.
std::string DefaultSafetyText(SafetyField field, const NumberFormat& format);

}  // namespace core
