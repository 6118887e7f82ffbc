#include "SoilFit.h"

#include "WennerModel.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace core {

namespace {

// The relative errors of the two-layer curve at x = (ln ρ1, ln ρ2, ln h).
struct RelativeErrors : Eigen::DenseFunctor<double> {
    RelativeErrors(std::span<const WennerReading> readings, double aMin, double aMax)
        : Eigen::DenseFunctor<double>(3, static_cast<int>(readings.size())),
          readings_(readings),
          // Far outside the spacings a depth changes nothing the readings
          // can tell, and would only make the series long.
          hMin_(aMin / 30),
          hMax_(aMax * 10)
    {}

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& errors) const
    {
        const double rho1 = std::exp(x[0]);
        const double rho2 = std::exp(x[1]);
        const double h = std::clamp(std::exp(x[2]), hMin_, hMax_);
        for (std::size_t i = 0; i < readings_.size(); ++i) {
            const WennerReading& r = readings_[i];
            errors[static_cast<Eigen::Index>(i)] = (r.rhoApparent - WennerTwoLayerImages(rho1, rho2, h, r.a)) /
                                                   r.rhoApparent;
        }
        return 0;
    }

private:
    std::span<const WennerReading> readings_;
    double hMin_;
    double hMax_;
};

bool rhoInside(double rho) { return rho >= kFitMinRho && rho <= kFitMaxRho; }

double contrastOf(double x, double y) { return std::max(x, y) / std::min(x, y); }

bool insideBounds(double rho1, double rho2, double h, double aMin, double aMax)
{
    return rhoInside(rho1) && rhoInside(rho2) && contrastOf(rho1, rho2) <= kFitMaxContrast && h >= aMin / 3 &&
           h <= aMax;
}

// The relative errors of the three-layer curve at
// x = (ln ρ1, ln ρ2, ln ρ3, ln h1, ln h2).
struct ThreeLayerErrors : Eigen::DenseFunctor<double> {
    ThreeLayerErrors(std::span<const WennerReading> readings, double aMin, double aMax)
        : Eigen::DenseFunctor<double>(5, static_cast<int>(readings.size())),
          readings_(readings),
          hMin_(aMin / 30),
          hMax_(aMax * 10)
    {}

    int operator()(const Eigen::VectorXd& x, Eigen::VectorXd& errors) const
    {
        // Kept where the numbers stay finite; the bounds are checked after.
        const auto rho = [](double ln) { return std::exp(std::clamp(ln, -5.0, 20.0)); };
        const LayeredSoil soil{{rho(x[0]), rho(x[1]), rho(x[2])},
                               {std::clamp(std::exp(x[3]), hMin_, hMax_), std::clamp(std::exp(x[4]), hMin_, hMax_)}};
        for (std::size_t i = 0; i < readings_.size(); ++i) {
            const WennerReading& r = readings_[i];
            errors[static_cast<Eigen::Index>(i)] = (r.rhoApparent - WennerLayered(soil, r.a)) / r.rhoApparent;
        }
        return 0;
    }

private:
    std::span<const WennerReading> readings_;
    double hMin_;
    double hMax_;
};

// What makes a third layer worth offering (see OfferThreeLayers).
constexpr double kThreeLayerMinContrast = 1.5;
constexpr double kThreeLayerMinGainPercent = 1;

bool threeInsideBounds(const Eigen::VectorXd& x, double aMin, double aMax)
{
    const double rho1 = std::exp(x[0]), rho2 = std::exp(x[1]), rho3 = std::exp(x[2]);
    const double h1 = std::exp(x[3]), h2 = std::exp(x[4]);
    return rhoInside(rho1) && rhoInside(rho2) && rhoInside(rho3) &&
           contrastOf(rho1, rho2) <= kFitMaxContrast && contrastOf(rho2, rho3) <= kFitMaxContrast &&
           h1 >= aMin / 3 && h1 + h2 <= aMax;
}

// Relative standard deviations from (JᵀJ)⁻¹ s² in the logarithms.
template <typename Differentiated, std::size_t N>
void uncertainties(Differentiated& differentiated, const Eigen::VectorXd& x, const Eigen::VectorXd& e,
                   std::array<double, N>& out)
{
    const Eigen::Index m = e.size();
    constexpr Eigen::Index n = static_cast<Eigen::Index>(N);
    Eigen::MatrixXd jacobian(m, n);
    differentiated.df(x, jacobian);
    const Eigen::MatrixXd normal = jacobian.transpose() * jacobian;
    const double s2 = m > n ? e.squaredNorm() / static_cast<double>(m - n) : 0;
    const Eigen::MatrixXd covariance = normal.completeOrthogonalDecomposition().pseudoInverse() * s2;
    for (Eigen::Index i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)] = std::sqrt(std::max(0.0, covariance(i, i)));
}

// The best model, in the logarithms, that Levenberg-Marquardt reaches from
// `starts` inside the bounds; nothing when no start gets there.
template <typename Errors, typename Inside>
std::optional<Eigen::VectorXd> bestFromStarts(Errors& errors, const std::vector<Eigen::VectorXd>& starts, int maxfev,
                                              Inside inside)
{
    Eigen::NumericalDiff<Errors> differentiated(errors);
    double bestCost = std::numeric_limits<double>::infinity();
    std::optional<Eigen::VectorXd> best;
    for (Eigen::VectorXd x : starts) {
        Eigen::LevenbergMarquardt<Eigen::NumericalDiff<Errors>> solver(differentiated);
        solver.setMaxfev(maxfev);
        solver.minimize(x);
        if (!x.allFinite() || !inside(x))
            continue;
        Eigen::VectorXd e(errors.values());
        errors(x, e);
        if (e.squaredNorm() < bestCost) {
            bestCost = e.squaredNorm();
            best = x;
        }
    }
    return best;
}

