/*
 * Turns the text of a layout file into a checked GridLayout, or throws at the first problem found.
 * The text is checked as a whole, split into records, and passed to one Reader: its header call
 * must come first, since it fixes where each column stands, then one call per row, then the fence
 * check once all metal is known. Rows are interpreted by ReadElement, so a file and an edited
 * table obey the same rules. Overlapping conductors are merged last.
 */
#include "LayoutCsv.h"

#include "LayoutElements.h"
#include "LayoutMerge.h"

#include "CsvRecords.h"
#include "Errors.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace core {

namespace {

// Same order as ElementColumn and as `kNames`: Row casts a column from ReadElement's error
// straight to this type, and the texts it passes are indexed by it. Reordering one means
// reordering them all.
enum Column { Tipo, X1, Y1, X2, Y2, Profundidad, Largo, Diametro, Grupo, kColumns };
constexpr std::array<std::string_view, kColumns> kNames{"tipo",        "x1",    "y1",       "x2",   "y2",
                                                        "profundidad", "largo", "diametro", "grupo"};

class Reader {
public:
    Reader(std::string_view name, const NumberFormat& format, const LayoutDefaults& defaults)
        : name_(name), format_(format), defaults_(defaults)
    {}

    // Neither overload returns, so the code after a failed check may rely on what was checked, as
    // Header does when it indexes with `known`.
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
            const std::string name = LowerAscii(header.fields[i]);
            const auto known = std::find(kNames.begin(), kNames.end(), name);
            if (known == kNames.end())
                Fail(header.line, "columna desconocida \"" + header.fields[i] + "\"");
            // Maps a known column to its place in the file: a header "y1, x1, tipo" leaves Y1 at
            // 0, X1 at 1 and Tipo at 2. A place already filled means the name was given twice,
            // even in another case.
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
        // An exact match keeps every index stored in `at_` within the record's fields.
        if (record.fields.size() != columns_)
            Fail(record.line,
                 std::to_string(record.fields.size()) + " campos; el encabezado tiene " + std::to_string(columns_));
        ElementTexts texts;
        // A column the header lacks leaves its text empty, the same as an empty cell, so
        // ReadElement applies the default or reports the missing value.
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (at_[c])
                texts[c] = record.fields[*at_[c]];
        }
        LayoutElement e;
        try {
            e = ReadElement(texts, format_, defaults_);
        } catch (const ElementError& error) {
            // The bare problem is used, not what(), which already names the column and would say
            // it twice.
            if (error.column)
                Fail(record.line, static_cast<Column>(*error.column), error.problem);
            Fail(record.line, error.problem);
        }
        // A fence line must not create its group: a group exists in `separate` only through metal,
        // and CheckFenceGroups depends on that. The pointer is used before another group can be
        // added and move it.
        MetalGroup* group = e.group.empty() || e.kind == ElementKind::Fence ? nullptr : &GroupNamed(layout, e.group);
        switch (e.kind) {
            case ElementKind::Conductor:
                (group ? group->conductors : layout.conductors).push_back({e.a, e.b, e.depth, e.diameter});
                break;
            case ElementKind::Rod:
                (group ? group->rods : layout.rods).push_back({e.a, e.depth, e.length, e.diameter});
                break;
            case ElementKind::Fence:
                layout.fences.push_back({e.a, e.b, e.group});
                // Kept with its line for later, since the group's metal may come further down the
                // file.
                if (!e.group.empty())
                    fenceLines_.push_back({record.line, e.group});
                break;
        }
    }

private:
    std::string_view name_;
    const NumberFormat& format_;
    LayoutDefaults defaults_;
    // Where each column stands in a record, empty for one the header does not name.
    std::array<std::optional<std::size_t>, kColumns> at_{};
    std::size_t columns_ = 0;

public:
    // A fence line of a group must be that group's metal: one without any
    // would be a touch on nothing.
    void CheckFenceGroups(const GridLayout& layout) const
    {
        // Run only after the last row. The name must match the metal's exactly, case included.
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
    // The mark goes before the split, so that the first column name compares without it. The size
    // limit above still counts its three bytes.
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
    // Only the grid's own conductors count here; a file with nothing but separate groups is
    // refused.
    if (out.layout.conductors.empty())
        throw LayoutCsvError(file + ": el trazado no tiene conductores de la malla");
    reader.CheckFenceGroups(out.layout);
    out.merged = MergeOverlaps(out.layout.conductors);
    // Each group is merged on its own list, so metal of two groups lying on one line stays apart.
    // A group of rods alone has nothing to merge.
    for (MetalGroup& group : out.layout.separate)
        out.merged += group.conductors.empty() ? 0 : MergeOverlaps(group.conductors);
    return out;
}

}  // namespace core
