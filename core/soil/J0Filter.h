#pragma once
// A digital linear filter for Hankel transforms of order zero:
//   ∫₀^∞ f(λ) J0(λr) dλ ≈ (1/r) Σ wᵢ f(e^(yᵢ)/r),  yᵢ = first + i·step.
// Its weights were fitted by least squares (tools/j0_filter, which writes
// J0FilterTable.cpp) to the transforms of exponentials,
// ∫ e^(−λz) J0(λr) dλ = 1/√(r² + z²) for z/r from 10⁻⁴ to 10⁴ and z = 0: the kernels of a layered soil are sums of such
// exponentials (its images), so they come out as exactly. The abscissae are
// ln 2 / 3 apart, so the grid for 2r is the grid for r moved three points.

#include <vector>

namespace core {

struct J0Filter {
    double first = 0;  // y₀
    double step = 0;   // ln 2 / 3
    std::vector<double> weights;
    // The grid for 2r is the grid for r moved this many points.
    static constexpr int kDoublingShift = 3;
};

// The fitted table; the same for the whole run.
const J0Filter& HankelJ0Filter();

// The same, fitted on fifty more abscissae below for sources up to 10⁹
// times deeper than the distance: a layered soil of strong contrast puts
// images that deep, which the first filter, made for soundings, would fold
// into the near field.
const J0Filter& DeepHankelJ0Filter();

}  // namespace core
