#include "J0FilterFit.h"

#include <Eigen/Dense>

#include <cmath>

namespace tools {

core::J0Filter FitJ0Filter()
{
    using core::J0Filter;
    J0Filter filter;
    filter.step = std::log(2.0) / J0Filter::kDoublingShift;
    filter.first = -10.166158648212531;  // −44 steps
    constexpr double kLast = 6.5;
    const int n = static_cast<int>((kLast - filter.first) / filter.step) + 1;
    // The transform pairs at r = 1, each row scaled by its exact value so
    // that the fit weighs relative errors; the last row is z = 0 (Σ wᵢ = 1).
    constexpr int kSamples = 1200;
    Eigen::MatrixXd pairs(kSamples + 1, n);
    Eigen::VectorXd exact = Eigen::VectorXd::Ones(kSamples + 1);
    for (int k = 0; k < kSamples; ++k) {
        const double z = std::pow(10.0, -4 + 8.0 * k / (kSamples - 1));
        const double transform = 1 / std::sqrt(1 + z * z);
        for (int i = 0; i < n; ++i)
            pairs(k, i) = std::exp(-z * std::exp(filter.first + i * filter.step)) / transform;
    }
    pairs.row(kSamples).setOnes();
    Eigen::BDCSVD<Eigen::MatrixXd> svd(pairs, Eigen::ComputeThinU | Eigen::ComputeThinV);
    // Directions the pairs cannot tell apart are left out: the weights
    // stay small and smooth.
    svd.setThreshold(1e-15);
    const Eigen::VectorXd weights = svd.solve(exact);
    filter.weights.assign(weights.data(), weights.data() + weights.size());
    return filter;
}

}  // namespace tools
