// The Hankel filter the program carries is the fit's, weight for weight;
// the fit itself is checked through the soil model (SoilFitTest).
#include "J0Filter.h"
#include "J0FilterFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(J0FilterTable, IsTheFitsResult)
{
    const core::J0Filter& table = core::HankelJ0Filter();
    const core::J0Filter fit = tools::FitJ0Filter();
    EXPECT_EQ(table.first, fit.first);
    EXPECT_EQ(table.step, fit.step);
    ASSERT_EQ(table.weights.size(), fit.weights.size());
    double largest = 0;
    for (const double weight : fit.weights)
        largest = std::max(largest, std::fabs(weight));
    // Another compiler's rounding inside the decomposition moves the last
    // digits only.
    for (std::size_t i = 0; i < fit.weights.size(); ++i)
        EXPECT_NEAR(table.weights[i], fit.weights[i], 1e-12 * largest) << "weight " << i;
}
