// The layout file: every kind of element with the design's values for what
// it leaves empty, the regional symbols, duplicates and overlaps merged and
// counted; and each bad file refused by its line and column, nothing read.
#include "LayoutCsv.h"
#include "LayoutFigures.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

const NumberFormat kComma{",", "."};
const LayoutDefaults kDesign{0.6, 3, 0.0105, 0.016};

LayoutCsv read(const std::string& text) { return ReadLayoutCsv(text, "trazado.csv", ';', kComma, kDesign); }

std::string refusal(const std::string& text)
{
    try {
        read(text);
    } catch (const LayoutCsvError& error) {
        return error.what();
    }
    return "(accepted)";
}

}  // namespace

TEST(LayoutCsv, EveryElementWithTheDesignsValuesForWhatItLeavesEmpty)
{
    const LayoutCsv file = read("\xEF\xBB\xBFTipo;x1;y1;x2;y2;profundidad;largo;diametro;grupo\r\n"
                                "conductor;0;0;20;0;;;;\r\n"
                                "conductor;20;0;20;10;0,8;;12,5;malla\r\n"
                                "conductor;0;0;0;10;;;;\r\n"
                                "barra;0;0;;;;;;\r\n"
                                "barra;20;10;;;0;7,5;19;\r\n"
                                "conductor;-3;-3;23;-3;0,5;;;cerco norte\r\n"
                                "barra;-3;-3;;;0;0,762;51;cerco norte\r\n"
                                "cerco;-3,5;-3,5;23,5;-3,5;;;;cerco norte\r\n"
                                "cerco;0;0;20;0;;;;\r\n");
    const GridLayout& l = file.layout;
    ASSERT_EQ(l.conductors.size(), 3u);
    EXPECT_EQ(l.conductors[0], (LayoutConductor{{0, 0}, {20, 0}, 0.6, 0.0105}));
    EXPECT_EQ(l.conductors[1], (LayoutConductor{{20, 0}, {20, 10}, 0.8, 0.0125}));
    ASSERT_EQ(l.rods.size(), 2u);
    EXPECT_EQ(l.rods[0], (LayoutRod{{0, 0}, 0.6, 3, 0.016}));
    EXPECT_EQ(l.rods[1], (LayoutRod{{20, 10}, 0, 7.5, 0.019}));
    ASSERT_EQ(l.separate.size(), 1u);
    EXPECT_EQ(l.separate[0].name, "cerco norte");
    EXPECT_EQ(l.separate[0].conductors, (std::vector<LayoutConductor>{{{-3, -3}, {23, -3}, 0.5, 0.0105}}));
    EXPECT_EQ(l.separate[0].rods, (std::vector<LayoutRod>{{{-3, -3}, 0, 0.762, 0.051}}));
    EXPECT_EQ(l.fences, (std::vector<FenceLine>{{{-3.5, -3.5}, {23.5, -3.5}, "cerco norte"}, {{0, 0}, {20, 0}, ""}}));
    EXPECT_EQ(file.merged, 0u);
    // The regional decimal symbol, as the batch reads numbers.
    EXPECT_EQ(read("tipo;x1;y1;x2;y2\nconductor;0;0;1,5;0\n").layout.conductors[0].b, (LayoutPoint{1.5, 0}));
}

TEST(LayoutCsv, ConductorsLaidTwiceOrOverlappingAreMergedAndCounted)
{
    const LayoutCsv file = read("x1;y1;x2;y2;tipo\n"
                                "0;0;10;0;conductor\n"
                                "10;0;0;0;conductor\n"    // the same, laid the other way
                                "5;0;15;0;conductor\n"    // overlapping it
                                "15;0;20;0;conductor\n"   // touching: a joint, kept
                                "0;0;0;10;conductor\n");
    EXPECT_EQ(file.merged, 2u);
    const std::vector<LayoutConductor>& c = file.layout.conductors;
    ASSERT_EQ(c.size(), 3u);
    const LayoutFigures f = MeasureLayout(file.layout);
    EXPECT_DOUBLE_EQ(f.conductorLength, 30);
    // A conductor at another depth on the same line is other metal.
    EXPECT_EQ(read("tipo;x1;y1;x2;y2;profundidad\nconductor;0;0;10;0;0,5\nconductor;0;0;10;0;0,8\n").merged, 0u);
}