// A fit's quality at `x`: the RMS error, each reading's residual and the
// readings far off the curve, and each parameter's uncertainty.
template <typename Errors, typename Fit>
void describeFit(Errors& errors, const Eigen::VectorXd& x, Fit& fit)
{
    Eigen::VectorXd e(errors.values());
    errors(x, e);
    const Eigen::Index m = e.size();
    fit.rmsPercent = 100 * std::sqrt(e.squaredNorm() / static_cast<double>(m));
    for (Eigen::Index i = 0; i < m; ++i) {
        fit.residualsPercent.push_back(100 * e[i]);
        fit.flagged.push_back(std::fabs(100 * e[i]) > 2.5 * fit.rmsPercent && fit.rmsPercent > 0);
    }
    Eigen::NumericalDiff<Errors> differentiated(errors);
    uncertainties(differentiated, x, e, fit.uncertainty);
}

}  // namespace

TwoLayerFit FitTwoLayers(std::span<const WennerReading> readings)
{
    TwoLayerFit best;
    if (readings.size() < 3)
        return best;
    const auto [shortest, longest] = std::minmax_element(
        readings.begin(), readings.end(), [](const WennerReading& x, const WennerReading& y) { return x.a < y.a; });
    const double aMin = shortest->a;
    const double aMax = longest->a;

    RelativeErrors errors(readings, aMin, aMax);
    // ρ1 from the shortest spacing, ρ2 from the longest, h among a few depths.
    std::vector<Eigen::VectorXd> starts;
    for (double h0 : {aMin / 2, 2 * aMin, std::sqrt(aMin * aMax), aMax / 3}) {
        Eigen::VectorXd x(3);
        x << std::log(shortest->rhoApparent), std::log(longest->rhoApparent), std::log(h0);
        starts.push_back(x);
    }
    const std::optional<Eigen::VectorXd> x = bestFromStarts(errors, starts, 2000, [&](const Eigen::VectorXd& v) {
        return insideBounds(std::exp(v[0]), std::exp(v[1]), std::exp(v[2]), aMin, aMax);
    });
    if (!x)
        return best;
    best.found = true;
    best.rho1 = std::exp((*x)[0]);
    best.rho2 = std::exp((*x)[1]);
    best.h = std::exp((*x)[2]);
    describeFit(errors, *x, best);
    return best;
}

ThreeLayerFit FitThreeLayers(std::span<const WennerReading> readings)
{
    ThreeLayerFit best;
    if (readings.size() < 6)
        return best;
    const auto [shortest, longest] = std::minmax_element(
        readings.begin(), readings.end(), [](const WennerReading& x, const WennerReading& y) { return x.a < y.a; });
    const double aMin = shortest->a;
    const double aMax = longest->a;
    // The middle layer starts from the reading halfway along the spacings.
    const WennerReading& middle = readings[readings.size() / 2];

    ThreeLayerErrors errors(readings, aMin, aMax);
    const double mid = std::sqrt(aMin * aMax);
    const double rho1 = shortest->rhoApparent, rho3 = longest->rhoApparent;
    std::vector<Eigen::VectorXd> starts;
    for (double rho2 : {middle.rhoApparent, std::sqrt(rho1 * rho3), 3 * middle.rhoApparent, middle.rhoApparent / 3}) {
        for (const auto& [h1, h2] : {std::pair{aMin, mid}, std::pair{mid / 2, mid}, std::pair{aMin / 2, aMax / 4}}) {
            Eigen::VectorXd x(5);
            x << std::log(rho1), std::log(rho2), std::log(rho3), std::log(h1), std::log(h2);
            starts.push_back(x);
        }
    }
    const std::optional<Eigen::VectorXd> x =
        bestFromStarts(errors, starts, 600, [&](const Eigen::VectorXd& v) { return threeInsideBounds(v, aMin, aMax); });
    if (!x)
        return best;
    best.found = true;
    best.rho1 = std::exp((*x)[0]);
    best.rho2 = std::exp((*x)[1]);
    best.rho3 = std::exp((*x)[2]);
    best.h1 = std::exp((*x)[3]);
    best.h2 = std::exp((*x)[4]);
    describeFit(errors, *x, best);
    return best;
}

bool OfferThreeLayers(const TwoLayerFit& two, const ThreeLayerFit& three, std::size_t readings)
{
    if (!three.found || readings < 6)
        return false;
    if (contrastOf(three.rho1, three.rho2) < kThreeLayerMinContrast ||
        contrastOf(three.rho2, three.rho3) < kThreeLayerMinContrast)
        return false;
    if (!two.found)
        return true;
    if (two.rmsPercent - three.rmsPercent < kThreeLayerMinGainPercent)
        return false;
    const double n = static_cast<double>(readings);
    // Σe² = n (RMS/100)²: compare the variances per degree of freedom.
    const double twoVariance = n * two.rmsPercent * two.rmsPercent / (n - 3);
    const double threeVariance = n * three.rmsPercent * three.rmsPercent / (n - 5);
    return threeVariance <= 0.5 * twoVariance;
}

}  // namespace core
