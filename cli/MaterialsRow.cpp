#include "MaterialsRow.h"

#include "BillOfMaterials.h"
#include "GridGeometry.h"
#include "GridLayout.h"

#include <vector>

namespace calc {

std::array<std::string, kMaterialOutputColumns.size()> MaterialFields(const RowOutcome& outcome, const SafetyRow* safety,
                                                                      const core::UnitCosts& costs,
                                                                      const core::NumberFormat& format)
{
    core::GridLayout layout;
    if (outcome.layout) {
        layout = *outcome.layout;
    } else {
        // The rectangle of the fields, one conductor a way too (a line).
        const core::GridGeometry grid = core::GridGeometryOf(outcome.state);
        const bool study = safety && safety->inputs && safety->result;
        std::vector<core::LayoutPoint> rods;
        if (study) {
            for (const core::RodPosition& r : safety->result->rods)
                rods.push_back({r.x, r.y});
        }
        const double diameter =
            study ? safety->inputs->conductorDiameter : core::kConductorSizes[core::kDefaultConductor].diameterMm / 1000;
        layout = core::RectangleLayout({grid.largo, grid.ancho, grid.profundidad, grid.nConductorAncho,
                                        grid.nConductorLargo, diameter},
                                       rods, study ? safety->inputs->rods.length : 0,
                                       study ? safety->inputs->rods.diameter : 0);
    }
    const core::BillOfMaterials bill = core::BillOf(layout, outcome.values.Bolsas);
    const core::PricedBill priced = core::PriceBill(bill, costs);
    const auto number = [&format](double v) { return core::ResultText(v, format); };
    return {number(bill.conductorLength), std::to_string(bill.Welds()), number(bill.rodLength), number(priced.total)};
}

}  // namespace calc
