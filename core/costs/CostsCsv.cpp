/*
 * Reads unit costs from a two-column CSV, refusing the whole text at the first problem with an
 * error that names the file and, where one applies, the line. Checks run from the outside in:
 * size, encoding, record splitting, header, then each row. The costs are returned only once every
 * row has passed, so a caller never receives them half read.
 */
#include "CostsCsv.h"

#include "CsvRecords.h"
#include "Errors.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace core {

UnitCosts ReadCostsCsv(std::string_view text, std::string_view name, char separator, const NumberFormat& format)
{
    const std::string file(name);
    const auto fail = [&file](std::size_t line, const std::string& problem) -> CostsCsvError {
        return CostsCsvError(file + ", línea " + std::to_string(line) + ": " + problem);
    };
    if (text.size() > kCostsCsvMaxBytes)
        throw CostsCsvError(file + ": el archivo pasa de 1 MiB");
    // A byte order mark left in place would become part of the first column's name, which would
    // then be unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!ValidUtf8(text))
        throw CostsCsvError(file + ": el archivo no es UTF-8 válido");
    const std::vector<CsvTextRecord> records = SplitCsvText(text, separator, kCostsCsvMaxBytes);
    for (const CsvTextRecord& record : records) {
        if (!record.problem.empty())
            throw fail(record.line, record.problem);
    }
    if (records.empty())
        throw CostsCsvError(file + ", línea 1: falta la línea de encabezado");
    const CsvTextRecord& header = records.front();
    std::optional<std::size_t> conceptAt, priceAt;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string column = LowerAscii(header.fields[i]);
        // `place` points at the slot the column fills, so the two may come in either order: with
        // "Precio" first and "Concepto" second, priceAt is 0 and conceptAt is 1. Any other column
        // is refused.
        std::optional<std::size_t>* place = column == "concepto" ? &conceptAt : column == "precio" ? &priceAt : nullptr;
        if (!place)
            throw fail(header.line, "columna desconocida \"" + header.fields[i] + "\"");
        if (*place)
            throw fail(header.line, "la columna \"" + column + "\" se repite");
        *place = i;
    }
    if (!conceptAt)
        throw fail(header.line, "falta la columna \"concepto\"");
    if (!priceAt)
        throw fail(header.line, "falta la columna \"precio\"");

    UnitCosts costs;
    std::array<bool, kUnitCostConcepts.size()> seen{};
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvTextRecord& record = records[r];
        // Checked before the fields are indexed: a short row could lack the position conceptAt or
        // priceAt names.
        if (record.fields.size() != header.fields.size())
            throw fail(record.line, std::to_string(record.fields.size()) + " campos; el encabezado tiene " +
                                        std::to_string(header.fields.size()));
        const std::string word = LowerAscii(record.fields[*conceptAt]);
        const auto known = std::find_if(kUnitCostConcepts.begin(), kUnitCostConcepts.end(),
                                        [&word](const auto& c) { return c.word == word; });
        if (known == kUnitCostConcepts.end())
            throw fail(record.line, "concepto desconocido \"" + record.fields[*conceptAt] + "\"");
        const auto k = static_cast<std::size_t>(known - kUnitCostConcepts.begin());
        if (seen[k])
            throw fail(record.line, "el concepto \"" + word + "\" se repite");
        // Marked before the price is looked at, so a concept left blank on one row and priced on a
        // later one is still a repeat.
        seen[k] = true;
        const std::string& priceText = record.fields[*priceAt];
        // The cost keeps the value a fresh UnitCosts gives it.
        if (priceText.empty())
            continue;  // not given
        long double price = 0;
        // The parser's error knows nothing of the file, so it is thrown again with the file, line
        // and column in front.
        try {
            price = ParseReal(priceText, format);
        } catch (const Exception& error) {
            throw fail(record.line, std::string("columna precio: ") + error.what());
        }
        // Written as a negation so that NaN, which fails every comparison, is refused as well.
        // Finiteness is tested after narrowing, since a long double can hold a value too large for
        // a double.
        if (!(price >= 0) || !std::isfinite(static_cast<double>(price)))
            throw fail(record.line, "columna precio: debe ser un número mayor o igual que cero");
        // The table entry holds a pointer to a member of UnitCosts, so the matched word itself
        // selects the field to fill.
        costs.*(known->price) = static_cast<double>(price);
    }
    return costs;
}

}  // namespace core
