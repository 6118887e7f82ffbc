// The touch and step voltage check against IEEE Std 80-2013, Annex B.1, and
// against the same equations worked independently for other grids; the
// validity limits on both sides; grids without meshes; the engineer's texts.
#include "CheckedMath.h"
#include "Errors.h"
#include "SafetyVerdict.h"
#include "SafetyEntries.h"
#include "support/DesignExamples.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};

// Annex B.1: 70 x 70 m, 11 x 11 conductors, h 0.5 m, d 0.01 m, 400 Ω·m
// uniform soil, 2500 Ω·m crushed rock 0.102 m thick, 0.5 s, 1908 A; the
// annex's grid resistance 2.78 Ω.
SafetyDesign annexGrid() { return {70, 70, 0.5, 11, 11, 400, 400, 2.78, {}}; }

SafetyInputs annexInputs(int weight) { return examples::AnnexB1Inputs(weight); }

}  // namespace

TEST(SafetyCheck, AnnexB1AndOtherGrids)
{
    const struct Case {
        const char* name;
        SafetyDesign grid;
        SafetyInputs inputs;
        double Cs, eTouch, eStep, n, Km, Ki, Ks, eMesh, eStepGrid;
        SafetyVerdict verdict;
    } cases[] = {
        // The annex prints 838,2, 2686,6 and 1002,1 V from Cs and Km rounded first.
        {"Annex B.1, 70 kg", annexGrid(), annexInputs(70), 0.742857, 840.548, 2696.097, 11, 0.889559, 2.272, 0.406135,
         1001.614, 609.727, SafetyVerdict::NoCumple},
        {"Annex B.1, 50 kg", annexGrid(), annexInputs(50), 0.742857, 621.042, 1992.021, 11, 0.889559, 2.272, 0.406135,
         1001.614, 609.727, SafetyVerdict::NoCumple},
        // 60 x 40 m with spacings of 10 m across and 20 m along; no surface
        // layer; the equivalent resistivity is the larger.
        {"rectangular, unequal spacings, no surface layer",
         {60, 40, 0.6, 5, 4, 150, 220, 1.2, {}},
         [] {
             SafetyInputs in;
             in.gridCurrent = 2000;
             return in;
         }(),
         1,
         218.185,
         380.593,
         4.647186,
         1.271696,
         1.331783,
         0.322037,
         1619.988,
         546.982,
         SafetyVerdict::NoCumple},
    };
    for (const Case& c : cases) {
        const SafetyResult r = CheckSafety(c.grid, c.inputs, kComma);
        EXPECT_NEAR(r.Cs, c.Cs, 1e-6) << c.name;
        EXPECT_NEAR(r.eTouch, c.eTouch, 1e-3) << c.name;
        EXPECT_NEAR(r.eStep, c.eStep, 1e-3) << c.name;
        EXPECT_NEAR(r.n, c.n, 1e-6) << c.name;
        EXPECT_NEAR(r.Km, c.Km, 1e-6) << c.name;
        EXPECT_NEAR(r.Ki, c.Ki, 1e-6) << c.name;
        EXPECT_NEAR(r.Ks, c.Ks, 1e-6) << c.name;
        EXPECT_NEAR(r.eMesh, c.eMesh, 1e-3) << c.name;
        EXPECT_NEAR(r.eStepGrid, c.eStepGrid, 1e-3) << c.name;
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
    }
    const SafetyResult annex = CheckSafety(annexGrid(), annexInputs(70), kComma);
    EXPECT_EQ(annex.verdictText, "No cumple: la tensión de malla Em supera su límite en 161,07 V.");
    EXPECT_FALSE(annex.outsideValidity);
    EXPECT_DOUBLE_EQ(annex.spacingKm, 7);
}

TEST(SafetyCheck, VerdictsByGprAndByMeshAndStepVoltages)
{
    SafetyInputs low = annexInputs(70);
    low.gridCurrent = 100;  // GPR 278 V, below the tolerable touch voltage
    const SafetyResult byGpr = CheckSafety(annexGrid(), low, kComma);
    EXPECT_EQ(byGpr.verdict, SafetyVerdict::Cumple);
    EXPECT_EQ(byGpr.verdictText,
              "Cumple: la elevación de potencial de la malla sin el producto (GPR) no supera la tensión de contacto "
              "tolerable.");

    SafetyInputs middle = annexInputs(70);
    middle.gridCurrent = 1500;  // GPR 4170 V; Em 787 V and Es 479 V within their limits
    const SafetyResult byVoltages = CheckSafety(annexGrid(), middle, kComma);
    EXPECT_EQ(byVoltages.verdict, SafetyVerdict::Cumple);
    EXPECT_EQ(byVoltages.verdictText,
              "Cumple: la tensión de malla y la tensión de paso no superan sus límites tolerables.");

    SafetyInputs bare = annexInputs(50);
    bare.surfaceResistivity.reset();
    bare.surfaceThickness.reset();
    bare.gridCurrent = 5000;  // no surface layer: both voltages exceed
    const SafetyResult both = CheckSafety(annexGrid(), bare, kComma);
    EXPECT_EQ(both.verdict, SafetyVerdict::NoCumple);
    EXPECT_NE(both.verdictText.find("la tensión de malla Em supera su límite en "), std::string::npos);
    EXPECT_NE(both.verdictText.find(" y la tensión de paso Es supera su límite en "), std::string::npos);
}