TEST(LayoutCsv, BadFilesAreRefusedByLineAndColumn)
{
    const std::string header = "tipo;x1;y1;x2;y2;profundidad;largo;diametro;grupo\n";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"empty", "", "trazado.csv, línea 1: falta la línea de encabezado"},
        {"an unknown column", "tipo;x1;y1;z\n", "trazado.csv, línea 1: columna desconocida \"z\""},
        {"a column twice", "tipo;x1;X1;y1\n", "trazado.csv, línea 1: la columna \"x1\" se repite"},
        {"no y1", "tipo;x1\n", "trazado.csv, línea 1: falta la columna \"y1\""},
        {"a short record", header + "conductor;0;0\n", "trazado.csv, línea 2: 3 campos; el encabezado tiene 9"},
        {"an unknown kind", header + "cable;0;0;1;1;;;;\n",
         "trazado.csv, línea 2, columna tipo: \"cable\" no es conductor, barra ni cerco"},
        {"no x2", header + "conductor;0;0;;1;;;;\n", "trazado.csv, línea 2, columna x2: falta el valor"},
        {"not a number", header + "conductor;0;0;1;1;;;;\nconductor;0;0;abc;1;;;;\n",
         "trazado.csv, línea 3, columna x2: \"abc\" no es un número"},
        {"the other decimal symbol", header + "conductor;0;0;1.5;1;;;;\n",
         "trazado.csv, línea 2, columna x2: \"1.5\" no es un número"},
        {"far away", header + "conductor;0;0;1E9;1;;;;\n",
         "trazado.csv, línea 2, columna x2: \"1E9\" está fuera de ±100000"},
        {"no length", header + "conductor;3;4;3;4;;;;\n",
         "trazado.csv, línea 2: el conductor no tiene largo: sus extremos coinciden"},
        {"above the surface", header + "conductor;0;0;1;0;-0,5;;;\n",
         "trazado.csv, línea 2, columna profundidad: un conductor debe quedar enterrado, a más de 0 m"},
        {"a rod of no length", header + "conductor;0;0;1;0;;;;\nbarra;0;0;;;;0;;\n",
         "trazado.csv, línea 3, columna largo: una barra debe tener largo"},
        {"a rod's top in the air", header + "barra;0;0;;;-1;;;\n",
         "trazado.csv, línea 2, columna profundidad: la cabeza de una barra no puede quedar sobre la superficie"},
        {"a conductor's length", header + "conductor;0;0;1;0;;5;;\n",
         "trazado.csv, línea 2, columna largo: solo una barra tiene largo"},
        {"a fence line's depth", header + "cerco;0;0;1;0;0,5;;;\n",
         "trazado.csv, línea 2, columna profundidad: una línea de cerco está en la superficie y no tiene profundidad"},
        {"a diameter of zero", header + "conductor;0;0;1;0;;;0;\n",
         "trazado.csv, línea 2, columna diametro: debe ser un número positivo de mm"},
        {"no grid conductor", header + "conductor;0;0;1;0;;;;cerco\nbarra;0;0;;;;;;\n",
         "trazado.csv: el trazado no tiene conductores de la malla"},
        {"a fence of a group without metal", header + "conductor;0;0;1;0;;;;\ncerco;0;-1;1;-1;;;;vecino\n",
         "trazado.csv, línea 3, columna grupo: el grupo \"vecino\" no tiene conductores ni barras en el trazado"},
        {"an open quote", header + "\"conductor;0;0;1;0;;;;\n", "trazado.csv, línea 2: comillas sin cerrar"},
        {"not UTF-8", header + "conductor;0;0;1;0;;;;\xff\n", "trazado.csv: el archivo no es UTF-8 válido"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.text), c.message) << c.name;
}
