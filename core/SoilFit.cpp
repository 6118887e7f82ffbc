/*
 * Fits layered soil models to Wenner readings and decides whether three layers explain them enough
 * better than two. Each fit starts Levenberg-Marquardt from several guesses in the logarithms of
 * the parameters, drops the ends outside the bounds and keeps the one with the lowest sum of
 * squared relative errors. The RMS error, residuals, flags and uncertainties are then worked out
 * afresh from that winner. The error functors clamp what the solver tries, while the bounds are
 * judged on the unclamped values. OfferThreeLayers takes the two finished fits and needs no
 * readings, only their number.
 */
#include "SoilFit.h"

#include "WennerModel.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

// The relative errors of the two-layer curve at x = (ln ρ1, ln ρ2, ln h).
struct RelativeErrors : Eigen::DenseFunctor<double> {
    // Sizes the problem as 3 unknowns and one error per reading. The span does not own the
    // readings, so they must outlive this functor and the copies the solver makes of it.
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
        // Beyond the clamp the errors no longer change with x[2]. With spacings from 1 to 30 m the
        // curve is worked out for depths from 0.033 to 300 m.
        const double h = std::clamp(std::exp(x[2]), hMin_, hMax_);
        for (std::size_t i = 0; i < readings_.size(); ++i) {
            const WennerReading& r = readings_[i];
            // Dividing by the measured value gives small and large readings equal say: 100
            // measured against 90 calculated is 0.1. A reading must therefore not be zero.
            errors[static_cast<Eigen::Index>(i)] = (r.rhoApparent - WennerTwoLayerImages(rho1, rho2, h, r.a)) /
                                                   r.rhoApparent;
        }
        // Zero tells the solver that the evaluation worked; a negative value would stop it.
        return 0;
    }

private:
    std::span<const WennerReading> readings_;
    double hMin_;
    double hMax_;
};

bool insideBounds(double rho1, double rho2, double h, double aMin, double aMax)
{
    // Both limits are inclusive, and a NaN fails them.
    const auto rhoOk = [](double rho) { return rho >= kFitMinRho && rho <= kFitMaxRho; };
    // Larger over smaller, so the order of the layers does not matter: 10 over 10000 and 10000
    // over 10 both give 1000, the most allowed.
    const double contrast = std::max(rho1, rho2) / std::min(rho1, rho2);
    return rhoOk(rho1) && rhoOk(rho2) && contrast <= kFitMaxContrast && h >= aMin / 3 && h <= aMax;
}

// The relative errors of the three-layer curve at
// x = (ln ρ1, ln ρ2, ln ρ3, ln h1, ln h2).
struct ThreeLayerErrors : Eigen::DenseFunctor<double> {
    // The same scheme as for two layers, with 5 unknowns. The lower thickness limit also bounds
    // the work, as WennerLayered integrates up to 30 over the thinnest layer.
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
        // The resistivity clamp runs from exp(−5), about 0.0067, to exp(20), about 4.9e8 Ω·m. Both
        // lie far outside the accepted 1 to 100000, so it does not bend a model that can be
        // accepted.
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
// In points of RMS error: going from 6.0 % to 5.2 % gains 0.8 and is not enough.
constexpr double kThreeLayerMinGainPercent = 1;

bool rhoInside(double rho) { return rho >= kFitMinRho && rho <= kFitMaxRho; }

double contrastOf(double x, double y) { return std::max(x, y) / std::min(x, y); }

// Contrast is limited between neighbouring layers only. The second interface, at h1 + h2, must not
// lie deeper than the longest spacing.
bool threeInsideBounds(const Eigen::VectorXd& x, double aMin, double aMax)
{
    const double rho1 = std::exp(x[0]), rho2 = std::exp(x[1]), rho3 = std::exp(x[2]);
    const double h1 = std::exp(x[3]), h2 = std::exp(x[4]);
    return x.allFinite() && rhoInside(rho1) && rhoInside(rho2) && rhoInside(rho3) &&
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
    // Fills one column per unknown by finite differences of the errors around x, which costs
    // further evaluations of the curve.
    differentiated.df(x, jacobian);
    const Eigen::MatrixXd normal = jacobian.transpose() * jacobian;
    // The residual variance per degree of freedom. With no more readings than unknowns nothing is
    // left to estimate it from, and the deviations come out as 0.
    const double s2 = m > n ? e.squaredNorm() / static_cast<double>(m - n) : 0;
    // The pseudo-inverse stays usable when the readings cannot tell two unknowns apart and the
    // normal matrix is singular.
    const Eigen::MatrixXd covariance = normal.completeOrthogonalDecomposition().pseudoInverse() * s2;
    for (Eigen::Index i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)] = std::sqrt(std::max(0.0, covariance(i, i)));
}

}  // namespace

