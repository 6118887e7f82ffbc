// zendrilo-calc --terreno's table: readings from CSV, the two-layer model
// fitted to them, and the refusals that name the line or the row and column.
#include "SoilModelTable.h"

#include "SoilCsv.h"
#include "WennerModel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

const core::NumberFormat kComma{",", "."};
const core::NumberFormat kPoint{".", ","};

// The message FitSoilModels refuses `csv` with, or "(fitted)".
std::string refusal(const std::string& csv)
{
    try {
        calc::FitSoilModels(csv, kComma, ';');
        return "(fitted)";
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(SoilModelTable, PublishedReadingsGiveTheirModelsAsRows)
{
    // Readings made from known two-layer models (about 1000 over 200 Ω·m at
    // 5 m, and 700 over 180 Ω·m at 2,5 m).
    const calc::SoilModelTable first = calc::FitSoilModels(
        "a,rho_aparente\r\n1,996\r\n2,974\r\n4,858\r\n6,696\r\n8,549\r\n12,361\r\n16,276\r\n22,230\r\n32,210\r\n",
        kPoint, ',');
    ASSERT_EQ(first.lines.size(), 3u);
    EXPECT_EQ(first.lines[0], "modelo,rho1,espesor1,rho2,espesor2,rho3,rms,recomendado\r\n");
    EXPECT_EQ(first.lines[1], "2 estratos,999.81,5.00,200.07,,,0.09,sí\r\n");
    // Three layers fit two-layer readings no better: offered, not recommended.
    EXPECT_EQ(first.lines[2].substr(0, 11), "3 estratos,");
    EXPECT_EQ(first.lines[2].substr(first.lines[2].size() - 5), ",no\r\n");
    EXPECT_TRUE(first.warnings.empty());

    // Semicolons, a comma decimal, quotes, a traverse and a byte order mark.
    const calc::SoilModelTable second = calc::FitSoilModels(
        "\xEF\xBB\xBFRecorrido;A;RHO_APARENTE\n\"N-S\";1;684\nN-S;2;611\nN-S;4;415\nN-S;6;294\nN-S;8;237\n"
        "N-S;16;189\nN-S;32;\"182\"\n",
        kComma, ';');
    ASSERT_GE(second.lines.size(), 2u);
    const std::string row = second.lines[1];
    EXPECT_EQ(row.substr(row.size() - 6), ";sí\r\n") << row;
    EXPECT_EQ(row.substr(0, 11), "2 estratos;") << row;
    const double rho1 = std::stod(row.substr(11, row.find(';', 11) - 11));
    EXPECT_NEAR(rho1, 700, 35) << row;
}

TEST(SoilModelTable, ThreeLayerReadingsRecommendTheThreeLayerModel)
{
    std::string csv = "a;rho_aparente\n";
    for (double a : {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 32.0, 48.0})
        csv += core::FormatReal(a, core::RealLayout::Fixed, 15, 1, kComma) + ";" +
               core::FormatReal(core::WennerLayered({{100, 1000, 50}, {2, 5}}, a), core::RealLayout::Fixed, 15, 1,
                                kComma) +
               "\n";
    const calc::SoilModelTable table = calc::FitSoilModels(csv, kComma, ';');
    ASSERT_EQ(table.lines.size(), 3u);
    EXPECT_EQ(table.lines[1].substr(table.lines[1].size() - 5), ";no\r\n") << table.lines[1];
    const std::string& three = table.lines[2];
    EXPECT_EQ(three.substr(0, 11), "3 estratos;") << three;
    EXPECT_EQ(three.substr(three.size() - 6), ";sí\r\n") << three;
    const double rho1 = std::stod(three.substr(11, three.find(';', 11) - 11));
    EXPECT_NEAR(rho1, 100, 5) << three;
}

TEST(SoilModelTable, ReadingsThatCannotBeUsedNameTheirLineRowAndColumn)
{
    const struct {
        const char* name;
        std::string csv;
        std::string message;
    } cases[] = {
        {"no header", "", "línea 1: falta la línea de encabezado"},
        {"no spacing column", "rho_aparente\n100\n", "línea 1: falta la columna \"a\""},
        {"both value columns", "a;resistencia;rho_aparente\n1;2;3\n",
         "línea 1: debe haber una columna \"resistencia\" o una \"rho_aparente\", no ambas ni ninguna"},
        {"an unknown column", "a;resistencia;ohms\n1;2;3\n", "línea 1: columna desconocida \"ohms\""},
        {"a repeated column", "a;a;resistencia\n1;1;2\n", "línea 1: la columna \"a\" se repite"},
        {"a short record", "a;resistencia\n1;2\n2\n", "línea 3: 1 campos; el encabezado tiene 2"},
        {"a quote left open", "a;resistencia\n1;2\n\"2;3\n", "línea 3: comillas sin cerrar"},
        // The line a broken record starts on, past blank lines and lines inside its quotes.
        {"a quote left open after a blank line", "a;resistencia\n\n\"2;3\n", "línea 3: comillas sin cerrar"},
        {"a stray quote on a quoted field's second line", "a;resistencia\n\"1\n2\"x;3\n",
         "línea 2: comillas mal puestas"},
        {"no readings", "a;resistencia\n", "el archivo no tiene mediciones"},
        {"not a number", "a;resistencia\n1;20\n2;diez\n", "fila 3, columna resistencia: \"diez\" no es un número"},
        {"a zero spacing", "a;rho_aparente\n0;20\n", "fila 2, columna a: debe ser mayor que cero"},
        {"a negative probe depth", "a;resistencia;profundidad_electrodo\n1;20;-0,1\n",
         "fila 2, columna profundidad_electrodo: no puede ser negativa"},
        {"not UTF-8", "a;resistencia\n1;\xff\n", "el archivo no es UTF-8 válido"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.csv), c.message) << c.name;
}

TEST(SoilModelTable, DoubtfulReadingsAreWarnedOf)
{
    const calc::SoilModelTable table =
        calc::FitSoilModels("a;rho_aparente\n0,5;300\n4;150\n2;200\n2;210\n", kComma, ';');
    const std::string all = [&] {
        std::string joined;
        for (const std::string& w : table.warnings)
            joined += w + "\n";
        return joined;
    }();
    EXPECT_NE(all.find("menos de 4 separaciones"), std::string::npos) << all;
    EXPECT_NE(all.find("menores que 1 m"), std::string::npos) << all;
    EXPECT_NE(all.find("no están en orden creciente"), std::string::npos) << all;
    EXPECT_NE(all.find("se repite"), std::string::npos) << all;
}

}  // namespace
