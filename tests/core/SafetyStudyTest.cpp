// The safety study against IEEE Std 80-2013: the decrement factor, the
// grid current of Annex B.1 from its fault current, the conductor of its
// step 2, each material's Kf (Table 2) from its Table 1 constants, the rods
// of Annex B.2; where rods stand; and each bad entry's message.
#include "FaultDuty.h"
#include "GridRods.h"
#include "SafetyEntries.h"
#include "SafetyVerdict.h"
#include "support/DesignExamples.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};

// Annex B.1's grid: 70 x 70 m, 11 x 11 conductors, h 0.5 m, 400 Ω·m.
SafetyDesign annexGrid() { return {{70, 70, 0.5, 11, 11}, 400, 400, 2.78, {}}; }

std::size_t materialNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kConductorMaterials.size(); ++i) {
        if (kConductorMaterials[i].name == name)
            return i;
    }
    ADD_FAILURE() << name;
    return 0;
}

}  // namespace

TEST(SafetyStudy, DecrementFactorAtHalfASecond)
{
    const struct {
        double xOverR, df;
    } cases[] = {{10, 1.026}, {20, 1.052}, {30, 1.077}, {40, 1.101}};
    for (const auto& c : cases)
        EXPECT_NEAR(DecrementFactor(c.xOverR, 60, 0.5), c.df, 5e-4) << c.xOverR;
    // Without an offset the current is what it is.
    EXPECT_EQ(DecrementFactor(0, 50, 0.5), 1.0);
}

TEST(SafetyStudy, AnnexB1GridCurrentAndConductor)
{
    SafetyInputs in = examples::AnnexB1Inputs(70);
    in.fault = FaultInputs{3180, 0.6, std::nullopt, 60, 0.5};
    const SafetyResult withFault = CheckSafety(annexGrid(), in, kComma);
    EXPECT_NEAR(withFault.gridCurrent, 1908, 1e-9);
    EXPECT_EQ(withFault.df, 1.0);
    // The same verdict as with IG typed.
    SafetyInputs typed = examples::AnnexB1Inputs(70);
    EXPECT_NEAR(withFault.eMesh, CheckSafety(annexGrid(), typed, kComma).eMesh, 1e-9);

    // Step 2: 6814 A for 0.5 s in hard-drawn copper from 40 °C.
    in.fault->faultCurrent = 6814;
    in.conductor.material = materialNamed("cobre_duro");
    in.conductor.areaMm2 = 67.42;  // 2/0 AWG
    const SafetyResult sized = CheckSafety(annexGrid(), in, kComma);
    EXPECT_NEAR(sized.minimumArea, 17.2, 0.05);
    EXPECT_TRUE(sized.sizedByFault);
    EXPECT_EQ(sized.conductorText, "Conductor suficiente: 67,4 mm² ≥ 17,2 mm² requeridos");
    in.conductor.areaMm2 = 13.3;
    EXPECT_EQ(CheckSafety(annexGrid(), in, kComma).conductorText,
              "Conductor insuficiente: 13,3 mm² < 17,2 mm² requeridos");
    // Bolted joints limit the temperature: more copper is needed.
    in.conductor.maximum = 250;
    EXPECT_GT(CheckSafety(annexGrid(), in, kComma).minimumArea, 25);
}

TEST(SafetyStudy, EachMaterialsKfMatchesTable2)
{
    const struct {
        std::string_view name;
        double kf;
    } cases[] = {
        {"cobre_recocido", 7.00},
        {"cobre_duro", 7.06},
        {"acero_cobreado_40", 10.45},
        {"acero_cobreado_30", 12.06},
        {"barra_acero_cobreado_20", 14.64},
        {"aluminio_ec", 12.12},
        {"aluminio_5005", 12.41},
        {"aluminio_6201", 12.47},
        {"acero_aluminizado", 17.20},
        {"acero_1020", 15.95},
        {"barra_acero_inoxidable_revestido", 14.72},
        {"barra_acero_galvanizado", 28.96},
        {"acero_inoxidable_304", 30.05},
    };
    ASSERT_EQ(std::size(cases), kConductorMaterials.size());
    for (const auto& c : cases)
        EXPECT_NEAR(MaterialKf(kConductorMaterials[materialNamed(c.name)]), c.kf, 0.01) << c.name;
}

