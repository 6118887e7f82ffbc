// Wenner readings pasted from anywhere (rows by line, cells by tab) are
// either refused naming a row and column, or give readings that the fit
// can take: positive spacings in increasing order, positive resistivities.
#include "FuzzSymbols.h"
#include "SoilModels.h"
#include "SoilReadings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const core::NumberFormat& format = ChooseSymbols(data[0]);
    const auto kind = data[1] % 2 ? core::ReadingValue::Resistance : core::ReadingValue::ApparentResistivity;
    const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<core::ReadingTexts> rows;
    for (const std::string& line : split(input, '\n')) {
        std::vector<std::string> cells = split(line, '\t');
        cells.resize(4);
        rows.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    core::PreparedReadings prepared;
    try {
        prepared = core::PrepareReadings(rows, kind, format);
    } catch (const core::ReadingError& error) {
        if (std::string(error.what()).rfind("fila ", 0) != 0)
            FuzzFailure("a refusal that names no row", input);
        return 0;
    }
    double previous = 0;
    for (const core::WennerReading& r : prepared.readings) {
        if (!(r.a > previous) || !(r.rhoApparent > 0) || !std::isfinite(r.rhoApparent))
            FuzzFailure("a reading the fit cannot take", input);
        previous = r.a;
    }
    if (prepared.readings.size() < 3 || prepared.readings.size() > 12)
        return 0;
    // Both fits must take anything accepted, and what they offer stays in bounds.
    const core::SoilFits fits = core::FitSoil(prepared.readings);
    for (const std::optional<core::SoilModelFit>* model : {&fits.two, &fits.three}) {
        if (!*model)
            continue;
        for (double rho : (*model)->soil.rho) {
            if (!(rho >= core::kFitMinRho && rho <= core::kFitMaxRho))
                FuzzFailure("a fitted resistivity out of bounds", input);
        }
        if (!std::isfinite((*model)->rmsPercent))
            FuzzFailure("a fit without a finite RMS error", input);
    }
    return 0;
}
