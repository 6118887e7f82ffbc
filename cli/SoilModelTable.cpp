#include "SoilModelTable.h"

#include "CsvWriter.h"
#include "SoilCsv.h"
#include "SoilModels.h"

#include <stdexcept>

namespace calc {

SoilModelTable FitSoilModels(std::string_view csv, const core::NumberFormat& format, char separator)
{
    const core::SoilCsv file = core::ReadSoilCsv(csv, separator);
    const core::PreparedReadings prepared = core::PrepareReadings(file.rows, file.kind, format, file.names);
    const core::SoilFits fits = core::FitSoil(prepared.readings);
    const core::SoilModelFit* recommended = fits.Recommended();
    if (!recommended && !fits.three)
        throw std::runtime_error("las mediciones no se ajustan a ningún modelo dentro de los límites");

    SoilModelTable table;
    table.warnings = prepared.warnings;
    if (recommended && recommended->Poor())
        table.warnings.emplace_back(core::kPoorFitWarning);
    CsvLineWriter writer(separator);
    for (const char* name : {"modelo", "rho1", "espesor1", "rho2", "espesor2", "rho3", "rms"})
        writer.AppendField(name);
    writer.AppendLast("recomendado");
    table.lines.push_back(writer.Line());
    const auto number = [&](double value) { return core::ResultText(value, format); };
    const auto row = [&](const char* model, const std::vector<std::string>& values, bool chosen) {
        writer.Clear();
        writer.AppendField(model);
        for (const std::string& value : values)
            writer.AppendField(value);
        writer.AppendLast(chosen ? "sí" : "no");
        table.lines.push_back(writer.Line());
    };
    // rho1, espesor1, rho2, espesor2, rho3: a two-layer row leaves the last two empty.
    for (const core::SoilModelFit* model : {fits.two ? &*fits.two : nullptr, fits.three ? &*fits.three : nullptr}) {
        if (!model)
            continue;
        std::vector<std::string> values;
        for (std::size_t i = 0; i < 3; ++i) {
            values.push_back(i < model->soil.rho.size() ? number(model->soil.rho[i]) : std::string());
            if (i < 2)
                values.push_back(i < model->soil.thickness.size() ? number(model->soil.thickness[i]) : std::string());
        }
        values.push_back(number(model->rmsPercent));
        row(model->Layers() == 3 ? "3 estratos" : "2 estratos", values, model == recommended);
    }
    return table;
}

}  // namespace calc
