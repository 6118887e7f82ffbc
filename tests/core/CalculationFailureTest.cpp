// What a failing calculation leaves behind: the error, the result texts
// already rewritten and the design state of the completed steps.
#include "Calculation.h"
#include "Errors.h"
#include "support/FakeDesignTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace core;

namespace {

constexpr const char* kOld = "old";  // result text from before the calculation
constexpr const char* kNew = "new";  // any rewritten text

void expectResultText(const FakeDesignTexts& texts, DesignField field, const char* expected)
{
    if (expected == kNew)
        EXPECT_NE(texts.Text(field), kOld);
    else
        EXPECT_EQ(texts.Text(field), expected);
}

struct Failure {
    const char* name;
    std::function<void(Design&, DesignState&)> change;
    const char* message;
    // Expected result texts; kOld where the text must not have changed.
    const char* bolsas;
    const char* rhoEq;
    const char* rhoEqFactorR;
    const char* resistencia;
    std::function<void(const DesignState& before, const DesignState& after)> checkState;
};

FakeDesignTexts withOldResults(const Design& d)
{
    FakeDesignTexts t = TextsOf(d);
    for (DesignField f :
         {DesignField::Bolsas, DesignField::RhoEq, DesignField::RhoEqFactorR, DesignField::ResistenciaMalla})
        t.SetText(f, kOld);
    return t;
}

// A state as a previous calculation of example A left it, so that a field the
// failing run must not touch shows a recognisable earlier value.
DesignState previousState()
{
    const core::NumberFormat comma{",", "."};
    FakeDesignTexts t = TextsOf(kExampleA);
    DesignState s = StateOf(kExampleA);
    CalcularMalla(s, t, comma);
    return s;
}

class CalculationFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(CalculationFailures, StopAtTheFailingStep)
{
    const core::NumberFormat comma{",", "."};
    const Failure& f = GetParam();
    Design design = kExampleC;
    DesignState state = previousState();
    for (int i = 0; i < 4; ++i)
        state.Rho[i + 1] = kExampleC.rho[i];
    f.change(design, state);
    FakeDesignTexts texts = withOldResults(design);
    const DesignState before = state;

