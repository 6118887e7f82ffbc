#include "WennerModel.h"

#include "CheckedMath.h"

#include <algorithm>

#include <array>
#include <cmath>

namespace core {

namespace {

// Ten-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 5> kNodes{0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                                       0.8650633666889845, 0.9739065285171717};
constexpr std::array<double, 5> kWeights{0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                         0.1494513491505806, 0.0666713443086881};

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
    double top = soil.thickness.empty() ? 1 : soil.thickness[0];
    for (double h : soil.thickness)
        top = std::min(top, h);
    // ρa = ρ1 + 2a ∫ (T(λ) − ρ1) [J0(λa) − J0(2λa)] dλ; the excess dies off
    // like exp(−2λh) past the thinnest layer.
    const double end = 30 / top;
    const double step = std::min(static_cast<double>(kPi) / (2 * a), end / 400);
    double integral = 0;
    for (double from = 0; from < end; from += step) {
        const double mid = from + step / 2;
        double piece = 0;
        for (std::size_t i = 0; i < kNodes.size(); ++i) {
            for (double side : {-1.0, 1.0}) {
                const double lambda = mid + side * kNodes[i] * step / 2;
                const double kernel = std::cyl_bessel_j(0.0, lambda * a) - std::cyl_bessel_j(0.0, 2 * lambda * a);
                piece += kWeights[i] * transformExcess(soil, lambda) * kernel;
            }
        }
        integral += piece * step / 2;
    }
    return soil.rho[0] + 2 * a * integral;
}

double WennerApparentResistivity(double a, double resistance, double probeDepth)
{
    const double b = probeDepth;
    return 4 * static_cast<double>(kPi) * a * resistance / (1 + 2 * a / std::sqrt(a * a + 4 * b * b) - a / std::sqrt(a * a + b * b));
}

}  // namespace core
