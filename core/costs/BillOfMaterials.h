#pragma once
// What a grid takes to build: its conductors' length by diameter, the
// trench they lie in, its joints by kind (the welded ones: crossings,
// T-joints and corners; a free end needs none), its rods by length and the
// bags of the product. Priced by unit costs: each line's cost and the
// total, and the prices the bill lacked. The grid's metal only: separate
// metal and fences are not the grid's to price.

#include "GridLayout.h"
#include "UnitCosts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct ConductorRun {
    double diameter = 0;  // m
    double length = 0;    // m
};

struct RodRun {
    double length = 0;  // m, each
    std::size_t count = 0;
};

struct BillOfMaterials {
    std::vector<ConductorRun> conductors;  // by diameter, thinnest first
    double conductorLength = 0;            // m, all of them
    double trenchLength = 0;               // m
    std::size_t crossings = 0, tees = 0, corners = 0, freeEnds = 0;
    std::vector<RodRun> rods;  // by length, shortest first
    std::size_t rodCount = 0;
    double rodLength = 0;  // m, all of them
    double bags = 0;

    std::size_t Welds() const { return crossings + tees + corners; }
};

// The grid's bill; `bags` as the calculation gave them for its dose.
BillOfMaterials BillOf(const GridLayout& layout, double bags);

// The bill's rods, by length, their count and total length, as `rods` are:
// grids that differ only in their rods differ only there.
void CountRods(BillOfMaterials& bill, const std::vector<LayoutRod>& rods);

// What a bill's item is, for its priced line.
enum class MaterialItem { Conductor, Trench, Joints, Rods, RodMetres, Bags };

struct PricedLine {
    MaterialItem item = MaterialItem::Conductor;
    double diameter = 0;  // the conductor's, for a conductor line; the rods', none
    double quantity = 0;  // m, joints, rods or bags
    std::optional<double> unitPrice;  // none: missing, counted as nothing
    double cost = 0;
};

struct PricedBill {
    std::vector<PricedLine> lines;
    double total = 0;
    bool missing = false;  // some line had no price
};

PricedBill PriceBill(const BillOfMaterials& bill, const UnitCosts& costs);

}  // namespace core