    try {
        CalcularMalla(state, texts, comma);
        FAIL() << "the calculation did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), f.message);
    }
    expectResultText(texts, DesignField::Bolsas, f.bolsas);
    expectResultText(texts, DesignField::RhoEq, f.rhoEq);
    expectResultText(texts, DesignField::RhoEqFactorR, f.rhoEqFactorR);
    expectResultText(texts, DesignField::ResistenciaMalla, f.resistencia);
    if (f.checkState)
        f.checkState(before, state);
}

INSTANTIATE_TEST_SUITE_P(
    ExampleC, CalculationFailures,
    ::testing::Values(
        Failure{"count_not_a_number", [](Design& d, DesignState&) { d.nEstratos = "x"; },
                "'x' is not a valid integer value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) { EXPECT_EQ(s, before); }},
        Failure{"count_two_digits", [](Design& d, DesignState&) { d.nEstratos = "32"; },
                "ingrese solo numeros entre 2 .. 4", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) { EXPECT_EQ(s, before); }},
        Failure{"count_one", [](Design& d, DesignState&) { d.nEstratos = "1"; }, "ingrese solo numeros entre 2 .. 4",
                kOld, kOld, kOld, kOld, [](const DesignState& before, const DesignState& s) { EXPECT_EQ(s, before); }},
        Failure{"count_negative", [](Design& d, DesignState&) { d.nEstratos = "-2"; },
                "ingrese solo numeros entre 2 .. 4", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) { EXPECT_EQ(s, before); }},
        Failure{"length_bad", [](Design& d, DesignState&) { d.largo = " 5 0"; },
                "' 5 0' is not a valid floating point value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_EQ(s.NEstratos, 4);
                    EXPECT_EQ(s.Largo, before.Largo);
                    EXPECT_EQ(s.U[1], 0);            // cleared in step 2
                    EXPECT_EQ(s.U[0], before.U[0]);  // not cleared
                }},
        Failure{"width_bad", [](Design& d, DesignState&) { d.ancho = "3O"; },
                "'3O' is not a valid floating point value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_EQ(s.Largo, 50);
                    EXPECT_EQ(s.Ancho, before.Ancho);
                }},
        Failure{"depth_point_under_comma", [](Design& d, DesignState&) { d.profundidad = "0.6"; },
                "'0.6' is not a valid floating point value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_EQ(s.Ancho, 30);
                    EXPECT_EQ(s.Profundidad, before.Profundidad);
                }},
        Failure{"width_count_bad", [](Design& d, DesignState&) { d.nConductorAncho = "6,0"; },
                "'6,0' is not a valid integer value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_EQ(s.Profundidad, 0.6);
                    EXPECT_EQ(s.NConductorAncho, before.NConductorAncho);
                }},
        Failure{"length_count_bad", [](Design& d, DesignState&) { d.nConductorLargo = ""; },
                "'' is not a valid integer value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_EQ(s.NConductorAncho, 6);
                    EXPECT_EQ(s.NConductorLargo, before.NConductorLargo);
                    EXPECT_EQ(s.Radio, before.Radio);
                }},
        Failure{"first_thickness_bad", [](Design& d, DesignState&) { d.espesor1 = "3.5"; },
                "'3.5' is not a valid floating point value", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_NE(s.U[0], before.U[0]);
                    EXPECT_EQ(s.H[1], 0);
                }},
        Failure{"second_thickness_bad", [](Design& d, DesignState&) { d.espesor2 = ",,"; },
                "',,' is not a valid floating point value", kOld, kOld, kOld, kOld,
                [](const DesignState&, const DesignState& s) {
                    EXPECT_EQ(s.H[1], 0.5);
                    EXPECT_EQ(s.H[2], 0);
                }},
        Failure{"third_thickness_bad", [](Design& d, DesignState&) { d.espesor3 = "6 m"; },
                "'6 m' is not a valid floating point value", kOld, kOld, kOld, kOld,
                [](const DesignState&, const DesignState& s) {
                    EXPECT_EQ(s.H[2], 2.5);
                    EXPECT_EQ(s.H[3], 0);
                }},
        Failure{"dose_letters", [](Design& d, DesignState&) { d.dosis = "abc"; }, "'abc' is not a valid integer value",
                kOld, kOld, kOld, kOld,
                [](const DesignState&, const DesignState& s) {
                    EXPECT_EQ(s.H[4], 1008.5);
                    EXPECT_NE(s.U[4], 0);
                }},
        Failure{"length_beyond_double", [](Design& d, DesignState&) { d.largo = "1E400"; }, "Floating point overflow",
                kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) { EXPECT_EQ(s.Largo, before.Largo); }},
        Failure{"extreme_grid_r0_overflows", [](Design& d, DesignState&) { d.largo = d.ancho = "1E300"; },
                "Floating point overflow", kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_GT(s.Radio, 1e299);
                    EXPECT_EQ(s.R0Cuad, before.R0Cuad);
                }},
        Failure{"negative_length", [](Design& d, DesignState&) { d.largo = "-40"; }, "Invalid floating point operation",
                kOld, kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_EQ(s.Largo, -40);
                    EXPECT_EQ(s.NConductorAncho, 6);
                    EXPECT_EQ(s.NConductorLargo, 11);
                    EXPECT_EQ(s.Radio, before.Radio);
                }},
        Failure{"second_resistivity_zero", [](Design&, DesignState& s) { s.Rho[2] = 0; },
                "Floating point division by zero", "315,00", kOld, kOld, kOld,
                [](const DesignState& before, const DesignState& s) {
                    EXPECT_NE(s.F[4], 0);
                    EXPECT_NE(s.SumaF, 0);  // terms of layers 4 and 3 were stored
                    EXPECT_EQ(s.RhoEq, before.RhoEq);
                }},
        Failure{"both_counts_zero", [](Design& d, DesignState&) { d.nConductorAncho = d.nConductorLargo = "0"; },
                "Floating point division by zero", "0,00", "1329,88", "132,99", kOld,
                [](const DesignState& before, const DesignState& s) { EXPECT_EQ(s.Resistencia, before.Resistencia); }},
        Failure{"zero_width", [](Design& d, DesignState&) { d.ancho = "0"; }, "Floating point division by zero",
                "150,00", kNew, kNew, kOld, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculationFailure, DepthEqualToRadiusIsInvalidAtStepFifteen)
{
    const core::NumberFormat comma{",", "."};
    FakeDesignTexts texts = TextsOf(kExampleA);
    DesignState s = StateOf(kExampleA);
    CalcularMalla(s, texts, comma);

    char radius[64];
    std::snprintf(radius, sizeof radius, "%.17g", s.Radio);
    std::string depth = radius;
    depth[depth.find('.')] = ',';
    texts.SetText(DesignField::Profundidad, depth);
    texts.SetText(DesignField::RhoEq, kOld);
    try {
        CalcularMalla(s, texts, comma);
        FAIL() << "no error";
    } catch (const EInvalidOp&) {
    }
    EXPECT_EQ(s.R0Cuad, 0);
    EXPECT_EQ(s.V[1], 0);
    EXPECT_EQ(s.F[1], 0);
    EXPECT_EQ(texts.Text(DesignField::RhoEq), kOld);
}

TEST(ExitHandlers, ResistivityStoresOnlyNonEmptyValidTexts)
{
    const core::NumberFormat comma{",", "."};
    DesignState s;
    StoreResistivity(s, 1, "120,5", comma);
    EXPECT_EQ(s.Rho[1], 120.5);
    StoreResistivity(s, 1, "", comma);
    EXPECT_EQ(s.Rho[1], 120.5);
    EXPECT_THROW(StoreResistivity(s, 1, "12a", comma), EConvertError);
    EXPECT_EQ(s.Rho[1], 120.5);
    EXPECT_THROW(StoreResistivity(s, 1, "1E400", comma), EOverflow);
    EXPECT_EQ(s.Rho[1], 120.5);
    StoreResistivity(s, 1, ",", comma);
    EXPECT_EQ(s.Rho[1], 0);
}

TEST(ExitHandlers, LoneDecimalResistivityFailsTheNextCalculation)
{
    const core::NumberFormat comma{",", "."};
    FakeDesignTexts texts = TextsOf(kExampleA);
    DesignState s = StateOf(kExampleA);
    StoreResistivity(s, 1, ",", comma);
    EXPECT_THROW(CalcularMalla(s, texts, comma), EZeroDivide);
}

TEST(ExitHandlers, ThicknessesAccumulateAndReportBadTexts)
{
    const core::NumberFormat comma{",", "."};
    DesignState s;
    StoreThickness(s, 1, "2", comma);
    StoreThickness(s, 2, "1,5", comma);
    StoreThickness(s, 3, "4", comma);
    EXPECT_EQ(s.H[1], 2);
    EXPECT_EQ(s.H[2], 3.5);
    EXPECT_EQ(s.H[3], 7.5);
    try {
        StoreThickness(s, 2, "1.5", comma);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1.5' is not a valid floating point value");
    }
    EXPECT_EQ(s.H[2], 3.5);
    StoreThickness(s, 3, "", comma);
    EXPECT_EQ(s.H[3], 7.5);
}

}  // namespace