TEST(SafetyCheck, ValidityLimitsOnBothSidesAndGridsWithoutMeshes)
{
    const struct {
        const char* name;
        SafetyDesign grid;
        double diameter;
        bool outside;
    } cases[] = {
        {"n 25", {240, 240, 0.5, 25, 25, 400, 400, 1, {}}, 0.01, false},
        {"n 26", {250, 250, 0.5, 26, 26, 400, 400, 1, {}}, 0.01, true},
        {"h 0,25", {70, 70, 0.25, 11, 11, 400, 400, 1, {}}, 0.01, false},
        {"h 0,24", {70, 70, 0.24, 11, 11, 400, 400, 1, {}}, 0.01, true},
        {"h 2,5", {70, 70, 2.5, 11, 11, 400, 400, 1, {}}, 0.01, false},
        {"h 2,6", {70, 70, 2.6, 11, 11, 400, 400, 1, {}}, 0.01, true},
        {"d below h/4", {70, 70, 0.5, 11, 11, 400, 400, 1, {}}, 0.1249, false},
        {"d at h/4", {70, 70, 0.5, 11, 11, 400, 400, 1, {}}, 0.125, true},
        {"D 2,6", {26, 26, 0.5, 11, 11, 400, 400, 1, {}}, 0.01, false},
        {"D 2,5", {25, 25, 0.5, 11, 11, 400, 400, 1, {}}, 0.01, true},
    };
    for (const auto& c : cases) {
        SafetyInputs in = annexInputs(70);
        in.conductorDiameter = c.diameter;
        EXPECT_EQ(CheckSafety(c.grid, in, kComma).outsideValidity, c.outside) << c.name;
    }
    for (const SafetyDesign& grid :
         {SafetyDesign{{70, 70, 0.5, 1, 11}, 400, 400, 1, {}}, SafetyDesign{{70, 70, 0.5, 11, 0}, 400, 400, 1, {}}}) {
        const SafetyResult r = CheckSafety(grid, annexInputs(70), kComma);
        EXPECT_EQ(r.verdict, SafetyVerdict::SinVerificacion);
        EXPECT_EQ(r.verdictText, kSafetyNeedsTwoConductors);
        EXPECT_FALSE(r.meshVoltagesComputed);
    }
}

// The product's divisor lowers the design's resistance but is the maker's
// factor: no verdict rests on it, whichever way it would tip one.
TEST(SafetyCheck, VerdictRestsOnTheSoilWithoutTheProduct)
{
    // Annex B.1 laid in the product at dose 7: the grid resistance divided by 10.
    const long double rhoPrime = 400.0L / 10;
    SafetyDesign grid = annexGrid();
    grid.resistencia = static_cast<double>(rhoPrime / (4 * std::sqrt(4900.0L / kPi)) + rhoPrime / 1540);
    const SafetyResult withProduct = CheckSafety(grid, annexInputs(70), kComma);
    EXPECT_NEAR(withProduct.gpr, 532.68, 0.01);
    EXPECT_NEAR(withProduct.gprWithoutProduct, 5326.79, 0.01);
    EXPECT_FALSE(withProduct.decidedByGpr);
    EXPECT_EQ(withProduct.verdict, SafetyVerdict::NoCumple);
    EXPECT_NEAR(withProduct.eMesh, 1001.6, 0.05);
    EXPECT_EQ(withProduct.verdictText, "No cumple: la tensión de malla Em supera su límite en 161,07 V.");
    EXPECT_EQ(SafetyProductInformation(withProduct, kComma),
              "Con el factor reductor del producto (dato del fabricante, no verificado por este cálculo): Rg 0,28 Ω, "
              "GPR 532,68 V.");
    EXPECT_EQ(SafetyVoltagesAboveGprNote(withProduct), "");

    // The same grid without the product gives the same verdict: the product changes only the information.
    const SafetyResult bare = CheckSafety(annexGrid(), annexInputs(70), kComma);
    EXPECT_EQ(bare.verdict, withProduct.verdict);
    EXPECT_EQ(bare.verdictText, withProduct.verdictText);

    // A current so small that the GPR without the product passes.
    SafetyInputs small = annexInputs(70);
    small.gridCurrent = 100;
    const SafetyResult byGpr = CheckSafety(grid, small, kComma);
    EXPECT_TRUE(byGpr.decidedByGpr);
    EXPECT_EQ(byGpr.verdictText, "Cumple: la elevación de potencial de la malla sin el producto (GPR) no supera la "
                                 "tensión de contacto tolerable.");

    // A current between: the product's GPR under the limit, the soil's over it; Em and Es decide.
    SafetyInputs between = annexInputs(70);
    between.gridCurrent = 400;
    const SafetyResult r = CheckSafety(grid, between, kComma);
    EXPECT_LT(r.gpr, r.eTouch);
    EXPECT_GT(r.gprWithoutProduct, r.eTouch);
    EXPECT_FALSE(r.decidedByGpr);
    EXPECT_EQ(r.verdict, SafetyVerdict::Cumple);
    EXPECT_EQ(r.verdictText, "Cumple: la tensión de malla y la tensión de paso no superan sus límites tolerables.");
}