TEST(SafetyStudy, AnnexB2RodsOnThePerimeter)
{
    SafetyInputs in = examples::AnnexB1Inputs(70);
    in.rods = {RodPattern::Perimeter, 2, 7.5, 0.016};
    const SafetyResult r = CheckSafety(annexGrid(), in, kComma);
    EXPECT_EQ(r.rods.size(), 20u);
    EXPECT_NEAR(r.rodsLength, 150, 1e-9);
    EXPECT_EQ(r.Kii, 1.0);
    EXPECT_NEAR(r.lengthMesh, 1786.4, 0.05);
    EXPECT_NEAR(r.Km, 0.7717, 5e-5);
    EXPECT_NEAR(r.Ki, 2.272, 5e-4);
    EXPECT_NEAR(r.eMesh, 749.1, 0.05);
    EXPECT_NEAR(r.lengthStep, 1282.5, 1e-9);
    EXPECT_NEAR(r.eStepGrid, 549.1, 0.05);
    // The rods lower the resistance without the product, not the design's.
    const SafetyResult bare = CheckSafety(annexGrid(), examples::AnnexB1Inputs(70), kComma);
    EXPECT_LT(r.resistanceWithoutProduct, bare.resistanceWithoutProduct);
    EXPECT_EQ(r.gpr, bare.gpr);
}

TEST(SafetyStudy, WhereRodsStand)
{
    const GridGeometry grid{30, 20, 0.5, 3, 4};  // crossings at x 0, 10, 20 and y 0, 10, 20, 30
    const auto at = [&](RodPattern pattern, int every) { return RodPositions(grid, {pattern, every, 3, 0.016}); };
    EXPECT_EQ(at(RodPattern::None, 1), std::vector<RodPosition>{});
    EXPECT_EQ(at(RodPattern::Corners, 1), (std::vector<RodPosition>{{0, 0}, {20, 0}, {0, 30}, {20, 30}}));
    EXPECT_EQ(at(RodPattern::Perimeter, 1),
              (std::vector<RodPosition>{{0, 0}, {10, 0}, {20, 0}, {0, 10}, {20, 10}, {0, 20}, {20, 20}, {0, 30},
                                        {10, 30}, {20, 30}}));
    // Every second crossing from each corner, and the far corner.
    EXPECT_EQ(at(RodPattern::Perimeter, 2),
              (std::vector<RodPosition>{{0, 0}, {20, 0}, {0, 20}, {20, 20}, {0, 30}, {20, 30}}));
    EXPECT_EQ(at(RodPattern::All, 1).size(), 12u);
    // More rods than a layout holds give none, quickly.
    const GridGeometry huge{1e6, 1e6, 0.5, 2000000000, 2000000000};
    EXPECT_TRUE(RodPositions(huge, {RodPattern::All, 1, 3, 0.016}).empty());
    EXPECT_TRUE(RodPositions(huge, {RodPattern::Perimeter, 1, 3, 0.016}).empty());
    EXPECT_EQ(RodPositions(huge, {RodPattern::Perimeter, 1000000000, 3, 0.016}).size(), 8u);
}

