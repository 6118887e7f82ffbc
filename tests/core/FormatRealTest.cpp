/*
 * Checks how FormatReal turns a floating-point value into text from a layout, a precision in
 * significant digits, a digit count and the two symbols. One table passes each value through three
 * settings, so rounding, grouping and the switch to scientific form can be compared side by side.
 * Separate tests cover other symbols, infinities, NaN and the limits of the two counts; each test
 * builds its own NumberFormat, so none depends on another.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

namespace {

struct FormatRow {
    const char* name;
    double value;
    const char* fixed8;   // Fixed, precision 8, 2 decimals
    // Four significant digits are kept before the decimals are filled with zeros: 207.582398
    // becomes 207.6 and shows as 207,60.
    const char* number4;  // Number, precision 4, 2 decimals
    const char* number6;  // Number, precision 6, 2 decimals
};

class FormatRealTable : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatRealTable, CommaDecimalPointGroup)
{
    const core::NumberFormat comma{",", "."};
    const FormatRow& row = GetParam();
    EXPECT_EQ(FormatReal(row.value, RealLayout::Fixed, 8, 2, comma), row.fixed8);
    EXPECT_EQ(FormatReal(row.value, RealLayout::Number, 4, 2, comma), row.number4);
    EXPECT_EQ(FormatReal(row.value, RealLayout::Number, 6, 2, comma), row.number6);
}

// Rounding happens once, from the stored value, at the coarser of precision and decimals: 2.675 is
// stored just below the half and gives 2,67, while rounding to 8 digits first would lead to 2,68.
// When the rounded number has more integer digits than the precision, the form turns scientific:
// at precision 4, 9999.4 stays 9.999,00 but 9999.5 carries to 1E04. The minus sign goes when the
// rounded value is zero.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatRealTable,
    ::testing::Values(FormatRow{"zero", 0, "0,00", "0,00", "0,00"},
                      FormatRow{"negative_zero", -0.0, "0,00", "0,00", "0,00"},
                      FormatRow{"rounds_to_zero", 0.004, "0,00", "0,00", "0,00"},
                      FormatRow{"negative_rounds_to_zero", -0.004, "0,00", "0,00", "0,00"},
                      FormatRow{"half_cent_up", 0.005, "0,01", "0,01", "0,01"},
                      FormatRow{"negative_half_cent", -0.005, "-0,01", "-0,01", "-0,01"},
                      FormatRow{"exact_half_away_from_zero", 0.125, "0,13", "0,13", "0,13"},
                      FormatRow{"stored_below_half", 2.675, "2,67", "2,67", "2,67"},
                      FormatRow{"stored_above_half", 12.345, "12,35", "12,35", "12,35"},
                      FormatRow{"whole", 190, "190,00", "190,00", "190,00"},
                      FormatRow{"example_a_rho", 207.582398, "207,58", "207,60", "207,58"},
                      FormatRow{"thousands", 1234.5, "1234,50", "1.235,00", "1.234,50"},
                      FormatRow{"negative_thousands", -1234.5, "-1234,50", "-1.235,00", "-1.234,50"},
                      FormatRow{"below_ten_thousand", 9999.4, "9999,40", "9.999,00", "9.999,40"},
                      FormatRow{"carry_into_scientific", 9999.5, "9999,50", "1E04", "9.999,50"},
                      FormatRow{"five_integer_digits", 12345.678, "12345,68", "1,235E04", "12.345,70"},
                      FormatRow{"six_integer_digits", 123456.78, "123456,78", "1,235E05", "123.457,00"},
                      FormatRow{"carry_to_million", 999999.5, "999999,50", "1E06", "1E06"},
                      FormatRow{"seven_integer_digits", 1234567.891, "1234567,90", "1,235E06", "1,23457E06"},
                      FormatRow{"eight_nines", 99999999.4, "99999999,00", "1E08", "1E08"},
                      FormatRow{"eight_nines_carry", 99999999.5, "1E08", "1E08", "1E08"},
                      FormatRow{"nine_digits", 123456789, "1,2345679E08", "1,235E08", "1,23457E08"},
                      FormatRow{"ten_to_thirty", 1e30, "1E30", "1E30", "1E30"},
                      FormatRow{"negative_scientific", -1.5e10, "-1,5E10", "-1,5E10", "-1,5E10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatReal, PointDecimalCommaGroup)
{
    const core::NumberFormat point{".", ","};
    EXPECT_EQ(FormatReal(1234.5, RealLayout::Fixed, 8, 2, point), "1234.50");
    EXPECT_EQ(FormatReal(1234.5, RealLayout::Number, 6, 2, point), "1,234.50");
}

TEST(FormatReal, NoGroupSymbol)
{
    const core::NumberFormat noGroup{",", ""};
    EXPECT_EQ(FormatReal(1234.5, RealLayout::Number, 6, 2, noGroup), "1234,50");
}

TEST(FormatReal, SpecialValues)
{
    // Infinity keeps its sign, and neither the layout nor the two counts leave a trace in these
    // texts.
    const core::NumberFormat comma{",", "."};
    EXPECT_EQ(FormatReal(std::numeric_limits<long double>::infinity(), RealLayout::Fixed, 8, 2, comma), "INF");
    EXPECT_EQ(FormatReal(-std::numeric_limits<long double>::infinity(), RealLayout::Fixed, 8, 2, comma), "-INF");
    EXPECT_EQ(FormatReal(std::nanl(""), RealLayout::Number, 4, 2, comma), "NAN");
}

TEST(FormatReal, PrecisionAndDigitsAreClamped)
{
    const core::NumberFormat comma{",", "."};  // Precision below 2 counts as 2, above 18 as 18; digits above 18 as 18.
    // At two significant digits 123 becomes 120, whose three integer digits exceed the precision,
    // hence the scientific form.
    EXPECT_EQ(FormatReal(123, RealLayout::Fixed, 0, 2, comma), "1,2E02");
    EXPECT_EQ(FormatReal(0.5, RealLayout::Fixed, 40, 20, comma), "0,500000000000000000");
    // Exponent padding only up to 4 digits.
    EXPECT_EQ(FormatReal(1e30, RealLayout::Fixed, 2, 0, comma), "1E30");
    // In scientific form the digit count is the minimum width of the exponent, so 30 is padded to
    // 0030.
    EXPECT_EQ(FormatReal(1e30, RealLayout::Fixed, 2, 4, comma), "1E0030");
    // A count above four drops the padding altogether; it is not cut back to four.
    EXPECT_EQ(FormatReal(1e30, RealLayout::Fixed, 2, 5, comma), "1E30");
    // No decimals: no decimal symbol.
    EXPECT_EQ(FormatReal(12.5, RealLayout::Fixed, 8, 0, comma), "13");
}

TEST(FormatReal, MultiByteSymbols)
{
    const core::NumberFormat arabic{"\xD9\xAB", "\xD9\xAC"};
    // The literal is split because a hex escape takes in every hex digit after it, so the 2, 3 and
    // 4 would otherwise join the escape before them.
    EXPECT_EQ(FormatReal(1234.5, RealLayout::Number, 6, 2, arabic), "1\xD9\xAC"
                                                            "234\xD9\xAB"
                                                            "50");
}

}  // namespace
