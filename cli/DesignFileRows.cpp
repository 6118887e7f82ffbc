#include "DesignFileRows.h"

#include "BatchHeader.h"
#include "DesignEntry.h"
#include "DoseTable.h"
#include "SafetyDefaults.h"
#include "SafetyRow.h"
#include "TypedForm.h"
#include "NumberText.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace calc {

bool IsDesignFileName(std::string_view path)
{
    constexpr std::string_view extension = ".zendrilo";
    if (path.size() <= extension.size())
        return false;
    const std::string_view end = path.substr(path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

std::vector<std::vector<std::string>> DesignFileRecords(const core::DesignDocument& design)
{
    std::vector<std::string> header;
    std::vector<std::string> row;
    const auto add = [&](Column column, std::string_view text) {
        header.emplace_back(ColumnName(column));
        row.emplace_back(text);
    };
    for (const core::InputFieldInfo& field : core::kInputFields)
        add(static_cast<Column>(field.id), design[field.id]);
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        add(TitleColumn(field.id), design.report.title[field.id]);
    if (design.report.includeSafety) {
        // The study's columns only for a design that uses it, so a design
        // of the first check gives the rows it always gave.
        const auto used = [&](core::SafetyField field) {
            const std::string& text = design.report.safety[static_cast<std::size_t>(field)];
            return !text.empty() && text != core::DefaultSafetyText(field, core::NumberFormat{",", "."}) &&
                   text != core::DefaultSafetyText(field, core::NumberFormat{".", ","});
        };
        const bool study = std::any_of(core::kSafetyFields.begin(), core::kSafetyFields.end(),
                                       [&](const core::SafetyFieldInfo& f) { return core::IsStudyField(f.id) && used(f.id); });
        for (const core::SafetyFieldInfo& field : core::kSafetyFields) {
            if (study || !core::IsStudyField(field.id))
                add(SafetyColumn(field.id), design.report.safety[static_cast<std::size_t>(field.id)]);
        }
    }
    return {std::move(header), std::move(row)};
}

RowDesign DesignDocumentOfRow(const DesignRow& row, const core::NumberFormat& format)
{
    RowDesign result;
    core::DesignDocument& d = result.design;
    // The layer count's digit shows its rows, as typing it does.
    const std::string_view count = EnteredText(row, Column::Estratos);
    d.shownLayers = count.size() == 1 ? core::ShownLayerCount(core::LayerCountOfKey(count[0]).value_or(0)) : 2;
    for (const core::InputFieldInfo& field : core::kInputFields) {
        if (!core::FieldShown(field.id, d.shownLayers))
            continue;
        const std::string_view text = EnteredText(row, static_cast<Column>(field.id));
        if (std::optional<std::string> held = core::TypedForm(field.kind, text, format)) {
            d[field.id] = std::move(*held);
        } else if (result.problem.empty()) {
            result.problem = std::string(field.column) + ": «" + std::string(text) +
                             "» no se puede escribir en el campo con el mismo valor";
        }
    }
    const std::string& dose = d[core::InputField::Dosis];
    for (const core::Dose& listed : core::kDoses) {
        if (listed.code == dose)
            d.doseSelected = dose;
    }
    for (const core::TitleFieldInfo& field : core::kTitleFields)
        d.report.title[field.id] = std::string(row[TitleColumn(field.id)]);
    d.report.includeSafety = row.given[static_cast<std::size_t>(Column::CorrienteMalla)] ||
                             row.given[static_cast<std::size_t>(Column::CorrienteFalla)];
    for (std::size_t i = 0; i < core::kSafetyFieldCount; ++i)
        d.report.safety[i] = SafetyText(row, static_cast<core::SafetyField>(i), format);
    return result;
}

void SharedHeaderSink::BeginInput(std::string name)
{
    currentName_ = std::move(name);
    expectHeader_ = true;
}

void SharedHeaderSink::WriteLine(std::string_view line)
{
    if (!expectHeader_) {
        output_.WriteLine(line);
        return;
    }
    expectHeader_ = false;
    if (first_) {
        first_ = false;
        firstName_ = currentName_;
        header_ = std::string(line);
        output_.WriteLine(line);
        return;
    }
    if (line != header_)
        throw InputError(currentName_ + ": sus columnas no son las de " + firstName_ +
                         " (procese por separado las entradas con columnas distintas)");
}

}  // namespace calc
