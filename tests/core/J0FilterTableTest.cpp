// The Hankel filter the program carries is the fit's; the fit itself is
// checked through the soil model (SoilFitTest).
#include "J0Filter.h"
#include "J0FilterFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The filter's transform of e^(−λz) at r = 1 (exactly 1/√(1 + z²)).
double transformOfExponential(const core::J0Filter& filter, double z)
{
    double sum = 0;
    for (std::size_t i = 0; i < filter.weights.size(); ++i)
        sum += filter.weights[i] * std::exp(-z * std::exp(filter.first + static_cast<double>(i) * filter.step));
    return sum;
}

}  // namespace

TEST(J0FilterTable, EachIsItsFitsResult)
{
    for (const auto& [table, range] : {std::pair{&core::HankelJ0Filter(), tools::kSoilFilterRange},
                                       std::pair{&core::DeepHankelJ0Filter(), tools::kDeepFilterRange}}) {
        const core::J0Filter fit = tools::FitJ0Filter(range);
        EXPECT_EQ(table->first, fit.first);
        EXPECT_EQ(table->step, fit.step);
        ASSERT_EQ(table->weights.size(), fit.weights.size());
        // The fit leaves directions its pairs barely tell apart, so the last
        // digits of each weight follow the decomposition's rounding, which
        // moves with the compiler and with the processor's cache sizes (they
        // set the order of its sums). What the weights give must not move.
        for (double exponent = -4; exponent <= std::log10(range.deepest); exponent += 0.125) {
            const double z = std::pow(10.0, exponent);
            const double exact = 1 / std::sqrt(1 + z * z);
            EXPECT_NEAR(transformOfExponential(*table, z), transformOfExponential(fit, z), 1e-9 * exact) << "z " << z;
        }
    }
}

TEST(J0FilterTable, DeepFilterTakesSourcesFarBelowTheDistance)
{
    // Where the soil's filter stops, the deep one goes on to 10⁹.
    const core::J0Filter& deep = core::DeepHankelJ0Filter();
    double worst = 0;
    for (double exponent = -4; exponent <= 9; exponent += 1.0 / 64) {
        const double z = std::pow(10.0, exponent);
        worst = std::max(worst, std::abs(transformOfExponential(deep, z) * std::sqrt(1 + z * z) - 1));
    }
    EXPECT_LT(worst, 1e-6);
    const double z = 1e7;
    EXPECT_GT(std::abs(transformOfExponential(core::HankelJ0Filter(), z) * z - 1), 1e-2);
}
