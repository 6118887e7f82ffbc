#pragma once
// Wenner readings from a CSV file, as zendrilo-calc --terreno and the soil
// model dialog's import read them: a header naming the columns `a`, one of
// `resistencia` (Ω) or `rho_aparente` (Ω·m), and optionally
// `profundidad_electrodo` (m) and `recorrido` (in any order and case), then
// one reading per record, with the batch's CSV rules (quotes, a byte order
// mark, UTF-8). Each reading keeps the line it starts on as its row.

#include "SoilReadings.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace core {

struct SoilCsv {
    ReadingValue kind = ReadingValue::Resistance;
    std::vector<ReadingTexts> rows;
    ReadingColumnNames names;  // the value column's name as the file gives it
};

// A file that cannot be read as readings: "línea N: ..." says why.
class SoilCsvError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kSoilCsvMaxBytes = 1 << 20;

SoilCsv ReadSoilCsv(std::string_view text, char separator);

}  // namespace core
