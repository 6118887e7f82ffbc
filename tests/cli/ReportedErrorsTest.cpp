// zendrilo-calc's last line of defence: whatever escapes a step is said
// as the program's errors are, with status 2, instead of ending the process.
#include "ReportedErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ReportedErrors, AnEscapingErrorIsSaidWithStatusTwo)
{
    EXPECT_EQ(calc::RunReportingErrors("hoja.csv", [] { return 1; }), 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(calc::RunReportingErrors("hoja.csv", []() -> int { throw std::runtime_error("sin memoria"); }), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zendrilo-calc: hoja.csv: sin memoria\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(calc::RunReportingErrors({}, []() -> int { throw 42; }), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zendrilo-calc: error desconocido\n");
}
