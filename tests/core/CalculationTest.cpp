#include "Calculation.h"
#include "support/FakeDesignTexts.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct WorkedExample {
    const char* name;
    Design design;
    const char* bolsas;
    const char* rhoEq;
    const char* rhoEqFactorR;
    const char* resistencia;
};

Design withDose(Design d, const char* dosis)
{
    d.dosis = dosis;
    return d;
}

class WorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, WriteTheFourResultTexts)
{
    const core::NumberFormat comma{",", "."};
    const WorkedExample& ex = GetParam();
    FakeDesignTexts texts = TextsOf(ex.design);
    DesignState state = StateOf(ex.design);

    CalcularMalla(state, texts, comma);

    EXPECT_EQ(texts.Text(DesignField::Bolsas), ex.bolsas);
    EXPECT_EQ(texts.Text(DesignField::RhoEq), ex.rhoEq);
    EXPECT_EQ(texts.Text(DesignField::RhoEqFactorR), ex.rhoEqFactorR);
    EXPECT_EQ(texts.Text(DesignField::ResistenciaMalla), ex.resistencia);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedExamples,
    ::testing::Values(WorkedExample{"A_two_layers", kExampleA, "190,00", "207,58", "11,53", "0,42"},
                      WorkedExample{"B_three_layers", kExampleB, "480,00", "255,84", "8,53", "0,19"},
                      WorkedExample{"C_four_layers", kExampleC, "315,00", "1329,88", "132,99", "1,73"},
                      WorkedExample{"C_dose_56", withDose(kExampleC, "56"), "2520,00", "1329,88", "22,16", "0,29"},
                      WorkedExample{"C_dose_not_in_table", withDose(kExampleC, "10"), "0,00", "1329,88", "22,16",
                                    "0,29"},
                      WorkedExample{"D_uniform_soil", kExampleD, "95,00", "100,00", "10,00", "0,37"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcularMalla, ExampleAIntermediateValues)
{
    const core::NumberFormat comma{",", "."};
    FakeDesignTexts texts = TextsOf(kExampleA);
    DesignState s = StateOf(kExampleA);

    const CalculationValues c = CalcularMalla(s, texts, comma);

    constexpr double tol = 5e-7;
    EXPECT_EQ(s.NEstratos, 2);
    EXPECT_NEAR(c.LargoTotal, 190, tol);
    EXPECT_NEAR(s.Radio, 7.978846, tol);
    EXPECT_NEAR(s.R0Cuad, 63.301977, tol);
    EXPECT_NEAR(s.U[0], 136.898569, tol);
    EXPECT_EQ(s.H[1], 2);
    EXPECT_EQ(s.H[2], 1002);
    EXPECT_NEAR(s.U[1], 204.200546, tol);
    EXPECT_NEAR(s.U[2], 1004204.200546, tol);
    EXPECT_NEAR(s.V[1], 60.165614, tol);
    EXPECT_NEAR(s.V[2], 0.008630, tol);
    EXPECT_NEAR(s.F[1], 0.222589, tol);
    EXPECT_NEAR(s.F[2], 0.999932, tol);
    EXPECT_NEAR(s.SumaF, 0.004817, tol);
    EXPECT_NEAR(s.RhoEq, 207.582398, tol);
    EXPECT_NEAR(c.RhoEqFactorR, 11.532355, tol);
    EXPECT_NEAR(s.Resistencia, 0.422038, tol);
    EXPECT_EQ(c.Dosis, 14);
    EXPECT_EQ(c.FactorReductor, 18);
    // Layers beyond the count stay cleared.
    EXPECT_EQ(s.U[3], 0);
    EXPECT_EQ(s.H[3], 0);
    EXPECT_EQ(s.F[3], 0);
}

TEST(CalcularMalla, RepeatedRunGivesTheSameTexts)
{
    const core::NumberFormat comma{",", "."};
    FakeDesignTexts texts = TextsOf(kExampleC);
    DesignState s = StateOf(kExampleC);
    CalcularMalla(s, texts, comma);
    const FakeDesignTexts first = texts;
    const DesignState firstState = s;
    CalcularMalla(s, texts, comma);
    EXPECT_EQ(texts.texts, first.texts);
    EXPECT_EQ(s, firstState);
}

TEST(CalcularMalla, FewerLayersDoNotReadLowerThicknesses)
{
    const core::NumberFormat comma{",", "."};
    Design a = kExampleA;
    a.espesor2 = "junk";
    a.espesor3 = "junk";
    FakeDesignTexts texts = TextsOf(a);
    DesignState s = StateOf(a);
    EXPECT_NO_THROW(CalcularMalla(s, texts, comma));

    Design b = kExampleB;
    b.espesor3 = "junk";
    texts = TextsOf(b);
    s = StateOf(b);
    EXPECT_NO_THROW(CalcularMalla(s, texts, comma));
    EXPECT_EQ(texts.Text(DesignField::ResistenciaMalla), "0,19");
}

TEST(CalcularMalla, ShrinkingTheCountClearsDeeperLayers)
{
    const core::NumberFormat comma{",", "."};
    FakeDesignTexts texts = TextsOf(kExampleC);
    DesignState s = StateOf(kExampleC);
    CalcularMalla(s, texts, comma);
    texts.SetText(DesignField::NEstratos, "2");
    CalcularMalla(s, texts, comma);
    for (int i = 3; i <= 4; ++i) {
        EXPECT_EQ(s.U[i], 0);
        EXPECT_EQ(s.V[i], 0);
        EXPECT_EQ(s.F[i], 0);
        EXPECT_EQ(s.H[i], 0);
    }
    EXPECT_EQ(s.Rho[3], 1500);  // resistivities are kept for later designs
    EXPECT_EQ(s.H[2], 1000.5);
}

TEST(DoseFactors, Table)
{
    EXPECT_EQ(DoseFactorsFor(7).FactorBolsas, 0.5);
    EXPECT_EQ(DoseFactorsFor(7).FactorReductor, 10);
    EXPECT_EQ(DoseFactorsFor(14).FactorReductor, 18);
    EXPECT_EQ(DoseFactorsFor(28).FactorReductor, 30);
    EXPECT_EQ(DoseFactorsFor(42).FactorReductor, 40);
    EXPECT_EQ(DoseFactorsFor(56).FactorBolsas, 4.0);
    EXPECT_EQ(DoseFactorsFor(56).FactorReductor, 60);
    EXPECT_EQ(DoseFactorsFor(0).FactorBolsas, 0);
    EXPECT_EQ(DoseFactorsFor(0).FactorReductor, 60);
}

}  // namespace
