#pragma once
// The columns of a Wenner reading, written once: the key a design file
// saves it under, the column a readings CSV names it by, and the heading
// of the soil dialog's and the report's tables. The value column is named
// by what was measured, the tester's R or the apparent resistivity.

#include "SoilReadings.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

enum ReadingColumn : std::size_t { Traverse, Spacing, Value, ProbeDepth, kReadingColumnCount };

struct ReadingFieldInfo {
    ReadingColumn column;
    std::string_view key;        // in a design file
    std::string_view csvColumn;  // empty for the value: see ReadingValueInfo
    std::string_view heading;    // likewise
    std::string ReadingTexts::*text;
};

inline constexpr std::array<ReadingFieldInfo, kReadingColumnCount> kReadingFields = {{
    {Traverse, "recorrido", "recorrido", "Recorrido", &ReadingTexts::traverse},
    {Spacing, "a", "a", "a (m)", &ReadingTexts::a},
    {Value, "valor", {}, {}, &ReadingTexts::value},
    {ProbeDepth, "b", "profundidad_electrodo", "b (m)", &ReadingTexts::probeDepth},
}};

struct ReadingValueInfo {
    ReadingValue kind;
    std::string_view name;  // the design file's "valor" and the CSV's column
    std::string_view heading;
};

inline constexpr std::array<ReadingValueInfo, 2> kReadingValues = {{
    {ReadingValue::Resistance, "resistencia", "R (Ω)"},
    {ReadingValue::ApparentResistivity, "rho_aparente", "ρa (Ω·m)"},
}};

constexpr const ReadingValueInfo& ValueInfo(ReadingValue kind)
{
    return kReadingValues[kind == ReadingValue::Resistance ? 0 : 1];
}

// A column's heading in tables and refusals, and its name in a CSV.
constexpr std::string_view ReadingHeading(ReadingColumn column, ReadingValue kind)
{
    return column == Value ? ValueInfo(kind).heading : kReadingFields[column].heading;
}
constexpr std::string_view ReadingCsvColumn(ReadingColumn column, ReadingValue kind)
{
    return column == Value ? ValueInfo(kind).name : kReadingFields[column].csvColumn;
}

// The names refusals give the columns, as the dialog and the CSV show them.
inline ReadingColumnNames HeadingNames(ReadingValue kind)
{
    return {std::string(ReadingHeading(Spacing, kind)), std::string(ReadingHeading(Value, kind)),
            std::string(ReadingHeading(ProbeDepth, kind))};
}
inline ReadingColumnNames CsvColumnNames(ReadingValue kind)
{
    return {std::string(ReadingCsvColumn(Spacing, kind)), std::string(ReadingCsvColumn(Value, kind)),
            std::string(ReadingCsvColumn(ProbeDepth, kind))};
}

}  // namespace core
