#include "SoilModelTable.h"

#include "CsvWriter.h"
#include "SoilCsv.h"

#include <initializer_list>
#include <stdexcept>

namespace calc {

SoilModelTable FitSoilModels(std::string_view csv, const core::NumberFormat& format, char separator)
{
    const core::SoilCsv file = core::ReadSoilCsv(csv, separator);
    const core::PreparedReadings prepared = core::PrepareReadings(file.rows, file.kind, format, file.names);
    const core::TwoLayerFit two = core::FitTwoLayers(prepared.readings);
    const core::ThreeLayerFit three = core::FitThreeLayers(prepared.readings);
    if (!two.found && !three.found)
        throw std::runtime_error("las mediciones no se ajustan a ningún modelo dentro de los límites");
    const bool threeRecommended = core::OfferThreeLayers(two, three, prepared.readings.size());

    SoilModelTable table;
    table.warnings = prepared.warnings;
    if (threeRecommended ? three.rmsPercent > 10 : two.Poor())
        table.warnings.emplace_back(core::kPoorFitWarning);
    CsvLineWriter writer(separator);
    for (const char* name : {"modelo", "rho1", "espesor1", "rho2", "espesor2", "rho3", "rms"})
        writer.AppendField(name);
    writer.AppendLast("recomendado");
    table.lines.push_back(writer.Line());
    const auto number = [&](double value) { return core::ResultText(value, format); };
    const auto row = [&](const char* model, std::initializer_list<std::string> values, bool recommended) {
        writer.Clear();
        writer.AppendField(model);
        for (const std::string& value : values)
            writer.AppendField(value);
        writer.AppendLast(recommended ? "sí" : "no");
        table.lines.push_back(writer.Line());
    };
    if (two.found)
        row("2 estratos", {number(two.rho1), number(two.h), number(two.rho2), "", "", number(two.rmsPercent)},
            !threeRecommended);
    if (three.found)
        row("3 estratos",
            {number(three.rho1), number(three.h1), number(three.rho2), number(three.h2), number(three.rho3),
             number(three.rmsPercent)},
            threeRecommended);
    return table;
}

}  // namespace calc