TEST(SafetyCheck, GridsThatAreNotBuriedAreRefused)
{
    SafetyDesign surface = annexGrid();
    surface.profundidad = 0;
    try {
        CheckSafety(surface, annexInputs(70), kComma);
        ADD_FAILURE() << "a grid at the surface was checked";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "La profundidad de la malla debe ser mayor que 0 m para verificar la seguridad.");
    }
    SafetyDesign shallow = annexGrid();
    shallow.profundidad = 0.004;  // under half the 10 mm conductor
    try {
        CheckSafety(shallow, annexInputs(70), kComma);
        ADD_FAILURE() << "a conductor thicker than twice its depth was checked";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().rfind("El diámetro del conductor supera el doble de la profundidad", 0), 0u);
    }
    shallow.profundidad = 0.005;  // exactly half: the conductor touches the surface
    EXPECT_NO_THROW(CheckSafety(shallow, annexInputs(70), kComma));
}

TEST(SafetyCheck, TheEngineersTexts)
{
    const auto read = [](std::array<std::string, kSafetyFieldCount> texts, SafetyEntries& entries) {
        entries = SafetyEntries::FromTexts(texts);
        return ReadSafetyEntries(entries, kComma);
    };
    SafetyEntries entries;
    const std::optional<SafetyInputs> good = read({"1908", "0,5", "2500", "0,102", "70", "4/0"}, entries);
    ASSERT_TRUE(good);
    EXPECT_FALSE(entries.FirstProblem());
    EXPECT_DOUBLE_EQ(good->conductorDiameter, 0.0134);
    EXPECT_DOUBLE_EQ(*good->surfaceThickness, 0.102);
    EXPECT_EQ(good->bodyWeight, 70);

    const struct {
        std::array<std::string, kSafetyFieldCount> texts;
        SafetyField field;
        const char* problem;
    } bad[] = {
        {{"", "0,5", "", "", "50", "2/0"}, SafetyField::GridCurrent, "Ingrese la corriente de malla."},
        {{"1.908", "0,5", "", "", "50", "2/0"}, SafetyField::GridCurrent, "Debe ser un número positivo."},
        {{"-5", "0,5", "", "", "50", "2/0"}, SafetyField::GridCurrent, "Debe ser un número positivo."},
        {{"1E400", "0,5", "", "", "50", "2/0"}, SafetyField::GridCurrent, "Debe ser un número positivo."},
        {{"100", "0", "", "", "50", "2/0"}, SafetyField::FaultDuration, "Debe ser un número positivo."},
        {{"100", "0,5", "", "0,1", "50", "2/0"},
         SafetyField::SurfaceResistivity,
         "Ingrese la resistividad de la capa superficial, o deje vacío el espesor."},
        {{"100", "0,5", "3000", "", "50", "2/0"},
         SafetyField::SurfaceThickness,
         "Ingrese el espesor de la capa superficial, o deje vacía la resistividad."},
        {{"100", "0,5", "", "", "60", "2/0"}, SafetyField::BodyWeight, "Elija 50 o 70 kg."},
        {{"100", "0,5", "", "", "50", "5/0"}, SafetyField::Conductor, "Debe ser un número positivo."},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(read(c.texts, entries)) << c.problem;
        EXPECT_EQ(entries.FirstProblem(), c.field) << c.problem;
        EXPECT_EQ(entries[c.field].problem, c.problem);
    }
    // A diameter typed in millimetres.
    const std::optional<SafetyInputs> typed = read({"100", "1", "", "", "50", "12,5"}, entries);
    ASSERT_TRUE(typed);
    EXPECT_DOUBLE_EQ(typed->conductorDiameter, 0.0125);
}

