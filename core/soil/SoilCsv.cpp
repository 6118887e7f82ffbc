#include "SoilCsv.h"

#include "CsvRecords.h"
#include "ReadingFields.h"
#include "Utf8.h"

#include <array>
#include <optional>
#include <string>

namespace core {

namespace {

// A column a header may name: a reading's column, and for the value what was measured.
struct KnownColumn {
    ReadingColumn column;
    ReadingValue kind;
};

std::optional<KnownColumn> knownColumn(std::string_view name)
{
    for (const ReadingValueInfo& value : kReadingValues) {
        if (name == value.name)
            return KnownColumn{Value, value.kind};
    }
    for (const ReadingFieldInfo& field : kReadingFields) {
        if (field.column != Value && name == field.csvColumn)
            return KnownColumn{field.column, ReadingValue::Resistance};
    }
    return std::nullopt;
}

struct Records {
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> lines;  // the line each record starts on
};

[[noreturn]] void fail(std::size_t line, const std::string& problem)
{
    throw SoilCsvError("línea " + std::to_string(line) + ": " + problem);
}

Records parse(std::string_view text, char separator)
{
    Records r;
    for (CsvTextRecord& record : SplitCsvText(text, separator, kSoilCsvMaxBytes)) {
        if (!record.problem.empty())
            fail(record.line, record.problem);
        r.records.push_back(std::move(record.fields));
        r.lines.push_back(record.line);
    }
    return r;
}

}  // namespace

SoilCsv ReadSoilCsv(std::string_view text, char separator)
{
    if (text.size() > kSoilCsvMaxBytes)
        throw SoilCsvError("el archivo pasa de 1 MiB");
    // Spreadsheets often start a UTF-8 file with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!ValidUtf8(text))
        throw SoilCsvError("el archivo no es UTF-8 válido");
    const Records r = parse(text, separator);
    if (r.records.empty())
        throw SoilCsvError("línea 1: falta la línea de encabezado");

    std::array<std::optional<std::size_t>, kReadingColumnCount> at{};
    std::array<std::optional<std::size_t>, kReadingValues.size()> valueAt{};  // by what was measured
    const std::vector<std::string>& header = r.records.front();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = LowerAscii(header[i]);
        const std::optional<KnownColumn> known = knownColumn(name);
        if (!known)
            fail(r.lines.front(), "columna desconocida \"" + header[i] + "\"");
        auto& place = known->column == Value ? valueAt[known->kind == kReadingValues[0].kind ? 0 : 1] : at[known->column];
        if (place)
            fail(r.lines.front(), "la columna \"" + name + "\" se repite");
        place = i;
    }
    if (!at[Spacing])
        fail(r.lines.front(), "falta la columna \"" + std::string(kReadingFields[Spacing].csvColumn) + "\"");
    if (valueAt[0].has_value() == valueAt[1].has_value())
        fail(r.lines.front(), "debe haber una columna \"" + std::string(kReadingValues[0].name) + "\" o una \"" +
                                  std::string(kReadingValues[1].name) + "\", no ambas ni ninguna");
    const std::size_t measured = valueAt[0] ? 0 : 1;
    at[Value] = valueAt[measured];

    SoilCsv out;
    out.kind = kReadingValues[measured].kind;
    out.names = CsvColumnNames(out.kind);
    for (std::size_t i = 1; i < r.records.size(); ++i) {
        const std::vector<std::string>& fields = r.records[i];
        if (fields.size() != header.size())
            fail(r.lines[i], std::to_string(fields.size()) + " campos; el encabezado tiene " +
                                 std::to_string(header.size()));
        ReadingTexts reading;
        for (const ReadingFieldInfo& field : kReadingFields) {
            if (at[field.column])
                reading.*field.text = fields[*at[field.column]];
        }
        reading.row = static_cast<int>(r.lines[i]);
        out.rows.push_back(std::move(reading));
    }
    if (out.rows.empty())
        throw SoilCsvError("el archivo no tiene mediciones");
    return out;
}

}  // namespace core
