// The one conclusion: the numerical analysis's verdict when there is one,
// whichever way the simplified check goes, and it says which governs; the
// simplified check's otherwise; never the product's divisor.
#include "DesignConclusion.h"
#include "SafetyVerdict.h"
#include "support/DesignExamples.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};

// Annex B.1 in the product at dose 7, the given grid current.
SafetyResult annexCheck(double gridCurrent)
{
    SafetyDesign grid{{70, 70, 0.5, 11, 11}, 400, 400, 0.2792, {}};
    SafetyInputs in = examples::AnnexB1Inputs(70);
    in.gridCurrent = gridCurrent;
    return CheckSafety(grid, in, kComma);
}

AnalysisResult analysed(double touchMax, double stepMax)
{
    AnalysisResult r;
    r.touchMax = touchMax;
    r.touchMaxAt = {7.5, 62.5};
    r.stepMax = stepMax;
    r.stepMaxAt = {-1, 0};
    return r;
}

}  // namespace

TEST(DesignConclusion, TheAnalysisGovernsWhereverTheSimplifiedCheckGoes)
{
    const struct {
        const char* name;
        double gridCurrent;      // 1908 A: Em over its limit; 1000 A: within
        double touch, step;      // the analysis's largest
        bool passes;
        const char* text;        // how the conclusion begins
        const char* crossCheck;  // how the simplified check stands beside it
    } cases[] = {
        {"simplified fails, numerical passes", 1908, 800, 500, true, "Cumple (análisis numérico): contacto máximo 800,00 V",
         "da un resultado distinto: rige el análisis numérico."},
        {"simplified passes, numerical fails", 1000, 900, 500, false,
         "No cumple (análisis numérico): el contacto máximo 900,00 V supera los 840,55 V tolerables",
         "da un resultado distinto: rige el análisis numérico."},
        {"both fail", 1908, 961.34, 600, false, "No cumple (análisis numérico): el contacto máximo 961,34 V",
         "da el mismo resultado."},
        {"the step fails alone", 1000, 500, 3000, false, "No cumple (análisis numérico): el paso máximo 3.000,00 V",
         "da un resultado distinto"},
    };
    for (const auto& c : cases) {
        const SafetyResult s = annexCheck(c.gridCurrent);
        const AnalysisResult a = analysed(c.touch, c.step);
        const DesignConclusion d = ConcludeDesign(s, &a, kComma);
        EXPECT_EQ(d.basis, ConclusionBasis::Numerical) << c.name;
        EXPECT_EQ(d.passes, c.passes) << c.name;
        EXPECT_EQ(d.text.rfind(c.text, 0), 0u) << c.name << ": " << d.text;
        EXPECT_NE(d.crossCheck.find("que no rige"), std::string::npos) << c.name;
        EXPECT_NE(d.crossCheck.find(c.crossCheck), std::string::npos) << c.name << ": " << d.crossCheck;
    }
    // The governing figure is the one with the smaller margin, with where it stands.
    const AnalysisResult stepWorse = analysed(500, 3000);
    EXPECT_EQ(ConcludeDesign(annexCheck(1000), &stepWorse, kComma).governing,
              "Rige la tensión de paso máxima, 3.000,00 V en (-1,00; 0,00) m, frente a 2.696,10 V tolerables (margen "
              "-11,3 %).");
}

TEST(DesignConclusion, WithoutAnAnalysisTheSimplifiedCheckOnTheSoilGoverns)
{
    // The product's GPR (532,68 V) is under the tolerable touch voltage, the
    // soil's is not: Em decides, and fails.
    const SafetyResult b1 = annexCheck(1908);
    const DesignConclusion d = ConcludeDesign(b1, nullptr, kComma);
    EXPECT_EQ(d.basis, ConclusionBasis::Simplified);
    EXPECT_EQ(d.passes, false);
    EXPECT_EQ(d.text, "No cumple (verificación simplificada, IEEE Std 80): la tensión de malla Em supera su límite en "
                      "161,07 V.");
    EXPECT_EQ(d.governing, "Rige la tensión de malla Em, 1.001,61 V, frente a 840,55 V tolerables (margen -19,2 %).");
    EXPECT_EQ(d.crossCheck, "");
    // By the GPR without the product only when it is under the limit.
    const DesignConclusion small = ConcludeDesign(annexCheck(100), nullptr, kComma);
    EXPECT_EQ(small.passes, true);
    EXPECT_EQ(small.governing.rfind("Rige la GPR sin producto, 279,18 V, frente a 840,55 V", 0), 0u) << small.governing;
    // A grid without meshes has no verdict, and the conclusion says why.
    SafetyDesign line{{70, 70, 0.5, 1, 11}, 400, 400, 2.78, {}};
    const DesignConclusion none = ConcludeDesign(CheckSafety(line, examples::AnnexB1Inputs(70), kComma), nullptr, kComma);
    EXPECT_FALSE(none.passes);
    EXPECT_EQ(none.text, "Sin conclusión: Requiere al menos 2 conductores en cada dirección.");
}
