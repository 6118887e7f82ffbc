#include "LayoutCsv.h"

#include "LayoutMerge.h"

#include "CsvRecords.h"
#include "Errors.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace core {

namespace {

enum Column { Tipo, X1, Y1, X2, Y2, Profundidad, Largo, Diametro, Grupo, kColumns };
constexpr std::array<std::string_view, kColumns> kNames{"tipo",        "x1",    "y1",       "x2",   "y2",
                                                        "profundidad", "largo", "diametro", "grupo"};

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

class Reader {
public:
    Reader(std::string_view name, const NumberFormat& format, const LayoutDefaults& defaults)
        : name_(name), format_(format), defaults_(defaults)
    {}

    [[noreturn]] void Fail(std::size_t line, const std::string& problem) const
    {
        throw LayoutCsvError(std::string(name_) + ", línea " + std::to_string(line) + ": " + problem);
    }
    [[noreturn]] void Fail(std::size_t line, Column column, const std::string& problem) const
    {
        throw LayoutCsvError(std::string(name_) + ", línea " + std::to_string(line) + ", columna " +
                             std::string(kNames[column]) + ": " + problem);
    }

    void Header(const CsvTextRecord& header)
    {
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const std::string name = lower(header.fields[i]);
            const auto known = std::find(kNames.begin(), kNames.end(), name);
            if (known == kNames.end())
                Fail(header.line, "columna desconocida \"" + header.fields[i] + "\"");
            std::optional<std::size_t>& place = at_[static_cast<std::size_t>(known - kNames.begin())];
            if (place)
                Fail(header.line, "la columna \"" + name + "\" se repite");
            place = i;
        }
        for (const Column required : {Tipo, X1, Y1}) {
            if (!at_[required])
                Fail(header.line, "falta la columna \"" + std::string(kNames[required]) + "\"");
        }
        columns_ = header.fields.size();
    }

    void Row(const CsvTextRecord& record, GridLayout& layout)
    {
        if (record.fields.size() != columns_)
            Fail(record.line,
                 std::to_string(record.fields.size()) + " campos; el encabezado tiene " + std::to_string(columns_));
        fields_ = &record.fields;
        line_ = record.line;
        const std::string kind = lower(text(Tipo));
        const std::string group = text(Grupo);
        const bool grid = group.empty() || lower(group) == "malla";
        const LayoutPoint a{coordinate(X1), coordinate(Y1)};
        if (kind == "conductor") {
            const LayoutPoint b = otherEnd(a, "el conductor");
            noValue(Largo, "solo una barra tiene largo");
            const double depth = optionalNumber(Profundidad).value_or(defaults_.depth);
            if (!(depth > 0))
                Fail(line_, Profundidad, "un conductor debe quedar enterrado, a más de 0 m");
            const LayoutConductor c{a, b, depth, diameter(defaults_.conductorDiameter)};
            (grid ? layout.conductors : GroupNamed(layout, group).conductors).push_back(c);
        } else if (kind == "barra") {
            const double top = optionalNumber(Profundidad).value_or(defaults_.depth);
            if (!(top >= 0))
                Fail(line_, Profundidad, "la cabeza de una barra no puede quedar sobre la superficie");
            const double length = optionalNumber(Largo).value_or(defaults_.rodLength);
            if (!(length > 0))
                Fail(line_, Largo, "una barra debe tener largo");
            const LayoutRod rod{a, top, length, diameter(defaults_.rodDiameter)};
            (grid ? layout.rods : GroupNamed(layout, group).rods).push_back(rod);
        } else if (kind == "cerco") {
            const LayoutPoint b = otherEnd(a, "la línea de cerco");
            for (const Column none : {Profundidad, Largo, Diametro})
                noValue(none, "una línea de cerco está en la superficie y no tiene " + std::string(kNames[none]));
            layout.fences.push_back({a, b, grid ? std::string() : group});
            if (!grid)
                fenceLines_.push_back({line_, group});
        } else {
            Fail(line_, Tipo, "\"" + text(Tipo) + "\" no es conductor, barra ni cerco");
        }
    }

private:
    std::string text(Column column) const
    {
        return at_[column] ? (*fields_)[*at_[column]] : std::string();
    }

