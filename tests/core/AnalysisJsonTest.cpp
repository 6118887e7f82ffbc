// An analysis as the design file keeps it: read back to the last bit (maps
// with their empty points), and a damaged block refused by its key.
#include "AnalysisJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace core;

namespace {

// Runs a real analysis instead of filling the result by hand, so the maps and the separate metal
// hold what an analysis produces. The raster step of 1 given here is the "paso_mapa":1 that the
// damaged-block test edits.
SavedAnalysis sample()
{
    AnalysisInputs in;
    in.layout = RectangleLayout({20, 10, 0.5, 3, 3, 0.01});
    in.layout.rods.push_back({{0, 0}, 0.5, 3, 0.016});
    MetalGroup& fence = GroupNamed(in.layout, "cerco");
    fence.conductors.push_back({{-2, -2}, {12, -2}, 0.3, 0.01});
    in.layout.fences.push_back({{-2, -2}, {12, -2}, "cerco"});
    in.earth = {{100, 300}, {2}};
    in.gridCurrent = 1000;
    const AnalysisSettings settings{2, 1};
    return {settings, *AnalyzeGrounding(in, settings)};
}

// Compares bytes because NaN is unequal to itself under ==, so two equal maps with an empty point
// would fail. The sizes go first: memcmp must not read past the shorter vector.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

TEST(AnalysisJson, ReadsBackToTheLastBit)
{
    SavedAnalysis a = sample();
    a.result.touch.values[0] = std::nan("");  // a point outside the touch area
    const SavedAnalysis b = AnalysisFromJsonText(AnalysisToJsonText(a));
    // EXPECT_EQ on doubles has no tolerance, so a figure written with too few digits fails here.
    EXPECT_EQ(b.settings.elementLength, a.settings.elementLength);
    EXPECT_EQ(b.settings.rasterStep, a.settings.rasterStep);
    const AnalysisResult &x = a.result, &y = b.result;
    EXPECT_EQ(y.elements, x.elements);
    EXPECT_EQ(y.rg, x.rg);
    EXPECT_EQ(y.gpr, x.gpr);
    EXPECT_EQ(y.t1, x.t1);
    EXPECT_EQ(y.touchMax, x.touchMax);
    EXPECT_EQ(y.stepMaxAt.x, x.stepMaxAt.x);
    EXPECT_EQ(y.s1, x.s1);
    EXPECT_EQ(y.notes, x.notes);
    for (const auto member : {&AnalysisResult::surface, &AnalysisResult::touch, &AnalysisResult::step}) {
        EXPECT_EQ((y.*member).nx, (x.*member).nx);
        EXPECT_EQ((y.*member).x0, (x.*member).x0);
        EXPECT_TRUE(sameBits((y.*member).values, (x.*member).values));
    }
    EXPECT_TRUE(std::isnan(y.touch.values[0]));
    ASSERT_EQ(y.separate.size(), 1u);
    EXPECT_EQ(y.separate[0].name, "cerco");
    EXPECT_EQ(y.separate[0].potential, x.separate[0].potential);
    EXPECT_EQ(y.separate[0].fenceTouchMax, x.separate[0].fenceTouchMax);
}

TEST(AnalysisJson, ADamagedBlockIsRefusedByItsKey)
{
    const std::string good = AnalysisToJsonText(sample());
    // Changes the first match only, which for "valores" is the one in mapa_potencial, the map the
    // messages name.
    const auto edited = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Gives a text in place of the error when nothing is thrown, so a block that is accepted shows
    // up as a mismatch.
    const auto refusal = [](const std::string& text) {
        try {
            AnalysisFromJsonText(text);
        } catch (const AnalysisFileError& error) {
            return std::string(error.what());
        }
        return std::string("(accepted)");
    };
    const struct {
        std::string text, message;
    } cases[] = {
        {"{", "analisis: no es JSON válido"},
        {edited("\"rg\":", "\"rgx\":"), "analisis.rgx: clave desconocida"},
        {edited("\"valores\":\"", "\"valores\":\"A"), "analisis.mapa_potencial.valores: no tiene los"},
        {[&good] {
             // The search text is 11 characters long, so + 11 lands on the first character of the
             // base64. Four characters are swapped for four, which keeps the length and leaves the
             // alphabet as the only damage.
             std::string text = good;
             return text.replace(text.find("\"valores\":\"") + 11, 4, "****");
         }(),
         "analisis.mapa_potencial.valores: no es base64"},
        {edited("\"paso_mapa\":1", "\"paso_mapa\":0"), "analisis.paso_mapa: está fuera de lo que un análisis toma"},
        {edited("\"nx\":", "\"nx\":1000000,\"x\":"), "analisis.mapa_potencial.x: clave desconocida"},
    };
    // The message is cut to the length expected, so a case may give just its start.
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.text).substr(0, c.message.size()), c.message) << refusal(c.text);
}