TEST(SafetyCheck, DefaultsAsTypedInEachFormat)
{
    // The defaults typed back give the inputs' own defaults.
    for (const NumberFormat& format : {kComma, NumberFormat{".", ","}}) {
        std::array<std::string, kSafetyFieldCount> texts;
        for (std::size_t i = 0; i < kSafetyFieldCount; ++i)
            texts[i] = DefaultSafetyText(static_cast<SafetyField>(i), format);
        texts[0] = "100";
        SafetyEntries entries = SafetyEntries::FromTexts(texts);
        const std::optional<SafetyInputs> read = ReadSafetyEntries(entries, format);
        ASSERT_TRUE(read) << format.decimal;
        const SafetyInputs defaults;
        EXPECT_EQ(read->faultDuration, defaults.faultDuration);
        EXPECT_EQ(read->bodyWeight, defaults.bodyWeight);
        EXPECT_EQ(read->conductorDiameter, defaults.conductorDiameter);
    }
    EXPECT_EQ(DefaultSafetyText(SafetyField::FaultDuration, kComma), "0,5");
    EXPECT_EQ(DefaultSafetyText(SafetyField::Conductor, kComma), "10,5");
}

namespace {

// Annex B's example 4: the L (0,0)–(70,0)–(70,35)–(35,35)–(35,105)–(0,105),
// conductors every 7 m, 0.5 m deep and 10 mm across, 24 rods of 7.5 m on
// its outline, in the soil and with the person of example 1.
GridLayout annexL(bool withRods)
{
    GridLayout l;
    for (int y = 0; y <= 105; y += 7)
        l.conductors.push_back({{0, static_cast<double>(y)}, {y <= 35 ? 70.0 : 35.0, static_cast<double>(y)}, 0.5, 0.01});
    for (int x = 0; x <= 70; x += 7)
        l.conductors.push_back({{static_cast<double>(x), 0}, {static_cast<double>(x), x <= 35 ? 105.0 : 35.0}, 0.5, 0.01});
    for (int k = 0; withRods && k < 24; ++k)  // where on the outline does not enter the equations
        l.rods.push_back({{0, 105.0 * k / 23}, 0.5, 7.5, 0.02});
    return l;
}

}  // namespace

TEST(SafetyCheck, AnnexB4LShapeFromItsLayout)
{
    SafetyDesign l{{0, 0, 0.5, 0, 0}, 400, 400, 2.74, annexL(true)};
    SafetyInputs in = annexInputs(70);
    in.conductorDiameter = 0.01;
    const SafetyResult r = CheckSafety(l, in, kComma);
    ASSERT_TRUE(r.meshVoltagesComputed) << r.verdictText;
    // The annex rounds each factor before it substitutes it: within 1 %.
    // Its Es takes Ks as 0,41 and Ki as 2,45, both rounded up, which
    // together move it 1,2 % from the unrounded product: that figure
    // within 1,5 %, its factors within 1 %.
    const struct {
        const char* name;
        double value, published;
    } figures[] = {
        {"na", r.na, 9},          {"nb", r.nb, 1.12},      {"nc", r.nc, 1.21},
        {"n", r.n, 12.2},         {"Km", r.Km, 0.76},      {"Ki", r.Ki, 2.45},
        {"Rg", r.resistanceWithoutProduct, 2.74},          {"GPR", r.gprWithoutProduct, 5228},
        {"Em", r.eMesh, 761.1},   {"Ks", r.Ks, 0.41},
    };
    for (const auto& f : figures)
        EXPECT_NEAR(f.value, f.published, 0.01 * f.published) << f.name;
    EXPECT_NEAR(r.eStepGrid, 574.6, 0.015 * 574.6);
    EXPECT_DOUBLE_EQ(r.rodsLength, 24 * 7.5);
    EXPECT_EQ(r.verdict, SafetyVerdict::Cumple);  // Em and Es under 840,5 and 2696,1 V

    // Diagonals take the layout off the mesh the equations were made for:
    // no Em nor Es, the verdict says why and leaves it to the analysis.
    l.layout->conductors.push_back({{0, 0}, {35, 35}, 0.5, 0.01});
    const SafetyResult diagonal = CheckSafety(l, in, kComma);
    EXPECT_FALSE(diagonal.meshVoltagesComputed);
    EXPECT_EQ(diagonal.verdict, SafetyVerdict::SinVerificacion);
    EXPECT_EQ(diagonal.verdictText,
              "Sin verificación simplificada: las ecuaciones de IEEE Std 80 no se hicieron para este trazado (tiene "
              "conductores que no corren a lo ancho ni a lo largo); el análisis numérico decide.");
}
