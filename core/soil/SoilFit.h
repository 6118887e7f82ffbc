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

struct ThreeLayerFit {
    bool found = false;  // false when no start gave a model inside the bounds
    double rho1 = 0, rho2 = 0, rho3 = 0;
    double h1 = 0, h2 = 0;  // the upper layers' thicknesses
    double rmsPercent = 0;
    std::vector<double> residualsPercent;
    std::vector<bool> flagged;
    // Relative standard deviations of ρ1, ρ2, ρ3, h1 and h2.
    std::array<double, 5> uncertainty{};
};

// Needs at least six readings at distinct positive spacings. Inside the
// bounds means each resistivity from 1 to 100 000 Ω·m, neighbouring layers
// within a contrast of 1000, and both interfaces between a third of the
// shortest spacing and the longest.
ThreeLayerFit FitThreeLayers(std::span<const WennerReading> readings);

// Three layers are easy to overfit, so they are offered only when they
// explain the readings much better than two, from at least six spacings:
// a model inside the bounds whose neighbouring layers differ by a contrast
// of at least 1,5 (closer ones are two layers in disguise), whose residual
// variance per degree of freedom, Σe²/(n − 5), is at most half the
// two-layer model's, Σe²/(n − 3), and whose RMS error is lower by at least
// one percentage point (less is within what field readings can tell).
bool OfferThreeLayers(const TwoLayerFit& two, const ThreeLayerFit& three, std::size_t readings);

}  // namespace core