TEST(SafetyStudy, EachBadEntrySaysWhy)
{
    const auto problem = [](SafetyField field, const std::string& text, SafetyField shown,
                            const std::string& rods = "ninguna") {
        std::array<std::string, kSafetyFieldCount> texts;
        for (std::size_t i = 0; i < kSafetyFieldCount; ++i)
            texts[i] = DefaultSafetyText(static_cast<SafetyField>(i), kComma);
        texts[static_cast<std::size_t>(SafetyField::GridCurrent)] = "1908";
        texts[static_cast<std::size_t>(SafetyField::Rods)] = rods;
        if (field == SafetyField::FaultCurrent && text != "3180")
            texts[static_cast<std::size_t>(SafetyField::GridCurrent)] = "";
        if (field != SafetyField::FaultCurrent && field != SafetyField::GridCurrent &&
            (shown == SafetyField::SplitFactor || shown == SafetyField::XRRatio || shown == SafetyField::Frequency)) {
            texts[static_cast<std::size_t>(SafetyField::GridCurrent)] = "";
            texts[static_cast<std::size_t>(SafetyField::FaultCurrent)] = "3180";
        }
        texts[static_cast<std::size_t>(field)] = text;
        SafetyEntries entries = SafetyEntries::FromTexts(texts);
        const bool read = ReadSafetyEntries(entries, kComma).has_value();
        EXPECT_FALSE(read);
        return entries[shown].problem;
    };
    using F = SafetyField;
    const struct {
        const char* name;
        F field;
        std::string text;
        F shown;
        std::string rods;
        std::string message;
    } cases[] = {
        {"IG and 3I0 both", F::FaultCurrent, "3180", F::FaultCurrent, "ninguna",
         "Deje vacía la corriente de malla IG o la de falla 3I0: no ambas."},
        {"neither", F::FaultCurrent, "", F::GridCurrent, "ninguna", "Ingrese la corriente de malla."},
        {"a split factor over 1", F::SplitFactor, "1,5", F::SplitFactor, "ninguna", "No puede ser mayor que 1."},
        {"an X/R that is no number", F::XRRatio, "abc", F::XRRatio, "ninguna", "Debe ser un número positivo."},
        {"a frequency not offered", F::Frequency, "55", F::Frequency, "ninguna", "Elija 50 o 60 Hz."},
        {"a fault time of zero", F::FaultTime, "0", F::FaultTime, "ninguna", "Debe ser un número positivo."},
        {"a material not in the list", F::Material, "oro", F::Material, "ninguna", "Elija un material de la lista."},
        {"a section that is no size", F::Section, "2/0 kcmil", F::Section, "ninguna", "Debe ser un número positivo."},
        {"above the fusing temperature", F::MaximumTemperature, "1200", F::MaximumTemperature, "ninguna",
         "No puede superar la temperatura de fusión del material (1084 °C)."},
        {"an ambient at the maximum", F::AmbientTemperature, "1084", F::AmbientTemperature, "ninguna",
         "Debe ser menor que la temperatura máxima del conductor."},
        {"a rod pattern not in the list", F::Rods, "diagonal", F::Rods, "diagonal", "Elija una disposición de barras."},
        {"rods every 0 crossings", F::RodsEvery, "0", F::RodsEvery, "perimetro",
         "Debe ser un número entero mayor que cero."},
        {"rods without a length", F::RodLength, "", F::RodLength, "todos", "Ingrese el largo de las barras."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(problem(c.field, c.text, c.shown, c.rods), c.message) << c.name;
}

// The conductor as chosen: by its size in the list, by a typed diameter,
// or by a listed size typed only as its section, which then gives its own
// diameter.
TEST(SafetyStudy, TheConductorIsDescribedAsChosen)
{
    const auto read = [](const std::string& conductor, const std::string& section, const std::string& material) {
        std::array<std::string, kSafetyFieldCount> texts;
        for (std::size_t i = 0; i < kSafetyFieldCount; ++i)
            texts[i] = DefaultSafetyText(static_cast<SafetyField>(i), kComma);
        texts[static_cast<std::size_t>(SafetyField::GridCurrent)] = "1908";
        texts[static_cast<std::size_t>(SafetyField::Conductor)] = conductor;
        texts[static_cast<std::size_t>(SafetyField::Section)] = section;
        texts[static_cast<std::size_t>(SafetyField::Material)] = material;
        SafetyEntries entries = SafetyEntries::FromTexts(texts);
        const std::optional<SafetyInputs> in = ReadSafetyEntries(entries, kComma);
        EXPECT_TRUE(in) << conductor << " / " << section;
        return in.value_or(SafetyInputs{});
    };
    const struct {
        const char* conductor;
        const char* section;
        const char* material;
        double diameter;  // m
        const char* description;
    } cases[] = {
        {"4/0", "", "cobre_recocido", 0.0134, "Cobre recocido (blando), 4/0 AWG (107,2 mm², diámetro 13,4 mm)"},
        {"12,5", "", "cobre_duro", 0.0125, "Cobre duro comercial (diámetro 12,5 mm)"},
        {"12,5", "95", "cobre_duro", 0.0125, "Cobre duro comercial (95,0 mm², diámetro 12,5 mm)"},
        {"", "250 kcmil", "acero_cobreado_40", 0.0146,
         "Alambre de acero revestido de cobre 40 %, 250 kcmil (126,7 mm², diámetro 14,6 mm)"},
    };
    for (const auto& c : cases) {
        const SafetyInputs in = read(c.conductor, c.section, c.material);
        EXPECT_DOUBLE_EQ(in.conductorDiameter, c.diameter) << c.description;
        EXPECT_EQ(ConductorDescription(in, kComma), c.description);
    }
}
