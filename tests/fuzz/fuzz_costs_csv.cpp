// A unit costs file from anywhere: refused naming the file, or prices that
// are each finite and not negative.
#include "CostsCsv.h"
#include "FuzzSymbols.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Reads the fuzzed bytes as a costs sheet under the separator and number format that SheetOf takes
// from them, then checks how the reading ended.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto [separator, format, input] = SheetOf(data, size);
    core::UnitCosts costs;
    try {
        costs = core::ReadCostsCsv(input, "costos.csv", separator, format);
    } catch (const core::CostsCsvError& error) {
        // Searching from position 0 matches only at the start, so the message must open with the
        // name given to ReadCostsCsv.
        if (std::string(error.what()).rfind("costos.csv", 0) != 0)
            FuzzFailure("a refusal that names no file", input);
        return 0;
    }
    for (const std::optional<double>& price : {costs.conductorPerMetre, costs.trenchPerMetre, costs.joint, costs.rod,
                                               costs.rodPerMetre, costs.bag}) {
        // A price left empty passes; NaN and infinity fail on isfinite.
        if (price && (!std::isfinite(*price) || *price < 0))
            FuzzFailure("a price that is no amount", input);
    }
    return 0;
}
