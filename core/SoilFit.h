#pragma once
// A two-layer soil fitted to Wenner readings: Levenberg-Marquardt over the
// logarithms of ρ1, ρ2 and h (positive by construction) from several
// starting points, minimising the readings' relative errors, with the
// fit's quality: the RMS error, each reading's residual, the readings far
// off the curve, and each parameter's uncertainty.

#include <array>
#include <span>
#include <vector>

namespace core {

struct WennerReading {
    double a = 0;            // spacing, m
    double rhoApparent = 0;  // Ω·m
};

// The bounds of a fitted model.
inline constexpr double kFitMinRho = 1;
inline constexpr double kFitMaxRho = 100000;
inline constexpr double kFitMaxContrast = 1000;

struct TwoLayerFit {
    bool found = false;  // false when no start gave a model inside the bounds
    double rho1 = 0, rho2 = 0, h = 0;
    double rmsPercent = 0;  // 100 √(mean(((ρm − ρc)/ρm)²))
    std::vector<double> residualsPercent;  // per reading, (ρm − ρc)/ρm in %
    std::vector<bool> flagged;             // residual above 2,5 × the RMS
    // One standard deviation of each parameter, relative (0,05 is ±5 %),
    // from (JᵀJ)⁻¹ s² in the logarithms; for ρ1, ρ2 and h.
    std::array<double, 3> uncertainty{};

    // An RMS error above 10 % says the readings do not follow a two-layer soil.
    bool Poor() const { return rmsPercent > 10; }
};

inline constexpr const char* kPoorFitWarning = "Ajuste pobre: el error RMS supera el 10 %.";

// Needs at least three readings at distinct positive spacings.
TwoLayerFit FitTwoLayers(std::span<const WennerReading> readings);

}  // namespace core
