#pragma once
// Touch and step voltages of a grid, with or without rods, by the
// simplified equations of IEEE Std 80-2013 (a rectangle, or a layout on a
// mesh of even spacings), against the tolerable
// voltages of a person of 50 or 70 kg, with or without a surface layer;
// the grid current from the fault data, and the conductor's fault duty.

#include "DesignState.h"
#include "GridGeometry.h"
#include "GridLayout.h"
#include "GridRods.h"
#include "NumberText.h"
#include "SafetyDefaults.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The fault the grid current comes from: IG = Df · Sf · 3I0.
struct FaultInputs {
    double faultCurrent = 0;       // 3I0, A
    double splitFactor = 1;        // Sf
    std::optional<double> xOverR;  // none: Df = 1
    int frequency = kFrequencies[0];
    double duration = kDefaultFaultDuration;  // tf, s
};

// What the conductor must survive.
struct ConductorDuty {
    std::size_t material = kDefaultMaterial;  // in kConductorMaterials
    std::optional<double> areaMm2;            // none: not checked
    double ambient = kDefaultAmbientTemperature;  // °C
    double maximum = kConductorMaterials[kDefaultMaterial].fusingTemperature;  // °C
    double duration = kDefaultFaultDuration;  // tc, s
};

// What the engineer gives beyond the design, in SI units.
struct SafetyInputs {
    double gridCurrent = 0;                        // IG, A, when typed; derived from `fault` otherwise
    std::optional<FaultInputs> fault;
    double faultDuration = kDefaultFaultDuration;  // ts, s
    std::optional<double> surfaceResistivity;      // ρs, Ω·m; with a thickness, or neither
    std::optional<double> surfaceThickness;        // hs, m
    int bodyWeight = kBodyWeights[0];              // kg
    double conductorDiameter = kConductorSizes[kDefaultConductor].diameterMm / 1000;  // d, m
    std::string conductorSize;  // the listed size, "2/0 AWG"; empty when typed as a diameter
    ConductorDuty conductor;
    RodLayout rods;
};

// What the design contributes: the last calculation's figures.
// The grid (largo Lx, ancho Ly, profundidad h) and its soil.
struct SafetyDesign : GridGeometry {
    double rho1 = 0;         // top layer, Ω·m
    double rhoEq = 0;        // equivalent, before the dose divisor, Ω·m
    double resistencia = 0;  // Rg, Ω, full precision
    // The grid's layout in place of the rectangle, its rods its own (the
    // inputs' rod pattern is then not used); the depth stays the design's.
    std::optional<GridLayout> layout;
};
// The calculated design as the check takes it: the rectangle of its fields,
// or its own layout when it has one.
SafetyDesign SafetyDesignOf(const DesignState& state, std::optional<GridLayout> layout = std::nullopt);

enum class SafetyVerdict { Cumple, NoCumple, SinVerificacion };

struct SafetyResult {
    SafetyVerdict verdict = SafetyVerdict::SinVerificacion;
    std::string verdictText;  // "Cumple", "No cumple: ...", or why there is none; see SafetyVerdict.h
    bool outsideValidity = false;
    // The figures, for the report's table and formulas.
    double rho = 0, rhoS = 0, Cs = 1, k = 0;
    // The GPR with the design's resistance, lowered by the product's
    // divisor: the maker's factor, which no equation here checks, so it is
    // information and never the basis of a verdict.
    double eTouch = 0, eStep = 0, gpr = 0, resistanceWithProduct = 0;
    // The grid resistance without the product's divisor (the soil's own
    // equivalent resistivity) and the GPR it gives: what the check rests on.
    double resistanceWithoutProduct = 0, gprWithoutProduct = 0;
    double totalLength = 0, perimeter = 0, area = 0;
    double spacingKm = 0, spacingKs = 0;  // D in Km (larger spacing) and in Ks (smaller)
    double n = 0, Ki = 0, Kh = 0, Kii = 0, Km = 0, Ks = 0;
    double eMesh = 0, eStepGrid = 0;  // Em, Es
    bool meshVoltagesComputed = false;
    // The GPR without the product is under the tolerable touch voltage, so
    // Em and Es were not needed.
    bool decidedByGpr = false;

    // The grid current used, and how it came: Df is 0 when IG was typed.
    double gridCurrent = 0, df = 0;
    // The conductor's duty: the current and time it is sized for (3I0 · Df
    // when the fault is given, IG otherwise), the smallest area that
    // survives them, and whether the conductor's area does (unknown
    // without an area).
    double sizingCurrent = 0, minimumArea = 0;
    bool sizedByFault = false;
    std::optional<bool> conductorSufficient;
    std::string conductorText;  // see SafetyVerdict.h
    // Rods: where they stand, their total length LR, and the effective
    // lengths LM (touch) and Ls (step); LC + LR sets the resistance
    // without the product.
    std::vector<RodPosition> rods;
    double rodsLength = 0, lengthMesh = 0, lengthStep = 0;
    bool tooManyRods = false;  // the pattern gives more than kMaxRods: no voltages
    // For a layout the simplified equations were not made for: why not.
    std::string notForLayout;
    // A layout's effective number of parallel conductors, n = na·nb·nc·nd.
    double na = 0, nb = 0, nc = 0, nd = 0;
};

// The figures and the verdict, without its words. Arithmetic faults (a
// figure beyond range) throw as the calculation's do; a grid at the surface,
// or a conductor thicker than twice its depth, throws Exception saying so.
SafetyResult ComputeSafety(const SafetyDesign& design, const SafetyInputs& inputs);

}  // namespace core
