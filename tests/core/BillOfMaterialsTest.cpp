// A grid's bill of materials and its price: IEEE Std 80-2013 Annex B.2's
// grid counted by hand, a layout of three conductor sizes and two rod
// lengths, the prices a bill lacks, and unit costs from a CSV file.
#include "AnalysisDesign.h"
#include "BillOfMaterials.h"
#include "BillText.h"
#include "CostsCsv.h"
#include "GridRods.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using namespace core;

namespace {

// Annex B.2: 70 m square, 11 × 11 conductors of 2/0 (10,5 mm), 20 rods of
// 7,5 m along the perimeter at every second crossing.
GridLayout annexB2()
{
    const GridGeometry grid{70, 70, 0.5, 11, 11};
    const RodLayout rods{RodPattern::Perimeter, 2, 7.5, 0.016};
    return RectangleAnalysisLayout(grid, 0.0105, RodPositions(grid, rods), rods);
}

}  // namespace

TEST(BillOfMaterials, AnnexB2CountedByHand)
{
    const BillOfMaterials bill = BillOf(annexB2(), 3080);
    ASSERT_EQ(bill.conductors.size(), 1u);
    EXPECT_DOUBLE_EQ(bill.conductors[0].diameter, 0.0105);
    EXPECT_NEAR(bill.conductorLength, 1540, 1e-9);
    EXPECT_NEAR(bill.trenchLength, 1540, 1e-9);
    EXPECT_EQ(bill.corners, 4u);
    EXPECT_EQ(bill.tees, 36u);
    EXPECT_EQ(bill.crossings, 81u);
    EXPECT_EQ(bill.Welds(), 121u);
    ASSERT_EQ(bill.rods.size(), 1u);
    EXPECT_EQ(bill.rods[0].count, 20u);
    EXPECT_EQ(bill.rodCount, 20u);
    EXPECT_NEAR(bill.rodLength, 150, 1e-9);

    // 2/0 at 10 a metre, trench 5, a weld 20, a rod 30 and 4 a metre, a bag
    // 12 (2 bags a metre): 15 400 + 7 700 + 2 420 + 600 + 600 + 36 960.
    UnitCosts costs;
    costs.conductorBySize[kDefaultConductor] = 10;
    costs.trenchPerMetre = 5;
    costs.joint = 20;
    costs.rod = 30;
    costs.rodPerMetre = 4;
    costs.bag = 12;
    const PricedBill priced = PriceBill(bill, costs);
    EXPECT_NEAR(priced.total, 63680, 1e-6);
    EXPECT_FALSE(priced.missing);
    ASSERT_EQ(priced.lines.size(), 6u);
    EXPECT_EQ(priced.lines[2].item, MaterialItem::Joints);
    EXPECT_NEAR(priced.lines[2].cost, 2420, 1e-9);

    // In words, as the window and the report list it.
    const NumberFormat comma{",", "."};
    const std::pair<const char*, const char*> words[] = {
        {"Conductor 2/0 AWG", "1.540,00 m"},  {"Zanja y relleno", "1.540,00 m"},
        {"Uniones soldadas (4 esquinas, 36 en T, 81 cruces)", "121 uniones"},
        {"Barras (20 de 7,50 m)", "20 barras"}, {"Metros de barra", "150,00 m"},
        {"Bolsas de producto Zendrilo", "3.080,00 bolsas"},
    };
    for (std::size_t k = 0; k < priced.lines.size(); ++k) {
        const PricedLine& line = priced.lines[k];
        EXPECT_EQ(MaterialConcept(line, bill, comma), words[k].first);
        EXPECT_EQ(MaterialQuantity(line, comma) + " " + MaterialUnit(line.item), words[k].second);
    }
    EXPECT_EQ(MoneyText(priced.total, comma), "63.680,00");
}

