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

bool insideBounds(double rho1, double rho2, double h, double aMin, double aMax)
{
    const auto rhoOk = [](double rho) { return rho >= kFitMinRho && rho <= kFitMaxRho; };
    const double contrast = std::max(rho1, rho2) / std::min(rho1, rho2);
    return rhoOk(rho1) && rhoOk(rho2) && contrast <= kFitMaxContrast && h >= aMin / 3 && h <= aMax;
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
    Eigen::NumericalDiff<RelativeErrors> differentiated(errors);
    double bestCost = std::numeric_limits<double>::infinity();
    Eigen::VectorXd bestX(3);
    // ρ1 from the shortest spacing, ρ2 from the longest, h among a few depths.
    for (double h0 : {aMin / 2, 2 * aMin, std::sqrt(aMin * aMax), aMax / 3}) {
        Eigen::VectorXd x(3);
        x << std::log(shortest->rhoApparent), std::log(longest->rhoApparent), std::log(h0);
        Eigen::LevenbergMarquardt<Eigen::NumericalDiff<RelativeErrors>> solver(differentiated);
        solver.setMaxfev(2000);
        solver.minimize(x);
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
    best.rmsPercent = 100 * std::sqrt(e.squaredNorm() / static_cast<double>(m));
    for (Eigen::Index i = 0; i < m; ++i) {
        best.residualsPercent.push_back(100 * e[i]);
        best.flagged.push_back(std::fabs(100 * e[i]) > 2.5 * best.rmsPercent && best.rmsPercent > 0);
    }
    // The logarithms' covariance (JᵀJ)⁻¹ s²: their deviations are relative ones.
    Eigen::MatrixXd jacobian(m, 3);
    differentiated.df(bestX, jacobian);
    const Eigen::Matrix3d normal = jacobian.transpose() * jacobian;
    const double s2 = m > 3 ? e.squaredNorm() / static_cast<double>(m - 3) : 0;
    const Eigen::Matrix3d covariance = normal.inverse() * s2;
    for (int i = 0; i < 3; ++i)
        best.uncertainty[static_cast<std::size_t>(i)] = std::sqrt(std::max(0.0, covariance(i, i)));
    return best;
}

}  // namespace core
