/*
 * Checks ParseInteger, which reads decimal or hexadecimal text into a signed 32-bit value or
 * throws EConvertError, and FormatInteger, which writes plain digits. Accepted and refused texts
 * sit in two tables, each run by one parameterized test, so a new case needs only a row.
 */
#include "Errors.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <climits>

using namespace core;

namespace {

struct ValidInteger {
    const char* name;
    const char* text;
    std::int32_t expected;
};

class ParseIntegerValid : public ::testing::TestWithParam<ValidInteger> {};

TEST_P(ParseIntegerValid, GivesTheValue) { EXPECT_EQ(ParseInteger(GetParam().text), GetParam().expected); }

// Hex digits are taken as a 32-bit pattern, so $FFFFFFFF is -1, and leading zeros do not count
// towards the width. A minus sign applies after the digits are read: -$10 is -16. Decimal text
// must fit the signed range, whose lower end reaches one further than the upper. The row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerValid,
    ::testing::Values(ValidInteger{"plain", "7", 7}, ValidInteger{"leading_zeros", "007", 7},
                      ValidInteger{"plus", "+7", 7}, ValidInteger{"leading_space", " 7", 7},
                      ValidInteger{"minus", "-7", -7}, ValidInteger{"dollar_hex", "$1C", 28},
                      ValidInteger{"zero_x_hex", "0x1C", 28}, ValidInteger{"x_hex_lower", "x1c", 28},
                      ValidInteger{"negated_hex", "-$10", -16}, ValidInteger{"hex_pattern", "$FFFFFFFF", -1},
                      ValidInteger{"hex_leading_zeros", "$000000001", 1},
                      ValidInteger{"hex_min_pattern", "$80000000", INT_MIN},
                      ValidInteger{"largest", "2147483647", INT_MAX}, ValidInteger{"smallest", "-2147483648", INT_MIN},
                      ValidInteger{"zero", "0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds no expected message, since the test builds it from the text.
struct InvalidInteger {
    const char* name;
    const char* text;
};

class ParseIntegerInvalid : public ::testing::TestWithParam<InvalidInteger> {};

TEST_P(ParseIntegerInvalid, NamesTheWholeText)
{
    const core::NumberFormat comma{",", "."};
    const std::string text = GetParam().text;
    try {
        ParseInteger(text);
        // Reached only if nothing was thrown; an exception of an unrelated type passes the handler
        // below and fails the test as well.
        FAIL() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
        // The message quotes the input untrimmed, so the trailing space of "7 " must appear inside
        // the quotes.
        EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParseIntegerInvalid,
                         ::testing::Values(InvalidInteger{"trailing_space", "7 "},
                                           InvalidInteger{"hex_over_32_bits", "$100000000"},
                                           InvalidInteger{"above_max", "2147483648"},
                                           InvalidInteger{"below_min", "-2147483649"}, InvalidInteger{"empty", ""},
                                           InvalidInteger{"spaces_only", "  "}, InvalidInteger{"dollar_alone", "$"},
                                           InvalidInteger{"zero_x_alone", "0x"},
                                           InvalidInteger{"decimal_symbol", "1,0"}, InvalidInteger{"exponent", "1E3"},
                                           InvalidInteger{"sign_only", "-"}, InvalidInteger{"bad_hex_digit", "$1G"},
                                           InvalidInteger{"huge", "99999999999999999999999"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatInteger, PlainDigits)
{
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(24), "24");
    EXPECT_EQ(FormatInteger(-5), "-5");
    // The smallest value has no positive counterpart in 32 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(FormatInteger(INT_MIN), "-2147483648");
}

}  // namespace
