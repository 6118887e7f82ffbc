#include "WennerModel.h"

#include "CheckedMath.h"
#include "J0Filter.h"

#include <algorithm>

#include <array>
#include <cmath>

namespace core {

namespace {

// The soil's resistivity transform at wavenumber λ, less the top layer's
// resistivity: what the layers below add to a uniform soil.
double transformExcess(const LayeredSoil& soil, double lambda)
{
    const std::size_t n = soil.rho.size();
    double t = soil.rho[n - 1];
    for (std::size_t i = n - 1; i-- > 0;) {
        const double th = std::tanh(lambda * soil.thickness[i]);
        t = (t + soil.rho[i] * th) / (1 + t * th / soil.rho[i]);
    }
    return t - soil.rho[0];
}

}  // namespace

double WennerTwoLayerImages(double rho1, double rho2, double h, double a)
{
    const double k = (rho2 - rho1) / (rho2 + rho1);
    // Terms stay near their size up to n ≈ a/2h, then fall like K^n (a/2nh)^3.
    const double knee = a / (2 * h);
    // Past the knee the terms shrink at least by |K| each, so what is left
    // is below |term| |K| / (1 − |K|); stop when that cannot matter.
    const double tailFactor = std::fabs(k) / (1 - std::fabs(k) + 1e-300);
    double sum = 0;
    double previous = 0;
    double kn = 1;
    for (int n = 1; n < 100000; ++n) {
        kn *= k;
        const double x = 2 * n * h / a;
        const double term = kn * (1 / std::sqrt(1 + x * x) - 1 / std::sqrt(4 + x * x));
        previous = sum;
        sum += term;
        if (n > knee && std::fabs(term) * tailFactor <= 1e-11 * (1 + std::fabs(sum)))
            break;
    }
    // An alternating series (K < 0) ends nearer the mean of its last two sums.
    const double series = k < 0 ? (sum + previous) / 2 : sum;
    return rho1 * (1 + 4 * series);
}

double WennerLayered(const LayeredSoil& soil, double a)
{
    // ρa = ρ1 + 2a ∫ (T(λ) − ρ1) [J0(λa) − J0(2λa)] dλ, each transform by
    // the filter: 2 Σ wᵢ E(e^(yᵢ)/a) − Σ wᵢ E(e^(yᵢ)/2a), where the first
    // sum's points are the second's moved three along one grid.
    const J0Filter& filter = HankelJ0Filter();
    const std::size_t n = filter.weights.size();
    constexpr std::size_t shift = J0Filter::kDoublingShift;
    double excess[256];
    const std::size_t points = std::min<std::size_t>(n + shift, std::size(excess));
    for (std::size_t k = 0; k < points; ++k)
        excess[k] = transformExcess(soil, std::exp(filter.first + static_cast<double>(k) * filter.step) / (2 * a));
    double atA = 0;
    double atTwoA = 0;
    for (std::size_t i = 0; i + shift < points; ++i) {
        atA += filter.weights[i] * excess[i + shift];
        atTwoA += filter.weights[i] * excess[i];
    }
    return soil.rho[0] + 2 * atA - atTwoA;
}

double WennerApparentResistivity(double a, double resistance, double probeDepth)
{
    const double b = probeDepth;
    return 4 * static_cast<double>(kPi) * a * resistance / (1 + 2 * a / std::sqrt(a * a + 4 * b * b) - a / std::sqrt(a * a + b * b));
}

}  // namespace core
