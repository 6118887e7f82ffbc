#include "SoilModelTable.h"

#include "CsvWriter.h"
#include "SoilCsv.h"

#include <stdexcept>

namespace calc {

SoilModelTable FitSoilModels(std::string_view csv, const core::NumberFormat& format, char separator)
{
    const core::SoilCsv file = core::ReadSoilCsv(csv, separator);
    const core::PreparedReadings prepared = core::PrepareReadings(file.rows, file.kind, format, file.names);
    const core::TwoLayerFit two = core::FitTwoLayers(prepared.readings);
    if (!two.found)
        throw std::runtime_error("las mediciones no se ajustan a ningún modelo dentro de los límites");

    SoilModelTable table;
    table.warnings = prepared.warnings;
    if (two.Poor())
        table.warnings.emplace_back(core::kPoorFitWarning);
    CsvLineWriter writer(separator);
    for (const char* name : {"modelo", "rho1", "espesor1", "rho2", "espesor2", "rho3", "rms"})
        writer.AppendField(name);
    writer.AppendLast("recomendado");
    table.lines.push_back(writer.Line());
    const auto number = [&](double value) { return core::ResultText(value, format); };
    writer.Clear();
    writer.AppendField("2 estratos");
    writer.AppendField(number(two.rho1));
    writer.AppendField(number(two.h));
    writer.AppendField(number(two.rho2));
    writer.AppendField("");
    writer.AppendField("");
    writer.AppendField(number(two.rmsPercent));
    writer.AppendLast("sí");
    table.lines.push_back(writer.Line());
    return table;
}

}  // namespace calc