// Leaves found false when there are fewer than three readings or when no start ends inside the
// bounds.
TwoLayerFit FitTwoLayers(std::span<const WennerReading> readings)
{
    TwoLayerFit best;
    if (readings.size() < 3)
        return best;
    // The readings may come in any order here. The size test above also ensures that both
    // iterators point at a reading.
    const auto [shortest, longest] = std::minmax_element(
        readings.begin(), readings.end(), [](const WennerReading& x, const WennerReading& y) { return x.a < y.a; });
    const double aMin = shortest->a;
    const double aMax = longest->a;

    RelativeErrors errors(readings, aMin, aMax);
    Eigen::NumericalDiff<RelativeErrors> differentiated(errors);
    // Stays infinite until a model is accepted, which is how the end of the loop tells whether
    // there is one.
    double bestCost = std::numeric_limits<double>::infinity();
    Eigen::VectorXd bestX(3);
    // ρ1 from the shortest spacing, ρ2 from the longest, h among a few depths.
    for (double h0 : {aMin / 2, 2 * aMin, std::sqrt(aMin * aMax), aMax / 3}) {
        // Spacings from 1 to 16 m start h at 0.5, 2, 4 and 5.33 m. Several starts lower the risk
        // of settling in a poor local minimum.
        Eigen::VectorXd x(3);
        x << std::log(shortest->rhoApparent), std::log(longest->rhoApparent), std::log(h0);
        Eigen::LevenbergMarquardt<Eigen::NumericalDiff<RelativeErrors>> solver(differentiated);
        // Caps the evaluations for each start. The solver's status is not read: the end point is
        // judged by the bounds and its cost.
        solver.setMaxfev(2000);
        solver.minimize(x);
        // The accepted range of h lies inside the functor's clamp, so an accepted h is the very
        // one the curve was calculated with.
        if (!x.allFinite() || !insideBounds(std::exp(x[0]), std::exp(x[1]), std::exp(x[2]), aMin, aMax))
            continue;
        Eigen::VectorXd e(static_cast<Eigen::Index>(readings.size()));
        errors(x, e);
        const double cost = e.squaredNorm();
        if (cost < bestCost) {
            bestCost = cost;
            bestX = x;
        }
    }
    if (!std::isfinite(bestCost))
        return best;

    best.found = true;
    best.rho1 = std::exp(bestX[0]);
    best.rho2 = std::exp(bestX[1]);
    best.h = std::exp(bestX[2]);
    const Eigen::Index m = static_cast<Eigen::Index>(readings.size());
    Eigen::VectorXd e(m);
    errors(bestX, e);
    // Relative errors of 0.03, −0.04 and 0 give 100 √(0.0025 / 3), about 2.9 %.
    best.rmsPercent = 100 * std::sqrt(e.squaredNorm() / static_cast<double>(m));
    for (Eigen::Index i = 0; i < m; ++i) {
        best.residualsPercent.push_back(100 * e[i]);
        // With an RMS of 4 % a residual is flagged past 10 %. No residual can exceed √m times the
        // RMS, so flags appear only from seven readings on.
        best.flagged.push_back(std::fabs(100 * e[i]) > 2.5 * best.rmsPercent && best.rmsPercent > 0);
    }
    // The logarithms' covariance (JᵀJ)⁻¹ s²: their deviations are relative ones.
    Eigen::MatrixXd jacobian(m, 3);
    differentiated.df(bestX, jacobian);
    const Eigen::Matrix3d normal = jacobian.transpose() * jacobian;
    // Three readings for three unknowns leave no degree of freedom, so the uncertainties are then
    // 0 and say nothing about the fit's quality.
    const double s2 = m > 3 ? e.squaredNorm() / static_cast<double>(m - 3) : 0;
    const Eigen::Matrix3d covariance = normal.inverse() * s2;
    for (int i = 0; i < 3; ++i)
        best.uncertainty[static_cast<std::size_t>(i)] = std::sqrt(std::max(0.0, covariance(i, i)));
    return best;
}

