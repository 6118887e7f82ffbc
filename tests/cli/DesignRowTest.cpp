// A design row gives what the design window shows after its values are
// entered and "Calcular" is pressed, or the message of the box it shows.
#include "DesignRow.h"

#include "support/CalculatedDesign.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using calc::Column;

namespace {

using Values = DesignValues;

// Takes the values by copy, so a case can alter an example without touching the one the other
// cases use. Several edits fit in one lambda.
template <typename Change> Values changed(Values values, Change change)
{
    change(values);
    return values;
}

// One row to calculate and what it must give. The name also becomes the name of the test, so it
// may hold only letters, digits and underscores and must be unique.
struct Case {
    const char* name;
    Values values;  // a column not listed is missing from the header
    const char* decimal;
    calc::RowOutcome expected;
};

// Lets the test library print a case by its name. It has to stay in the namespace of Case to be
// found.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

// The arguments follow the order of the result columns; a row that succeeds has an empty error.
calc::RowOutcome outcome(const char* bolsas, const char* rhoEq, const char* factor, const char* resistencia,
                         const char* error = "")
{
    calc::RowOutcome o;
    o.bolsas = bolsas;
    o.rhoEq = rhoEq;
    o.rhoEqFactor = factor;
    o.resistencia = resistencia;
    o.error = error;
    return o;
}

// A row that stops early keeps the results reached before the failure. The resistance is the last
// of them, so it is empty in these cases.
calc::RowOutcome failure(const char* error, const char* bolsas = "", const char* rhoEq = "", const char* factor = "")
{
    return outcome(bolsas, rhoEq, factor, "", error);
}

class DesignRowTest : public testing::TestWithParam<Case> {};

// The error is compared first, because an unexpected message usually explains the result texts
// that differ after it.
TEST_P(DesignRowTest, GivesTheWindowsTextsAndMessage)
{
    const Case& c = GetParam();
    calc::DesignRow row;
    // The text and its given mark are set together. A column that is given but empty is an error,
    // while one that is not given can fall back on a start text, as the depth and the dose do.
    for (const auto& [column, text] : c.values) {
        row[column] = text;
        row.given[static_cast<std::size_t>(column)] = true;
    }
    calc::RowOutcome got;
    calc::CalculateDesign(row, got, core::NumberFormat{c.decimal, "."});
    EXPECT_EQ(got.error, c.expected.error);
    EXPECT_EQ(got.bolsas, c.expected.bolsas);
    EXPECT_EQ(got.rhoEq, c.expected.rhoEq);
    EXPECT_EQ(got.rhoEqFactor, c.expected.rhoEqFactor);
    EXPECT_EQ(got.resistencia, c.expected.resistencia);
}

// Expected for an empty count, an empty depth column and a layer that the count uses but the sheet
// lacks.
const char* const kMissing = "Por Favor ingrese valores a todos los campos";
// Expected both for a digit outside the range and for "23", whose two digits would each be
// accepted alone.
const char* const kCountOnly = "ingrese solo numeros entre 2 .. 4";

// The dose sets the divisor from rho_eq to the factor: 1329,88 gives 132,99 when divided by 10 in
// example C, and 22,16 when divided by 60 at dose 56. A dose outside the table gives 0,00 bags yet
// the same 22,16 as dose 56. The failures show how far a row gets: a resistivity stored as zero
// still leaves 190,00 bags, and two zero counts leave all but the resistance. Where two fields are
// bad, the order in which they are checked decides the message, so "abc" in rho2 wins over an
// empty length.
INSTANTIATE_TEST_SUITE_P(
    Rows, DesignRowTest,
    testing::Values(
        Case{"example_A", ExampleA(), ",", outcome("190,00", "207,58", "11,53", "0,42")},
        Case{"example_B", ExampleB(), ",", outcome("480,00", "255,84", "8,53", "0,19")},
        Case{"example_C", ExampleC(), ",", outcome("315,00", "1329,88", "132,99", "1,73")},
        Case{"example_C_dose_56", changed(ExampleC(), [](Values& v) { v[Column::Dosis] = "56"; }), ",",
             outcome("2520,00", "1329,88", "22,16", "0,29")},
        Case{"dose_not_in_the_table", changed(ExampleC(), [](Values& v) { v[Column::Dosis] = "10"; }), ",",
             outcome("0,00", "1329,88", "22,16", "0,29")},
        Case{"missing_depth_and_dose_columns_take_the_start_texts",
             changed(ExampleC(), [](Values& v) { v.erase(Column::Profundidad), v.erase(Column::Dosis); }), ",",
             outcome("315,00", "1329,88", "132,99", "1,73")},
        Case{"start_depth_under_a_point_decimal",
             changed(ExampleC(), [](Values& v) { v.erase(Column::Profundidad), v[Column::Espesor1] = "0.5"; }), ".",
             failure("'0,6' is not a valid floating point value.")},
        Case{"point_decimal",
             changed(ExampleC(), [](Values& v) { v[Column::Profundidad] = "0.6", v[Column::Espesor1] = "0.5"; }), ".",
             outcome("315.00", "1329.88", "132.99", "1.73")},
        Case{"unused_layers_are_not_read",
             changed(ExampleA(), [](Values& v) { v[Column::Rho3] = "x", v[Column::Espesor2] = "y"; }), ",",
             outcome("190,00", "207,58", "11,53", "0,42")},
        Case{"empty_count", changed(ExampleA(), [](Values& v) { v[Column::Estratos] = ""; }), ",", failure(kMissing)},
        Case{"empty_depth_column", changed(ExampleA(), [](Values& v) { v[Column::Profundidad] = ""; }), ",",
             failure(kMissing)},
        Case{"a_used_layer_without_its_column", changed(ExampleA(), [](Values& v) { v[Column::Estratos] = "3"; }), ",",
             failure(kMissing)},
        Case{"count_the_filter_refuses", changed(ExampleA(), [](Values& v) { v[Column::Estratos] = "5"; }), ",",
             failure(kCountOnly)},
        Case{"count_of_two_digits", changed(ExampleA(), [](Values& v) { v[Column::Estratos] = "23"; }), ",",
             failure(kCountOnly)},
        Case{"bad_resistivity_is_reported_when_its_field_is_left_before_an_empty_field",
             changed(ExampleA(), [](Values& v) { v[Column::Rho2] = "abc", v[Column::Largo] = ""; }), ",",
             failure("'abc' is not a valid floating point value.")},
        Case{"bad_thickness_when_left", changed(ExampleC(), [](Values& v) { v[Column::Espesor2] = "2 m"; }), ",",
             failure("'2 m' is not a valid floating point value.")},
        Case{"resistivity_beyond_double", changed(ExampleA(), [](Values& v) { v[Column::Rho1] = "1E400"; }), ",",
             failure("Floating point overflow.")},
        Case{"lone_decimal_symbol_stores_zero", changed(ExampleA(), [](Values& v) { v[Column::Rho1] = ","; }), ",",
             failure("Floating point division by zero.", "190,00")},
        Case{"both_counts_zero",
             changed(ExampleC(),
                     [](Values& v) { v[Column::ConductoresAncho] = "0", v[Column::ConductoresLargo] = "0"; }),
             ",", failure("Floating point division by zero.", "0,00", "1329,88", "132,99")},
        Case{"negative_length", changed(ExampleC(), [](Values& v) { v[Column::Largo] = "-40"; }), ",",
             failure("Invalid floating point operation.")},
        Case{"dose_of_letters", changed(ExampleC(), [](Values& v) { v[Column::Dosis] = "abc"; }), ",",
             failure("'abc' is not a valid integer value.")},
        Case{"values_taken_with_their_spaces",
             changed(ExampleA(), [](Values& v) { v[Column::Largo] = " 20 ", v[Column::ConductoresAncho] = "5 "; }), ",",
             failure("'5 ' is not a valid integer value.")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
