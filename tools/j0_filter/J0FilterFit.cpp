#include "J0FilterFit.h"

#include <Eigen/Dense>

#include <cmath>

namespace tools {

core::J0Filter FitJ0Filter(const J0FilterRange& range)
{
    using core::J0Filter;
    J0Filter filter;
    filter.step = std::log(2.0) / J0Filter::kDoublingShift;
    filter.first = -10.166158648212531 - range.stepsBelow * filter.step;  // −44 steps, and those below
    constexpr double kLast = 6.5;
    const int n = static_cast<int>((kLast - filter.first) / filter.step) + 1;
    // The transform pairs at r = 1, each row scaled by its exact value so
    // that the fit weighs relative errors; the last row is z = 0 (Σ wᵢ = 1).
    // As many samples per decade of depth as the soil's fit has.
    const double decades = std::log10(range.deepest) + 4;
    const int samples = static_cast<int>(150 * decades);
    Eigen::MatrixXd pairs(samples + 1, n);
    Eigen::VectorXd exact = Eigen::VectorXd::Ones(samples + 1);
    for (int k = 0; k < samples; ++k) {
        const double z = std::pow(10.0, -4 + decades * k / (samples - 1));
        const double transform = 1 / std::sqrt(1 + z * z);
        for (int i = 0; i < n; ++i)
            pairs(k, i) = std::exp(-z * std::exp(filter.first + i * filter.step)) / transform;
    }
    pairs.row(samples).setOnes();
    Eigen::BDCSVD<Eigen::MatrixXd> svd(pairs, Eigen::ComputeThinU | Eigen::ComputeThinV);
    // Directions the pairs cannot tell apart are left out: the weights
    // stay small and smooth.
    svd.setThreshold(1e-15);
    const Eigen::VectorXd weights = svd.solve(exact);
    filter.weights.assign(weights.data(), weights.data() + weights.size());
    return filter;
}

}  // namespace tools