// Needs six readings, one more than the unknowns. The middle reading is picked by its place in the
// span, so it is halfway only when the readings are sorted by spacing.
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
    Eigen::NumericalDiff<ThreeLayerErrors> differentiated(errors);
    double bestCost = std::numeric_limits<double>::infinity();
    Eigen::VectorXd bestX(5);
    const double mid = std::sqrt(aMin * aMax);
    const double rho1 = shortest->rhoApparent, rho3 = longest->rhoApparent;
    // Four middle resistivities by three thickness pairs make twelve starts. The apparent curve
    // smooths out a middle layer, so values three times above and below the reading are tried too.
    for (double rho2 : {middle.rhoApparent, std::sqrt(rho1 * rho3), 3 * middle.rhoApparent, middle.rhoApparent / 3}) {
        // Spacings from 1 to 16 m give the pairs (1, 4), (2, 4) and (0.5, 4).
        for (const auto& [h1, h2] : {std::pair{aMin, mid}, std::pair{mid / 2, mid}, std::pair{aMin / 2, aMax / 4}}) {
            Eigen::VectorXd x(5);
            x << std::log(rho1), std::log(rho2), std::log(rho3), std::log(h1), std::log(h2);
            Eigen::LevenbergMarquardt<Eigen::NumericalDiff<ThreeLayerErrors>> solver(differentiated);
            // Each evaluation integrates the layered curve for every reading, so this cap bounds
            // the time the twelve starts can take.
            solver.setMaxfev(600);
            solver.minimize(x);
            if (!threeInsideBounds(x, aMin, aMax))
                continue;
            Eigen::VectorXd e(static_cast<Eigen::Index>(readings.size()));
            errors(x, e);
            const double cost = e.squaredNorm();
            if (cost < bestCost) {
                bestCost = cost;
                bestX = x;
            }
        }
    }
    if (!std::isfinite(bestCost))
        return best;

    best.found = true;
    best.rho1 = std::exp(bestX[0]);
    best.rho2 = std::exp(bestX[1]);
    best.rho3 = std::exp(bestX[2]);
    best.h1 = std::exp(bestX[3]);
    best.h2 = std::exp(bestX[4]);
    const Eigen::Index m = static_cast<Eigen::Index>(readings.size());
    Eigen::VectorXd e(m);
    errors(bestX, e);
    best.rmsPercent = 100 * std::sqrt(e.squaredNorm() / static_cast<double>(m));
    for (Eigen::Index i = 0; i < m; ++i) {
        best.residualsPercent.push_back(100 * e[i]);
        best.flagged.push_back(std::fabs(100 * e[i]) > 2.5 * best.rmsPercent && best.rmsPercent > 0);
    }
    // Needs e to hold the errors at bestX, as the variance is taken from it.
    uncertainties(differentiated, bestX, e, best.uncertainty);
    return best;
}

bool OfferThreeLayers(const TwoLayerFit& two, const ThreeLayerFit& three, std::size_t readings)
{
    // Six readings also keep the divisor n − 5 below at 1 or more.
    if (!three.found || readings < 6)
        return false;
    // Neighbours of 100 and 140 Ω·m differ by 1.4 and count as one layer, so the model is really a
    // simpler one.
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
    // With 8 readings, RMS errors of 6 % and 3 % give 57.6 and 24, and 24 is under half of 57.6,
    // so three layers are offered. With 6 readings they give 72 and 54, and they are not.
    return threeVariance <= 0.5 * twoVariance;
}

}  // namespace core
