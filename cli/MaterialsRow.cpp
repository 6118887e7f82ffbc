/*
 * Prices the materials of a calculated row and writes them as text, both as a few fields for the
 * row itself and as one CSV line per priced item. MaterialsOf builds the bill and prices it;
 * MaterialLines takes a priced bill of that kind, and its lines follow the column order of
 * MaterialLinesHeader.
 */
#include "MaterialsRow.h"

#include "CsvWriter.h"
#include "DesignOptimiser.h"

#include <vector>

namespace calc {

MaterialsRow MaterialsOf(const RowOutcome& outcome, const SafetyRow* safety, const core::UnitCosts& costs,
                         const core::NumberFormat& format)
{
    // The study counts only with both its inputs and its result; if either is absent, the bill
    // gets two null pointers, never just one.
    const bool study = safety && safety->inputs && safety->result;
    const core::BillOfMaterials bill =
        core::DesignBill(outcome.state, outcome.values, outcome.layout, study ? &*safety->inputs : nullptr,
                         study ? &*safety->result : nullptr);
    MaterialsRow row;
    row.priced = core::PriceBill(bill, costs);
    const auto number = [&format](double v) { return core::ResultText(v, format); };
    row.fields = {number(bill.conductorLength), std::to_string(bill.Welds()), number(bill.rodLength),
                  number(row.priced.total)};
    return row;
}

std::string MaterialLinesHeader(char separator)
{
    CsvLineWriter writer(separator);
    // The last name is left for AppendLast, which ends the line with CRLF instead of a separator.
    for (std::size_t i = 0; i + 1 < kMaterialLineColumns.size(); ++i)
        writer.AppendField(kMaterialLineColumns[i]);
    writer.AppendLast(kMaterialLineColumns.back());
    return writer.Line();
}

std::vector<std::string> MaterialLines(std::string_view input, std::size_t line, const core::PricedBill& priced,
                                       char separator, const core::NumberFormat& format)
{
    const auto number = [&format](double v) { return core::ResultText(v, format); };
    std::vector<std::string> lines;
    CsvLineWriter writer(separator);
    for (const core::PricedLine& item : priced.lines) {
        // Joints and rods keep the unit "u"; the other cases replace it.
        std::string_view word, unit = "u";
        switch (item.item) {
            case core::MaterialItem::Conductor: word = "conductor"; unit = "m"; break;
            case core::MaterialItem::Trench: word = "zanja"; unit = "m"; break;
            case core::MaterialItem::Joints: word = "union"; break;
            case core::MaterialItem::Rods: word = "barra"; break;
            case core::MaterialItem::RodMetres: word = "barra_metro"; unit = "m"; break;
            case core::MaterialItem::Bags: word = "bolsa"; unit = "bolsa"; break;
        }
        const bool counted = item.item == core::MaterialItem::Joints || item.item == core::MaterialItem::Rods;
        // One writer serves all items, and AppendLast does not empty it: without this, each line
        // would also repeat those before it.
        writer.Clear();
        writer.AppendField(input);
        writer.AppendField(std::to_string(line));
        writer.AppendField(word);
        // Scaled by 1000, so 0.0105 goes out as 10.5; other items leave the field empty, which
        // keeps later columns in place.
        writer.AppendField(item.item == core::MaterialItem::Conductor ? number(item.diameter * 1000) : std::string());
        writer.AppendField(counted ? std::to_string(static_cast<long long>(item.quantity)) : number(item.quantity));
        writer.AppendField(unit);
        writer.AppendField(item.unitPrice ? number(*item.unitPrice) : std::string());
        writer.AppendLast(number(item.cost));
        lines.push_back(writer.Line());
    }
    return lines;
}

}  // namespace calc
