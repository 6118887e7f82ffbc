// A text from outside in the form a field's keys type, with the same value.
#include "TypedForm.h"

#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using core::FieldKind;

namespace {

const core::NumberFormat kComma{",", "."};

struct FormCase {
    FieldKind kind;
    const char* text;
    std::optional<std::string> form;
};

}  // namespace

TEST(TypedForm, WritesWhatKeysTypeOrNothing)
{
    const FormCase cases[] = {
        {FieldKind::Real, "12,5", "12,5"},
        {FieldKind::Real, "1,5e3", "1500"},
        {FieldKind::Real, " +0,5 ", "0,5"},
        {FieldKind::Real, "25E-1", "2,5"},
        {FieldKind::Real, "2,5e-3", "0,0025"},
        {FieldKind::Real, "0,00123e2", "0,123"},
        {FieldKind::Real, "007e1", "70"},
        {FieldKind::Real, ",5e1", "5"},
        {FieldKind::Real, "1e-40", "0," + std::string(39, '0') + "1"},
        {FieldKind::Real, "-0,5", std::nullopt},
        {FieldKind::Real, "-0", std::nullopt},
        {FieldKind::Real, "1.200", std::nullopt},  // grouping: no number the calculation reads
        {FieldKind::Real, "abc", std::nullopt},
        {FieldKind::Real, "1e5000", std::nullopt},
        {FieldKind::Whole, "+5", "5"},
        {FieldKind::Whole, " 7 ", std::nullopt},  // a whole number takes no spaces
        {FieldKind::Whole, "0x10", "16"},
        {FieldKind::Whole, "$1F", "31"},
        {FieldKind::Whole, "-0", "0"},
        {FieldKind::Whole, "-3", std::nullopt},
        {FieldKind::LayerCount, "3", "3"},
        {FieldKind::LayerCount, " 3", std::nullopt},
        {FieldKind::FreeText, "14", "14"},
        {FieldKind::FreeText, "1\t4", std::nullopt},
    };
    for (const FormCase& c : cases)
        EXPECT_EQ(core::TypedForm(c.kind, c.text, kComma), c.form) << "'" << c.text << "'";
}

TEST(TypedForm, AWrittenOutExponentReadsAsTheSameValue)
{
    // Mantissas past the exactly representable digits and exponents both ways.
    for (const char* mantissa : {"1", "9,87654321", "1234567890123456789012,5", "0,000314159265358979323846"}) {
        for (int exponent = -60; exponent <= 60; exponent += 7) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
            const std::optional<std::string> form = core::TypedForm(FieldKind::Real, text, kComma);
            ASSERT_TRUE(form) << text;
            EXPECT_EQ(core::ParseReal(*form, kComma), core::ParseReal(text, kComma)) << text << " as " << *form;
        }
    }
}
