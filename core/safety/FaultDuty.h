#pragma once
// The fault's share in the grid and the conductor's duty (IEEE Std 80-2013
// clauses 11 and 15): the decrement factor Df of the DC offset, and the
// smallest cross-section a material survives a fault current with.

#include "SafetyDefaults.h"

namespace core {

// Df = √(1 + (Ta/tf)(1 − e^(−2tf/Ta))), Ta = (X/R)/(2πf).
double DecrementFactor(double xOverR, double frequencyHz, double faultDurationS);

// A (mm²) = I (kA) / √((TCAP·10⁻⁴ / (tc·αr·ρr)) · ln((K0 + Tm)/(K0 + Ta))).
double MinimumConductorArea(const ConductorMaterial& material, double currentA, double durationS,
                            double ambientC, double maximumC);

// The material's Kf (kcmil·kA⁻¹·s^-½) at 40 °C ambient and its fusing
// temperature: A (kcmil) = I (kA) · Kf · √tc, as IEEE 80 Table 2 lists it.
double MaterialKf(const ConductorMaterial& material);

}  // namespace core
