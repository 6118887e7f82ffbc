/*
 * Turns a layout into quantities and the quantities into priced lines. BillOf groups conductors by
 * diameter, leaves the rods to CountRods and takes lengths and joints from MeasureLayout;
 * PriceBill then reads only the bill and the unit costs, so one bill can be priced again under
 * other costs.
 */
#include "BillOfMaterials.h"

#include "LayoutFigures.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// Lengths and diameters told apart to a micrometre.
bool same(double a, double b) { return std::abs(a - b) < 1e-6; }

}  // namespace

// Starts by clearing the rod figures, so it can be run again on a bill already filled. Each run
// keeps the length of the first rod that opened it. Rods of 3, 2.4 and 3 m give one of 2.4 and two
// of 3, with 8.4 m in total.
void CountRods(BillOfMaterials& bill, const std::vector<LayoutRod>& rods)
{
    bill.rods.clear();
    bill.rodLength = 0;
    for (const LayoutRod& rod : rods) {
        auto run = std::find_if(bill.rods.begin(), bill.rods.end(), [&](const RodRun& r) { return same(r.length, rod.length); });
        // insert may move the vector's storage, so `run` is taken anew from what it returns.
        if (run == bill.rods.end())
            run = bill.rods.insert(bill.rods.end(), RodRun{rod.length, 0});
        ++run->count;
        bill.rodLength += rod.length;
    }
    std::sort(bill.rods.begin(), bill.rods.end(), [](const RodRun& a, const RodRun& b) { return a.length < b.length; });
    bill.rodCount = rods.size();
}

BillOfMaterials BillOf(const GridLayout& layout, double bags)
{
    BillOfMaterials bill;
    for (const LayoutConductor& c : layout.conductors) {
        const double length = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
        auto run = std::find_if(bill.conductors.begin(), bill.conductors.end(),
                                [&](const ConductorRun& r) { return same(r.diameter, c.diameter); });
        if (run == bill.conductors.end())
            run = bill.conductors.insert(bill.conductors.end(), ConductorRun{c.diameter, 0});
        run->length += length;
    }
    std::sort(bill.conductors.begin(), bill.conductors.end(),
              [](const ConductorRun& a, const ConductorRun& b) { return a.diameter < b.diameter; });
    CountRods(bill, layout.rods);
    const LayoutFigures figures = MeasureLayout(layout);
    // A conductor laid twice is metal twice, but one trench.
    bill.conductorLength = figures.conductorLength;
    // Hence the trench can be shorter than the conductor lengths summed by diameter.
    bill.trenchLength = figures.planLength;
    bill.crossings = figures.crossings;
    bill.tees = figures.tees;
    bill.corners = figures.corners;
    bill.freeEnds = figures.freeEnds;
    bill.bags = bags;
    return bill;
}

PricedBill PriceBill(const BillOfMaterials& bill, const UnitCosts& costs)
{
    PricedBill priced;
    const auto add = [&priced](MaterialItem item, double diameter, double quantity, std::optional<double> price) {
        // A quantity of zero leaves no line, and its lack of a price does not mark the bill as
        // missing one.
        if (quantity == 0)
            return;
        // A price given as 0 is still a price; only an absent one sets `missing`. 100 m at 5 adds
        // 500, and 100 m without a price adds a line costing 0, so the total then covers the
        // priced lines alone.
        const double cost = price ? *price * quantity : 0;
        priced.lines.push_back({item, diameter, quantity, price, cost});
        priced.total += cost;
        priced.missing = priced.missing || !price;
    };
    for (const ConductorRun& run : bill.conductors)
        add(MaterialItem::Conductor, run.diameter, run.length, ConductorPrice(costs, run.diameter));
    add(MaterialItem::Trench, 0, bill.trenchLength, costs.trenchPerMetre);
    // Free ends are left out: 4 corners, 36 tees and 81 crossings are billed as 121 joints.
    add(MaterialItem::Joints, 0, static_cast<double>(bill.Welds()), costs.joint);
    add(MaterialItem::Rods, 0, static_cast<double>(bill.rodCount), costs.rod);
    add(MaterialItem::RodMetres, 0, bill.rodLength, costs.rodPerMetre);
    add(MaterialItem::Bags, 0, bill.bags, costs.bag);
    return priced;
}

}  // namespace core
