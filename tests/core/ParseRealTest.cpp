#include "Errors.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace core;

namespace {

struct ValidReal {
    const char* name;
    const char* text;
    long double expected;
};

class ParseRealValid : public ::testing::TestWithParam<ValidReal> {};

TEST_P(ParseRealValid, GivesTheValue)
{
    const core::NumberFormat comma{",", "."};
    EXPECT_EQ(ParseReal(GetParam().text, comma), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommaDecimal, ParseRealValid,
    ::testing::Values(ValidReal{"plain", "0,6", 0.6L}, ValidReal{"spaces_around", " 12,5 ", 12.5L},
                      ValidReal{"plus_sign", "+3", 3}, ValidReal{"minus_sign", "-2,5", -2.5L},
                      ValidReal{"exponent", "1,5E2", 150}, ValidReal{"exponent_lower_signed", "1,5e+2", 150},
                      ValidReal{"negative_exponent", "15E-1", 1.5L}, ValidReal{"no_integer_digits", ",5", 0.5L},
                      ValidReal{"no_fraction_digits", "5,", 5}, ValidReal{"lone_decimal", ",", 0},
                      ValidReal{"empty_exponent", "5E", 5}, ValidReal{"exponent_stops_at_500", "1E500", 1e500L},
                      ValidReal{"beyond_double", "1E400", 1e400L}, ValidReal{"zero_beyond_range", "0E4999", 0},
                      ValidReal{"underflow_is_zero", "1E-4999", 0},
                      ValidReal{"long_mantissa", "0,1000000000000000000000000000001", 0.1L}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseReal, MinusZeroIsNegativeZero)
{
    const core::NumberFormat comma{",", "."};
    const long double v = ParseReal("-0", comma);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(std::signbit(v));
    EXPECT_EQ(FormatReal(v, RealLayout::Fixed, 8, 2, comma), "0,00");
}

TEST(ParseReal, CorrectlyRounded)
{
    const core::NumberFormat point{".", ","};
    EXPECT_EQ(ParseReal("0.1", point), 0.1L);
    EXPECT_EQ(static_cast<double>(ParseReal("2.675", point)), 2.675);
    EXPECT_EQ(ParseReal("1.18973149535723176502e+4932", point), LDBL_MAX);
}

struct InvalidReal {
    const char* name;
    const char* text;
};

class ParseRealInvalid : public ::testing::TestWithParam<InvalidReal> {};

TEST_P(ParseRealInvalid, NamesTheWholeText)
{
    const core::NumberFormat comma{",", "."};
    const std::string text = GetParam().text;
    try {
        ParseReal(text, comma);
        FAIL() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(CommaDecimal, ParseRealInvalid,
                         ::testing::Values(InvalidReal{"empty", ""}, InvalidReal{"spaces_only", "   "},
                                           InvalidReal{"sign_only", "-"}, InvalidReal{"point_not_decimal", "1.5"},
                                           InvalidReal{"group_symbol", "1.000,5"}, InvalidReal{"inner_space", "1 000"},
                                           InvalidReal{"space_after_sign", "- 5"}, InvalidReal{"leading_tab", "\t5"},
                                           InvalidReal{"letter", "12a"}, InvalidReal{"two_decimals", "1,2,3"},
                                           InvalidReal{"digit_after_exponent_500", "1E5000"},
                                           InvalidReal{"beyond_widest_type", "1E4999"}, InvalidReal{"two_signs", "+-1"},
                                           InvalidReal{"exponent_without_mantissa", "E5"},
                                           InvalidReal{"trailing_tab", "5\t"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseReal, PointDecimalRejectsComma)
{
    const core::NumberFormat point{".", ","};
    EXPECT_EQ(ParseReal("0.6", point), 0.6L);
    EXPECT_THROW(ParseReal("0,6", point), EConvertError);
}

TEST(ParseReal, MultiByteDecimalSymbol)
{
    const core::NumberFormat momayyez{"\xD9\xAB", ""};  // Arabic decimal separator
    EXPECT_EQ(ParseReal("2\xD9\xAB"
                        "5", momayyez),
              2.5L);
    EXPECT_THROW(ParseReal("2\xD9", momayyez), EConvertError);
}

}  // namespace
