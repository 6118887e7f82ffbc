#include "LayoutRow.h"

#include "DxfLayout.h"
#include "Errors.h"
#include "LayoutCsv.h"
#include "SafetyEntries.h"
#include "SafetyRow.h"
#include "WholeRead.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace calc {

namespace {

// The columns a layout replaces: a row that fills one is refused.
constexpr Column kReplacedColumns[] = {Column::Largo, Column::Ancho, Column::ConductoresAncho,
                                       Column::ConductoresLargo, Column::Barras, Column::BarrasCada};

// What the layout's empty values take: the row's depth and the study's
// conductor and rods, or their start values when the study does not read.
std::optional<core::LayoutDefaults> defaultsOf(const DesignRow& row, const core::NumberFormat& format,
                                               std::string& error)
{
    core::LayoutDefaults d;
    try {
        d.depth = static_cast<double>(core::ParseReal(EnteredText(row, Column::Profundidad), format));
    } catch (const core::Exception& e) {
        error = "profundidad: " + core::ErrorBoxText(e.Message());
        return std::nullopt;
    }
    core::SafetyEntries entries;
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        entries.fields[i].text = SafetyText(row, static_cast<core::SafetyField>(i), format);
    const std::optional<core::SafetyInputs> inputs = core::ReadSafetyEntries(entries, format);
    d.conductorDiameter = inputs ? inputs->conductorDiameter : core::SafetyInputs{}.conductorDiameter;
    // The rods' sizes as typed, whatever pattern the study names (a layout
    // row names none): a text that is no size leaves the start value.
    const auto size = [&](core::SafetyField field, double start, double unit) {
        try {
            const double value = static_cast<double>(core::ParseReal(SafetyText(row, field, format), format)) * unit;
            return value > 0 ? value : start;
        } catch (const core::Exception&) {
            return start;
        }
    };
    d.rodLength = size(core::SafetyField::RodLength, core::kDefaultRodLength, 1);
    d.rodDiameter = size(core::SafetyField::RodDiameter, core::kDefaultRodDiameter / 1000, 0.001);
    return d;
}

// A drawing's layout by the program's own layer names, in its $INSUNITS
// (metres without them), the row's depth and rods for what it does not give.
RowLayout dxfLayout(std::string_view bytes, const std::string& name, const core::LayoutDefaults& defaults)
{
    RowLayout result;
    try {
        core::DxfImportSettings settings;
        // Arcs in chords of a metre.
        const core::DxfDrawing drawing = core::ReadDxf(bytes, 1);
        const std::optional<double> unit = drawing.insunits ? core::MetresPerDxfUnit(*drawing.insunits) : 1.0;
        if (!unit)
            throw core::DxfError("sus unidades ($INSUNITS " + std::to_string(*drawing.insunits) +
                                 ") no son mm, cm, m, pulgadas ni pies");
        settings.metresPerUnit = *unit;
        settings.depth = defaults.depth;
        settings.rodLength = defaults.rodLength;
        settings.conductorDiameter = defaults.conductorDiameter;
        settings.rodDiameter = defaults.rodDiameter;
        std::vector<core::LayerMapping> mapping;
        for (const core::DxfLayer& layer : drawing.layers)
            mapping.push_back(core::DefaultLayerMapping(layer.name));
        core::DxfImport imported = core::LayoutFromDxf(drawing, mapping, settings);
        result.layout = std::move(imported.layout);
        result.merged = imported.merged;
    } catch (const core::DxfError& error) {
        result.error = "trazado: " + name + ": " + error.what();
    }
    return result;
}

}  // namespace

RowLayout ReadRowLayout(const DesignRow& row, const std::string& folder, char separator,
                        const core::NumberFormat& format)
{
    RowLayout result;
    const std::string_view name = row.given[static_cast<std::size_t>(Column::Trazado)] ? row[Column::Trazado]
                                                                                        : std::string_view();
    if (name.empty())
        return result;
    for (const Column c : kReplacedColumns) {
        if (row.given[static_cast<std::size_t>(c)] && !row[c].empty()) {
            result.error = std::string(ColumnName(c)) + ": una fila con trazado deja vacías las columnas de la malla "
                                                        "rectangular y de la disposición de barras";
            return result;
        }
    }
    const std::optional<core::LayoutDefaults> defaults = defaultsOf(row, format, result.error);
    if (!defaults)
        return result;
    std::filesystem::path path(std::string{name});
    if (path.is_relative() && !folder.empty())
        path = std::filesystem::path(folder) / path;
    std::string ending = path.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool drawing = ending == ".dxf";
    std::string bytes;
    // Only a file: a device or a pipe named by mistake would never end.
    std::error_code notFound;
    if (std::filesystem::exists(path, notFound) && !std::filesystem::is_regular_file(path, notFound)) {
        result.error = "trazado: " + path.string() + ": no es un archivo";
        return result;
    }
    if (std::optional<std::string> problem =
            ReadWhole(path.string(), drawing ? core::kDxfMaxBytes : core::kLayoutCsvMaxBytes, bytes)) {
        result.error = "trazado: " + *problem;
        return result;
    }
    if (drawing)
        return dxfLayout(bytes, path.filename().string(), *defaults);
    try {
        core::LayoutCsv read = core::ReadLayoutCsv(bytes, path.filename().string(), separator, format, *defaults);
        result.layout = std::move(read.layout);
        result.merged = read.merged;
    } catch (const core::LayoutCsvError& error) {
        result.error = "trazado: " + std::string(error.what());
    }
    return result;
}

}  // namespace calc
