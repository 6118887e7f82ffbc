// A readings file for zendrilo-calc --terreno or the soil dialog's import,
// from anywhere: it is refused with a line (or a row and column), or gives
// readings that each keep the line they came from and that the
// preparation either takes or refuses by row.
#include "FuzzSymbols.h"
#include "SoilCsv.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto [separator, format, input] = SheetOf(data, size);
    core::SoilCsv file;
    try {
        file = core::ReadSoilCsv(input, separator);
    } catch (const core::SoilCsvError& error) {
        const std::string message = error.what();
        if (message.rfind("línea ", 0) != 0 && message.rfind("el archivo ", 0) != 0)
            FuzzFailure("a refusal that names no line", input);
        return 0;
    }
    int previous = 1;
    for (const core::ReadingTexts& row : file.rows) {
        if (row.row <= previous)
            FuzzFailure("a reading without its own line, after the header", input);
        previous = row.row;
    }
    try {
        core::PrepareReadings(file.rows, file.kind, format, file.names);
    } catch (const core::ReadingError& error) {
        if (std::string(error.what()).rfind("fila ", 0) != 0)
            FuzzFailure("a refusal that names no row", input);
    }
    return 0;
}