TEST(BillOfMaterials, SizesAndLengthsApartAndMissingPricesCountAsNothing)
{
    GridLayout g;
    g.conductors = {{{0, 0}, {10, 0}, 0.5, 0.0105}, {{10, 0}, {10, 10}, 0.5, 0.0134}, {{0, 0}, {0, 10}, 0.5, 0.02}};
    g.rods = {{{0, 0}, 0.5, 3, 0.016}, {{10, 0}, 0.5, 6, 0.016}, {{10, 10}, 0.5, 3, 0.016}};
    const BillOfMaterials bill = BillOf(g, 0);
    ASSERT_EQ(bill.conductors.size(), 3u);
    EXPECT_DOUBLE_EQ(bill.conductors[1].diameter, 0.0134);
    ASSERT_EQ(bill.rods.size(), 2u);
    EXPECT_EQ(bill.rods[0].count, 2u);
    EXPECT_DOUBLE_EQ(bill.rods[1].length, 6);
    EXPECT_EQ(bill.corners, 2u);  // (0, 0) and (10, 0)
    EXPECT_EQ(bill.freeEnds, 2u);
    EXPECT_EQ(bill.Welds(), 2u);

    // 4/0 has its own price, the others the price for any size; no trench,
    // joint or rod-metre price: counted as nothing, and said.
    UnitCosts costs;
    costs.conductorBySize[5] = 30;
    costs.conductorPerMetre = 7;
    costs.rod = 50;
    const PricedBill priced = PriceBill(bill, costs);
    EXPECT_TRUE(priced.missing);
    EXPECT_NEAR(priced.total, 10 * 7 + 10 * 30 + 10 * 7 + 3 * 50, 1e-9);
    ASSERT_EQ(priced.lines.size(), 7u);  // three conductors, trench, joints, rods, rod metres
    EXPECT_EQ(priced.lines[0].unitPrice, 7.0);  // 2/0 without its own price
    EXPECT_EQ(priced.lines[1].unitPrice, 30.0);
    EXPECT_FALSE(priced.lines[3].unitPrice.has_value());  // the trench
    EXPECT_EQ(priced.lines[3].cost, 0);
}

TEST(CostsCsv, ReadsEachConceptAndRefusesTheFileByItsLine)
{
    const NumberFormat comma{",", "."};
    const UnitCosts costs = ReadCostsCsv("\xEF\xBB\xBFPrecio;Concepto\n12,5;conductor\n4;zanja\n20;UNION\n30;barra\n"
                                         "4,25;barra_metro\n;bolsa\n",
                                         "costos.csv", ';', comma);
    EXPECT_EQ(costs.conductorPerMetre, 12.5);
    EXPECT_EQ(costs.trenchPerMetre, 4.0);
    EXPECT_EQ(costs.joint, 20.0);
    EXPECT_EQ(costs.rod, 30.0);
    EXPECT_EQ(costs.rodPerMetre, 4.25);
    EXPECT_FALSE(costs.bag.has_value());  // left empty: not given
    // The same price of any conductor for the row's, whatever its size.
    EXPECT_EQ(ConductorPrice(costs, 0.0105), 12.5);

    for (const auto& [text, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "costos.csv, línea 1: falta la línea de encabezado"},
             {"concepto;precio;moneda\n", "costos.csv, línea 1: columna desconocida \"moneda\""},
             {"concepto\nconductor\n", "costos.csv, línea 1: falta la columna \"precio\""},
             {"concepto;precio\nconductor;10\ncable;3\n", "costos.csv, línea 3: concepto desconocido \"cable\""},
             {"concepto;precio\nunion;10\nunion;3\n", "costos.csv, línea 3: el concepto \"union\" se repite"},
             {"concepto;precio\nbarra;-3\n", "costos.csv, línea 2: columna precio: debe ser un número mayor o igual que cero"},
             {"concepto;precio\nbarra;3;4\n", "costos.csv, línea 2: 3 campos; el encabezado tiene 2"},
             {"concepto;precio\n\"barra;3\n", nullptr},
         }) {
        try {
            ReadCostsCsv(text, "costos.csv", ';', comma);
            ADD_FAILURE() << "read: " << text;
        } catch (const CostsCsvError& error) {
            if (message)
                EXPECT_STREQ(error.what(), message);
            else
                EXPECT_EQ(std::string(error.what()).rfind("costos.csv, línea 2: ", 0), 0u) << error.what();
        }
    }
    // A price that is no number says what the number reader says.
    try {
        ReadCostsCsv("concepto;precio\nbolsa;abc\n", "costos.csv", ';', comma);
        ADD_FAILURE() << "read";
    } catch (const CostsCsvError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("costos.csv, línea 2: columna precio: ", 0), 0u) << error.what();
    }
}
