#pragma once
// Touch and step voltages of a rectangular grid without rods by the
// simplified equations of IEEE Std 80-2013, against the tolerable voltages
// of a person of 50 or 70 kg, with or without a surface layer.

#include "DesignState.h"
#include "GridGeometry.h"
#include "NumberText.h"
#include "SafetyDefaults.h"

#include <optional>
#include <string>

namespace core {

// What the engineer gives beyond the design, in SI units.
struct SafetyInputs {
    double gridCurrent = 0;                                        // IG, A
    double faultDuration = kDefaultFaultDuration;                  // ts, s
    std::optional<double> surfaceResistivity;                      // ρs, Ω·m; with a thickness, or neither
    std::optional<double> surfaceThickness;                        // hs, m
    int bodyWeight = kBodyWeights[0];                              // kg
    double conductorDiameter = kAwgConductors[0].diameterMm / 1000;  // d, m
};

// What the design contributes: the last calculation's figures.
// The grid (largo Lx, ancho Ly, profundidad h) and its soil.
struct SafetyDesign : GridGeometry {
    double rho1 = 0;         // top layer, Ω·m
    double rhoEq = 0;        // equivalent, before the dose divisor, Ω·m
    double resistencia = 0;  // Rg, Ω, full precision
};
SafetyDesign SafetyDesignOf(const DesignState& state);

enum class SafetyVerdict { Cumple, NoCumple, SinVerificacion };

struct SafetyResult {
    SafetyVerdict verdict = SafetyVerdict::SinVerificacion;
    std::string verdictText;  // "Cumple", "No cumple: ...", or why there is none; see SafetyVerdict.h
    bool outsideValidity = false;
    // The figures, for the report's table and formulas.
    double rho = 0, rhoS = 0, Cs = 1, k = 0;
    double eTouch = 0, eStep = 0, gpr = 0;
    // The grid resistance without the product's divisor (the soil's own
    // equivalent resistivity) and the GPR it would give.
    double resistanceWithoutProduct = 0, gprWithoutProduct = 0;
    double totalLength = 0, perimeter = 0, area = 0;
    double spacingKm = 0, spacingKs = 0;  // D in Km (larger spacing) and in Ks (smaller)
    double n = 0, Ki = 0, Kh = 0, Kii = 0, Km = 0, Ks = 0;
    double eMesh = 0, eStepGrid = 0;  // Em, Es
    bool meshVoltagesComputed = false;
    // The GPR criterion decided the verdict: Em and Es were not needed.
    bool decidedByGpr = false;
    // "Cumple" only thanks to the product's divisor: without it the GPR
    // would exceed the tolerable touch voltage and Em or Es is over its limit.
    bool onlyWithProduct = false;
};

// The figures and the verdict, without its words. Arithmetic faults (a
// figure beyond range) throw as the calculation's do.
SafetyResult ComputeSafety(const SafetyDesign& design, const SafetyInputs& inputs);

}  // namespace core