    std::optional<double> optionalNumber(Column column) const
    {
        const std::string value = text(column);
        if (value.empty())
            return std::nullopt;
        double number = 0;
        try {
            number = static_cast<double>(ParseReal(value, format_));
        } catch (const Exception&) {
            Fail(line_, column, "\"" + value + "\" no es un número");
        }
        if (!(std::abs(number) <= kLayoutFarthest))
            Fail(line_, column, "\"" + value + "\" está fuera de ±" + std::to_string(static_cast<int>(kLayoutFarthest)));
        return number;
    }

    // A line's second end, which must not be its first.
    LayoutPoint otherEnd(LayoutPoint a, const std::string& what) const
    {
        const LayoutPoint b{coordinate(X2), coordinate(Y2)};
        if (a == b)
            Fail(line_, what + " no tiene largo: sus extremos coinciden");
        return b;
    }

    double coordinate(Column column) const
    {
        const std::optional<double> value = optionalNumber(column);
        if (!value)
            Fail(line_, column, "falta el valor");
        return *value;
    }

    // In mm in the file, in m in the layout.
    double diameter(double fallback) const
    {
        const std::optional<double> mm = optionalNumber(Diametro);
        if (!mm)
            return fallback;
        if (!(*mm > 0))
            Fail(line_, Diametro, "debe ser un número positivo de mm");
        return *mm / 1000;
    }

    void noValue(Column column, const std::string& why) const
    {
        if (!text(column).empty())
            Fail(line_, column, why);
    }

    std::string_view name_;
    const NumberFormat& format_;
    LayoutDefaults defaults_;
    std::array<std::optional<std::size_t>, kColumns> at_{};
    std::size_t columns_ = 0;
    const std::vector<std::string>* fields_ = nullptr;
    std::size_t line_ = 0;

public:
    // A fence line of a group must be that group's metal: one without any
    // would be a touch on nothing.
    void CheckFenceGroups(const GridLayout& layout) const
    {
        for (const auto& fence : fenceLines_) {
            const std::string& group = fence.second;
            const bool metal = std::any_of(layout.separate.begin(), layout.separate.end(),
                                           [&group](const MetalGroup& g) { return g.name == group; });
            if (!metal)
                Fail(fence.first, Grupo, "el grupo \"" + group + "\" no tiene conductores ni barras en el trazado");
        }
    }

private:
    std::vector<std::pair<std::size_t, std::string>> fenceLines_;
};

}  // namespace

LayoutCsv ReadLayoutCsv(std::string_view text, std::string_view name, char separator, const NumberFormat& format,
                        const LayoutDefaults& defaults)
{
    const std::string file(name);
    if (text.size() > kLayoutCsvMaxBytes)
        throw LayoutCsvError(file + ": el archivo pasa de 4 MiB");
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!ValidUtf8(text))
        throw LayoutCsvError(file + ": el archivo no es UTF-8 válido");
    const std::vector<CsvTextRecord> records = SplitCsvText(text, separator, kLayoutCsvMaxBytes);
    Reader reader(name, format, defaults);
    for (const CsvTextRecord& record : records) {
        if (!record.problem.empty())
            reader.Fail(record.line, record.problem);
    }
    if (records.empty())
        throw LayoutCsvError(file + ", línea 1: falta la línea de encabezado");
    reader.Header(records.front());
    LayoutCsv out;
    for (std::size_t i = 1; i < records.size(); ++i)
        reader.Row(records[i], out.layout);
    if (out.layout.conductors.empty())
        throw LayoutCsvError(file + ": el trazado no tiene conductores de la malla");
    reader.CheckFenceGroups(out.layout);
    out.merged = MergeOverlaps(out.layout.conductors);
    for (MetalGroup& group : out.layout.separate)
        out.merged += group.conductors.empty() ? 0 : MergeOverlaps(group.conductors);
    return out;
}

}  // namespace core
