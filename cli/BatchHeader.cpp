#include "BatchHeader.h"

#include "Utf8.h"

#include <optional>

namespace calc {

namespace {

std::optional<Column> columnNamed(std::string_view name)
{
    const std::string key = core::LowerAscii(name);
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const auto column = static_cast<Column>(i);
        if (ColumnName(column) == key)
            return column;
    }
    return std::nullopt;
}

}  // namespace

BatchHeader ReadBatchHeader(std::span<const std::string_view> fields, const std::string& where)
{
    BatchHeader header;
    header.at.fill(-1);
    header.names.assign(fields.begin(), fields.end());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string at = where + std::to_string(i + 1) + ": ";
        const std::optional<Column> column = columnNamed(fields[i]);
        if (!column)
            throw InputError(at + "columna desconocida '" + header.names[i] + "'");
        int& slot = header.at[static_cast<std::size_t>(*column)];
        if (slot >= 0)
            throw InputError(at + "columna repetida '" + header.names[i] + "'");
        slot = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        const auto column = static_cast<Column>(i);
        if (ColumnRequired(column, header.Has(Column::Trazado)) && header.at[i] < 0)
            throw InputError(where + " falta la columna '" + std::string(ColumnName(column)) + "'");
    }
    return header;
}

}  // namespace calc
